// Menus: loaded from the test script with their sub-menus, shown as pop-ups placed by the
// alignment flags away from an excluded rectangle, picked by a person with the mouse or the keys,
// the choice arriving at the owner as a command; and drawn.

#include <gmock/gmock.h>

#include <vector>

#include "afx/MessageMap.h"
#include "afx/WindowFramework.h"
#include "res/test_resource.h"
#include "support/ResourceFixture.h"
#include "win/Screen.h"

void RegisterControlTestResources(HMODULE module);

namespace {

// The owner of the pop-up: records the commands it is given.
class Owner : public CWnd {
 public:
  std::vector<UINT> commands;
  // Not reset between the cases of a test, so it is checked once, after the loop.
  int initPopups = 0;

  void create() { CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 300, 200, nullptr, nullptr); }

 protected:
  // The map is static because it holds member function pointers and no instance, so one serves
  // every Owner. Messages it does not list go on to the map of CWnd. The command range catches
  // ID_TEST_SECOND as long as its number lies between the first and the inner one.
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CWnd::GetMessageMap(), {
        onCommandRange(ID_TEST_FIRST, ID_TEST_INNER, &Owner::OnTest),
        onMessage(WM_INITMENUPOPUP, &Owner::OnInitMenuPopup),
    });
    return &map;
  }
  void OnTest(UINT id) { commands.push_back(id); }
  LRESULT OnInitMenuPopup(WPARAM, LPARAM)
  {
    ++initPopups;
    return 0;
  }
};

class MenuTest : public ModuleResourcesTest {
 protected:
  MenuTest() : ModuleResourcesTest(RegisterControlTestResources) {}
  void SetUp() override
  {
    ModuleResourcesTest::SetUp();
    owner.create();
  }
  void TearDown() override
  {
    // The owner goes before the base fixture takes its own set-up down, the reverse of SetUp.
    owner.DestroyWindow();
    ModuleResourcesTest::TearDown();
  }
  // The rectangle of the open menu's first level, seen while it waits.
  static RECT openMenuRect()
  {
    RECT r{};
    // Walks the top-level windows from the top of the Z order and takes the first visible one of
    // class "#32768", the system's class for menus. Without an open menu the rectangle stays
    // empty, which a caller can tell by its zero width.
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      WCHAR name[16] = {};
      GetClassNameW(h, name, 16);
      if (std::wstring(name) == L"#32768" && IsWindowVisible(h)) {
        GetWindowRect(h, &r);
        return r;
      }
    }
    return r;
  }
  Owner owner;
};

TEST_F(MenuTest, ALoadedMenuHasItsItemsSubMenusAndStates)
{
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  // The sub-menu belongs to the loaded menu, so the pointer is used while menu lives and is not
  // destroyed separately.
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetMenuItemCount(), 4u);
  std::wstring text;
  popup->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, L"&First");
  EXPECT_EQ(popup->GetMenuItemID(1), static_cast<UINT>(ID_TEST_SECOND));
  EXPECT_TRUE(popup->GetMenuState(ID_TEST_SECOND, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(popup->GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(popup->GetMenuItemID(3), static_cast<UINT>(-1)) << "a sub-menu has no command";
  // By command the inner item is found through the sub-menus.
  EXPECT_TRUE(menu.GetMenuState(ID_TEST_INNER, MF_BYCOMMAND) & MF_GRAYED);
  // Enabled by command through the top menu, then read by position in the inner one: both ways
  // must reach the same item.
  menu.EnableMenuItem(ID_TEST_INNER, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_FALSE(popup->GetSubMenu(3)->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(CMenu().LoadMenu(12345)) << "no such menu";
}

TEST_F(MenuTest, TheChosenItemArrivesAtTheOwnerAsACommand)
{
  struct Case {
    std::vector<std::string> actions;
    std::vector<UINT> commands;
  };
  // A keyboard walk starts with nothing highlighted. Down twice therefore reaches the second item,
  // and Up goes round to the last one, the sub-menu, which Right opens.
  const std::vector<Case> cases = {
      {{"menu First"}, {ID_TEST_FIRST}},
      {{"menu second"}, {ID_TEST_SECOND}},
      {{"key Down", "key Down", "key Enter"}, {ID_TEST_SECOND}},
      {{"key Up", "key Right", "key Enter"}, {}},  // the inner item is greyed
      {{"key Escape"}, {}},
      {{"click 20,20"}, {}},  // outside the menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions.front());
    owner.commands.clear();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    // The actions are queued before the menu is shown, because TrackPopupMenu does not return
    // until the menu closes. They are played while it waits.
    for (const std::string& a : c.actions)
      person().act(a);
    // Enter on a greyed item leaves the menu open. One Escape closes the inner level and one the
    // outer; without them TrackPopupMenu would go on waiting.
    if (c.actions.back() == "key Enter" && c.commands.empty())
      person().act("key Escape").act("key Escape");
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 150, 150, &owner);
    // The chosen command is posted to the owner, so it is delivered here and not during
    // TrackPopupMenu.
    pump();
    EXPECT_EQ(owner.commands, c.commands);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  EXPECT_GT(owner.initPopups, 0);
}

TEST_F(MenuTest, TheInnerMenuOpensBesideItsItem)
{
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  // The script has this item greyed, and a greyed item would send no command.
  menu.EnableMenuItem(ID_TEST_INNER, MF_BYCOMMAND | MF_ENABLED);
  person().act("menu More").act("menu Inner");
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 150, 150, &owner);
  pump();
  EXPECT_EQ(owner.commands, std::vector<UINT>{ID_TEST_INNER});
}

TEST_F(MenuTest, AlignmentAndTheExcludedRectanglePlaceThePopup)
{
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  CMenu* popup = menu.GetSubMenu(0);
  RECT seen{};
  // Runs as a queued step while the menu is open. By the time TrackPopupMenuEx returns the window
  // is gone and could not be measured.
  auto look = [&] { seen = openMenuRect(); };
  struct Case {
    UINT flags;
    bool exclude;
    const char* what;
  };
  const RECT button{200, 300, 260, 324};
  for (const Case& c : {Case{TPM_LEFTALIGN | TPM_TOPALIGN, false, "top left at the point"},
                        Case{TPM_RIGHTALIGN | TPM_BOTTOMALIGN, false, "bottom right at the point"},
                        Case{TPM_CENTERALIGN | TPM_VCENTERALIGN, false, "centred on the point"},
                        Case{TPM_LEFTALIGN | TPM_VERTICAL, true, "below the button"},
                        Case{TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL, true, "above the button"}}) {
    SCOPED_TRACE(c.what);
    person().then(look).act("key Escape");
    TPMPARAMS params;
    params.rcExclude = button;
    // With an excluded rectangle the point lies on the button's bottom edge, 324, as for a menu
    // dropped from it. Otherwise 240 is clear of the button.
    int y = c.exclude ? 324 : 240;
    popup->TrackPopupMenuEx(c.flags, 200, y, &owner, c.exclude ? &params : nullptr);
    int w = seen.right - seen.left, h = seen.bottom - seen.top;
    // An empty rectangle means no open menu was seen, and the comparisons below would then say
    // nothing.
    ASSERT_GT(w, 0);
    // TPM_VERTICAL is masked off because it says which way to avoid the rectangle, not how to
    // align. The first and fourth cases therefore share a label and differ by c.exclude.
    switch (c.flags & ~TPM_VERTICAL) {
      case TPM_LEFTALIGN | TPM_TOPALIGN:
        EXPECT_EQ(seen.left, 200);
        EXPECT_EQ(seen.top, c.exclude ? button.bottom : 240);
        break;
      case TPM_RIGHTALIGN | TPM_BOTTOMALIGN:
        EXPECT_EQ(seen.right, 200);
        EXPECT_EQ(seen.bottom, 240);
        break;
      case TPM_CENTERALIGN | TPM_VCENTERALIGN:
        EXPECT_EQ(seen.left, 200 - w / 2);
        EXPECT_EQ(seen.top, 240 - h / 2);
        break;
      default:  // bottom-aligned at the button's bottom would cover it: above, as asked
        // With its bottom at 324 the menu would lie over the button, which spans 300 to 324, so it
        // is moved up to end at 300.
        EXPECT_EQ(seen.bottom, button.top);
        break;
    }
  }
}

TEST_F(MenuTest, TheGoldenPictureShowsItemBitmapsChecksAndGreyedItems)
{
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  CMenu* popup = menu.GetSubMenu(0);
  CBitmap mark;
  ASSERT_TRUE(mark.LoadBitmap(L"{0a4e6b1c-77d2-4c1b-9e55-3f0c2b8d9a10}"));
  // The same bitmap is given for the unchecked and the checked state, so the picture shows it
  // whichever state the first item has.
  popup->SetMenuItemBitmaps(0, MF_BYPOSITION, &mark, &mark);
  // Down highlights the first item before the picture is taken. The steps wait in the queue until
  // TrackPopupMenu runs at the end of the test.
  person()
      .act("key Down")
      .then([] {
        std::optional<Image> picture;
        for (HWND h = GetTopWindow(nullptr); h != nullptr && !picture; h = GetWindow(h, GW_HWNDNEXT)) {
          WCHAR name[16] = {};
          GetClassNameW(h, name, 16);
          if (std::wstring(name) == L"#32768")
            picture = CaptureWindow(h);
        }
        // A failed assertion here leaves just this step, not the test. The Escape queued after it
        // still closes the menu, so tracking ends.
        ASSERT_TRUE(picture);
        expectMatchesGolden(*picture, "popup_menu");
      })
      .act("key Escape");
  popup->TrackPopupMenu(TPM_LEFTALIGN, 150, 150, &owner);
}

}  // namespace
