// SPDX-License-Identifier: MIT
// Readings from MeCab: every morpheme's reading (the IPA dictionary's
// eighth feature, in katakana) turned into hiragana; what MeCab does not
// know, and whatever it skips between morphemes, is kept as written.
#include "qw/MS_IME.h"

#if QW_HAVE_MECAB
#include <mecab.h>
#endif

#include "qw/platform/strutil.h"

namespace qw {
namespace {

// Turns text into its hiragana reading through MeCab, behind the IFELanguage interface.
// CoMSIMEJPN::Create loads a model with the dictionary directory kept here, so SetMSIMEDictionary
// affects only models created after it. The object Create returns answers GetPhonetic only between
// Open, which makes its tagger and lattice, and Close, which frees them; the model lasts as long
// as the object. TMSIMEJPN holds one shared interface, made on first demand or handed in through
// ConnectTo. Without MeCab in the build, Create throws EOleSysError.
std::string& DictionaryDir() {
  static std::string dir;
  return dir;
}

#if QW_HAVE_MECAB
// The n-th comma-separated field of a feature string (fields may not be
// quoted in the IPA dictionary's readings).
std::string_view Field(std::string_view s, int n) {
  // Each pass drops one field with its comma; too few fields give an empty view. With n = 7,
  // "a,b,c,d,e,f,g,ネコ,x" is cut down to "ネコ,x" and yields "ネコ".
  for (int i = 0; i < n; ++i) {
    size_t c = s.find(',');
    if (c == std::string_view::npos) return {};
    s.remove_prefix(c + 1);
  }
  return s.substr(0, s.find(','));
}

void AppendHiragana(String& out, std::u16string_view kata) {
  // Katakana U+30A1 to U+30F6 lie 0x60 above their hiragana: ネ U+30CD becomes ね U+306D. Other
  // units, such as the long vowel mark U+30FC, pass unchanged.
  for (char16_t u : kata) out.push_back(u >= 0x30A1 && u <= 0x30F6 ? char16_t(u - 0x60) : u);
}

class MeCabLanguage final : public IFELanguage {
 public:
  explicit MeCabLanguage(mecab_model_t* model) : model_(model) {}
  ~MeCabLanguage() override {
    // The tagger and lattice were made from the model, so they go before it.
    Close();
    mecab_model_destroy(model_);
  }

  HRESULT Open() override {
    // Existing objects are kept, so a repeated Open makes only what is still missing.
    if (!tagger_) tagger_ = mecab_model_new_tagger(model_);
    if (!tagger_) return E_FAIL;
    if (!lattice_) lattice_ = mecab_model_new_lattice(model_);
    return lattice_ ? S_OK : E_FAIL;
  }

  HRESULT Close() override {
    if (lattice_) mecab_lattice_destroy(lattice_);
    if (tagger_) mecab_destroy(tagger_);
    // Nulling both lets Close run again from the destructor and makes GetPhonetic fail until the
    // next Open.
    lattice_ = nullptr;
    tagger_ = nullptr;
    return S_OK;
  }

  HRESULT GetJMorphResult(uint32_t, uint32_t, const String&, String&) override { return E_NOTIMPL; }
  HRESULT GetConversionModeCaps(uint32_t&) override { return E_NOTIMPL; }

  HRESULT GetPhonetic(const String& str, int32_t start, int32_t length, String& result) override {
    result.clear();
    if (!tagger_ || !lattice_) return E_FAIL;
    // `start` counts UTF-16 units from 1; one past the end is allowed and gives an empty result. A
    // negative length means the rest: for five units, start 2 and length -1 take four.
    if (start < 1 || size_t(start) > str.size() + 1) return E_INVALIDARG;
    size_t from = size_t(start) - 1;
    size_t n = length < 0 ? str.size() - from : std::min(size_t(length), str.size() - from);
    const std::string text = Utf16ToUtf8(std::u16string_view(str).substr(from, n));
    if (text.empty()) return S_OK;
    // The nodes' surfaces are compared with pointers into `text`, so `text` must stay unchanged
    // until the walk ends.
    mecab_lattice_set_sentence2(lattice_, text.data(), text.size());
    if (!mecab_parse_lattice(tagger_, lattice_)) return E_FAIL;
    const char* done = text.data();  // what is in `result` already
    for (const mecab_node_t* node = mecab_lattice_get_bos_node(lattice_); node; node = node->next) {
      if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
      // The blanks MeCab stepped over before this morpheme.
      if (node->surface > done) result += Utf8ToUtf16(std::string_view(done, size_t(node->surface - done)));
      std::string_view surface(node->surface, node->length);
      std::string_view reading = node->stat == MECAB_UNK_NODE ? std::string_view{} : Field(node->feature, 7);
      if (reading.empty() || reading == "*")
        AppendHiragana(result, Utf8ToUtf16(surface));
      else
        AppendHiragana(result, Utf8ToUtf16(reading));
      done = node->surface + node->length;
    }
    const char* end = text.data() + text.size();
    if (done < end) result += Utf8ToUtf16(std::string_view(done, size_t(end - done)));
    return S_OK;
  }

 private:
  mecab_model_t* model_;
  mecab_t* tagger_ = nullptr;
  mecab_lattice_t* lattice_ = nullptr;
};

#endif

}  // namespace

void SetMSIMEDictionary(const std::string& dir) { DictionaryDir() = dir; }
const std::string& MSIMEDictionary() { return DictionaryDir(); }

std::shared_ptr<IFELanguage> CoMSIMEJPN::Create() {
#if QW_HAVE_MECAB
  // mecab_model_new takes argv; the dictionary option only when given.
  std::string dicArg = "-d" + DictionaryDir();
  const char* argv[] = {"qwedit", dicArg.c_str()};
  // With no directory set, argc 1 hides the bare "-d" from MeCab, which then uses its own
  // configuration.
  int argc = DictionaryDir().empty() ? 1 : 2;
  mecab_model_t* model = mecab_model_new(argc, const_cast<char**>(argv));
  if (!model) {
    const char* why = mecab_strerror(nullptr);
    throw EOleSysError(std::string("MeCab could not be loaded: ") + (why ? why : "unknown error"), REGDB_E_CLASSNOTREG);
  }
  return std::make_shared<MeCabLanguage>(model);
#else
  throw EOleSysError("no readings: this build of qwedit has no MeCab", REGDB_E_CLASSNOTREG);
#endif
}

std::shared_ptr<IFELanguage> CoMSIMEJPN::CreateRemote(const String& MachineName) {
  throw EOleSysError("no language service on " + Utf16ToUtf8(MachineName), REGDB_E_CLASSNOTREG);
}

void TMSIMEJPN::Connect() {
  if (!FIntf) FIntf = CoMSIMEJPN::Create();
}

void TMSIMEJPN::ConnectTo(std::shared_ptr<IFELanguage> svrIntf) {
  Disconnect();
  FIntf = std::move(svrIntf);
}

std::shared_ptr<IFELanguage> TMSIMEJPN::DefaultInterface() {
  if (!FIntf) {
    // Only EOleSysError is turned into the assertion below; other exceptions pass through.
    try {
      Connect();
    } catch (const EOleSysError&) {
      // Reported below, as the component reports it.
    }
  }
  if (!FIntf)
    throw EAssertionFailed(
        "DefaultInterface が NULL です。コンポーネントはサーバーに接続できませんでした。操作を始める前に "
        "'Connect' または 'ConnectTo' を呼ぶ必要があります。");
  return FIntf;
}

}  // namespace qw
