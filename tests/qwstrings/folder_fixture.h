// SPDX-License-Identifier: MIT
// A fresh folder per test, with the text file hooks reset around it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

namespace qw::test {

// Lets tests make files by short name in dir_, hand their UTF-16 paths to the code under test, and
// check the raw bytes through standard streams, independently of that code.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "qw_files_XXXXXX";
    // mkdtemp overwrites the six X's in place, so tmpl holds the real path afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    TextFileTestHooks() = TextFileHooks{};
  }
  void TearDown() override {
    TextFileTestHooks() = TextFileHooks{};
    // A test may leave the folder unwritable, which stops removal of its entries; adding owner
    // bits turns 0555 into 0755.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  String Name(const std::string& name) const { return Utf8ToUtf16(Path(name)); }
  String Put(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the name is returned.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Name(name);
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every entry of the folder, to see that no temporary is left over.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
};

}  // namespace qw::test
