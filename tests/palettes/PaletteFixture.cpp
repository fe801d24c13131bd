/*
 * Drives the toolbar's palettes inside the host and reads back what they show. Mouse and keyboard
 * steps are queued on the person and played by settle(), which then checks the mouse capture and
 * compares the program's state with the baseline taken in SetUp. Anything a queued callback refers
 * to must therefore live until settle() returns. The windows are found through the frame and the
 * mouse capture and cast to their classes, while results are judged from button images, tooltips
 * and printed text.
 */
#include "PaletteFixture.h"

#include "afx/CFrameWnd.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/EditorFrame.h"
#include "win/Automation.h"
#include "win/commctrl.h"

namespace {
constexpr int kCommandWindowId = 10;
}  // namespace

void PaletteFixture::SetUp()
{
  HostFixture::SetUp();
  start();
  // Taken after start(), so what the running host and plug-in hold already is part of the baseline
  // and settle() reports only changes from there.
  m_running = InvariantBaseline::now();
  ASSERT_NE(bar(), nullptr) << output();
}

void PaletteFixture::settle()
{
  run();
  expectNothingCaptured();
  expectInvariants(m_running);
}

std::string PaletteFixture::said(const std::string& action)
{
  // Throws away earlier output, so the result holds just what this action printed.
  takeOutput();
  person().act(action);
  settle();
  return takeOutput();
}

CGvToolbar* PaletteFixture::bar() const
{
  CFrameWnd* frame = acedGetAcadFrame();
  return frame != nullptr ? static_cast<CGvToolbar*>(frame->GetControlBar(AFX_IDW_TOOLBAR)) : nullptr;
}

CToolbarHandle* PaletteFixture::handle() const
{
  CWnd* window = acedGetAcadFrame()->GetDlgItem(kCommandWindowId);
  return window != nullptr ? static_cast<CToolbarHandle*>(CWnd::FromHandlePermanent(window->m_hWnd)) : nullptr;
}

CPalettePopup* PaletteFixture::openPopup()
{
  return static_cast<CPalettePopup*>(CWnd::FromHandlePermanent(::GetCapture()));
}

int PaletteFixture::buttonImage(UINT id) const
{
  UINT buttonId = 0, style = 0;
  int image = -1;
  bar()->GetButtonInfo(bar()->CommandToIndex(id), buttonId, style, image);
  return image;
}

std::size_t PaletteFixture::operationsRun(const std::string& output)
{
  std::size_t n = 0;
  // Must match the printed message exactly: with other wording the count would be 0 however many
  // operations ran.
  const std::string said = "The selection isn't a table.";
  for (std::size_t at = output.find(said); at != std::string::npos; at = output.find(said, at + 1))
    ++n;
  return n;
}

std::wstring PaletteFixture::shownTip()
{
  HWND tips = nullptr;
  ::EnumWindows(
      [](HWND hwnd, LPARAM found) {
        WCHAR name[32] = {};
        ::GetClassNameW(hwnd, name, 32);
        if (std::wstring(name) != TOOLTIPS_CLASSW || !::IsWindowVisible(hwnd))
          return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        // Stops the enumeration at the first visible tooltip window; returning TRUE goes on to the
        // next window.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&tips));
  TOOLINFOW info;
  if (tips == nullptr || ::SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)) == 0)
    return {};
  WCHAR text[256] = {};
  info.lpszText = text;
  ::SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
  return text;
}

POINT PaletteFixture::closeBoxPoint(const CPalettePicker& palette)
{
  CRect box = palette.CloseBoxRect();
  CPoint p = box.CenterPoint();
  palette.ClientToScreen(&p);
  return p;
}

POINT PaletteFixture::stripPoint(const CPalettePicker& palette)
{
  CRect strip = palette.StripRect();
  // A third of the way along, not the centre: a strip from 4 to 124 gives x = 4 + 120 / 3 = 44.
  CPoint p(strip.left + strip.Width() / 3, strip.CenterPoint().y);
  palette.ClientToScreen(&p);
  return p;
}

std::vector<CPalettePicker*> PaletteFixture::palettes() const
{
  std::vector<CPalettePicker*> made;
  for (CPalettePicker* palette : {static_cast<CPalettePicker*>(handle()->borderPalette.get()),
                                  static_cast<CPalettePicker*>(handle()->alignPalette.get()),
                                  static_cast<CPalettePicker*>(handle()->fontColorPalette.get()),
                                  static_cast<CPalettePicker*>(handle()->shadeColorPalette.get())})
    if (palette != nullptr)
      made.push_back(palette);
  return made;
}

void PaletteFixture::dragStrip(CPoint by, CPoint to, CPoint* pressed)
{
  // Copies the arguments, since the step runs after dragStrip has returned. The target of pressed
  // is written only then, so it must still exist and must not be read before settle().
  person().then([=] {
    CPalettePopup* popup = openPopup();
    ASSERT_NE(popup, nullptr) << "no popup is open";
    CPoint strip = popup->StripRect().CenterPoint();
    popup->ClientToScreen(&strip);
    if (pressed != nullptr)
      *pressed = strip;
    automation::press(strip);
    automation::move(strip + by);
    automation::move(to);
    automation::release(to);
  });
}

void PaletteFixture::tearOff(const std::string& arrow, CPoint to)
{
  person().act("click toolbar " + arrow);
  // The first move of 20 pixels down exceeds the 10 that leave a popup in place, so the palette is
  // already loose when the pointer goes on to the target.
  dragStrip(CPoint(0, 20), to);
  settle();
}

AcDbObjectId PaletteFixture::makeSelectedTable()
{
  // Row 0 covers y from 10 to 9, so 8.5 lies in row 1 and 7.5 in row 2; with columns 3 wide, x = 1
  // is in column 0 and x = 7 in column 2.
  person().type("TABLE 3 4 1 3 0,10").type("CELLSEL 1,8.5 7,7.5");
  settle();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
  std::vector<AcDbObjectId> ids = model->entityIds();
  // Takes the last entity of model space as the new table, so nothing else may be added after it.
  // The null id means model space is empty.
  return ids.empty() ? AcDbObjectId::kNull : ids.back();
}
