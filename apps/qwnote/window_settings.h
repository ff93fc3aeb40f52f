// SPDX-License-Identifier: MIT
// qwnote's settings file under the XDG config folder (the recent files,
// the view, the window's place, Save As's last code and the session), and
// what happens to one that does not read: it is moved aside, said once,
// and the defaults are used.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <vector>

#include "qw/qwstrings/codes.h"

namespace qwnote {

class EditorWindow;

// $XDG_CONFIG_HOME/qwedit/qwnote.conf, or ~/.config/qwedit/qwnote.conf.
QString SettingsPath();
// The settings; a file Qt cannot read as settings is renamed to
// qwnote.conf.damaged first (and the message kept for
// TakeSettingsWarning).
std::unique_ptr<QSettings> OpenSettings();
// The message about a damaged settings file, once; empty when there is none.
QString TakeSettingsWarning();

// The code and line ends last chosen in Save As; untouched when none was.
void LastSaveAsCode(qw::TCharCode& code, qw::TEOLCode& eol);
void KeepSaveAsCode(qw::TCharCode code, qw::TEOLCode eol);

// One file of the last session.
struct SessionFile {
  QString path;
  int32_t line = 1;                 // the caret's file line
  qw::TCharCode code = qw::cdAuto;  // the code it was opened with when chosen
};
// The files open when qwnote last ended, in the order of their windows.
std::vector<SessionFile> LastSession();
// Keeps the files of the open windows as the session; `closing`, when not
// null, is the window closing now, left out unless it is the last.
void KeepSession(const EditorWindow* closing);
// Closes every window, keeping them all as the session first.
void QuitAll();

}  // namespace qwnote
