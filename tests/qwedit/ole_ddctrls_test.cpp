// SPDX-License-Identifier: MIT
// The OLE drag-and-drop objects: what each method answers, the memory the
// text object hands out, and the drop target's filtering by format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qw/OLE_DDctrls.h"
#include "ui_robot.h"

namespace qw::test {
namespace {

// Calls the OLE drag-and-drop objects directly, without a real drag. A data object hands out text
// in global memory, an enumerator walks a format list, a drop source decides from keys and
// buttons, and a drop target raises events for data whose format it takes. DragEnter has to come
// first, since it picks the data object that the later calls of the drag work with. The objects
// are reference-counted, and some tests compare LiveCount before and after to catch a reference
// that was not released.
template <class T>
ComPtr<T> Make() {
  return ComPtr<T>(new T);
}

TEST(OleObjects, TextDataObjectOffersUtf16TextInFreshMemory) {
  UiRobot robot;
  ComPtr<TTextDataObject> obj(new TTextDataObject(u"AB"));
  FORMATETC f = TextFormatEtc;
  // The media are a bit mask, and one bit in common with the offered medium is enough.
  f.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
  EXPECT_EQ(obj->QueryGetData(f), S_OK);
  f.cfFormat = CLIPFORMAT(CF_TEXT);
  EXPECT_EQ(obj->QueryGetData(f), DV_E_FORMATETC);
  f = TextFormatEtc;
  f.tymed = TYMED_ISTREAM;
  EXPECT_EQ(obj->QueryGetData(f), DV_E_FORMATETC) << "no medium in common";

  STGMEDIUM m;
  m.tymed = 77;
  // UnicodeTextFormatEtc carries CF_TEXT here and TextFormatEtc the UTF-16 format, so this request
  // is refused.
  EXPECT_EQ(obj->GetData(UnicodeTextFormatEtc, m), DV_E_FORMATETC);
  EXPECT_EQ(m.tymed, TYMED_NULL) << "cleared first";
  ASSERT_EQ(obj->GetData(TextFormatEtc, m), S_OK);
  EXPECT_EQ(m.tymed, TYMED_HGLOBAL);
  // With no release object set, ReleaseStgMedium frees the memory itself, so the block belongs to
  // the caller.
  EXPECT_EQ(m.pUnkForRelease, nullptr);
  // Two letters and the terminator, at two bytes each, make 6.
  ASSERT_EQ(GlobalSize(m.hGlobal), 6u);
  const uint8_t want[6] = {0x41, 0, 0x42, 0, 0, 0};
  EXPECT_EQ(std::memcmp(GlobalLock(m.hGlobal), want, 6), 0);
  GlobalUnlock(m.hGlobal);
  EXPECT_EQ(GlobalFlags(m.hGlobal), 0u) << "handed out unlocked";
  ReleaseStgMedium(m);

  // A U+0000 inside the text ends what is copied; GetDataHere is refused.
  obj->SetText(String(u"a\0b", 3));
  ASSERT_EQ(obj->GetData(TextFormatEtc, m), S_OK);
  // The block is still sized for all three units and a terminator, 4 * 2 = 8 bytes, though the
  // text in it ends after a.
  EXPECT_EQ(GlobalSize(m.hGlobal), 8u);
  EXPECT_EQ(String(static_cast<const char16_t*>(GlobalLock(m.hGlobal))), u"a");
  GlobalUnlock(m.hGlobal);
  ReleaseStgMedium(m);
  STGMEDIUM here;
  EXPECT_EQ(obj->GetDataHere(TextFormatEtc, here), E_NOTIMPL);

  FORMATETC out;
  f = TextFormatEtc;
  // Any non-null pointer will do here; it is there to show that the answer clears ptd.
  f.ptd = reinterpret_cast<DVTARGETDEVICE*>(&out);
  EXPECT_EQ(obj->GetCanonicalFormatEtc(f, out), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(out.ptd, nullptr);
  EXPECT_EQ(obj->SetData(f, m, false), E_NOTIMPL);
  // Starts as junk, so that the null checked below must have been written by the call.
  IUnknown* adv = reinterpret_cast<IUnknown*>(&out);
  EXPECT_EQ(obj->EnumDAdvise(&adv), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(adv, nullptr);
  IEnumFORMATETC* e = reinterpret_cast<IEnumFORMATETC*>(&out);
  EXPECT_EQ(obj->EnumFormatEtc(DATADIR_SET, &e), E_NOTIMPL);
  EXPECT_EQ(e, nullptr);
}

TEST(OleObjects, EnumeratorCopiesWhatIsLeftAndClonesItsPosition) {
  int64_t live = TInterfacedObject::LiveCount();
  {
    ComPtr<TEnumFormatEtc> en = Make<TEnumFormatEtc>();
    en->FormatList().Add(FilesFormatEtc);
    en->FormatList().Add(TextFormatEtc);
    en->FormatList().Add(UnicodeTextFormatEtc);
    FORMATETC got[5];
    uint32_t n = 99;
    // Five are asked for and three are left: the three are copied and counted, and S_FALSE tells
    // that the request was not filled.
    EXPECT_EQ(en->Next(5, got, &n), S_FALSE);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(got[0].cfFormat, CF_HDROP);
    EXPECT_EQ(got[2].cfFormat, CF_TEXT);
    ComPtr<IEnumFORMATETC> clone;
    ASSERT_EQ(en->Clone(clone.put()), S_OK);
    // The clone starts where the original stood, at the end, and so has nothing left to give.
    EXPECT_EQ(clone->Next(1, got, &n), S_FALSE);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(en->Reset(), S_OK);
    EXPECT_EQ(en->Skip(2), S_OK);
    // The count pointer may be null when a single element is asked for.
    EXPECT_EQ(en->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(got[0].cfFormat, CF_TEXT);
    // The position is now 3 of 3, so not even one element can be skipped.
    EXPECT_EQ(en->Skip(1), S_FALSE);
    EXPECT_THROW(en->FormatList().GetFormat(3), EListError);

    // A data object enumerates a copy of its list.
    ComPtr<TTextDataObject> obj(new TTextDataObject);
    ComPtr<IEnumFORMATETC> fromObj;
    ASSERT_EQ(obj->EnumFormatEtc(DATADIR_GET, fromObj.put()), S_OK);
    EXPECT_EQ(fromObj->Next(2, got, &n), S_FALSE);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(got[0].cfFormat, CF_UNICODETEXT);
    void* q = nullptr;
    EXPECT_EQ(obj->QueryInterface(IID_IDropTarget, &q), E_NOINTERFACE);
    ASSERT_EQ(obj->QueryInterface(IID_IDataObject, &q), S_OK);
    // QueryInterface added a reference that no ComPtr holds; without this Release the live count
    // below would not come back to its start.
    static_cast<IDataObject*>(q)->Release();
  }
  EXPECT_EQ(TInterfacedObject::LiveCount(), live);
}

TEST(OleObjects, DropSourceCancelsOnEscapeOrRightButtonAndDropsOnRelease) {
  ComPtr<TDropSource> s = Make<TDropSource>();
  // The right button cancels even while the left one is still held.
  EXPECT_EQ(s->QueryContinueDrag(false, MK_LBUTTON | MK_RBUTTON), DRAGDROP_S_CANCEL);
  EXPECT_EQ(s->QueryContinueDrag(true, MK_LBUTTON), DRAGDROP_S_CANCEL);
  // Modifier keys do not end the drag; it goes on as long as the left button is down.
  EXPECT_EQ(s->QueryContinueDrag(false, MK_LBUTTON | MK_CONTROL), S_OK);
  EXPECT_EQ(s->QueryContinueDrag(false, 0), DRAGDROP_S_DROP);
  EXPECT_EQ(s->GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS);
}

TEST(OleObjects, DropTargetTakesOnlyItsFormatsAndDropsTheDataOfItsEnter) {
  UiRobot robot;
  ComPtr<TDropTarget> t = Make<TDropTarget>();
  t->FormatList().Add(FilesFormatEtc);
  std::string log;
  t->OnDragEnter = [&](IDataObject*, int32_t, TPoint&, int32_t&) { log += "enter "; };
  t->OnDragOver = [&](IDataObject*, int32_t, TPoint&, int32_t&) { log += "over "; };
  t->OnDragDrop = [&](IDataObject*, int32_t, TPoint&, int32_t&) { log += "drop "; };
  t->OnDragLeave = [&](IDataObject*) { log += "leave "; };
  ComPtr<TTextDataObject> text(new TTextDataObject(u"x"));
  uint32_t e = 7;
  // The target takes only files so far, so text is answered with S_OK but no effect, and the 7 in
  // e is overwritten.
  EXPECT_EQ(t->DragEnter(text.get(), 0, {}, e), S_OK);
  EXPECT_EQ(e, DROPEFFECT_NONE);
  t->DragOver(0, {}, e);
  EXPECT_EQ(e, DROPEFFECT_NONE);
  t->Drop(text.get(), 0, {}, e);
  EXPECT_EQ(e, DROPEFFECT_NONE);
  t->DragLeave();
  EXPECT_EQ(log, "") << "no event for data it does not take";

  t->FormatList().Add(TextFormatEtc);
  IDataObject* seen = nullptr;
  t->OnDragDrop = [&](IDataObject* d, int32_t, TPoint& p, int32_t& eff) {
    seen = d;
    p.X = 99;  // a copy: the caller's point stays
    eff = DROPEFFECT_MOVE;
  };
  EXPECT_EQ(t->DragEnter(text.get(), 0, {1, 2}, e), S_OK);
  // The enter handler left the effect alone, so this is the target's own default.
  EXPECT_EQ(e, DROPEFFECT_COPY);
  EXPECT_EQ(text->RefCount(), 2u) << "held for the drag";
  ComPtr<TTextDataObject> other(new TTextDataObject(u"y"));
  // A different object is passed on purpose: the handler must still get the one from DragEnter.
  t->Drop(other.get(), 0, {1, 2}, e);
  EXPECT_EQ(seen, static_cast<IDataObject*>(text.get()));
  EXPECT_EQ(e, DROPEFFECT_MOVE);
  EXPECT_EQ(text->RefCount(), 1u) << "let go after the drop";
  EXPECT_EQ(t->DataObject(), nullptr);
}

// Events through an interface, released with the target.
class Events : public TInterfacedObject, public IDropTargetEvents {
 public:
  // Changes the effect from the default copy to move, so the test can see that the value reaches
  // the caller.
  void EventDragEnter(IDataObject*, int32_t, TPoint&, int32_t& e) override { e = DROPEFFECT_MOVE, log += "E"; }
  void EventDragOver(IDataObject*, int32_t, TPoint&, int32_t&) override { log += "O"; }
  void EventDrop(IDataObject*, int32_t, TPoint&, int32_t&) override { log += "D"; }
  void EventDragLeave(IDataObject*) override { log += "L"; }
  std::string log;
};

TEST(OleObjects, EventsDropTargetCallsItsEventsObject) {
  UiRobot robot;
  int64_t live = TInterfacedObject::LiveCount();
  auto* ev = new Events;
  // The test's own reference keeps the object alive after the target lets go, so its log and count
  // can still be read.
  ev->AddRef();
  {
    ComPtr<TEventsDropTarget> t = Make<TEventsDropTarget>();
    t->FormatList().Add(TextFormatEtc);
    t->Events = ev;
    ComPtr<TTextDataObject> text(new TTextDataObject(u"x"));
    uint32_t e = 0;
    t->DragEnter(text.get(), 0, {}, e);
    EXPECT_EQ(e, DROPEFFECT_MOVE);
    t->DragOver(0, {}, e);
    t->DragLeave();
    t->DragEnter(text.get(), 0, {}, e);
    t->Drop(text.get(), 0, {}, e);
    // The first drag enters, moves over and leaves; the second enters and drops, and a drop is not
    // followed by a leave event.
    EXPECT_EQ(ev->log, "EOLED");
  }
  // Only the test's reference is left once the target is gone.
  EXPECT_EQ(ev->RefCount(), 1u);
  ev->Release();
  EXPECT_EQ(TInterfacedObject::LiveCount(), live);
}

TEST(OleObjects, FileNamesOfADropInOrder) {
  UiRobot robot;
  HDROP h = MakeFileDrop({u"/home/u/a.txt", u"/home/u/日本 語.txt"});
  TStringList l;
  // Must be gone afterwards: the list is replaced, not added to.
  l.Add(u"stale");
  HandleToFileNames(h, l);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Get(0), u"/home/u/a.txt");
  EXPECT_EQ(l.Get(1), u"/home/u/日本 語.txt");
  // The names were copied into the list, so the drop handle can be freed here.
  DragFinish(h);
  EXPECT_TRUE(OleInitialized()) << "the library keeps OLE up while it is loaded";
}

}  // namespace
}  // namespace qw::test
