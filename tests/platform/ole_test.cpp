// SPDX-License-Identifier: MIT
// The platform's OLE: dropped-file blocks checked against their size,
// drop-target registration and the modal drag loop played headless.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qw/platform/ole.h"
#include "ui_robot.h"

namespace qw::test {
namespace {

// Returns the names in index order. Index 0xFFFFFFFF asks for the count instead of a name.
std::vector<String> Names(HDROP h) {
  std::vector<String> out;
  uint32_t n = DragQueryFileW(h, 0xFFFFFFFFu, nullptr, 0);
  for (uint32_t i = 0; i < n; ++i) {
    // With a null buffer the call returns the length without its terminator, hence the extra unit.
    // For "/x" that is 2, so the buffer has 3 units, and the resize to the 2 units copied cuts the
    // terminator off again.
    String s(DragQueryFileW(h, i, nullptr, 0) + 1, u'\0');
    s.resize(DragQueryFileW(h, i, s.data(), uint32_t(s.size())));
    out.push_back(s);
  }
  return out;
}

// A block of the given bytes.
HGLOBAL Block(const std::vector<uint8_t>& bytes) {
  // The block comes back unlocked and belongs to the caller, who frees it with GlobalFree.
  HGLOBAL h = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

// DROPFILES with the given offset and wide flag, then `units`.
std::vector<uint8_t> DropFiles(uint32_t offset, uint32_t wide, const std::u16string& units) {
  // The header takes 20 bytes, with the offset of the names at byte 0 and the wide flag at byte
  // 16. The units go in at byte 20 whatever `offset` says, so a case can make the two disagree.
  std::vector<uint8_t> b(20 + 2 * units.size(), 0);
  std::memcpy(b.data(), &offset, 4);
  std::memcpy(b.data() + 16, &wide, 4);
  if (!units.empty()) std::memcpy(b.data() + 20, units.data(), 2 * units.size());
  return b;
}

TEST(FileDrop, EveryNameComesBackWhole) {
  UiRobot robot;
  std::vector<String> names{u"/tmp/a b/c d.txt", u"/home/利用者/日本語 ファイル.txt", u"/x"};
  HDROP h = MakeFileDrop(names);
  EXPECT_EQ(Names(h), names);
  // The old entry must be gone afterwards: the names replace what the vector held and are not
  // appended to it.
  std::vector<String> all{u"stale"};
  EXPECT_TRUE(DropFileNames(h, all));
  EXPECT_EQ(all, names);
  // A short buffer gets what fits and its terminator.
  char16_t buf[4];
  EXPECT_EQ(DragQueryFileW(h, 0, buf, 4), 3u);
  EXPECT_EQ(String(buf), u"/tm");
  // Three names have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(DragQueryFileW(h, 3, nullptr, 0), 0u);
  DragFinish(h);
  // An empty list still makes a valid block, one that counts no names.
  HDROP none = MakeFileDrop({});
  EXPECT_EQ(DragQueryFileW(none, 0xFFFFFFFFu, nullptr, 0), 0u);
  DragFinish(none);
}

TEST(FileDrop, MalformedBlocksAreRefusedWithoutReadingPastThem) {
  UiRobot robot;
  using namespace std::string_literals;
  // The names are written as ""s literals because those keep their inner nulls. Converted from a
  // plain literal, "/a\0/b" would stop after "/a" and each case would test something else.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"no list terminator", DropFiles(20, 1, u"/a\0/b\0"s)},
      {"a name without terminator", DropFiles(20, 1, u"/a\0/b"s)},
      {"offset past the block", DropFiles(4000, 1, u"/a\0\0"s)},
      {"offset inside the header", DropFiles(8, 1, u"/a\0\0"s)},
      {"narrow names", DropFiles(20, 0, u"/a\0\0"s)},
      {"shorter than the header", std::vector<uint8_t>(12, 0)},
      {"odd trailing byte",
       [] {
         // The block is 20 + 4 + 1 = 25 bytes long. The single zero byte at its end is half a unit
         // and must not pass for a terminator.
         auto b = DropFiles(20, 1, u"/a"s);
         b.push_back(0);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    HGLOBAL h = Block(c.bytes);
    EXPECT_EQ(DragQueryFileW(h, 0xFFFFFFFFu, nullptr, 0), 0u) << c.name;
    EXPECT_EQ(DragQueryFileW(h, 0, nullptr, 0), 0u) << c.name;
    // A refused block must also empty the vector, so that a caller who ignores the result does not
    // go on with old names.
    std::vector<String> all{u"stale"};
    EXPECT_FALSE(DropFileNames(h, all)) << c.name;
    EXPECT_TRUE(all.empty()) << c.name;
    // The flags hold the lock count, so zero shows that the refusal gave back the lock it took for
    // reading.
    EXPECT_EQ(GlobalFlags(h), 0u) << c.name << ": left unlocked";
    GlobalFree(h);
  }
  EXPECT_EQ(DragQueryFileW(0x7777, 0xFFFFFFFFu, nullptr, 0), 0u) << "no block";
}

// Name after name reads the block once; whoever locks it in between
// may have rewritten it, and the next call reads it afresh.
TEST(FileDrop, ABlockRewrittenBetweenCallsIsReadAgain) {
  UiRobot robot;
  HDROP h = MakeFileDrop({u"/a", u"/bb"});
  ASSERT_EQ(DragQueryFileW(h, 0xFFFFFFFFu, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileW(h, 1, nullptr, 0), 3u);
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  // The two old names take 8 units after the header: "/a", a null, "/bb" and two nulls. The new
  // name with its two nulls takes 6, which is 12 bytes, so the write stays inside the block.
  std::memcpy(p + 20, u"/abc\0\0", 12);  // one longer name now
  GlobalUnlock(h);
  EXPECT_EQ(DragQueryFileW(h, 0xFFFFFFFFu, nullptr, 0), 1u);
  EXPECT_EQ(Names(h), (std::vector<String>{u"/abc"}));
  // Going from one block to another and back shows that names read from one are not given out for
  // the other.
  HDROP other = MakeFileDrop({u"/z"});
  EXPECT_EQ(Names(other), (std::vector<String>{u"/z"}));
  EXPECT_EQ(Names(h), (std::vector<String>{u"/abc"}));
  DragFinish(h);
  EXPECT_EQ(DragQueryFileW(h, 0xFFFFFFFFu, nullptr, 0), 0u) << "freed";
  DragFinish(other);
}

// A drop target that records what it hears and answers `answer`.
class RecordingTarget : public TInterfacedObject, public IDropTarget {
 public:
  HRESULT DragEnter(IDataObject* d, uint32_t, TPoint, uint32_t& e) override {
    log += "enter ";
    // Drop reads the text from the object kept here and not from its own argument, so text arrives
    // only when a DragEnter came first.
    data = d;
    e = answer;
    return S_OK;
  }
  HRESULT DragOver(uint32_t keys, TPoint, uint32_t& e) override {
    log += (keys & MK_CONTROL) ? "over+ctrl " : "over ";
    e = answer;
    return S_OK;
  }
  HRESULT DragLeave() override {
    log += "leave ";
    // A drag over this target ends in DragLeave or in Drop. Both let the object go, so none is
    // held between drags.
    data.reset();
    return S_OK;
  }
  HRESULT Drop(IDataObject*, uint32_t, TPoint, uint32_t& e) override {
    log += "drop";
    STGMEDIUM m;
    FORMATETC f{CLIPFORMAT(CF_UNICODETEXT)};
    if (data && data->GetData(f, m) == S_OK) {
      // The text is copied up to its null while the block is locked; after the release below the
      // pointer would no longer be valid.
      text = static_cast<const char16_t*>(GlobalLock(m.hGlobal));
      GlobalUnlock(m.hGlobal);
      ReleaseStgMedium(m);
    }
    data.reset();
    e = answer;
    return S_OK;
  }
  std::string log;
  String text;
  // DragEnter, DragOver and Drop all report this effect, and a test may change it between drags.
  uint32_t answer = DROPEFFECT_MOVE;
  ComPtr<IDataObject> data;

 protected:
  // With two bases the pointer must be the one to the IDropTarget part, hence the cast before it
  // becomes a void pointer.
  void* Interface(const IID& iid) override {
    return iid == IID_IDropTarget ? static_cast<IDropTarget*>(this) : TInterfacedObject::Interface(iid);
  }
};

class Source : public TInterfacedObject, public IDropSource {
 public:
  // Cancelling is tested first, so Escape wins even in a step where the left button is already up.
  // Otherwise the drag lasts as long as the left button is held, and letting it go drops.
  HRESULT QueryContinueDrag(bool esc, uint32_t keys) override {
    if (esc || (keys & MK_RBUTTON)) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(uint32_t) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

class DragLoopTest : public ::testing::Test {
 protected:
  // OLE comes first because registering a target needs it. The two controls share the host, `a` on
  // the left half and `b` on the right, and get their windows here so that the tests can use their
  // handles at once.
  void SetUp() override {
    OleInitialize(nullptr);
    robot.Host(400, 300);
    a.SetParent(&robot.Host());
    b.SetParent(&robot.Host());
    a.SetBounds(0, 0, 200, 300);
    b.SetBounds(200, 0, 200, 300);
    a.HandleNeeded();
    b.HandleNeeded();
  }
  void TearDown() override { OleUninitialize(); }
  // Queues one step of the mouse. DoDragDrop does not return until the drag is over, so the whole
  // path has to be planned before Run; each run uses its steps up.
  void Plan(HWND h, int32_t x, int32_t y, bool left = true, InputModifiers m = {}, bool esc = false) {
    DragStep s;
    s.hwnd = h;
    s.x = x;
    s.y = y;
    s.left = left;
    s.mods = m;
    s.escape = esc;
    robot.backend.drag.plan.push_back(s);
  }
  HRESULT Run(uint32_t& effect) {
    DragData d;
    d.has_text = true;
    d.text = u"moved";
    IDataObject* data = CreateDragDataObject(d);
    auto* src = new Source;
    // A new object starts without references, so this takes the first one and the Release below
    // ends it. The data object already comes with a reference of its own.
    src->AddRef();
    HRESULT hr = DoDragDrop(data, src, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    data->Release();
    src->Release();
    return hr;
  }
  UiRobot robot;
  TCustomControl a{nullptr}, b{nullptr};
};

TEST_F(DragLoopTest, TargetsHearEnterOverLeaveAndDropAsTheMouseCrossesThem) {
  int64_t live = TInterfacedObject::LiveCount();
  auto* t = new RecordingTarget;
  t->AddRef();
  ASSERT_EQ(RegisterDragDrop(b.Handle(), t), S_OK);
  EXPECT_EQ(RegisterDragDrop(b.Handle(), t), DRAGDROP_E_ALREADYREGISTERED);
  // The first step meets no target. The next two give "enter" and "over+ctrl", going back to `a`
  // gives "leave", and the return gives "enter". The last step, with the button up, is heard as
  // "over" and then "drop".
  Plan(a.Handle(), 5, 5);
  Plan(b.Handle(), 5, 5);
  Plan(b.Handle(), 9, 9, true, {.ctrl = true});
  Plan(a.Handle(), 5, 5);
  Plan(b.Handle(), 7, 7);
  Plan(b.Handle(), 7, 7, false);
  uint32_t effect = 0;
  EXPECT_EQ(Run(effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  EXPECT_EQ(t->log, "enter over+ctrl leave enter over drop");
  EXPECT_EQ(t->text, u"moved");
  EXPECT_FALSE(GetKeyState(VK_LBUTTON) < 0) << "the button is up after the drop";

  // A drop the target answers with no effect is a cancelled drag; so is
  // a loop that runs out of steps, and Escape.
  t->log.clear();
  t->answer = DROPEFFECT_NONE;
  Plan(b.Handle(), 7, 7, false);
  EXPECT_EQ(Run(effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(t->log, "enter drop");
  t->log.clear();
  // The button stays down in the only step, so the plan ends with the drag still open; the target
  // hears a leave and no drop.
  Plan(b.Handle(), 7, 7);
  EXPECT_EQ(Run(effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(t->log, "enter leave ");
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  // Over a window without a target nothing is dropped.
  Plan(a.Handle(), 7, 7, false);
  EXPECT_EQ(Run(effect), DRAGDROP_S_CANCEL);

  EXPECT_EQ(RevokeDragDrop(b.Handle()), S_OK);
  EXPECT_EQ(RevokeDragDrop(b.Handle()), DRAGDROP_E_NOTREGISTERED);
  EXPECT_EQ(t->RefCount(), 1u) << "the registry let its reference go";
  t->Release();
  EXPECT_EQ(TInterfacedObject::LiveCount(), live);
}

TEST_F(DragLoopTest, DropsFromAnotherProgramReachTheRegisteredTarget) {
  auto* t = new RecordingTarget;
  t->AddRef();
  ASSERT_EQ(RegisterDragDrop(a.Handle(), t), S_OK);
  DragData d;
  d.has_text = true;
  d.text = u"外から";
  // The target answers a move, but only a copy is allowed, so the effect that comes back is none.
  EXPECT_EQ(UserInput().DragEnter(a.Handle(), d, 3, 3, {}, DROPEFFECT_COPY), 0u)
      << "the move it answers is not among the effects allowed";
  EXPECT_EQ(UserInput().DragOver(a.Handle(), 4, 4, {.ctrl = true}, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
  EXPECT_EQ(UserInput().Drop(a.Handle(), d, 4, 4, {}, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
  EXPECT_EQ(t->log, "enter over+ctrl drop");
  EXPECT_EQ(t->text, u"外から");
  // Only `a` was registered, so the same data dropped on `b` has no effect.
  EXPECT_EQ(UserInput().Drop(b.Handle(), d, 4, 4, {}, DROPEFFECT_COPY), DROPEFFECT_NONE) << "no target";
  RevokeDragDrop(a.Handle());
  t->Release();
}

TEST(Ole, RegistrationWantsOleAndAWindow) {
  UiRobot robot;
  TCustomControl c{nullptr};
  c.SetParent(&robot.Host());
  c.HandleNeeded();
  int64_t live = TInterfacedObject::LiveCount();
  auto* t = new RecordingTarget;
  t->AddRef();
  // Balanced calls only: the library's own unit may hold OLE already.
  bool had = OleInitialized();
  // The refusal can be seen only while nobody holds OLE, so this check is skipped when it was
  // already initialized.
  if (!had) {
    EXPECT_EQ(RegisterDragDrop(c.Handle(), t), E_OUTOFMEMORY);
  }
  // A further initialization reports S_FALSE but still counts, so it needs its own OleUninitialize
  // below.
  EXPECT_EQ(OleInitialize(nullptr), had ? S_FALSE : S_OK);
  EXPECT_EQ(RegisterDragDrop(0x4242, t), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RegisterDragDrop(c.Handle(), nullptr), E_INVALIDARG);
  OleUninitialize();
  EXPECT_EQ(OleInitialized(), had);
  // The refused registrations must not have kept a reference: this release has to be the last one,
  // or the live count would stay one too high.
  t->Release();
  EXPECT_EQ(TInterfacedObject::LiveCount(), live);
}

}  // namespace
}  // namespace qw::test
