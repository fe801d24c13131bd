/*
 * Turns dialog, menu and toolbar templates and single strings into byte vectors and back. Each
 * encoder appends its fields through a Writer, and the matching decoder takes them through a
 * Reader in the same order. Field order and width are the whole format, since the bytes carry no
 * field names, so both sides must change together. Strings and lists are preceded by a 32-bit
 * count. A decoder gives up at the first failed read, and also when bytes are left over at the
 * end.
 */
#include "res/ResourceFormats.h"

#include "rx/textconv.h"

namespace res {

namespace {

// Each layout starts with a tag so that bytes of one kind are never read as another.
constexpr std::uint32_t kDialogTag = 0x474C4444;   // "DDLG"
constexpr std::uint32_t kMenuTag = 0x554E454D;     // "MENU"
constexpr std::uint32_t kToolbarTag = 0x52425454;  // "TTBR"
constexpr std::uint32_t kStringTag = 0x52545353;   // "SSTR"

class Writer {
public:
  // Low byte first, whatever the machine's own byte order: 0x1234 goes out as 34 12. Bits above
  // the sixteenth are dropped.
  void u16(std::uint32_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
  void u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
  void text(const std::wstring& s)
  {
    std::string utf8 = toUtf8(s);
    // The prefix counts UTF-8 bytes, not characters, and no terminator follows: "é" is stored with
    // length 2.
    u32(static_cast<std::uint32_t>(utf8.size()));
    out.insert(out.end(), utf8.begin(), utf8.end());
  }
  std::vector<std::uint8_t> out;
};

// Keeps a reference to the bytes, so they must outlive the Reader. No read moves the position past
// the end, so the subtraction in.size() - at cannot wrap below zero.
class Reader {
public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : in(bytes) {}
  bool u16(std::uint16_t& v)
  {
    if (in.size() - at < 2)
      return false;
    v = static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
    at += 2;
    return true;
  }
  bool i16(std::int16_t& v)
  {
    std::uint16_t u = 0;
    if (!u16(u))
      return false;
    v = static_cast<std::int16_t>(u);
    return true;
  }
  bool u32(std::uint32_t& v)
  {
    if (in.size() - at < 4)
      return false;
    v = 0;
    // Starts at the highest byte and shifts down to the lowest: 34 12 00 00 gives 0, 0, 0x12, then
    // 0x1234.
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | in[at + static_cast<std::size_t>(i)];
    at += 4;
    return true;
  }
  bool text(std::wstring& s)
  {
    std::uint32_t n = 0;
    // The length is compared with what remains before it is used: a prefix of 5 with 3 bytes left
    // fails here and nothing is copied.
    if (!u32(n) || in.size() - at < n)
      return false;
    s = fromUtf8(std::string(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n)));
    at += n;
    return true;
  }
  bool tag(std::uint32_t expected)
  {
    std::uint32_t t = 0;
    return u32(t) && t == expected;
  }
  // Lets decoders reject input that parses correctly but has extra bytes behind it.
  bool done() const { return at == in.size(); }

private:
  const std::vector<std::uint8_t>& in;
  std::size_t at = 0;
};

void writeRect(Writer& w, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy)
{
  // The cast keeps the bit pattern, so -1 is stored as FF FF and i16 turns it back into -1.
  for (std::int16_t v : {x, y, cx, cy})
    w.u16(static_cast<std::uint16_t>(v));
}

bool readRect(Reader& r, std::int16_t& x, std::int16_t& y, std::int16_t& cx, std::int16_t& cy)
{
  return r.i16(x) && r.i16(y) && r.i16(cx) && r.i16(cy);
}

void writeItems(Writer& w, const std::vector<MenuItem>& items)
{
  w.u32(static_cast<std::uint32_t>(items.size()));
  for (const MenuItem& item : items) {
    w.text(item.text);
    w.u32(item.id);
    w.u32(item.flags);
    // Children follow their parent directly, and only the popup flag tells the reader to expect
    // them. A popup without children still writes a count of 0; children of an item without the
    // flag are not written.
    if (item.flags & kMenuPopup)
      writeItems(w, item.children);
  }
}

bool readItems(Reader& r, std::vector<MenuItem>& items, int depth)
{
  std::uint32_t count = 0;
  // The top level is depth 0, so levels 0 to 16 are read and a seventeenth nested popup level
  // fails. This bounds the recursion however the input is formed.
  if (depth > 16 || !r.u32(count))
    return false;
  // The count is not used to reserve memory. Items are added as they parse, so an overstated count
  // ends at the first missing byte.
  for (std::uint32_t i = 0; i < count; ++i) {
    MenuItem item;
    if (!r.text(item.text) || !r.u32(item.id) || !r.u32(item.flags))
      return false;
    if ((item.flags & kMenuPopup) && !readItems(r, item.children, depth + 1))
      return false;
    items.push_back(std::move(item));
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> encode(const DialogTemplate& d)
{
  Writer w;
  w.u32(kDialogTag);
  w.u32(d.style);
  w.u32(d.exStyle);
  writeRect(w, d.x, d.y, d.cx, d.cy);
  w.text(d.caption);
  w.text(d.fontFace);
  w.u16(d.pointSize);
  w.u32(static_cast<std::uint32_t>(d.items.size()));
  for (const DialogItem& item : d.items) {
    w.text(item.className);
    w.text(item.text);
    w.u32(item.id);
    w.u32(item.style);
    w.u32(item.exStyle);
    writeRect(w, item.x, item.y, item.cx, item.cy);
  }
  return w.out;
}

std::optional<DialogTemplate> decodeDialog(const std::vector<std::uint8_t>& bytes)
{
  Reader r(bytes);
  DialogTemplate d;
  std::uint32_t count = 0;
  // The || chain reads the fields strictly in the order encode wrote them and stops at the first
  // failure. Empty input already fails at the tag.
  if (!r.tag(kDialogTag) || !r.u32(d.style) || !r.u32(d.exStyle) || !readRect(r, d.x, d.y, d.cx, d.cy) ||
      !r.text(d.caption) || !r.text(d.fontFace) || !r.u16(d.pointSize) || !r.u32(count))
    return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    DialogItem item;
    if (!r.text(item.className) || !r.text(item.text) || !r.u32(item.id) || !r.u32(item.style) ||
        !r.u32(item.exStyle) || !readRect(r, item.x, item.y, item.cx, item.cy))
      return std::nullopt;
    d.items.push_back(std::move(item));
  }
  return r.done() ? std::optional(std::move(d)) : std::nullopt;
}

std::vector<std::uint8_t> encode(const MenuTemplate& menu)
{
  Writer w;
  w.u32(kMenuTag);
  writeItems(w, menu.items);
  return w.out;
}

std::optional<MenuTemplate> decodeMenu(const std::vector<std::uint8_t>& bytes)
{
  Reader r(bytes);
  MenuTemplate menu;
  if (!r.tag(kMenuTag) || !readItems(r, menu.items, 0) || !r.done())
    return std::nullopt;
  return menu;
}

std::vector<std::uint8_t> encode(const ToolbarTemplate& toolbar)
{
  Writer w;
  w.u32(kToolbarTag);
  w.u16(toolbar.width);
  w.u16(toolbar.height);
  // Three ids make 24 bytes in all: 4 for the tag, 2 + 2 for the size, 4 for the count and 12 for
  // the ids.
  w.u32(static_cast<std::uint32_t>(toolbar.ids.size()));
  for (std::uint32_t id : toolbar.ids)
    w.u32(id);
  return w.out;
}

std::optional<ToolbarTemplate> decodeToolbar(const std::vector<std::uint8_t>& bytes)
{
  Reader r(bytes);
  ToolbarTemplate toolbar;
  std::uint32_t count = 0;
  if (!r.tag(kToolbarTag) || !r.u16(toolbar.width) || !r.u16(toolbar.height) || !r.u32(count))
    return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t id = 0;
    if (!r.u32(id))
      return std::nullopt;
    toolbar.ids.push_back(id);
  }
  return r.done() ? std::optional(std::move(toolbar)) : std::nullopt;
}

std::vector<std::uint8_t> encodeString(const std::wstring& text)
{
  Writer w;
  // With tag and length, even an empty text takes 8 bytes, so a stored empty string still differs
  // from a resource that is absent.
  w.u32(kStringTag);
  w.text(text);
  return w.out;
}

std::optional<std::wstring> decodeString(const std::vector<std::uint8_t>& bytes)
{
  Reader r(bytes);
  std::wstring text;
  if (!r.tag(kStringTag) || !r.text(text) || !r.done())
    return std::nullopt;
  return text;
}

}  // namespace res
