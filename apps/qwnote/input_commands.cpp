// SPDX-License-Identifier: MIT
#include "input_commands.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <ostream>

#include "qw/QWEdit.h"
#include "qw/platform/backend.h"
#include "qw/platform/clipboard.h"
#include "textio.h"

namespace qwnote {
namespace {

struct NamedKey {
  const char* name;
  int32_t vk;
};

const NamedKey kKeys[] = {
    {"BACK", qw::VK_BACK},         {"TAB", qw::VK_TAB},           {"CLEAR", qw::VK_CLEAR},
    {"RETURN", qw::VK_RETURN},     {"SHIFT", qw::VK_SHIFT},       {"CONTROL", qw::VK_CONTROL},
    {"MENU", qw::VK_MENU},         {"PAUSE", qw::VK_PAUSE},       {"CAPITAL", qw::VK_CAPITAL},
    {"KANA", qw::VK_KANA},         {"KANJI", qw::VK_KANJI},       {"ESCAPE", qw::VK_ESCAPE},
    {"CONVERT", qw::VK_CONVERT},   {"NONCONVERT", qw::VK_NONCONVERT}, {"SPACE", qw::VK_SPACE},
    {"PRIOR", qw::VK_PRIOR},       {"NEXT", qw::VK_NEXT},         {"END", qw::VK_END},
    {"HOME", qw::VK_HOME},         {"LEFT", qw::VK_LEFT},         {"UP", qw::VK_UP},
    {"RIGHT", qw::VK_RIGHT},       {"DOWN", qw::VK_DOWN},         {"INSERT", qw::VK_INSERT},
    {"DELETE", qw::VK_DELETE},     {"APPS", qw::VK_APPS},         {"PROCESSKEY", qw::VK_PROCESSKEY},
    {"OEM_1", qw::VK_OEM_1},       {"OEM_PLUS", qw::VK_OEM_PLUS}, {"OEM_COMMA", qw::VK_OEM_COMMA},
    {"OEM_MINUS", qw::VK_OEM_MINUS}, {"OEM_PERIOD", qw::VK_OEM_PERIOD}, {"OEM_2", qw::VK_OEM_2},
};

// A key name: the table above, F1 … F12, or one letter or digit.
bool KeyCode(const std::string& name, int32_t& vk) {
  for (const NamedKey& k : kKeys)
    if (SameName(name, k.name)) return vk = k.vk, true;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    vk = std::toupper(static_cast<unsigned char>(name[0]));
    return true;
  }
  int32_t f = 0;
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && ToInt(name.substr(1), f) && f >= 1 && f <= 12) {
    vk = qw::VK_F1 + f - 1;
    return true;
  }
  return false;
}

// A whole key press as a person makes it: the modifiers go down one after
// another, then the key down and up, then the modifiers up in reverse.
void PressKey(int32_t vk, qw::InputModifiers mods) {
  qw::IUserInput& in = qw::UserInput();
  struct Mod {
    bool qw::InputModifiers::*flag;
    int32_t vk;
  };
  const Mod order[] = {{&qw::InputModifiers::shift, qw::VK_SHIFT},
                       {&qw::InputModifiers::ctrl, qw::VK_CONTROL},
                       {&qw::InputModifiers::alt, qw::VK_MENU}};
  qw::InputModifiers held;
  for (const Mod& m : order) {
    if (!(mods.*m.flag)) continue;
    held.*m.flag = true;
    in.KeyDown(m.vk, held);
  }
  in.KeyDown(vk, held);
  in.KeyUp(vk, held);
  for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
    if (!(mods.*it->flag)) continue;
    held.*it->flag = false;
    in.KeyUp(it->vk, held);
  }
}

// Puts `text` on the clipboard the way another program would.
bool SetClipboardText(const qw::String& text) {
  if (!qw::OpenClipboard(0)) return false;
  qw::EmptyClipboard();
  bool ok = false;
  if (qw::HGLOBAL h = qw::GlobalAlloc(qw::GHND, 2 * text.size() + 2)) {
    std::memcpy(qw::GlobalLock(h), text.data(), 2 * text.size());
    qw::GlobalUnlock(h);
    ok = qw::SetClipboardData(qw::CF_UNICODETEXT, h) != 0;
    if (!ok) qw::GlobalFree(h);
  }
  qw::CloseClipboard();
  return ok;
}

}  // namespace

std::optional<ScriptStatus> RunInputCommand(qw::TQWEdit& e, const std::vector<std::string>& w,
                                            const std::string& line, const std::string& where, std::ostream& out,
                                            std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& msg) {
    err << where << msg << "\n";
    return ScriptStatus::kBadScript;
  };
  // Keys go to the focused window; with none, the control takes the focus
  // first, as a click into the window would give it.
  auto focus = [&] {
    if (qw::GetFocus() == 0) e.SetFocus();
  };
  if (cmd == "key") {
    int32_t vk = 0;
    if (w.size() < 2 || !KeyCode(w[1], vk)) return bad("usage: key NAME [shift] [ctrl] [alt] (NAME: VK_ name without VK_, a letter or a digit)");
    qw::InputModifiers mods;
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "shift") mods.shift = true;
      else if (w[i] == "ctrl") mods.ctrl = true;
      else if (w[i] == "alt") mods.alt = true;
      else return bad("unknown modifier " + w[i] + " (shift, ctrl, alt)");
    }
    focus();
    PressKey(vk, mods);
  } else if (cmd == "type") {
    if (w.size() < 2) return bad("usage: type TEXT");
    focus();
    for (char16_t unit : FromUtf8(Unescape(RestOfLine(line, 1)))) qw::UserInput().Character(char32_t(unit), {});
  } else if (cmd == "clipboard" && w.size() >= 2 && w[1] == "set") {
    if (w.size() < 3) return bad("usage: clipboard set TEXT");
    if (!SetClipboardText(FromUtf8(Unescape(RestOfLine(line, 2))))) {
      err << where << "the clipboard is held elsewhere\n";
      return ScriptStatus::kFailed;
    }
  } else if (cmd == "clipboard" && w.size() == 2 && w[1] == "print") {
    const qw::String text = qw::GetClipboardText(0);
    if (text.empty())
      out << "clipboard none\n";
    else
      out << "clipboard " << Escape(ToUtf8(text)) << "\n";
  } else if (cmd == "clipboard") {
    return bad("usage: clipboard set TEXT | clipboard print");
  } else {
    return std::nullopt;
  }
  qw::Application().ProcessMessages();
  return ScriptStatus::kOk;
}

}  // namespace qwnote
