// qwnote with a display: the Qt application, its backend, and one editor
// window per file named on the command line.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <list>

#include "options.h"
#include "window_main.h"

namespace qwnote {

int RunWindow(int argc, char** argv, const Options& o) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qwnote"));
  qw::QtBackend backend;
  qw::SetBackend(&backend);
  qw::Application().SetTitle(u"qwnote");
  int status = 0;
  {
    std::list<EditorWindow> windows;
    if (o.files.empty()) windows.emplace_back(qw::UserInput()).show();
    for (const std::string& f : o.files) {
      EditorWindow& w = windows.emplace_back(qw::UserInput());
      w.show();
      w.OpenFile(QString::fromLocal8Bit(f.c_str()));
    }
    if (o.size_given)
      for (EditorWindow& w : windows) w.SetClientSize(o.session.width, o.session.height);
    status = app.exec();
  }
  qw::SetFocus(0);
  qw::SetBackend(nullptr);
  return status;
}

}  // namespace qwnote
