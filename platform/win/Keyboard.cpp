// Key names, and the characters keys type on a US keyboard.

#include <cctype>
#include <map>
#include <optional>

#include "win/impl/Keyboard.h"
#include "win/winmsg.h"

namespace win::detail {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string lower(std::string text)
{
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Characters typed with and without Shift on the punctuation keys.
struct Punctuation {
  UINT key;
  wchar_t plain;
  wchar_t shifted;
};
// Read in both directions: characterOf searches by key, keyForCharacter by character, so one row
// keeps the two in agreement.
constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, L';', L':'},      {VK_OEM_PLUS, L'=', L'+'},  {VK_OEM_COMMA, L',', L'<'},
    {VK_OEM_MINUS, L'-', L'_'},  {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},
    {0xC0, L'`', L'~'},          {0xDB, L'[', L'{'},          {0xDC, L'\\', L'|'},
    {0xDD, L']', L'}'},          {0xDE, L'\'', L'"'},
};
// Indexed by the digit: entry 0 is ')', entry 2 is '@', so Shift+2 types '@'.
constexpr wchar_t kShiftedDigits[] = L")!@#$%^&*(";

}  // namespace

// Tries the name table, then function keys, then a single character. Case doesn't matter, and an
// empty or unknown name gives nullopt.
std::optional<UINT> virtualKeyNamed(const std::string& name)
{
  static const std::map<std::string, UINT> names = {
      {"enter", VK_RETURN},   {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
      {"space", VK_SPACE},    {"tab", VK_TAB},       {"backspace", VK_BACK}, {"back", VK_BACK},
      {"delete", VK_DELETE},  {"del", VK_DELETE},    {"insert", VK_INSERT}, {"ins", VK_INSERT},
      {"home", VK_HOME},      {"end", VK_END},       {"pageup", VK_PRIOR},  {"pgup", VK_PRIOR},
      {"prior", VK_PRIOR},    {"pagedown", VK_NEXT}, {"pgdn", VK_NEXT},     {"next", VK_NEXT},
      {"left", VK_LEFT},      {"right", VK_RIGHT},   {"up", VK_UP},         {"down", VK_DOWN},
      {"shift", VK_SHIFT},    {"ctrl", VK_CONTROL},  {"control", VK_CONTROL}, {"alt", VK_MENU},
      {"menu", VK_MENU},      {"help", VK_HELP},     {"pause", VK_PAUSE},
  };
  std::string key = lower(name);
  auto it = names.find(key);
  if (it != names.end())
    return it->second;
  // The length check leaves a lone "f" to the single-character case below, where it names the
  // letter key. "F4" gives n = 4 and so VK_F1 + 3; "f25" is out of range and ends as nullopt.
  if (key.size() >= 2 && key[0] == 'f' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    int n = std::stoi(key.substr(1));
    if (n >= 1 && n <= 24)
      return VK_F1 + static_cast<UINT>(n - 1);
  }
  if (key.size() == 1) {
    // The stroke's shift flag is dropped, since a name stands for a key: "a" and "A" both give
    // 'A', and "!" gives the '1' key.
    if (std::optional<KeyStroke> stroke = keyForCharacter(static_cast<wchar_t>(name[0])))
      return stroke->key;
  }
  return std::nullopt;
}

wchar_t characterOf(UINT key, bool shift, bool control)
{
  // Ctrl turns letters into control codes 1 to 26 (Ctrl+A is 1) whatever Shift says. Without it,
  // adding 32 makes the lower case: 65 becomes 97.
  if (key >= 'A' && key <= 'Z')
    return control ? static_cast<wchar_t>(key - 'A' + 1) : static_cast<wchar_t>(shift ? key : key + 32);
  // Zero means that the key types nothing. With Ctrl held that goes for every key but the letters,
  // Enter and Tab included.
  if (control)
    return 0;
  if (key >= '0' && key <= '9')
    return shift ? kShiftedDigits[key - '0'] : static_cast<wchar_t>(key);
  switch (key) {
    case VK_SPACE: return L' ';
    case VK_RETURN: return L'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return L'\t';
    default: break;
  }
  for (const Punctuation& p : kPunctuation)
    if (p.key == key)
      return shift ? p.shifted : p.plain;
  return 0;
}

std::optional<KeyStroke> keyForCharacter(wchar_t c)
{
  if (c >= L'a' && c <= L'z')
    return KeyStroke{static_cast<UINT>(c - 32), false};
  if (c >= L'A' && c <= L'Z')
    return KeyStroke{static_cast<UINT>(c), true};
  if (c >= L'0' && c <= L'9')
    return KeyStroke{static_cast<UINT>(c), false};
  for (UINT d = 0; d < 10; ++d)
    if (kShiftedDigits[d] == c)
      return KeyStroke{'0' + d, true};
  switch (c) {
    case L' ': return KeyStroke{VK_SPACE, false};
    case L'\t': return KeyStroke{VK_TAB, false};
    // Both line endings press Enter, but characterOf gives back '\r' for that key, so a '\n' does
    // not survive the round trip.
    case L'\r':
    case L'\n': return KeyStroke{VK_RETURN, false};
    default: break;
  }
  for (const Punctuation& p : kPunctuation) {
    if (p.plain == c)
      return KeyStroke{p.key, false};
    if (p.shifted == c)
      return KeyStroke{p.key, true};
  }
  return std::nullopt;
}

}  // namespace win::detail
