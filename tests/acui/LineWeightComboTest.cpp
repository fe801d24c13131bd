// The UI library's line-weight combo: its list, its drawing, its answer, and a subclass that
// takes the close-up notification reflected to it, as the toolbar's combo does.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "acui/CAcUiLineWeightComboBox.h"
#include "afx/MessageMap.h"
#include "afx/WindowFramework.h"
#include "db/table/AcDbTable.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"

namespace {

// The scripted "select 52766" actions carry this number as text, so a change here must be made
// there too.
constexpr int kComboId = 52766;

// The window the combo sits in: it keeps the notifications its message map is given.
class Parent : public CWnd {
 public:
  // Notification codes in order of arrival, which show what the control let through to its parent.
  std::vector<int> heard;
  void create() { CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 440, nullptr, nullptr); }

 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CWnd::GetMessageMap(), {
        onControl(CBN_CLOSEUP, kComboId, &Parent::OnCloseUp),
        onControl(CBN_SELCHANGE, kComboId, &Parent::OnSelChange),
    });
    return &map;
  }
  void OnCloseUp() { heard.push_back(CBN_CLOSEUP); }
  void OnSelChange() { heard.push_back(CBN_SELCHANGE); }
};

// What a plug-in derives: its own handler for the list closing, everything else the library's.
class ClosingCombo : public CAcUiLineWeightComboBox {
 public:
  // Counts closings, so a test can tell a single notification from a repeated one.
  int closedUp = 0;
  // Must be set before the list closes; with null, SetFocus leaves no window holding the keyboard
  // focus.
  HWND focusOnClose = nullptr;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // The reflected entry is handled in the control itself, so this notification does not go on to
    // the parent, while others such as CBN_SELCHANGE still do.
    static const MessageMap map(CAcUiLineWeightComboBox::GetMessageMap(), {
        onControlReflect(CBN_CLOSEUP, &ClosingCombo::OnCloseUp),
    });
    return &map;
  }
  void OnCloseUp()
  {
    ++closedUp;
    ::SetFocus(focusOnClose);
  }
};

// Keeps one parent window per test and offers helpers to create a combo in it and to find an open
// list.
class LineWeightComboTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    parent.create();
  }
  void TearDown() override
  {
    parent.DestroyWindow();
    WindowTest::TearDown();
  }
  template <class Combo>
  void create(Combo& combo, int height = 100)
  {
    // The height includes the drop-down part, not just the field. A failed ASSERT leaves this
    // helper only; the calling test goes on.
    ASSERT_TRUE(combo.Create(CAcUiLineWeightComboBox::kDefaultStyle, CRect(10, 10, 160, 10 + height), &parent, kComboId));
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
  }
  // An open list is a top-level window of class ComboLBox, not a child of the combo, so the search
  // walks the top-level windows from the front. Closed combos keep a hidden list of the same
  // class, hence the visibility check.
  static HWND droppedList()
  {
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      WCHAR name[16] = {};
      GetClassNameW(h, name, 16);
      if (std::wstring(name) == L"ComboLBox" && IsWindowVisible(h))
        return h;
    }
    return nullptr;
  }
  Parent parent;
};

// Entry i here belongs to entry i of kCodes. The order is part of what is tested, and other tests
// use positions in it, such as 1 for ByBlock and 26 for 2.11 mm.
const std::vector<std::wstring> kNames = {
    L"ByLayer", L"ByBlock", L"Default", L"0.00 mm", L"0.05 mm", L"0.09 mm", L"0.13 mm", L"0.15 mm", L"0.18 mm",
    L"0.20 mm", L"0.25 mm", L"0.30 mm", L"0.35 mm", L"0.40 mm", L"0.50 mm", L"0.53 mm", L"0.60 mm", L"0.70 mm",
    L"0.80 mm", L"0.90 mm", L"1.00 mm", L"1.06 mm", L"1.20 mm", L"1.40 mm", L"1.58 mm", L"2.00 mm", L"2.11 mm"};
// Codes from 0 up are hundredths of a millimetre, so 25 is 0.25 mm; the three negative ones are
// the named choices.
const std::vector<int> kCodes = {-1, -2, -3, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40,
                                 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

TEST_F(LineWeightComboTest, ItsWindowComesFilledWithTheEditorsWeightsInOrderWithTheirCodes)
{
  // Three ways to get a window are compared: created directly, created through a subclass, and
  // attached to a plain combo that already exists. Each must end up with the same 27 entries.
  CAcUiLineWeightComboBox made;
  create(made);
  ClosingCombo derived;  // made by a subclass, which adds no list of its own
  ASSERT_TRUE(derived.Create(CAcUiLineWeightComboBox::kDefaultStyle, CRect(10, 60, 160, 160), &parent, kComboId + 1));
  // A control of a dialog bound afterwards fills itself too.
  HWND plain = ::CreateWindowExW(0, WC_COMBOBOXW, L"", CAcUiLineWeightComboBox::kDefaultStyle, 10, 120, 150, 100,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId + 2)), nullptr,
                                 nullptr);
  CAcUiLineWeightComboBox bound;
  ASSERT_TRUE(bound.SubclassWindow(plain));

  for (CAcUiLineWeightComboBox* combo : {&made, static_cast<CAcUiLineWeightComboBox*>(&derived), &bound}) {
    std::vector<std::wstring> names;
    std::vector<int> codes;
    for (int i = 0; i < combo->GetCount(); ++i) {
      names.push_back(combo->GetItemText(i));
      // Item data is unsigned and as wide as a pointer; going through LONG_PTR brings back the
      // sign, so ByLayer reads as -1.
      codes.push_back(static_cast<int>(static_cast<LONG_PTR>(combo->GetItemData(i))));
    }
    EXPECT_EQ(names, kNames);
    EXPECT_EQ(codes, kCodes);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "nothing is chosen for the owner";
    EXPECT_EQ(combo->GetCurrentItemLineWeight(), AcDb::kLnWtByLwDefault) << "the default code when nothing shows";
  }
  // The raw window was not made by the wrapper, so the wrapper lets go of the handle before the
  // window is destroyed.
  bound.UnsubclassWindow();
  ::DestroyWindow(plain);
}

TEST_F(LineWeightComboTest, TheWeightShownIsTheOneThePersonChose)
{
  CAcUiLineWeightComboBox combo;
  create(combo);
  combo.SetCurSel(1);
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWtByBlock) << "entry 1, the toolbar's start";
  act("select 52766 0.50 mm");
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWt050);
  act("select 52766 2.11 mm");
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWt211);
  // One step up from 2.11 mm, the last entry, is 2.00 mm.
  act("key Up");
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWt200) << "the keys move the choice as well";

  EXPECT_TRUE(combo.SetCurrentSelection(AcDb::kLnWtByLayer));
  EXPECT_EQ(combo.GetCurSel(), 0);
  // 7 lies between the codes 5 and 9 and matches neither; the call must fail and leave ByLayer
  // selected, not move to a neighbour.
  EXPECT_FALSE(combo.SetCurrentSelection(static_cast<AcDb::LineWeight>(7))) << "no such weight";
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWtByLayer);
}

TEST_F(LineWeightComboTest, EveryEntryIsAWeightATableTakesForItsCellEdges)
{
  CAcUiLineWeightComboBox combo;
  create(combo);
  AcDbTable table;
  ASSERT_EQ(table.setSize(2, 2, 1.0, 4.0), Acad::eOk);
  for (int i = 0; i < combo.GetCount(); ++i) {
    combo.SetCurSel(i);
    AcDb::LineWeight weight = combo.GetCurrentItemLineWeight();
    // The mask adds up to 15 and so sets four edges in one call; the next line reads one of them
    // back. Named weights such as ByLayer must be accepted as well as widths.
    EXPECT_EQ(table.PutEdgeLineWeight(1, 1, 1 | 2 | 4 | 8, weight), Acad::eOk) << combo.GetItemText(i);
    EXPECT_EQ(table.GetEdgeLineWeight(1, 1, 4), weight) << combo.GetItemText(i);
  }
}

TEST_F(LineWeightComboTest, ASubclassHearsTheListCloseAndTheLibraryDoesTheRest)
{
  // A second top-level window gives the subclass somewhere outside the parent to send the focus.
  CWnd frame;
  frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, 420, 0, 200, 200, nullptr, nullptr);
  ClosingCombo combo;
  create(combo);
  combo.focusOnClose = frame.m_hWnd;
  combo.SetCurSel(1);

  act("select 52766 0.30 mm");
  EXPECT_EQ(combo.closedUp, 1);
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWt030) << "choosing is the library's";
  EXPECT_EQ(GetFocus(), frame.m_hWnd) << "the subclass sent the focus on";
  EXPECT_THAT(parent.heard, ::testing::Not(::testing::Contains(CBN_CLOSEUP))) << "the control took its own";
  EXPECT_THAT(parent.heard, ::testing::Contains(CBN_SELCHANGE)) << "the rest still reaches the parent";

  // Given up with Escape, the list closes all the same and the choice stays.
  combo.SetFocus();
  // The first closing moved the focus to the frame, so the combo takes it back before the keys. F4
  // opens the list, Down moves to another entry and Escape drops that move, leaving 0.30 mm.
  act("key F4");
  act("key Down");
  act("key Escape");
  EXPECT_EQ(combo.closedUp, 2);
  EXPECT_EQ(combo.GetCurrentItemLineWeight(), AcDb::kLnWt030);
  EXPECT_EQ(GetCapture(), nullptr);
  frame.DestroyWindow();
}

TEST_F(LineWeightComboTest, LinesAreAsWideAsTheirWeightOnScreenAndNeverVanish)
{
  // The width expected for a weight at a given screen resolution.
  struct Case {
    AcDb::LineWeight weight;
    int pixelsPerInch;
    int width;
  };
  // The widths follow millimetres / 25.4 * dpi, rounded, and at least 1: 0.50 mm at 96 dpi is
  // 1.89, drawn as 2; 2.11 mm is 7.97, drawn as 8, and at 192 dpi 15.95, drawn as 16. 0.05 mm
  // would be 0.19, so the minimum applies, as it does for the named weights.
  const std::vector<Case> cases = {
      {AcDb::kLnWtByLayer, 96, 1}, {AcDb::kLnWtByBlock, 96, 1}, {AcDb::kLnWtByLwDefault, 96, 1},
      {AcDb::kLnWt000, 96, 1},     {AcDb::kLnWt005, 96, 1},     {AcDb::kLnWt025, 96, 1},
      {AcDb::kLnWt050, 96, 2},     {AcDb::kLnWt100, 96, 4},     {AcDb::kLnWt158, 96, 6},
      {AcDb::kLnWt211, 96, 8},     {AcDb::kLnWt211, 192, 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAcUiLineWeightComboBox::PixelWidthOf(c.weight, c.pixelsPerInch), c.width)
        << c.weight << " at " << c.pixelsPerInch << " dpi";
}

TEST_F(LineWeightComboTest, TheOpenListDrawsEachWeightAsALineOfItsWidthBesideItsName)
{
  CAcUiLineWeightComboBox combo;
  create(combo, 420);
  // Choosing the last entry makes the list open scrolled to its end, which the row arithmetic
  // below relies on.
  combo.SetCurSel(26);
  combo.SetFocus();
  act("key F4");
  // The checks sit in a lambda so that a failed ASSERT leaves only the lambda, and the Escape
  // after it still closes the list.
  [&] {
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    std::optional<Image> picture = CaptureWindow(list);
    ASSERT_TRUE(picture);
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    int h = combo.GetItemHeight(0);
    // The list has a border of one pixel above and below its rows, so two are taken off here and
    // the first row starts at y 1.
    int rows = (picture->height - 2) / h;
    ASSERT_GE(rows, 10);
    // The last entry is in the bottom row, so with twelve of the 27 entries in view the top row
    // shows entry 15.
    int top = combo.GetCount() - rows;
    for (int row = 0; row < rows; ++row) {
      int index = top + row;
      // The selected row is painted in the highlight colours, so its ink and background are looked
      // up separately.
      bool hot = index == 26;
      auto weight = static_cast<AcDb::LineWeight>(kCodes[static_cast<std::size_t>(index)]);
      COLORREF ink = GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
      std::uint32_t inkPixel = fromColorRef(ink);
      std::uint32_t face = fromColorRef(GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      int inLine = 0, inName = 0;
      for (int y = 1 + row * h; y < 1 + (row + 1) * h; ++y) {
        // Column 24 crosses the sample line, so the ink pixels counted down a row give the
        // thickness of the line.
        inLine += picture->at(1 + 3 + 20, y) == inkPixel;
        for (int x = 60; x < 120; ++x)
          inName += picture->at(x, y) != face;  // smoothed letters: anything but the face
      }
      EXPECT_EQ(inLine, CAcUiLineWeightComboBox::PixelWidthOf(weight, dpi)) << "row of " << kNames[static_cast<std::size_t>(index)];
      EXPECT_GT(inName, 0) << "the name of " << kNames[static_cast<std::size_t>(index)] << " is written";
    }
    expectMatchesGolden(*picture, "lineweight_list");
  }();
  act("key Escape");
  pump();
  EXPECT_EQ(droppedList(), nullptr);
}

TEST_F(LineWeightComboTest, InTheToolbarsHundredPixelsEveryNameIsReadWhole)
{
  // The sample line used to take 40 pixels and leave "ByBl" of "ByBlock".
  CAcUiLineWeightComboBox combo;
  // The combo is 100 pixels wide, from 10 to 110, the width under test.
  ASSERT_TRUE(combo.Create(CAcUiLineWeightComboBox::kDefaultStyle, CRect(10, 10, 110, 110), &parent, kComboId));
  combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
  HDC screen = GetDC(nullptr);
  // Text is measured in the font the combo was just given; any other would make the widths below
  // meaningless. The old font is selected back before the device context is released.
  HGDIOBJ oldFont = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  // The last usable column left of the drop button, which is taken to be as wide as a scroll bar:
  // where that is 17, the result is 100 - 2 - 17 - 1 = 80.
  const int fieldRight = 100 - 2 - GetSystemMetrics(SM_CXVSCROLL) - 1;
  const std::uint32_t face = fromColorRef(GetSysColor(COLOR_WINDOW));
  for (int index = 0; index < combo.GetCount(); ++index) {
    const std::wstring& name = kNames[static_cast<std::size_t>(index)];
    combo.SetCurSel(index);
    // The field repaints through messages, so they are handled before the picture is taken.
    pump();
    std::optional<Image> picture = CaptureWindow(combo.GetSafeHwnd());
    ASSERT_TRUE(picture);
    // Columns with ink in the field: the sample line, a gap, then the name.
    auto inked = [&](int x) {
      // Three rows at the top and bottom are left out, so that the combo's frame does not count as
      // ink.
      for (int y = 3; y < picture->height - 3; ++y)
        if (picture->at(x, y) != face)
          return true;
      return false;
    };
    // Three scans pass the left margin, the line and the gap, and leave x on the first column of
    // the name. Each stops at fieldRight, so a missing name ends there and fails the first check
    // below.
    int x = 3;
    while (x < fieldRight && !inked(x))
      ++x;
    while (x < fieldRight && inked(x))
      ++x;
    while (x < fieldRight && !inked(x))
      ++x;
    SIZE extent{};
    GetTextExtentPoint32W(screen, name.c_str(), static_cast<int>(name.size()), &extent);
    EXPECT_LT(x, fieldRight) << name << ": no name in the field";
    // The name starts at x and needs extent.cx pixels; ending beyond fieldRight would mean the
    // button cuts it off.
    EXPECT_LE(x + extent.cx, fieldRight) << name << " is cut";
  }
  SelectObject(screen, oldFont);
  ReleaseDC(nullptr, screen);
}

TEST_F(LineWeightComboTest, TheListShowsTwelveRowsWhateverItsHeightAndTheWheelScrollsIt)
{
  CAcUiLineWeightComboBox combo;
  create(combo, 100);  // room for five rows below the field
  combo.SetCurSel(0);
  combo.SetFocus();
  act("key F4");
  HWND list = droppedList();
  ASSERT_NE(list, nullptr);
  CRect shown;
  GetClientRect(list, &shown);
  // Two border pixels are taken off before dividing by the row height. Twelve rows appear although
  // the height passed to create leaves room for fewer.
  EXPECT_EQ((shown.Height() - 2) / combo.GetItemHeight(0), 12);
  std::optional<Image> before = CaptureWindow(list);
  act("wheel -2");
  std::optional<Image> after = CaptureWindow(list);
  ASSERT_TRUE(before && after);
  // Only a change in the picture is checked, not which entries came into view.
  EXPECT_FALSE(*before == *after) << "two notches towards the person show later entries";
  EXPECT_EQ(droppedList(), list) << "still open";
  // Closes the list and handles the remaining messages before the combo goes out of scope.
  act("key Escape");
  pump();
}

}  // namespace
