// SPDX-License-Identifier: MIT
// qwnote with a display: the Qt application, its backend, and one editor
// window per file named on the command line.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <list>

#include <fstream>
#include <memory>

#include "file_lines.h"
#include "options.h"
#include "property_options.h"
#include "qw/platform/classes.h"
#include "textio.h"
#include "window_input_log.h"
#include "window_main.h"
#include "window_recovery.h"
#include "window_settings.h"
#include "window_translate.h"

namespace qwnote {
namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "qwnote: %s\n", why.c_str());
  return 2;
}

}  // namespace

int RunWindow(int argc, char** argv, const Options& o) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qwnote"));
  // The interface in the language of the locale (LANG, LC_MESSAGES,
  // LANGUAGE); English where there is no translation.
  InstallTranslations(QLocale::system());
  qw::QtBackend backend;
  qw::SetBackend(&backend);
  qw::Application().SetTitle(u"qwnote");
  // QWNOTE_INPUT_LOG=FILE writes down every input call the window makes.
  std::ofstream log_file;
  std::unique_ptr<InputLog> log;
  qw::IUserInput* input = &qw::UserInput();
  if (const char* path = std::getenv("QWNOTE_INPUT_LOG"); path && *path) {
    log_file.open(path, std::ios::app);
    log = std::make_unique<InputLog>([&log_file](const std::string& line) { log_file << line << std::endl; }, input);
    input = log.get();
  }
  int status = 0;
  {
    std::list<EditorWindow> windows;
    std::string why;
    // The size is given before the text comes, so that a large text is
    // not laid out again for it (rewrapped, where the wrap follows the
    // width); once more after, in case the text brought a scroll bar.
    auto size = [&](EditorWindow& w) {
      if (o.size_given) w.SetClientSize(o.session.width, o.session.height);
    };
    auto make = [&]() -> EditorWindow* {
      EditorWindow& w = windows.emplace_back(*input);
      // The view kept from the last window closed; --set goes over it.
      w.RestoreSettings();
      if (!ApplyProperties(w.Edit(), o.sets, why)) return nullptr;
      // The horizontal bar follows the wrap unless it was set itself.
      bool bar_given = false;
      for (const auto& [name, value] : o.sets) bar_given = bar_given || SameName(name, "HorzScrollBar");
      if (!bar_given) w.Edit().SetHorzScrollBar(!w.Edit().WordWrap());
      if (o.read_only) w.Edit().SetReadOnly(true);
      w.ApplyView();
      w.PropertiesApplied();
      w.show();
      size(w);
      return &w;
    };
    // Texts a qwnote that stopped could not save come back first.
    const int recovered = OfferRecovery(nullptr, make);
    // Without files named, the files of the last session come back, each
    // on its line (unless a recovered text is that file's); named files
    // open alone, as an editor started for one file is expected to.
    int reopened = 0;
    if (o.files.empty() && !o.no_session) {
      for (const SessionFile& f : LastSession()) {
        bool open = false;
        for (EditorWindow& w : windows) open = open || w.FileName() == f.path;
        if (open || !QFileInfo(f.path).isFile()) continue;
        EditorWindow* w = make();
        if (!w) return Fail(why);
        ++reopened;
        if (w->OpenFile(f.path, f.code)) {
          GoToFileLine(w->Edit(), f.line);
          w->UpdateStatus();
        }
        size(*w);
      }
    }
    if (o.files.empty() && recovered == 0 && reopened == 0 && !make()) return Fail(why);
    for (size_t i = 0; i < o.files.size(); ++i) {
      EditorWindow* w = make();
      if (!w) return Fail(why);
      const QString path = QString::fromLocal8Bit(o.files[i].c_str());
      // A name that is no file yet starts an empty text saved there.
      if (!QFileInfo::exists(path) && QFileInfo(path).dir().exists()) {
        w->StartNamed(path);
        if (o.encoding != qw::cdAuto) w->Edit().SetCharCode(o.encoding);
      } else if (w->OpenFile(path, o.encoding) && o.lines[i] > 0) {
        GoToFileLine(w->Edit(), o.lines[i]);
        w->UpdateStatus();
      }
      size(*w);
    }
    if (const QString warning = TakeSettingsWarning(); !warning.isEmpty() && !windows.empty())
      windows.front().statusBar()->showMessage(warning, 20000);
    status = app.exec();
    qw::SetProcessEnding();  // the windows' rows go with the process, not one by one
  }
  qw::SetFocus(0);
  qw::SetBackend(nullptr);
  return status;
}

}  // namespace qwnote
