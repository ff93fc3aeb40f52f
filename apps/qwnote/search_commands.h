// SPDX-License-Identifier: MIT
// The script commands that search, replace and find links, and the prints
// of the current hit and of the search events:
//
//   find TEXT [case] [word] [regex] [width] [kana]   FindInit + FindStart with the ready matcher
//   findnext [TEXT] | findprev [TEXT]                FindDown / FindUP (TEXT: FindInit first)
//   replace TEXT WITH [all|selection] [top] [confirm yes|no|abort-after N]
//   hitfocus COLOR                                   SetFindHitFocus (number or #RRGGBB)
//   link X Y                                         TagSearch at (X, Y): link TEXT NEXTX NEXTY
//   print find                                       find X Y LEN COUNT, or find nohit
//   print events                                     the search events since the last print
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "qw/qwedit/find_matcher.h"
#include "script.h"

namespace qwnote {

class SearchCommands {
 public:
  // Takes over the control's search events.
  explicit SearchCommands(qw::TQWEdit& e);
  SearchCommands(const SearchCommands&) = delete;
  SearchCommands& operator=(const SearchCommands&) = delete;

  // Runs `words` (of `line`) when it is one of these commands.
  std::optional<ScriptStatus> Run(const std::vector<std::string>& words, const std::string& where, std::ostream& out,
                                  std::ostream& err);

 private:
  qw::TQWEdit& edit_;
  qw::TQWFindMatcher matcher_;
  std::vector<std::string> events_;
  // What confirmations answer: yes, no, or yes until `abort_after` and
  // then abort.
  enum class Confirm { kYes, kNo, kAbortAfter } confirm_ = Confirm::kYes;
  int32_t abort_after_ = 0;
};

}  // namespace qwnote
