// SPDX-License-Identifier: MIT
// Loading the translations (window_translate.h).
#include "window_translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qwnote {
namespace {

std::unique_ptr<QTranslator> g_own, g_qt;

}  // namespace

bool InstallTranslations(const QLocale& locale) {
  RemoveTranslations();
  // The user's languages in order of preference (qwnote_ja.qm for ja_JP);
  // English is the source and has no file.
  auto own = std::make_unique<QTranslator>();
  if (!own->load(locale, QStringLiteral("qwnote"), QStringLiteral("_"), QStringLiteral(":/i18n"))) return false;
  QCoreApplication::installTranslator(own.get());
  g_own = std::move(own);
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    g_qt = std::move(qt);
  }
  return true;
}

void RemoveTranslations() {
  if (g_own) QCoreApplication::removeTranslator(g_own.get());
  if (g_qt) QCoreApplication::removeTranslator(g_qt.get());
  g_own.reset();
  g_qt.reset();
}

}  // namespace qwnote
