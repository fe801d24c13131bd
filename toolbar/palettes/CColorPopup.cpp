/*
 * Extends the swatch grid with two optional text boxes that live beside the cells under negative
 * indexes. Layout gives a box a rectangle only when its text is not empty, and an empty rectangle
 * is what painting, hit-testing and the arrow keys take as "no such box". The base class drives
 * everything through the overrides here: it asks for the layout once, then paints and hit-tests
 * whatever Items lists. ChoiceOf finally turns the chosen item into an editor colour index.
 */
#include "toolbar/palettes/CColorPopup.h"

#include <algorithm>
#include <memory>

#include "afx/CDC.h"
#include "resources/resource.h"
#include "toolbar/palettes/PaletteTables.h"
#include "win/sysparams.h"

namespace {

constexpr int kSwatchCellSize = 18;
constexpr int kColorCount = static_cast<int>(kColorTable.size());
constexpr int kLastSwatch = kColorCount - 1;

// The swatch that shows the colour in use: matched by the editor's colour index, which the
// palette's own colour values need not equal exactly.
int swatchOfIndex(int colorIndex)
{
  // Zero and negative values, the default box's index among them, stand for no swatch, so they
  // never reach the name search.
  if (colorIndex <= 0)
    return CPalettePopup::kNone;
  for (int i = 0; i < kColorCount; ++i)
    if (ColorIndexOfName(kColorTable[static_cast<std::size_t>(i)].name) == colorIndex)
      return i;
  return CPalettePopup::kNone;
}

// A high byte of 2 makes this a PALETTERGB value: on a palette device GDI takes the nearest entry
// of the selected palette instead of dithering.
COLORREF paletteColor(COLORREF color) { return 0x02000000 | color; }

}  // namespace

CColorPopup::CColorPopup(int x, int y, int colorIndex, CWnd* parent, const wchar_t* defaultText,
                         const wchar_t* customText, bool captionStrip)
    : CPalettePopup(IDD_COLOR_POPUP, CPoint(x, y), parent, {kColorCount, kColorColumns, kSwatchCellSize}, captionStrip),
      m_defaultText(defaultText != nullptr ? defaultText : L""),
      m_customText(customText != nullptr ? customText : L"")
{
  // The default box can be marked only if it has a text. Without one its index falls through to
  // swatchOfIndex, which answers kNone, so nothing is marked.
  m_current = colorIndex == kDefaultBox && !m_defaultText.empty() ? kDefaultBox : swatchOfIndex(colorIndex);
}

int CColorPopup::ChoiceOf(int index)
{
  // Negative indexes are boxes or kNone and pass through unchanged; an index past the table's end
  // becomes kNone.
  if (index < 0 || index >= static_cast<int>(std::size(kColorTable)))
    return index < 0 ? index : kNone;
  return ColorIndexOfName(kColorTable[static_cast<std::size_t>(index)].name);
}

BOOL CColorPopup::OnInitDialog()
{
  NONCLIENTMETRICSW metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The font must exist before the base class runs, because its OnInitDialog calls Layout, which
  // measures the box texts with it.
  m_textFont.CreateFontIndirect(&metrics.lfMessageFont);

  // The structure ends in a variable-length array, so it needs raw storage and a deleter that
  // matches ::operator new. LOGPALETTE already holds one entry, which leaves one to spare.
  auto logical = std::unique_ptr<LOGPALETTE, void (*)(LOGPALETTE*)>(
      static_cast<LOGPALETTE*>(::operator new(sizeof(LOGPALETTE) + kColorCount * sizeof(PALETTEENTRY))),
      [](LOGPALETTE* p) { ::operator delete(p); });
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(kColorCount);
  for (int i = 0; i < kColorCount; ++i) {
    COLORREF c = kColorTable[static_cast<std::size_t>(i)].color;
    logical->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  m_palette.CreatePalette(logical.get());
  return CPalettePopup::OnInitDialog();
}

std::wstring CColorPopup::ItemName(int index) const { return kColorTable[static_cast<std::size_t>(index)].name; }

// ---- Layout -------------------------------------------------------------------------------------

CSize CColorPopup::Layout()
{
  const int m = Margin(), cell = CellSize();
  const bool strip = HasStrip();
  CClientDC dc(this);
  CFont* oldFont = dc.SelectObject(&m_textFont);
  CSize defaultSize = m_defaultText.empty() ? CSize() : dc.GetTextExtent(m_defaultText);
  CSize customSize = m_customText.empty() ? CSize() : dc.GetTextExtent(m_customText);
  dc.SelectObject(oldFont);
  const int textWidth = std::max(defaultSize.cx, customSize.cx) + 2 * m;
  // One height serves both boxes, taken from the taller text. With a margin of 2 and text 13 high
  // it is 8 + 13 + 2 = 23.
  const int boxHeight = 4 * m + std::max(defaultSize.cy, customSize.cy) + 2;

  // Example with margin 2, cells of 18, eight columns, five rows and a strip: the size starts at
  // 160 by 106. With a box height of 23 the default box spans 14 to 39 and the height grows to
  // 135; the swatches fill 39 to 129. The custom box then spans 135 to 160, and the final height
  // is 164.
  CSize size(kColorColumns * cell + 8 * m, Rows() * cell + (strip ? 8 * m : 4 * m));
  m_defaultBox = m_customBox = CRect();
  if (!m_defaultText.empty()) {
    // The width must be final before either box or the strip is placed, since their right edges
    // are measured from it.
    size.cx = std::max<int>(size.cx, textWidth);
    m_defaultBox = CRect(4 * m, strip ? 7 * m : 3 * m, size.cx - 4 * m, boxHeight + (strip ? 8 * m : 4 * m));
    size.cy += 2 * m + m_defaultBox.Height();
  }
  if (!m_customText.empty()) {
    m_customBox = CRect(4 * m, size.cy, size.cx - 4 * m, size.cy + m + boxHeight);
    size.cy += 2 * m + m_customBox.Height();
  }
  m_strip = strip ? CRect(2 * m, 2 * m, size.cx - 2 * m, 6 * m) : CRect();
  // The first row of swatches starts at the default box's bottom edge.
  m_cellOrigin = CPoint(4 * m, (strip ? 6 * m : 2 * m) + (m_defaultBox.IsRectEmpty() ? 0 : m_defaultBox.Height() + m));
  return size;
}

CRect CColorPopup::BoxRect(int index) const
{
  if (index == kDefaultBox)
    return m_defaultBox;
  if (index == kCustomBox)
    return m_customBox;
  return CRect();
}

std::vector<int> CColorPopup::Items() const
{
  // This order is both the painting order and the hit-test order, and absent boxes must stay out
  // of it.
  std::vector<int> items;
  if (HasBox(kDefaultBox))
    items.push_back(kDefaultBox);
  std::vector<int> cells = CPalettePopup::Items();
  items.insert(items.end(), cells.begin(), cells.end());
  if (HasBox(kCustomBox))
    items.push_back(kCustomBox);
  return items;
}

// ---- Painting -----------------------------------------------------------------------------------

void CColorPopup::PaintItem(CDC& dc, int index)
{
  if (index >= 0) {
    CPalettePopup::PaintItem(dc, index);
    return;
  }
  const int m = Margin();
  CRect box = BoxRect(index);
  if (index == kCustomBox) {
    // A separator above the button.
    CRect line(box.left + 2 * m, box.top, box.right - 2 * m, box.top + 1);
    dc.FillSolidRect(&line, GetSysColor(COLOR_BTNSHADOW));
    line.OffsetRect(0, 1);
    dc.FillSolidRect(&line, GetSysColor(COLOR_BTNHIGHLIGHT));
    // Only this local copy shrinks, so the button is painted below the separator while the
    // separator still belongs to the clickable box.
    box.top += 2 * m;
  }
  PaintBox(dc, box, index, index == kDefaultBox ? m_defaultText : m_customText);
}

void CColorPopup::PaintBox(CDC& dc, const CRect& button, int index, const std::wstring& text)
{
  const int m = Margin();
  // Hot wins over current: the box in use looks raised under the pointer and sunken again once the
  // pointer leaves. The background is filled anew each time, which wipes the former edge.
  const bool hot = index == GetHotIndex(), current = index == m_current;
  dc.FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
  CRect inner = button;
  inner.DeflateRect(1, 1);
  dc.FillSolidRect(&inner, GetSysColor(current && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));
  CRect outline = inner;
  outline.DeflateRect(2 * m, 2 * m);
  dc.Draw3dRect(&outline, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  CRect edge = inner;
  if (hot)
    dc.DrawEdge(&edge, BDR_RAISEDINNER, BF_RECT);
  else if (current)
    dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
  CFont* oldFont = dc.SelectObject(&m_textFont);
  int oldMode = dc.SetBkMode(TRANSPARENT);
  COLORREF oldInk = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CRect textArea = inner;
  dc.DrawText(text, &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SetTextColor(oldInk);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
}

void CColorPopup::DrawItemPicture(CDC& dc, int index, const CRect& cell)
{
  const bool usePalette = (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
  CPalette* oldPalette = nullptr;
  if (usePalette) {
    // The old palette goes back at the end, so that m_palette is not left selected in a device
    // context it does not own.
    oldPalette = dc.SelectPalette(&m_palette, FALSE);
    dc.RealizePalette();
  }
  CRect swatch = cell;
  // Leaves a rim for the face and edge painted before. With margin 2 an 18-pixel cell keeps a
  // 12-pixel swatch.
  swatch.DeflateRect(Margin() + 1, Margin() + 1);
  dc.FillSolidRect(&swatch, paletteColor(kColorTable[static_cast<std::size_t>(index)].color));
  dc.Draw3dRect(&swatch, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  if (usePalette)
    dc.SelectPalette(oldPalette, FALSE);
}

// ---- Keyboard -----------------------------------------------------------------------------------

// Default box, the swatches in reading order, custom box, round and round.
int CColorPopup::NextByKey(UINT key, int hot) const
{
  const bool forward = key == VK_RIGHT || key == VK_DOWN;
  // Up and Down move a whole row, Left and Right one swatch. With eight columns and forty
  // swatches, Down from 35 would reach 43, past the last swatch 39, so it goes to the custom box;
  // Up from 5 goes to the default box.
  const int step = key == VK_DOWN || key == VK_UP ? kColorColumns : 1;
  int next = kNone;
  if (hot == kDefaultBox)
    next = forward ? 0 : kCustomBox;
  else if (hot == kCustomBox)
    next = forward ? kDefaultBox : kLastSwatch;
  else if (hot == kNone)
    next = forward ? kCustomBox : kDefaultBox;
  else if (forward)
    next = hot + step <= kLastSwatch ? hot + step : kCustomBox;
  else
    next = hot - step >= 0 ? hot - step : kDefaultBox;
  if (next >= 0 || HasBox(next))
    return next;
  // A missing box: on to the other one, unless that is where the move started; else past both
  // to the first or last swatch.
  const int other = next == kDefaultBox ? kCustomBox : kDefaultBox;
  // Without a default box, Right from the custom box would come straight back to it, so the move
  // goes on to swatch 0. With neither box, Right from the last swatch also wraps to 0 and Left
  // from swatch 0 to the last.
  if (HasBox(other) && hot != other)
    return other;
  return forward ? 0 : kLastSwatch;
}
