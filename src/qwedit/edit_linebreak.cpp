// SPDX-License-Identifier: MIT
// The default sets of the line-breaking rules and their lookup table.
#include "edit_linebreak.h"

namespace qw {

// Closing brackets and quotes, the sentence and clause marks, the prolonged
// sound mark, iteration marks and small kana, with their half-width forms.
const char16_t kDefaultLineStartSet[] =
    u"）］｝〉》」』】〕〗〙〟’”｠»)]}｣"
    u"、。，．・：；？！､｡･,.:;?!"
    u"ーｰゝゞヽヾ々〻"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
    u"゛゜ﾞﾟ";
// Opening brackets and quotes, with their half-width forms.
const char16_t kDefaultLineEndSet[] = u"（［｛〈《【〔〖〘〝‘“｟«([{｢「『";
// What may hang past the wrap width: the clause and sentence marks.
const char16_t kDefaultHangingSet[] = u"、。，．､｡,.";

namespace {

bool IsLatinWordUnit(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
  // Accented letters and the combining marks that spell them.
  if (c >= 0x0300 && c <= 0x036F) return true;
  if (c < 0x00C0 || c > 0x024F || c == 0x00D7 || c == 0x00F7) return c >= 0x1E00 && c <= 0x1EFF;
  return true;
}

}  // namespace

LineBreakRules::LineBreakRules() : class_(0x10000, 0) {
  for (uint32_t c = 0; c < 0x10000; ++c)
    if (IsLatinWordUnit(char16_t(c))) class_[c] |= kLatin;
  SetSets(kDefaultLineStartSet, kDefaultLineEndSet, kDefaultHangingSet);
}

void LineBreakRules::SetSets(const String& noStart, const String& noEnd, const String& hang) {
  for (uint8_t& k : class_) k &= kLatin;
  auto mark = [this](const String& set, uint8_t what) {
    for (char16_t c : set)
      if (c < 0xD800 || c >= 0xE000) class_[c] |= what;
  };
  mark(noStart, kNoStart);
  mark(noEnd, kNoEnd);
  mark(hang, kHang);
}

}  // namespace qw
