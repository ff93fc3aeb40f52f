// SPDX-License-Identifier: MIT
// The editor window on the offscreen platform, for the window tests: a
// window shown on the Qt backend, the menu's actions by their text, and
// answers to the dialogs it opens.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "recording_input.h"
#include "window_main.h"

namespace qw {

inline QString SamplePath(const char* name) { return QString::fromUtf8(QW_SOURCE_DIR) + "/docs/samples/" + name; }

// Input that reaches the window system too, for tests of what it does.
struct LiveInput : test::RecordingInput {
  LiveInput() : RecordingInput(&UserInput()) {}
};

template <class Input>
class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    SetBackend(&backend);
    window = std::make_unique<qwnote::EditorWindow>(input);
    window->show();
    Settle();
  }
  ~WindowFixture() override {
    window->Edit().Setmodified(false);
    window.reset();
    SetFocus(0);
    SetBackend(nullptr);
  }
  void Settle() {
    Application().ProcessMessages();
    QApplication::processEvents();
  }
  QAction* Action(const QString& text) {
    for (QAction* a : window->findChildren<QAction*>())
      if (a->text().remove('&') == text) return a;
    return nullptr;
  }
  // Clicks `button` of the next message box and remembers its text.
  void AnswerNextBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box_text = box->text();
      box->button(button)->click();
    });
  }
  // Answers the modal dialogs the window opens next, one step each, in
  // order; each step gets the dialog (its text kept in `box_texts`).
  void AnswerDialogs(std::vector<std::function<void(QWidget*)>> steps) {
    auto pending = std::make_shared<std::vector<std::function<void(QWidget*)>>>(std::move(steps));
    auto last = std::make_shared<QPointer<QWidget>>();
    auto* timer = new QTimer(window.get());
    QObject::connect(timer, &QTimer::timeout, timer, [this, pending, last, timer] {
      QWidget* d = QApplication::activeModalWidget();
      if (!d || d == *last) return;
      *last = d;
      if (auto* box = qobject_cast<QMessageBox*>(d)) box_texts << box->text();
      auto step = pending->front();
      pending->erase(pending->begin());
      if (pending->empty()) timer->deleteLater();
      step(d);
    });
    timer->start(5);
  }
  // A step that clicks the button whose text starts with `text`.
  static std::function<void(QWidget*)> Click(const QString& text) {
    return [text](QWidget* d) {
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->text().remove('&').startsWith(text)) return b->click();
      ADD_FAILURE() << "no button " << text.toStdString();
    };
  }
  QStringList box_texts;
  QtBackend backend;
  Input input;
  std::unique_ptr<qwnote::EditorWindow> window;
  QString box_text;
};

using WindowTest = WindowFixture<test::RecordingInput>;
using LiveWindowTest = WindowFixture<LiveInput>;

}  // namespace qw
