// Reading inputs as the string list does and writing them in another code.
#include "files.h"

#include <cstdio>

#include "codenames.h"
#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

namespace qwconv {
namespace {

using namespace qw;

// Standard input, all of it; false on a read error.
bool ReadStandardInput(std::string& bytes) {
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) bytes.append(buf, n);
  return !std::ferror(stdin);
}

// Loads `file` into `list` as LoadFromFile with `code` does. Standard input
// ("-") is read into memory and decoded by the same rules as a file.
TCharCode Load(const std::string& file, TCharCode code, TQWStrings& list) {
  if (file != "-") {
    list.LoadFromFile(Utf8ToUtf16(file), code);
    return code;
  }
  std::string bytes;
  String text;
  if (ReadStandardInput(bytes)) {
    int64_t n = int64_t(bytes.size());
    text = ReadTextBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), n, code);
  } else {
    code = cdNull;
  }
  bytes = std::string();
  list.SetCharCode(code);
  list.SetTextStr(text);
  return code;
}

enum class Trouble { kNone, kUnreadable, kBinary, kUndecodable };

// What went wrong with an input read as `code`.
Trouble TroubleOf(TCharCode code, TQWStrings& list) {
  if (code == cdNull) return Trouble::kUnreadable;
  if (code != cdBIN) return Trouble::kNone;
  if (list.Count() == 1 && list.Get(0) == String(kUndecodableText) + kEOFMark) return Trouble::kUndecodable;
  return Trouble::kBinary;
}

const char* Describe(Trouble t) {
  switch (t) {
    case Trouble::kUnreadable: return "cannot be read";
    case Trouble::kBinary: return "is binary data";
    case Trouble::kUndecodable: return "cannot be decoded";
    case Trouble::kNone: break;
  }
  return "";
}

std::string Shown(const std::string& file) { return file == "-" ? "standard input" : file; }

}  // namespace

int RunGuess(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  int rc = 0;
  for (const std::string& file : files) {
    TQWStrings list;
    TCharCode code = Load(file, cdAuto, list);
    out << file << ": " << CodeToken(code) << ' ' << Utf16ToUtf8(EOLCodeToDescription(list.EOLCode())) << '\n';
    // Binary is an answer; not reading the file at all is not.
    Trouble t = TroubleOf(code, list);
    if (t == Trouble::kUnreadable || t == Trouble::kUndecodable) {
      err << "qwconv: " << Shown(file) << ": " << Describe(t) << '\n';
      rc = 1;
    }
  }
  return rc;
}

int RunConvert(const Options& o, std::ostream& err) {
  int rc = 0;
  for (const std::string& file : o.files) {
    TQWStrings list;
    TCharCode code = Load(file, o.from.value_or(cdAuto), list);
    if (Trouble t = TroubleOf(code, list); t != Trouble::kNone) {
      err << "qwconv: " << Shown(file) << ": " << Describe(t) << ", not converted\n";
      rc = 1;
      continue;
    }
    const TCharCode to = o.to.value_or(code);
    const TEOLCode eol = o.eol.value_or(list.EOLCode());
    if (!o.out.empty()) {
      if (!list.SaveToFile(Utf8ToUtf16(o.out), to, eol)) {
        err << "qwconv: " << o.out << ": cannot be written\n";
        rc = 1;
      }
      continue;
    }
    AnsiString bytes;
    if (!EncodeText(list.GetTextStr2(eol), to, bytes)) {
      err << "qwconv: " << Shown(file) << ": cannot be encoded in " << CodeToken(to) << '\n';
      rc = 1;
      continue;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
      err << "qwconv: standard output cannot be written\n";
      return 1;
    }
  }
  return rc;
}

}  // namespace qwconv
