// SPDX-License-Identifier: MIT
// Readings from the MeCab language service, and how it fails without its
// dictionary.
#include <gtest/gtest.h>

#include "qw/MS_IME.h"

namespace qw::test {
namespace {

// Covers the hiragana readings that a CoMSIMEJPN object gives and how creating one, or connecting
// through TMSIMEJPN, fails without a dictionary. The object is opened before it is asked for
// readings and fails them after Close. The dictionary path is set by a free function and outlives
// the objects, so TearDown resets it for the next test.
class MsImeTest : public ::testing::Test {
 protected:
  void TearDown() override { SetMSIMEDictionary(""); }
};

TEST_F(MsImeTest, ReadingsInHiragana) {
  auto lang = CoMSIMEJPN::Create();
  ASSERT_TRUE(SUCCEEDED(lang->Open()));
  struct Case {
    const char16_t* in;
    // The start is 1-based and a length of -1 runs to the end: 5, 2 picks 入力 out of the sentence.
    int32_t start, length;
    const char16_t* reading;
  };
  const Case cases[] = {
      {u"日本語を入力する", 1, -1, u"にほんごをにゅうりょくする"},
      {u"カタカナ", 1, -1, u"かたかな"},
      // What MeCab steps over or does not know stays as written.
      {u"abc  漢字\r\nです", 1, -1, u"abc  かんじ\r\nです"},
      {u"日本語を入力する", 5, 2, u"にゅうりょく"},
      {u"漢字", 3, -1, u""},
  };
  for (const Case& c : cases) {
    String r = u"stale";
    EXPECT_EQ(lang->GetPhonetic(c.in, c.start, c.length, r), S_OK) << c.start;
    EXPECT_EQ(r, c.reading);
  }
  String r;
  // For two characters, starts 1 to 3 are accepted, 3 giving an empty reading; 0 and 4 lie
  // outside.
  EXPECT_EQ(lang->GetPhonetic(u"漢字", 0, -1, r), E_INVALIDARG);
  EXPECT_EQ(lang->GetPhonetic(u"漢字", 4, -1, r), E_INVALIDARG);
  lang->Close();
  EXPECT_TRUE(FAILED(lang->GetPhonetic(u"漢字", 1, -1, r)));
}

TEST_F(MsImeTest, WithoutTheDictionaryCreatingFails) {
  SetMSIMEDictionary("/nonexistent/mecab-dictionary");
  EXPECT_THROW(CoMSIMEJPN::Create(), EOleSysError);
  EXPECT_THROW(CoMSIMEJPN::CreateRemote(u"server"), EOleSysError);
  TMSIMEJPN component;
  try {
    component.DefaultInterface();
    FAIL() << "connected without a dictionary";
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("'Connect' または 'ConnectTo'"), std::string::npos);
  }
  SetMSIMEDictionary("");
  // The same component connects now, so a failed attempt does not stick.
  EXPECT_NE(component.DefaultInterface(), nullptr);
}

}  // namespace
}  // namespace qw::test
