// Text: glyphs from the selected font blended onto the target, measuring, and DrawText's layout.

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "win/impl/Gdi.h"

using namespace win::detail;

namespace {

// One line ready to measure or draw. The indexes refer to `text` after the '&' marks are gone, so
// code that cuts the text has to shift them as well, as slice does.
struct Line {
  std::wstring text;
  std::vector<std::size_t> underlined;  // indexes of characters marked with '&'
};

// The sum uses the same advances by which drawLine moves its pen, so the measured width is where
// the drawn line ends.
int widthOf(const FontFace& face, std::wstring_view text)
{
  int width = 0;
  for (wchar_t c : text)
    width += face.advance(static_cast<char32_t>(c));
  return width;
}

// Mixes the three colour channels separately; coverage 0 gives `under` and 255 gives `over`.
// Adding 127 rounds to nearest: 3 over 0 at coverage 128 is 384 / 255, about 1.5, and becomes 2.
// Bits above the lowest 24 come out as 0.
std::uint32_t blend(std::uint32_t over, std::uint32_t under, unsigned coverage)
{
  auto mix = [&](int shift) {
    unsigned a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    return ((a * coverage + b * (255 - coverage) + 127) / 255) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

// Draws one line of text whose cell's top-left corner is at the logical point (x, y).
void drawLine(DeviceContext& dc, int x, int y, const Line& line, const RECT* clipRect, const RECT* opaqueRect)
{
  const FontFace& face = dc.face();
  FontObject* font = fontOf(dc.a.font);
  Region clip = dc.clipRegion();
  if (clipRect != nullptr)
    clip.intersect(dc.toDevice(*clipRect));
  int width = widthOf(face, line.text);
  // An opaque rectangle replaces the background of the text cell, so only one of the two is
  // filled.
  if (opaqueRect != nullptr)
    fillDeviceRect(dc, intersect(dc.toDevice(*opaqueRect), clip.bounds()), dc.pixelOf(dc.a.bkColor));
  else if (dc.a.bkMode == OPAQUE) {
    RECT cell = dc.toDevice(RECT{x, y, x + width, y + face.height()});
    for (const RECT& c : clip.rects())
      fillDeviceRect(dc, intersect(cell, c), dc.pixelOf(dc.a.bkColor));
  }
  // The glyph loop writes to the target directly, so it cannot run without one. It also bypasses
  // plot, which means that rop2 does not affect text.
  if (!dc.target)
    return;
  std::uint32_t ink = dc.pixelOf(dc.a.textColor);
  POINT origin = dc.toDevice(x, y);
  int baseline = origin.y + face.ascent();
  int pen = origin.x;
  std::vector<std::pair<int, int>> marks;  // underlined character spans
  // Only glyphs that reach the clip are blended: a long line mostly lies outside it.
  RECT bounds = clip.bounds();
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const Glyph& g = face.glyph(static_cast<char32_t>(line.text[i]));
    int gx0 = pen + g.left, gy0 = baseline - g.top;
    // A glyph outside the clip's bounds skips only the pixel loop; its underline mark and its
    // advance are still needed for the characters that follow. The bounds are a coarse test, so
    // each pixel is checked against the clip region again.
    bool visible = gx0 < bounds.right && gx0 + g.width > bounds.left && gy0 < bounds.bottom &&
                   gy0 + g.height > bounds.top;
    for (int gy = 0; visible && gy < g.height; ++gy)
      for (int gx = 0; gx < g.width; ++gx) {
        unsigned coverage = g.coverage[static_cast<std::size_t>(gy) * g.width + gx];
        int px = pen + g.left + gx, py = baseline - g.top + gy;
        if (coverage == 0 || !clip.contains(px, py))
          continue;
        std::uint32_t& d = dc.target->at(px, py);
        // A monochrome target holds only black and white, so coverage is cut at 128 instead of
        // being blended.
        d = dc.monochrome ? (coverage >= 128 ? ink : d) : blend(ink, d, coverage);
      }
    if (std::find(line.underlined.begin(), line.underlined.end(), i) != line.underlined.end())
      marks.emplace_back(pen, pen + g.advance);
    pen += g.advance;
  }
  auto rule = [&](int from, int to, int top) {
    RECT r{from, top, to, top + face.lineThickness()};
    for (const RECT& c : clip.rects())
      fillDeviceRect(dc, intersect(r, c), ink);
  };
  // The rules come after the loop because only then does `pen` hold the right end of the line.
  if (font != nullptr && font->logFont.lfUnderline)
    rule(origin.x, pen, baseline + face.underlineOffset());
  if (font != nullptr && font->logFont.lfStrikeOut)
    rule(origin.x, pen, baseline - face.strikeOffset());
  for (auto [from, to] : marks)
    rule(from, to, baseline + face.underlineOffset());
}

// Removes the '&' marks; "&&" stands for one '&'.
Line withoutPrefixes(std::wstring_view text, bool process, bool hide)
{
  Line line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    // A '&' that ends the text has nothing to mark and is kept. Otherwise the following character
    // is taken in its place: "Save && E&xit" becomes "Save & Exit" with index 8, the x,
    // underlined. With `hide` the '&' still goes but no mark is stored.
    if (process && c == L'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != L'&' && !hide)
        line.underlined.push_back(line.text.size());
    }
    line.text += text[i];
  }
  return line;
}

// Takes the half-open range [from, to) and moves the marks with it: a mark at 8 in a slice from 7
// becomes 1, and marks outside the range are dropped.
Line slice(const Line& line, std::size_t from, std::size_t to)
{
  Line part;
  part.text = line.text.substr(from, to - from);
  for (std::size_t u : line.underlined)
    if (u >= from && u < to)
      part.underlined.push_back(u - from);
  return part;
}

// Breaks a line into pieces no wider than `width`, at blanks; a word longer than the width stays whole.
std::vector<Line> wrap(const FontFace& face, const Line& line, int width)
{
  std::vector<Line> out;
  std::size_t start = 0;
  const std::wstring& t = line.text;
  while (start < t.size()) {
    std::size_t end = start, lastBreak = std::wstring::npos;
    int used = 0;
    while (end < t.size()) {
      int next = used + face.advance(static_cast<char32_t>(t[end]));
      // The first character is accepted whatever its width. Each round thus consumes something,
      // and the outer loop ends even for a width of 0 or less.
      if (next > width && end > start)
        break;
      if (t[end] == L' ')
        lastBreak = end;
      used = next;
      ++end;
    }
    if (end < t.size() && lastBreak != std::wstring::npos && lastBreak > start)
      end = lastBreak;
    else if (end < t.size()) {
      // No blank to break at: carry on to the end of the word.
      while (end < t.size() && t[end] != L' ')
        ++end;
    }
    // Blanks at the end of a piece are cut so that they do not count in its width, which centred
    // and right-aligned text depends on.
    std::size_t trimmed = end;
    while (trimmed > start && t[trimmed - 1] == L' ')
      --trimmed;
    out.push_back(slice(line, start, trimmed));
    start = end;
    // The blanks at the break are skipped, or the next piece would start indented.
    while (start < t.size() && t[start] == L' ')
      ++start;
  }
  // An empty line still yields one piece, so blank lines keep their height in DrawTextW.
  if (out.empty())
    out.push_back(Line{});
  return out;
}

Line withEllipsis(const FontFace& face, const Line& line, int width, bool atWord)
{
  if (widthOf(face, line.text) <= width)
    return line;
  const std::wstring dots = L"...";
  // The longest start that fits beside the dots, measured once along the line: a long line
  // (a command's output of many kilobytes) must not cost its length squared.
  int room = width - widthOf(face, dots);
  std::size_t keep = 0;
  for (int used = 0; keep < line.text.size(); ++keep) {
    used += face.advance(static_cast<char32_t>(line.text[keep]));
    if (used > room)
      break;
  }
  if (atWord) {
    // The search includes position `keep` itself, so a word that ends exactly at the cut survives
    // whole. With no blank after the first character the cut stays inside the word.
    std::size_t blank = line.text.rfind(L' ', keep);
    if (blank != std::wstring::npos && blank > 0)
      keep = blank;
  }
  Line out = slice(line, 0, keep);
  out.text += dots;
  return out;
}

}  // namespace

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT*)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return FALSE;
  // Null text counts as empty, so a call with ETO_OPAQUE can be used just to fill the rectangle.
  std::wstring_view s = text != nullptr ? std::wstring_view(text, length) : std::wstring_view();
  const FontFace& face = dc->face();
  int width = widthOf(face, s);
  UINT align = dc->a.textAlign;
  // With TA_UPDATECP the current position replaces the x and y passed in.
  if (align & TA_UPDATECP) {
    x = dc->a.current.x;
    y = dc->a.current.y;
  }
  int left = x;
  // TA_CENTER contains the bit of TA_RIGHT, so it must be compared in full and tested first. For x
  // = 100 and a width of 50, left becomes 75 when centred and 50 when right-aligned. TA_BASELINE
  // and TA_BOTTOM overlap in the same way below.
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2;
  else if (align & TA_RIGHT)
    left = x - width;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - face.ascent();
  else if (align & TA_BOTTOM)
    top = y - face.height();
  Line line{std::wstring(s), {}};
  // The mode is changed only for the call to drawLine and put back afterwards, so that the
  // caller's setting survives.
  int savedMode = dc->a.bkMode;
  if (options & ETO_OPAQUE)
    dc->a.bkMode = TRANSPARENT;
  drawLine(*dc, left, top, line, (options & ETO_CLIPPED) ? rect : nullptr, (options & ETO_OPAQUE) ? rect : nullptr);
  dc->a.bkMode = savedMode;
  if (align & TA_UPDATECP)
    dc->a.current.x = (align & TA_RIGHT) ? x - width : x + width;
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length)
{
  // A negative length is raised to 0 first; cast to UINT directly it would become a huge count.
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(0, length)), nullptr);
}

int DrawTextW(HDC handle, LPCWSTR text, int length, LPRECT rect, UINT format)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr || text == nullptr)
    return 0;
  // A negative length means that the text runs up to its terminating null.
  std::wstring s(text, length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length));
  if (format & DT_EXPANDTABS) {
    std::wstring expanded;
    for (wchar_t c : s)
      expanded += c == L'\t' ? std::wstring(8 - expanded.size() % 8, L' ') : std::wstring(1, c);
    s = expanded;
  }
  const FontFace& face = dc->face();
  int lineHeight = face.height() + ((format & DT_EXTERNALLEADING) ? face.externalLeading() : 0);
  int width = rect->right - rect->left;
  bool prefixes = (format & DT_NOPREFIX) == 0;

  std::vector<Line> lines;
  if (format & DT_SINGLELINE) {
    // In single-line mode line breaks are removed, not turned into blanks.
    std::erase_if(s, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    lines.push_back(withoutPrefixes(s, prefixes, (format & DT_HIDEPREFIX) != 0));
  } else {
    std::size_t start = 0;
    // The comparison is <= because start equals the size for empty text or after a final newline;
    // either then adds one empty line.
    while (start <= s.size()) {
      std::size_t end = s.find(L'\n', start);
      std::wstring piece = s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
      // Only '\n' separates lines, so the '\r' of a "\r\n" pair is still at the end of the piece.
      if (!piece.empty() && piece.back() == L'\r')
        piece.pop_back();
      Line line = withoutPrefixes(piece, prefixes, (format & DT_HIDEPREFIX) != 0);
      if (format & DT_WORDBREAK)
        for (Line& part : wrap(face, line, width))
          lines.push_back(std::move(part));
      else
        lines.push_back(std::move(line));
      if (end == std::wstring::npos)
        break;
      start = end + 1;
    }
  }
  // This runs before the measuring below, so DT_CALCRECT reports the width of the shortened lines.
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (Line& line : lines)
      line = withEllipsis(face, line, width, (format & DT_WORD_ELLIPSIS) != 0);

  int textHeight = lineHeight * static_cast<int>(lines.size());
  // Only the right and bottom sides are changed, and the function returns before anything is
  // drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines)
      widest = std::max(widest, widthOf(face, line.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }
  int y = rect->top;
  // Vertical alignment applies to single-line text alone; other text starts at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - lineHeight;
  }
  int firstTop = y;
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
  for (const Line& line : lines) {
    int lineWidth = widthOf(face, line.text);
    int x = rect->left;
    // A line wider than the rectangle gets a negative offset, so it sticks out about equally on
    // both sides until the clip cuts it.
    if (format & DT_CENTER)
      x = rect->left + (width - lineWidth) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - lineWidth;
    drawLine(*dc, x, y, line, clip, nullptr);
    y += lineHeight;
  }
  if (format & (DT_VCENTER | DT_BOTTOM))
    return firstTop - rect->top + textHeight;
  return textHeight;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int length, LPSIZE size)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || size == nullptr)
    return FALSE;
  // Null text or a negative length measures as empty: the width is 0 but the height is still that
  // of the font.
  std::wstring_view s = text != nullptr ? std::wstring_view(text, static_cast<std::size_t>(std::max(0, length)))
                                        : std::wstring_view();
  size->cx = widthOf(dc->face(), s);
  size->cy = dc->face().height();
  return TRUE;
}

BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || metrics == nullptr)
    return FALSE;
  const FontFace& face = dc->face();
  FontObject* font = fontOf(dc->a.font);
  // The conditional yields a temporary, whose life the const reference extends to the end of the
  // function; without a font the defaults of LOGFONTW are reported.
  const LOGFONTW& lf = font != nullptr ? font->logFont : LOGFONTW{};
  TEXTMETRICW tm;
  tm.tmHeight = face.height();
  tm.tmAscent = face.ascent();
  tm.tmDescent = face.descent();
  // The part of the height beyond the em size: 16 with an em of 13 gives 3. It is held at 0 for a
  // face whose height is less than its em.
  tm.tmInternalLeading = std::max(0, face.height() - face.emPixels());
  tm.tmExternalLeading = face.externalLeading();
  tm.tmAveCharWidth = face.averageWidth();
  tm.tmMaxCharWidth = face.maxWidth();
  tm.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  // Pitch is judged by the name of the font file that stands in, not by the face name asked for.
  bool fixed = fontFileFor(lf).find("Mono") != std::string::npos;
  // The low bit set means a variable pitch; 4 is a TrueType font.
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | 4 | (fixed ? FF_MODERN : FF_SWISS));
  tm.tmCharSet = lf.lfCharSet;
  *metrics = tm;
  return TRUE;
}
