// Text layout for the painter: MText paragraphs without their formatting codes, wrapping at
// blanks, and lines placed by the text modes and MText attachments.

#include <cmath>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "db/entity/AcDbText.h"
#include "gs/GsPainter.h"

namespace gs {

namespace {

// Cap height of the drawing fonts' stand-in as a share of the em.
constexpr double kCapShare = 0.716;
// Distance between MText lines as a share of the text height.
constexpr double kLineSpacing = 5.0 / 3.0;
// A character's advance in a stroke, as a share of the cap height (the stand-in font's mean).
constexpr double kStrokeAdvance = 0.75;

// The text an MText shows, one string a paragraph, without its formatting codes.
std::vector<std::wstring> paragraphsOf(std::wstring_view contents)
{
  std::vector<std::wstring> lines(1);
  for (std::size_t i = 0; i < contents.size(); ++i) {
    wchar_t c = contents[i];
    if (c == L'{' || c == L'}')
      continue;
    if (c != L'\\' || i + 1 == contents.size()) {
      lines.back() += c;
      continue;
    }
    wchar_t code = contents[++i];
    switch (code) {
      case L'P':
        lines.emplace_back();
        break;
      case L'\\':
      case L'{':
      case L'}':
        lines.back() += code;
        break;
      case L'~':
        lines.back() += L' ';
        break;
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k':
        break;
      default:  // codes with an argument run to the next semicolon
        while (i + 1 < contents.size() && contents[i + 1] != L';')
          ++i;
        ++i;
        break;
    }
  }
  return lines;
}

}  // namespace

void Painter::useFont(int pixelHeight)
{
  auto it = m_fonts.find(pixelHeight);
  if (it == m_fonts.end()) {
    LOGFONTW font{};
    font.lfHeight = -pixelHeight;
    font.lfQuality = ANTIALIASED_QUALITY;
    std::wcscpy(font.lfFaceName, L"Arial");
    it = m_fonts.emplace(pixelHeight, ::CreateFontIndirectW(&font)).first;
  }
  ::SelectObject(m_dc, it->second);
}

// Text of `height` drawing units at `anchor`. Horizontal as the text modes (left, centre, right;
// aligned, middle and fit are centred). Vertical >= 0 as the text modes (base, bottom, middle,
// top) for one line; below zero the MText rows (-1 top, -2 middle, -3 bottom) with `width` for
// wrapping when `wrap`.
void Painter::drawText(std::wstring_view text, const AcGePoint3d& anchor, double height, int horizontal,
                       int vertical, double width, bool wrap, const AcGeMatrix3d& xform, COLORREF color)
{
  double scale = scaleOf(xform);
  double capPx = height * scale;
  // Absurdly large, or too small to show even as a stroke: editors draw nothing either.
  if (text.empty() || !isShown(capPx))
    return;
  // Text too small to read is drawn as editors draw it in a small view: a stroke as long as
  // the line, so that a table seen whole still shows where its text is.
  const bool stroke = capPx < kSmallestLetters;
  AcGePoint3d at = toPixels(anchor, xform);
  COLORREF ink = inkOf(color, colorUnder(at.x, at.y));
  if (!stroke) {
    useFont(static_cast<int>(std::lround(capPx / kCapShare)));
    ::SetTextColor(m_dc, ink);
    ::SetTextAlign(m_dc, TA_LEFT | TA_BASELINE);
  } else {
    usePen({ink, 1});
  }

  auto extent = [&](const std::wstring& s) {
    if (stroke)
      return static_cast<double>(s.size()) * capPx * kStrokeAdvance;
    SIZE size{};
    ::GetTextExtentPoint32W(m_dc, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<double>(size.cx);
  };

  std::vector<std::wstring> lines;
  if (vertical >= 0) {
    lines.emplace_back(text);
  } else {
    double limit = wrap && width > 0 ? width * scale : 0;
    for (const std::wstring& paragraph : paragraphsOf(text)) {
      if (limit <= 0 || extent(paragraph) <= limit) {
        lines.push_back(paragraph);
        continue;
      }
      // Break at blanks; a word longer than the line stands alone.
      std::wstring line;
      std::size_t pos = 0;
      while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(L' ', pos);
        if (end == std::wstring::npos)
          end = paragraph.size();
        std::wstring word = paragraph.substr(pos, end - pos);
        std::wstring tried = line.empty() ? word : line + L' ' + word;
        if (!line.empty() && extent(tried) > limit) {
          lines.push_back(line);
          line = word;
        } else {
          line = tried;
        }
        pos = end + 1;
      }
      lines.push_back(line);
    }
  }

  double spacing = capPx * kLineSpacing;
  double block = capPx + spacing * static_cast<double>(lines.size() - 1);
  double firstBaseline = at.y;  // pixel rows grow downwards
  switch (vertical) {
    case AcDb::kTextBottom: firstBaseline = at.y - capPx * 0.2; break;
    case AcDb::kTextVertMid: firstBaseline = at.y + capPx / 2; break;
    case AcDb::kTextTop: firstBaseline = at.y + capPx; break;
    case -1: firstBaseline = at.y + capPx; break;
    case -2: firstBaseline = at.y - block / 2 + capPx; break;
    case -3: firstBaseline = at.y - block + capPx; break;
    default: break;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double w = extent(lines[i]);
    double x = at.x;
    if (horizontal == 1 || horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextMid ||
        horizontal == AcDb::kTextFit)
      x -= w / 2;
    else if (horizontal == 2)
      x -= w;
    double y = firstBaseline + spacing * static_cast<double>(i);
    if (y < -capPx || y > m_height + capPx * 2 || x > m_width || x + w < 0)
      continue;
    if (stroke) {
      segment({x, y - capPx / 2, 0}, {x + w, y - capPx / 2, 0});
      continue;
    }
    ::TextOutW(m_dc, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), lines[i].c_str(),
               static_cast<int>(lines[i].size()));
  }
}

}  // namespace gs
