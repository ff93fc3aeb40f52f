// SPDX-License-Identifier: MIT
// Frames of the Qt backend on the offscreen platform: a 1920x1080 window
// of a 1,000,000-row text. Each figure runs from the input to the frame
// painted by the widget: the update the frame queued is delivered at once,
// as the event loop would next, so the widget paints what changed.
//   BM_KeyToFrame     one typed character in view: QKeyEvent → input
//                     edge → messages → paint → present → widget paint
//   BM_PageDownFrame  one page down (WM_VSCROLL SB_PAGEDOWN): scroll,
//                     full repaint, present, widget paint
//   BM_EditWidgetKeyToFrame  BM_KeyToFrame through qw::EditWidget: its
//                     key filter, and the signals after the key
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <memory>

#include "qw/EditWidget.h"
#include "qw/QWEdit.h"
#include "qw/platform/qt.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kRows = 1000000;

// Each row the sentence turned by a few characters, so that every page
// shows other text and its frame changes all over.
qw::String BigText() {
  qw::String text;
  const qw::String row = u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。abc 123 ";
  text.reserve((row.size() + 2) * kRows);
  for (int i = 0; i < kRows; ++i) {
    size_t turn = size_t(i) * 7 % row.size();
    text.append(row, turn, qw::String::npos).append(row, 0, turn).append(u"\r\n");
  }
  return text;
}

void WaitExposed(QWidget& w) {
  // Until the platform exposes the window its widget paints nothing.
  while (!w.windowHandle() || !w.windowHandle()->isExposed()) QApplication::processEvents();
}

// The Qt backend is installed before any control is made and taken out
// after the last is gone: this program links no other backend to fall
// back on.
struct QtBackendInstalled {
  QtBackendInstalled() { qw::SetBackend(&backend); }
  ~QtBackendInstalled() { qw::SetBackend(nullptr); }
  qw::QtBackend backend;
};

struct Fixture : QtBackendInstalled {
  Fixture() {
    form.SetClientSize(kWidth, kHeight);
    form.HandleNeeded();
    edit = std::make_unique<qw::TQWEdit>(nullptr);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, kWidth, kHeight);
    edit->HandleNeeded();
    edit->SetWordWrap(false);
    edit->SetText(BigText());
    host = std::make_unique<qw::QwHostWidget>(edit->Handle(), qw::UserInput());
    host->resize(kWidth, kHeight);
    host->show();
    WaitExposed(*host);
    edit->SetFocus();
    Frame();
  }
  ~Fixture() {
    host.reset();
    edit.reset();
    qw::SetFocus(0);
  }
  void Frame() {
    qw::Application().ProcessMessages();
    Paint();
  }
  // The widget's queued update, now.
  void Paint() { QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
  qw::TForm form;
  std::unique_ptr<qw::TQWEdit> edit;
  std::unique_ptr<qw::QwHostWidget> host;
};

// Made on first use, gone before the QApplication.
std::unique_ptr<Fixture> g_fixture;
Fixture& F() {
  if (!g_fixture) g_fixture = std::make_unique<Fixture>();
  return *g_fixture;
}

// A key pressed and released on the host widget, as Qt delivers it.
void Key(Fixture& f, Qt::Key key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(f.host.get(), &press);
  QApplication::sendEvent(f.host.get(), &release);
}

void BM_KeyToFrame(benchmark::State& state) {
  Fixture& f = F();
  const int paints = f.host->paint_count;
  int typed = 0, rows = 0;
  for (auto _ : state) {
    // To the start of another of the page's first 16 rows now and then,
    // outside the timing, so that the caret stays in view (a row typed on
    // beyond the window's width scrolls it sideways at every key) and the
    // figure does not drift with the run's length (the control redraws
    // from the caret's row down).
    if (++typed % 64 == 0) {
      state.PauseTiming();
      f.edit->CurSet(0, ++rows % 16, qw::crNormal);
      f.Frame();
      state.ResumeTiming();
    }
    Key(f, Qt::Key_A, QStringLiteral("a"));
    f.Paint();
  }
  // Widget paints per frame (1: the frame reached the widget).
  state.counters["paints"] =
      benchmark::Counter(double(f.host->paint_count - paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyToFrame)->Unit(benchmark::kMillisecond);

void BM_PageDownFrame(benchmark::State& state) {
  Fixture& f = F();
  const int paints = f.host->paint_count;
  int pages = 0;
  for (auto _ : state) {
    // Back to the top now and then, outside the timing, so every step
    // scrolls a full page.
    if (++pages % 1000 == 0) {
      state.PauseTiming();
      qw::SendMessage(f.edit->Handle(), qw::WM_VSCROLL, qw::SB_TOP, 0);
      f.Frame();
      state.ResumeTiming();
    }
    qw::SendMessage(f.edit->Handle(), qw::WM_VSCROLL, qw::SB_PAGEDOWN, 0);
    f.Frame();
  }
  state.counters["paints"] =
      benchmark::Counter(double(f.host->paint_count - paints), benchmark::Counter::kAvgIterations);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageDownFrame)->Unit(benchmark::kMillisecond);

// The same text in an EditWidget, on the backend of the fixture above.
struct WidgetFixture {
  WidgetFixture() {
    widget.setFrameShape(QFrame::NoFrame);
    widget.resize(kWidth, kHeight);
    widget.edit().SetWordWrap(false);
    widget.edit().SetText(BigText());
    QObject::connect(&widget, &qw::EditWidget::textChanged, [this] { ++changes; });
    widget.show();
    WaitExposed(widget);
    widget.setFocus();
    qw::Application().ProcessMessages();
    QApplication::processEvents();
  }
  qw::EditWidget widget;
  int changes = 0;
};
std::unique_ptr<WidgetFixture> g_widget;

void BM_EditWidgetKeyToFrame(benchmark::State& state) {
  F();  // its backend
  if (!g_widget) g_widget = std::make_unique<WidgetFixture>();
  WidgetFixture& w = *g_widget;
  QWidget* inside = w.widget.viewport();
  qw::TQWEdit& edit = w.widget.edit();
  const int changes = w.changes;
  int typed = 0, rows = 0;
  for (auto _ : state) {
    if (++typed % 64 == 0) {
      state.PauseTiming();
      edit.CurSet(0, ++rows % 16, qw::crNormal);
      qw::Application().ProcessMessages();
      QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
      state.ResumeTiming();
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(inside, &press);
    QApplication::sendEvent(inside, &release);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  // textChanged per key (1: one signal for each).
  state.counters["signals"] = benchmark::Counter(double(w.changes - changes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditWidgetKeyToFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_widget.reset();
  g_fixture.reset();
  return 0;
}
