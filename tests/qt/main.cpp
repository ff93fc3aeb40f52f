// SPDX-License-Identifier: MIT
// Runs the tests inside a QApplication on the offscreen platform unless
// another one was asked for; with --drop-target, the program the window
// tests drag into.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>

#include "drop_target.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--drop-target") == 0) return qw::test::RunDropTarget(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window keeps settings and recent files: in a folder of the run's,
  // never the user's.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
