/*
 * Fills a combo with the line weights and paints each entry as a sample line followed by its name.
 * The weight's code travels as item data: FillLineWeights stores it, and selection and drawing
 * read it back, so the entry's position carries no meaning. Filling happens both on WM_CREATE and
 * when an existing window is attached. Drawing measures the names first, because they decide how
 * long the sample line may be.
 */
#include "acui/CAcUiLineWeightComboBox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "afx/CDC.h"
#include "afx/MessageMap.h"
#include "win/sysparams.h"
#include "win/wingdi.h"

namespace {

constexpr int kLineLength = 40;     // pixels of the sample line before the name, room permitting
constexpr int kShortestLine = 12;   // ... when the name would not be read whole otherwise
constexpr int kMargin = 3;
constexpr int kRowsShown = 12;      // the list shows this many entries at once, whatever its height

// Going through LONG_PTR keeps the sign of a negative code, so weightOf returns the same code and
// SelectItemByData can match it.
DWORD_PTR dataOf(AcDb::LineWeight weight) { return static_cast<DWORD_PTR>(static_cast<LONG_PTR>(weight)); }
AcDb::LineWeight weightOf(DWORD_PTR data) { return static_cast<AcDb::LineWeight>(static_cast<LONG_PTR>(data)); }

}  // namespace

const MessageMap* CAcUiLineWeightComboBox::GetMessageMap() const
{
  static const MessageMap map(CAcUiMRUComboBox::GetMessageMap(), {
      on<WM_CREATE>(&CAcUiLineWeightComboBox::OnCreate),
  });
  return &map;
}

int CAcUiLineWeightComboBox::OnCreate(LPCREATESTRUCT cs)
{
  if (CWnd::OnCreate(cs) == -1)
    return -1;
  FillLineWeights();
  SetMinVisibleItems(kRowsShown);
  return 0;
}

// A control that already exists when it is bound gets no WM_CREATE through this class, so it is
// filled here.
void CAcUiLineWeightComboBox::PreSubclassWindow()
{
  CAcUiMRUComboBox::PreSubclassWindow();
  FillLineWeights();
  SetMinVisibleItems(kRowsShown);
}

void CAcUiLineWeightComboBox::FillLineWeights()
{
  // Emptying first makes a second fill harmless: entries are replaced, not doubled.
  ResetContent();
  for (AcDb::LineWeight weight : AcDb::kLineWeights) {
    int index = AddString(NameOf(weight).c_str());
    // A negative index means the entry was not added, so there is nothing to attach the code to.
    if (index >= 0)
      SetItemData(index, dataOf(weight));
  }
}

AcDb::LineWeight CAcUiLineWeightComboBox::GetCurrentItemLineWeight() const
{
  int index = GetCurSel();
  if (index < 0)
    return AcDb::kLnWtByLwDefault;
  return weightOf(GetItemData(index));
}

bool CAcUiLineWeightComboBox::SetCurrentSelection(AcDb::LineWeight weight)
{
  return SelectItemByData(dataOf(weight));
}

std::wstring CAcUiLineWeightComboBox::NameOf(AcDb::LineWeight weight)
{
  switch (weight) {
    case AcDb::kLnWtByLayer: return L"ByLayer";
    case AcDb::kLnWtByBlock: return L"ByBlock";
    case AcDb::kLnWtByLwDefault: return L"Default";
    default: break;
  }
  wchar_t text[16];
  // The code counts hundredths of a millimetre: 25 gives 0 and 25, shown as "0.25 mm"; 5 gives
  // "0.05 mm" thanks to the zero padding.
  std::swprintf(text, 16, L"%d.%02d mm", static_cast<int>(weight) / 100, static_cast<int>(weight) % 100);
  return text;
}

int CAcUiLineWeightComboBox::PixelWidthOf(AcDb::LineWeight weight, int pixelsPerInch)
{
  if (weight <= 0)
    return 1;
  // Hundredths of a millimetre to pixels: 2540 of them make an inch.
  auto pixels = static_cast<int>(std::lround(static_cast<double>(weight) * pixelsPerInch / 2540.0));
  // At 96 pixels per inch, 211 gives 7.97 and rounds to 8, while 5 gives 0.19, rounds to 0 and is
  // raised to 1.
  return std::max(1, pixels);
}

// At 96 pixels per inch the widest line takes 8 pixels, so an entry is at least 12 high; a greater
// height already in the structure stays.
void CAcUiLineWeightComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
  // Room for the widest line with a pixel above and below.
  item->itemHeight = std::max<UINT>(item->itemHeight, static_cast<UINT>(PixelWidthOf(AcDb::kLnWt211, 96) + 4));
}

void CAcUiLineWeightComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect r(item->rcItem);
  bool selected = (item->itemState & ODS_SELECTED) != 0;
  bool disabled = (item->itemState & ODS_DISABLED) != 0;
  dc->FillSolidRect(&r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  auto index = static_cast<int>(item->itemID);
  // An item number of -1 stands for no entry, as in an empty combo; only the background is painted
  // then.
  if (index < 0 || index >= GetCount())
    return;
  COLORREF ink = GetSysColor(disabled ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

  // The font must be selected before the names are measured, or the widths would not match the
  // text drawn below.
  auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font != nullptr ? ::SelectObject(*dc, font) : nullptr;
  // The names are read whole: the sample line gives up what they need, down to a short stroke.
  int widestName = 0;
  // All names are measured, not just this entry's, so the sample lines are equally long and the
  // names start in one column.
  for (AcDb::LineWeight each : AcDb::kLineWeights) {
    std::wstring text = NameOf(each);
    SIZE size{};
    ::GetTextExtentPoint32W(*dc, text.c_str(), static_cast<int>(text.size()), &size);
    widestName = std::max(widestName, static_cast<int>(size.cx));
  }
  // With a widest name of 50, a row 100 wide leaves 40 for the line, one 80 wide leaves 20, and
  // one 60 wide leaves 0, which is raised to 12.
  int lineLength = std::clamp(r.Width() - widestName - 3 * kMargin - 1, kShortestLine, kLineLength);

  AcDb::LineWeight weight = weightOf(item->itemData);
  int width = PixelWidthOf(weight, dc->GetDeviceCaps(LOGPIXELSY));
  int lineTop = r.top + (r.Height() - width) / 2;
  CRect line(r.left + kMargin, lineTop, r.left + kMargin + lineLength, lineTop + width);
  dc->FillSolidRect(&line, ink);

  std::wstring name = GetItemText(index);
  CRect text(line.right + 2 * kMargin, r.top, r.right, r.bottom);
  int oldMode = dc->SetBkMode(TRANSPARENT);
  COLORREF oldColor = dc->SetTextColor(ink);
  ::DrawTextW(*dc, name.c_str(), static_cast<int>(name.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The device context belongs to the caller, so its colour, mode and font are put back.
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  if (oldFont != nullptr)
    ::SelectObject(*dc, oldFont);
  if ((item->itemState & ODS_FOCUS) != 0)
    dc->DrawFocusRect(&r);
}
