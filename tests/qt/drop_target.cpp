// SPDX-License-Identifier: MIT
#include "drop_target.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QWidget>
#include <cstring>

namespace qw::test {
namespace {

// Enter, move and drop events all derive from QDropEvent, so one Answer serves the three and the
// source hears the same action throughout.
class Target : public QWidget {
 public:
  Target(Qt::DropAction action, QString file) : action_(action), file_(std::move(file)) {
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("drop target"));
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override { Answer(*e); }
  void dragMoveEvent(QDragMoveEvent* e) override { Answer(*e); }
  // Truncating means the file holds only the latest drop, as UTF-8.
  void dropEvent(QDropEvent* e) override {
    QFile f(file_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(e->mimeData()->text().toUtf8());
    Answer(*e);
  }

 private:
  void Answer(QDropEvent& e) {
    if (!e.mimeData()->hasText()) return e.ignore();
    e.setDropAction(action_);
    e.accept();
  }
  Qt::DropAction action_;
  QString file_;
};

}  // namespace

int RunDropTarget(int argc, char** argv) {
  if (argc != 4) return 2;
  // Set before the QApplication is made, which picks its platform plugin then; it replaces an
  // inherited value.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  // Any word but "move" means copy.
  Target t(std::strcmp(argv[2], "move") == 0 ? Qt::MoveAction : Qt::CopyAction, QString::fromLocal8Bit(argv[3]));
  t.resize(300, 200);
  t.show();
  return app.exec();
}

}  // namespace qw::test
