#pragma once
// The byte layouts of compiled resources. The resource compiler writes them at build time and the
// loader reads them back, so both sides share this one definition. Text is UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace res {

struct DialogItem {
  std::wstring className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX" or a registered class
  std::wstring text;
  std::uint32_t id = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::wstring caption;
  std::wstring fontFace;
  std::uint16_t pointSize = 0;  // 0 when the template names no font
  std::vector<DialogItem> items;
};

// Menu item flags, with the usual bit values.
inline constexpr std::uint32_t kMenuGrayed = 0x0001;
inline constexpr std::uint32_t kMenuChecked = 0x0008;
inline constexpr std::uint32_t kMenuPopup = 0x0010;
inline constexpr std::uint32_t kMenuBarBreak = 0x0020;
inline constexpr std::uint32_t kMenuBreak = 0x0040;
inline constexpr std::uint32_t kMenuSeparator = 0x0800;

struct MenuItem {
  std::wstring text;
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  std::vector<MenuItem> children;  // for kMenuPopup
};

struct MenuTemplate {
  std::vector<MenuItem> items;
};

// Button size and command numbers in order; 0 stands for a separator.
struct ToolbarTemplate {
  std::uint16_t width = 0, height = 0;
  std::vector<std::uint32_t> ids;
};

std::vector<std::uint8_t> encode(const DialogTemplate& dialog);
std::vector<std::uint8_t> encode(const MenuTemplate& menu);
std::vector<std::uint8_t> encode(const ToolbarTemplate& toolbar);
std::vector<std::uint8_t> encodeString(const std::wstring& text);

// Decoding refuses truncated or foreign data with nullopt rather than reading past the end.
std::optional<DialogTemplate> decodeDialog(const std::vector<std::uint8_t>& bytes);
std::optional<MenuTemplate> decodeMenu(const std::vector<std::uint8_t>& bytes);
std::optional<ToolbarTemplate> decodeToolbar(const std::vector<std::uint8_t>& bytes);
std::optional<std::wstring> decodeString(const std::vector<std::uint8_t>& bytes);

}  // namespace res
