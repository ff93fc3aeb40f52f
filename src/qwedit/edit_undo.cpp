// Undo and redo history.
#include "qw/QWEdit.h"

namespace qw {
namespace {
void FreeRecords(TList& list) {
  for (int32_t i = 0; i < list.Count(); ++i) delete static_cast<PUndoRecord>(list.Get(i));
  list.Clear();
}
}  // namespace

void TQWEdit::KillUndoRecord() {
  if (UndoList) FreeRecords(*UndoList);
  UndoRecord = nullptr;
  undosize = 0;
}

void TQWEdit::KillRedoRecord() {
  if (RedoList) FreeRecords(*RedoList);
  RedoRecord = nullptr;
  Redosize = 0;
}

}  // namespace qw
