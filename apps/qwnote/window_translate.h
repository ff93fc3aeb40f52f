// SPDX-License-Identifier: MIT
// The window's texts in the user's language: qwnote's own translation
// (built into the program) and Qt's for its standard buttons and dialogs.
#pragma once

#include <QLocale>

namespace qwnote {

// Installs the translations for `locale` (English, the source language,
// needs none); true when qwnote's own was found.
bool InstallTranslations(const QLocale& locale);
// Removes what InstallTranslations installed.
void RemoveTranslations();

}  // namespace qwnote
