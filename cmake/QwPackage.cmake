# Debian packages from the install components, with CPack: in a shared
# build (-DBUILD_SHARED_LIBS=ON), `cpack -G DEB` in the build folder writes
#   libqwedit      the shared libraries
#   libqwedit-dev  headers, the CMake package, qwedit.pc, the libraries' links
#   qwconv, qwnote the programs, with their manual pages (and qwnote's
#                  desktop entry and icons)
# The programs' and the libraries' dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qwedit)
set(CPACK_PACKAGE_VENDOR "The qwedit developers")
set(CPACK_PACKAGE_CONTACT "The qwedit developers <qwedit@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese and Unicode text editing")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev qwconv)
if(TARGET qwnote)
  list(APPEND CPACK_COMPONENTS_ALL qwnote)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs link the libraries being packaged: dpkg-shlibdeps finds
# them in the build tree, and the dependency on libqwedit is stated below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  ${PROJECT_BINARY_DIR}/src/platform ${PROJECT_BINARY_DIR}/src/platform/qt
  ${PROJECT_BINARY_DIR}/src/qwstrings ${PROJECT_BINARY_DIR}/src/qwedit ${PROJECT_BINARY_DIR}/src/widget)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libqwedit)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "qwedit's shared libraries
 The TQWEdit multi-line edit control, the TQWStrings string list and the
 routines that name, detect, convert, read and write Japanese character
 codes, over a small platform layer (ICU, FreeType, HarfBuzz, fontconfig, libpng).")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libqwedit-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_DEV_DESCRIPTION "qwedit's headers and development files
 Headers, the CMake package (find_package(qwedit)) and qwedit.pc.")
set(qw_dev_depends "libicu-dev, libuchardet-dev, libpng-dev, libfreetype-dev, libfontconfig-dev, libharfbuzz-dev")
if(MeCab_FOUND)
  string(APPEND qw_dev_depends ", libmecab-dev")
endif()
if(Qt6_FOUND)
  string(APPEND qw_dev_depends ", qt6-base-dev")
endif()
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS ${qw_dev_depends})

set(CPACK_DEBIAN_QWCONV_PACKAGE_NAME qwconv)
set(CPACK_DEBIAN_QWCONV_PACKAGE_SECTION text)
set(CPACK_COMPONENT_QWCONV_DEPENDS runtime)
set(CPACK_COMPONENT_QWCONV_DESCRIPTION "converts the character codes of Japanese text files
 Names, detects and converts Shift_JIS, EUC-JP, ISO-2022-JP, UTF-7, UTF-8
 and UTF-16 text as a stream, naming every place something was lost.")

set(CPACK_DEBIAN_QWNOTE_PACKAGE_NAME qwnote)
set(CPACK_DEBIAN_QWNOTE_PACKAGE_SECTION editors)
set(CPACK_COMPONENT_QWNOTE_DEPENDS runtime)
set(CPACK_COMPONENT_QWNOTE_DESCRIPTION "a text editor for Japanese text
 An editor over the TQWEdit control: opens text in any Japanese character
 code, with a window on the desktop or, without a display, from a script.")
set(CPACK_DEBIAN_QWNOTE_PACKAGE_SUGGESTS "mecab-ipadic-utf8")
include(CPack)
