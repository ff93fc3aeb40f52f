// qwnote with a display: the Qt application, its backend, and one editor
// window per file named on the command line.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <list>

#include "window_main.h"

namespace qwnote {

int RunWindow(int argc, char** argv, const std::vector<std::string>& files) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qwnote"));
  qw::QtBackend backend;
  qw::SetBackend(&backend);
  qw::Application().SetTitle(u"qwnote");
  int status = 0;
  {
    std::list<EditorWindow> windows;
    if (files.empty()) windows.emplace_back(qw::UserInput());
    for (const std::string& f : files) {
      EditorWindow& w = windows.emplace_back(qw::UserInput());
      w.show();
      w.OpenFile(QString::fromLocal8Bit(f.c_str()));
    }
    for (EditorWindow& w : windows) w.show();
    status = app.exec();
  }
  qw::SetFocus(0);
  qw::SetBackend(nullptr);
  return status;
}

}  // namespace qwnote
