#!/usr/bin/env bash
# Installs a build as a user or a packager would and uses it from outside:
#   install_test.sh install BUILD_DIR   cmake --install into a scratch prefix
#   install_test.sh deb BUILD_DIR       cpack's Debian packages (a shared
#                                       build), unpacked with dpkg -x into a
#                                       scratch root
# Then, from there: qwconv --version, the manual pages, the desktop entry
# (desktop-file-validate), the outside consumer project built with
# find_package(qwedit) and with pkg-config, and the Qt dialog of examples/
# built with find_package(qwedit COMPONENTS Qt), and run.
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qw_package_XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

case $mode in
  install)
    cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
    prefix=$scratch/prefix
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$scratch/debs" >"$scratch/cpack.log" 2>&1) ||
      { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
    for p in libqwedit libqwedit-dev qwconv qwnote; do
      deb=$(ls "$scratch"/debs/${p}_*.deb 2>/dev/null | head -n1)
      [[ -n $deb ]] || fail "no package $p (made: $(cd "$scratch/debs" && ls ./*.deb))"
      dpkg-deb -I "$deb" >"$scratch/$p.info"
      dpkg -x "$deb" "$scratch/root"
    done
    # Dependencies as dpkg-shlibdeps found them, and on the libraries.
    grep -q '^ Depends:.*libicu' "$scratch/libqwedit.info" || fail "libqwedit does not depend on ICU"
    grep -q '^ Depends:.*libc6' "$scratch/qwconv.info" || fail "qwconv has no shared-library dependencies"
    grep -q '^ Depends:.*libqwedit' "$scratch/qwconv.info" || fail "qwconv does not depend on libqwedit"
    grep -q '^ Depends:.*libqwedit' "$scratch/qwnote.info" || fail "qwnote does not depend on libqwedit"
    grep -q '^ Depends:.*libqwedit' "$scratch/libqwedit-dev.info" || fail "libqwedit-dev does not depend on libqwedit"
    dpkg-deb -c "$scratch"/debs/libqwedit_*.deb >"$scratch/libqwedit.files"
    grep -q 'libqwedit\.so\.[0-9]' "$scratch/libqwedit.files" || fail "libqwedit lacks libqwedit.so.N"
    prefix=$scratch/root/usr
    ;;
  *) fail "usage: install_test.sh install|deb BUILD_DIR" ;;
esac

libdir=$(dirname "$(find "$prefix" -name 'qweditConfig.cmake' | head -n1)")
libdir=${libdir%/cmake/qwedit}
export LD_LIBRARY_PATH=$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}

version=$("$prefix/bin/qwconv" --version | head -n1)
[[ $version == "qwconv (qwedit) "* ]] || fail "qwconv --version printed: $version"
[[ $(printf '\x82\xa0\n' | "$prefix/bin/qwconv" -f SJIS -t UTF-8) == あ ]] || fail "qwconv does not convert"
for page in qwconv qwnote; do
  [[ -f $prefix/share/man/man1/$page.1 || -f $prefix/share/man/man1/$page.1.gz ]] || fail "no manual page $page.1"
done
if [[ -x $prefix/bin/qwnote ]]; then
  "$prefix/bin/qwnote" --version | grep -q '^qwnote (qwedit) ' || fail "qwnote --version"
  desktop=$prefix/share/applications/qwnote.desktop
  [[ -f $desktop ]] || fail "no desktop entry"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
  fi
  [[ -f $prefix/share/icons/hicolor/scalable/apps/qwnote.svg &&
     -f $prefix/share/icons/hicolor/48x48/apps/qwnote.png ]] || fail "no icons"
fi

# The consumer, through the CMake package: no C++ standard of its own, so
# the targets must ask for C++20 (gcc's default is older).
cmake -S "$here/consumer" -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  >"$scratch/consumer.log" 2>&1 || { cat "$scratch/consumer.log" >&2; fail "consumer: configure"; }
cmake --build "$scratch/consumer" -j "${QW_JOBS:-4}" >>"$scratch/consumer.log" 2>&1 ||
  { cat "$scratch/consumer.log" >&2; fail "consumer: build"; }
"$scratch/consumer/consumer" >/dev/null || fail "consumer (CMake) gave the wrong text"

# And through pkg-config.
export PKG_CONFIG_PATH=$libdir/pkgconfig
static=""
[[ -n $(find "$libdir" -maxdepth 1 -name 'libqwedit.so*') ]] || static=--static
# shellcheck disable=SC2046
g++ -std=c++20 -o "$scratch/consumer-pc" "$here/consumer/main.cpp" $(pkg-config --cflags --libs $static qwedit) ||
  fail "consumer: pkg-config build"
"$scratch/consumer-pc" >/dev/null || fail "consumer (pkg-config) gave the wrong text"
# The Qt dialog of examples/, through find_package(qwedit COMPONENTS Qt),
# where the package has the widget; run on Qt's offscreen platform.
widget=""
if [[ -n $(find "$libdir" -maxdepth 1 -name "libqwedit_qt.*") ]]; then
  cmake -S "$here/../../examples/qt-dialog" -B "$scratch/qt-dialog" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release >"$scratch/qt-dialog.log" 2>&1 || { cat "$scratch/qt-dialog.log" >&2; fail "qt-dialog: configure"; }
  cmake --build "$scratch/qt-dialog" -j "${QW_JOBS:-4}" >>"$scratch/qt-dialog.log" 2>&1 ||
    { cat "$scratch/qt-dialog.log" >&2; fail "qt-dialog: build"; }
  out=$(QT_QPA_PLATFORM=offscreen "$scratch/qt-dialog/qt-dialog" --accept 2>"$scratch/qt-dialog.err") ||
    { cat "$scratch/qt-dialog.err" >&2; fail "qt-dialog: run"; }
  [[ $out == $'Shopping\n卵\n牛乳' ]] || fail "qt-dialog printed: $out"
  widget=", the Qt dialog example"
fi
echo "install_test $mode: qwconv, qwnote, manual pages, desktop entry, consumer (CMake and pkg-config)$widget fine"
