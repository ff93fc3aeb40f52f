// SPDX-License-Identifier: MIT
// Loading on several threads: the file's text cut after line breaks,
// decoded and split piece by piece, must give what a load on one thread
// gives (rows, codes, line-end code, the whole-text flag) for every code,
// line-end mix and piece size, down to pieces of one byte and cuts that
// fall between CR and LF.
#include <gtest/gtest.h>

#include <mutex>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

#include "folder_fixture.h"

namespace qw {
namespace {

class LoadPieces : public test::FolderTest {
 protected:
  void TearDown() override {
    SetTextLoadParallelism(0);
    FolderTest::TearDown();
  }
};

struct Loaded {
  std::vector<String> rows;
  TCharCode code;
  TEOLCode eol;
  TTextReadInfo info;
};

Loaded Load(const String& name, TCharCode code, int threads, size_t piece) {
  SetTextLoadParallelism(threads, piece);
  TQWStrings list;
  list.LoadFromFile(name, code);
  Loaded out{{}, code, list.EOLCode(), LastTextRead()};
  for (int32_t i = 0; i < list.Count(); ++i) out.rows.push_back(list.Get(i));
  EXPECT_EQ(list.CharCode(), code);
  return out;
}

// Loads `bytes` as `code` on one thread and on several, piece sizes from
// one byte up, and expects the same every time.
void ExpectSameLoads(const String& name, TCharCode code, const std::vector<size_t>& pieces) {
  const Loaded one = Load(name, code, 1, kLoadPieceBytes);
  for (size_t piece : pieces) {
    for (int threads : {2, 5}) {
      SCOPED_TRACE("piece " + std::to_string(piece) + ", threads " + std::to_string(threads));
      const Loaded many = Load(name, code, threads, piece);
      ASSERT_EQ(many.rows.size(), one.rows.size());
      for (size_t i = 0; i < one.rows.size(); ++i) ASSERT_EQ(many.rows[i], one.rows[i]) << "row " << i;
      EXPECT_EQ(many.code, one.code);
      EXPECT_EQ(many.eol, one.eol);
      EXPECT_EQ(many.info.whole, one.info.whole);
      EXPECT_EQ(many.info.tooLarge, one.info.tooLarge);
    }
  }
}

const std::vector<size_t> kPieces = {1, 2, 3, 5, 17, 256};

TEST_F(LoadPieces, EveryCodeAndLineEndMixLoadsAsOnOneThread) {
  const String line = u"漢字とかな、ASCII 123・「括弧」ｶﾅ";
  const std::vector<std::pair<const char*, std::vector<String>>> mixes = {
      {"CR LF", {u"\r\n"}},
      {"LF", {u"\n"}},
      {"CR", {u"\r"}},
      {"mixed, empty lines", {u"\r\n", u"\n", u"\r", u"\r\n\r\n", u"\n\n", u"\r\r", u"\n\r"}},
  };
  const TCharCode codes[] = {cdSJis, cdEUC, cdUTF_8, cdUTF_8_BOM, cdUTF_16LE_BOM, cdUTF_16BE, cdJIS, cdUTF_7};
  for (const auto& [mixName, ends] : mixes) {
    for (bool finalBreak : {false, true}) {
      String text;
      for (size_t i = 0; i < 60; ++i) text += line.substr(0, i % (line.size() + 1)) + ends[i % ends.size()];
      text += u"last";
      if (finalBreak) text += ends[0];
      for (TCharCode code : codes) {
        SCOPED_TRACE(std::string(mixName) + (finalBreak ? ", final break" : "") + ", code " +
                     std::to_string(int(code)));
        AnsiString bytes;
        ASSERT_TRUE(EncodeText(text, code, bytes));
        const String name = Put("f", bytes);
        ExpectSameLoads(name, code, kPieces);
        ExpectSameLoads(name, cdAuto, {1, 7});
      }
    }
  }
}

// Random bytes: lead bytes before and after CR and LF, bytes that no code
// maps, zero bytes, control bytes the detection takes for binary data.
TEST_F(LoadPieces, DamagedBytesLoadAsOnOneThread) {
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const char kBytes[] = "\r\n\r\nab\x81\x82\x8e\x8f\x9f\xa1\xa4\xe0\xe3\xef\xfc\xfd\xff\x80\xbf\x45\x40";
  for (int round = 0; round < 24; ++round) {
    std::string bytes;
    const size_t n = 1 + rng() % 600;
    for (size_t i = 0; i < n; ++i) bytes += kBytes[rng() % (sizeof kBytes - 1)];
    if (round % 6 == 5) bytes.insert(rng() % bytes.size(), 1, '\0');
    if (round % 6 == 4) bytes.insert(rng() % bytes.size(), 1, '\x01');
    const String name = Put("f", bytes);
    for (TCharCode code : {cdSJis, cdEUC, cdUTF_8, cdAuto}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", code " + std::to_string(int(code)));
      ExpectSameLoads(name, code, {1, 2, 3, 64});
    }
  }
}

// A text of many megabytes: the search for a zero byte goes in ranges and
// the line breaks are counted in blocks of thousands of bytes, so a zero
// far into the text (or in two ranges) and long pieces of every line end
// must still load as on one thread.
TEST_F(LoadPieces, ALargeTextLoadsAsOnOneThread) {
  std::string bytes;
  const char* const ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\n\r\n", "\r\r"};
  for (size_t i = 0; bytes.size() < (size_t(17) << 20); ++i)
    bytes += std::string(i * 7919 % 9000, char('a' + i % 26)) + ends[i % 6];
  const std::vector<std::pair<const char*, std::vector<size_t>>> zeros = {
      {"no zero", {}},
      {"one zero", {(size_t(9) << 20) + 5}},
      {"two ranges", {(size_t(12) << 20) + 3, (size_t(9) << 20) - 1}}};
  for (const auto& [what, at] : zeros) {
    std::string b = bytes;
    for (size_t z : at) b[z] = '\0';
    const String name = Put("f", b);
    for (TCharCode code : {cdSJis, cdUTF_8}) {
      SCOPED_TRACE(std::string(what) + ", code " + std::to_string(int(code)));
      ExpectSameLoads(name, code, {5000, kLoadPieceBytes});
    }
  }
}

// The pieces themselves: in order they are GetEncordingText's text, each
// but the last ends in a line break, and CR LF is never cut.
TEST_F(LoadPieces, PiecesEndInLineBreaksAndJoinToTheText) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += std::string(size_t(i % 7), 'a') + (i % 3 == 0 ? "\r\n" : i % 3 ? "\r" : "\n");
  const String name = Put("f", bytes);
  TCharCode code = cdSJis;
  int64_t count = -1;
  const String text = GetEncordingText(name, code, count);
  for (size_t piece : {size_t(1), size_t(2), size_t(9)}) {
    SetTextLoadParallelism(3, piece);
    std::vector<String> got;
    size_t breaks = 0;
    TTextPieceSink sink{[&](size_t n, const size_t* b) {
                          got.assign(n, String());
                          for (size_t i = 0; b && i < n; ++i) breaks += b[i];
                        },
                        [&](size_t i, String&& s) { got[i] = std::move(s); }};
    TCharCode c = cdSJis;
    int64_t n = 0;
    ReadFileTextPieces(name, c, n, sink);
    EXPECT_GT(got.size(), 1u);
    String joined;
    for (size_t i = 0; i < got.size(); ++i) {
      joined += got[i];
      if (i + 1 < got.size()) {
        ASSERT_FALSE(got[i].empty());
        const char16_t last = got[i].back();
        EXPECT_TRUE(last == u'\n' || last == u'\r') << i;
        EXPECT_FALSE(last == u'\r' && got[i + 1].front() == u'\n') << "CR LF cut at " << i;
      }
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(breaks, 200u);
    EXPECT_EQ(c, code);
    EXPECT_EQ(n, count);
  }
}

// A piece that cannot be taken: the other pieces are void, and the sink
// gets the undecodable text alone, as a whole decode that fails gives it.
TEST_F(LoadPieces, AFailedPieceGivesTheUndecodableText) {
  const String name = Put("f", "a\nb\nc\nd\n");
  SetTextLoadParallelism(2, 1);
  std::vector<size_t> begins;
  String last;
  std::mutex lock;
  TTextPieceSink sink{[&](size_t n, const size_t*) { begins.push_back(n); },
                      [&](size_t i, String&& s) {
                        if (begins.size() == 1 && i == 2) throw std::bad_alloc();
                        std::lock_guard<std::mutex> hold(lock);
                        last = std::move(s);
                      }};
  TCharCode code = cdSJis;
  int64_t count = 0;
  ReadFileTextPieces(name, code, count, sink);
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ(begins[0], 4u);
  EXPECT_EQ(begins[1], 1u);
  EXPECT_EQ(last, kUndecodableText);
  EXPECT_EQ(code, cdBIN);
}

}  // namespace
}  // namespace qw
