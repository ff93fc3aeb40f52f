// SPDX-License-Identifier: MIT
// Direct row access of TQWStrings: the inner list handed to bulk readers
// and loaders when using it straight gives exactly what the virtual
// element entries would, so they skip a copy and a call per element.
#include <typeinfo>

#include "qw/qwstrings/list.h"

namespace qw {
namespace {

// True when `l` is one of the library's own classes, none of which
// overrides the element access or the insertion entries. A descendant
// from outside may override them, and only its exact type tells; it
// always takes the path through the virtuals.
bool OwnEntries(const TQWStrings& l) {
  const std::type_info& t = typeid(l);
  return t == typeid(TQWStrings) || t == typeid(TMyUnicodeStringList) || t == typeid(TMyWStringList) ||
         t == typeid(TMyUStringList);
}

// The inner list when it is a plain TStringList: a descendant of it may
// override its entries too.
TStringList* PlainInner(TStrings* in) {
  return in && typeid(*in) == typeid(TStringList) ? static_cast<TStringList*>(in) : nullptr;
}

}  // namespace

const TStringList* TQWStrings::DirectRows() { return OwnEntries(*this) ? PlainInner(FList) : nullptr; }

TStringList* TQWStrings::DirectAppendRows() {
  TStringList* in = OwnEntries(*this) ? PlainInner(FList) : nullptr;
  if (!in) return nullptr;
  if (Sorted() && Duplicates() != dupAccept) return nullptr;
  if (OnChange() || in->OnChange) return nullptr;
  MarkRowsChanged(0);  // whatever the caller does with it
  return in;
}

}  // namespace qw
