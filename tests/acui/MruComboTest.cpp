// The UI library's most-recently-used combo: fixed entries, then the recent ones newest first,
// then "Other...", which stands for no value of its own.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "acui/CAcUiComboBox.h"
#include "afx/WindowFramework.h"
#include "support/WindowFixture.h"

namespace {

constexpr int kComboId = 70;

class OtherAsking : public CAcUiMRUComboBox {
 public:
  int asked = 0;
  const wchar_t* answer = nullptr;  // what the chooser gives; null: the person gave up

 protected:
  // Runs when "Other..." is chosen. Without an answer the base class handles it, which puts the
  // former choice back. With one, AddItemToMRU both adds the text and selects it, so a value is
  // current again either way.
  void OnSelectOther() override
  {
    ++asked;
    if (answer == nullptr)
      CAcUiMRUComboBox::OnSelectOther();
    else
      AddItemToMRU(answer, 99);
  }
};

class MruComboTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr);
  }
  void TearDown() override
  {
    parent.DestroyWindow();
    WindowTest::TearDown();
  }
  // Leaves "Fixed" at index 0 with item data 1 and "Other..." below it. A failed ASSERT_TRUE
  // returns from this helper only, so the calling test would still go on.
  void create(CAcUiMRUComboBox& combo)
  {
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &parent,
                             kComboId));
    combo.AddString(L"Fixed");
    combo.SetItemData(0, 1);
    combo.SetUseOther(true);
  }
  static std::vector<std::wstring> entries(const CAcUiMRUComboBox& combo)
  {
    std::vector<std::wstring> out;
    for (int i = 0; i < combo.GetCount(); ++i)
      out.push_back(combo.GetItemText(i));
    return out;
  }
  CWnd parent;
};

TEST_F(MruComboTest, RecentEntriesComeNewestFirstBetweenTheFixedOnesAndOther)
{
  CAcUiMRUComboBox combo;
  create(combo);
  combo.SetMaxMRU(2);
  combo.AddItemToMRU(L"red", 10);
  combo.AddItemToMRU(L"green", 20);
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Fixed", L"green", L"red", L"Other..."));
  combo.AddItemToMRU(L"red", 10);
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Fixed", L"red", L"green", L"Other...")) << "moved, not doubled";
  combo.AddItemToMRU(L"blue", 30);
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Fixed", L"blue", L"red", L"Other...")) << "the oldest goes";
  EXPECT_EQ(combo.GetCurSel(), 1) << "the one added is shown";
  // Lookup goes by item data, not by text: 10 came in with "red", which "blue" at index 1 has
  // pushed down to index 2.
  EXPECT_EQ(combo.FindItemByData(10), 2);
  EXPECT_EQ(combo.GetOtherIndex(), 3);

  // Lowering the limit trims the recent entries already there, without waiting for the next one to
  // be added.
  combo.SetMaxMRU(1);
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Fixed", L"blue", L"Other..."));
  combo.SetUseOther(false);
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Fixed", L"blue"));
  EXPECT_EQ(combo.GetOtherIndex(), -1);

  combo.SetUseOther(true);
  combo.ResetContent();
  EXPECT_EQ(combo.GetMRUCount(), 0);
  EXPECT_FALSE(combo.GetUseOther()) << "emptied means emptied";
  combo.AddString(L"Again");
  // SetUseOther(true) was called before the reset and not after it, so the list must end with
  // "red" and no "Other...".
  combo.AddItemToMRU(L"red", 10);
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Again", L"red"));
}

TEST_F(MruComboTest, ChoosingOtherAsksTheSubclassAndKeepsAValueShown)
{
  OtherAsking combo;
  create(combo);
  combo.AddItemToMRU(L"red", 10);

  // The number in the script text is kComboId and has to change with it.
  act("select 70 Other...");
  EXPECT_EQ(combo.asked, 1);
  EXPECT_EQ(combo.GetItemText(combo.GetCurSel()), L"red") << "given up: what was shown before stays";

  combo.answer = L"teal";
  act("select 70 Other...");
  EXPECT_EQ(combo.asked, 2);
  // Both recent entries stay although SetMaxMRU was not called here, so the default limit must
  // hold at least two.
  EXPECT_THAT(entries(combo), ::testing::ElementsAre(L"Fixed", L"teal", L"red", L"Other..."));
  EXPECT_EQ(combo.GetItemText(combo.GetCurSel()), L"teal");

  act("select 70 Fixed");
  EXPECT_EQ(combo.asked, 2) << "other entries are plain choices";
  EXPECT_EQ(combo.GetCurSel(), 0);
}

}  // namespace
