// The Edit Attributes dialog alone: eight rows a page, the paging buttons, and the values the
// person leaves.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "afx/WindowFramework.h"
#include "blocks/CEditAttDlg.h"
#include "resources/resource.h"
#include "support/ResourceFixture.h"

// Declared here by hand so that its address can be given to the fixture's constructor below.
void RegisterGrivetResources(HMODULE module);

namespace {

// Index i of this list and of kValues is the same row on the page, so both must keep the order
// from top to bottom.
constexpr int kLabels[] = {IDC_ATT_LABEL1, IDC_ATT_LABEL2, IDC_ATT_LABEL3, IDC_ATT_LABEL4,
                           IDC_ATT_LABEL5, IDC_ATT_LABEL6, IDC_ATT_LABEL7, IDC_ATT_LABEL8};
constexpr int kValues[] = {IDC_ATT_VALUE1, IDC_ATT_VALUE2, IDC_ATT_VALUE3, IDC_ATT_VALUE4,
                           IDC_ATT_VALUE5, IDC_ATT_VALUE6, IDC_ATT_VALUE7, IDC_ATT_VALUE8};

// What one page shows.
struct Page {
  // Both lists have eight entries on every page; a row without a record gives empty strings.
  std::vector<std::wstring> labels;
  std::vector<std::wstring> values;
  bool previous = false;
  bool next = false;
};

class EditAttDlgTest : public ModuleResourcesTest {
 protected:
  EditAttDlgTest() : ModuleResourcesTest(RegisterGrivetResources) {}

  // Records T1, T2... with the prompt "Prompt n" (none for every third) and the value "Value n".
  static void fill(CEditAttDlg& dialog, int count)
  {
    dialog.SetBlockName(L"PLATE");
    for (int n = 1; n <= count; ++n) {
      std::wstring number = std::to_wstring(n);
      // Records 3, 6, 9 and so on get no prompt, so that the label has to fall back on the tag.
      // The null id will do because these tests look only at the texts.
      dialog.AddAttribute(L"T" + number, n % 3 == 0 ? L"" : L"Prompt " + number, L"Value " + number,
                          AcDbObjectId::kNull);
    }
  }
  static std::wstring text(const CEditAttDlg& dialog, int id)
  {
    // The controls exist only while DoModal runs, so text and shown have to be called from the
    // person's queued callbacks.
    WCHAR buffer[256] = {};
    ::GetWindowTextW(::GetDlgItem(dialog.m_hWnd, id), buffer, 256);
    return buffer;
  }
  static Page shown(const CEditAttDlg& dialog)
  {
    Page page;
    for (int i = 0; i < CEditAttDlg::kRowsPerPage; ++i) {
      page.labels.push_back(text(dialog, kLabels[i]));
      page.values.push_back(text(dialog, kValues[i]));
    }
    page.previous = ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_ATT_PREVIOUS)) != FALSE;
    page.next = ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_ATT_NEXT)) != FALSE;
    return page;
  }
};

TEST_F(EditAttDlgTest, PagesOfEightWithNextAndPreviousEnabledExactlyWhereThereIsAPage)
{
  struct Case {
    int records;
    int pages;
  };
  // The counts lie on both sides of a full page: 8 still fits on one and 9 needs a second, 16 fits
  // on two and 17 needs a third for a single record.
  for (Case c : {Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{16, 2}, Case{17, 3}}) {
    SCOPED_TRACE(c.records);
    CEditAttDlg dialog;
    fill(dialog, c.records);
    std::vector<Page> pages;
    for (int p = 0; p < c.pages; ++p) {
      // Everything is queued before DoModal, which plays it while the dialog is open. The callback
      // writes into pages by reference, so pages must live until DoModal has returned.
      person().then([&] { pages.push_back(shown(dialog)); });
      // There is no click after the last page, where Next is expected to be disabled.
      if (p + 1 < c.pages)
        person().act("click 228");
    }
    // And back to the first page.
    for (int p = 1; p < c.pages; ++p)
      person().act("click 227");
    // One more record after the way back, so pages ends with pages + 1 entries and the last is the
    // first page seen again.
    person().then([&] { pages.push_back(shown(dialog)); }).act("click 2");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // The sizes must agree before the loop uses them as indexes.
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages + 1);
    for (int p = 0; p < c.pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const Page& page = pages[static_cast<std::size_t>(p)];
      EXPECT_EQ(page.previous, p > 0);
      EXPECT_EQ(page.next, p + 1 < c.pages);
      for (int row = 0; row < CEditAttDlg::kRowsPerPage; ++row) {
        // The number of the record a row stands for, counted from 1: the first row of the second
        // page is 1 * 8 + 0 + 1 = 9.
        int n = p * CEditAttDlg::kRowsPerPage + row + 1;
        std::wstring number = std::to_wstring(n);
        // Past the last record the label is empty, for every third record it is the tag, and
        // otherwise the prompt. With 9 records, row 1 of the second page shows T9 and row 2
        // nothing.
        std::wstring label = n > c.records ? L"" : n % 3 == 0 ? L"T" + number : L"Prompt " + number;
        EXPECT_EQ(page.labels[static_cast<std::size_t>(row)], label) << "row " << row + 1;
        EXPECT_EQ(page.values[static_cast<std::size_t>(row)], n > c.records ? L"" : L"Value " + number)
            << "row " << row + 1;
      }
    }
    EXPECT_EQ(pages.back().labels, pages.front().labels) << "back on the first page";
  }
}

TEST_F(EditAttDlgTest, TypedValuesStayAcrossPagesAndRowsWithoutARecordAreIgnored)
{
  CEditAttDlg dialog;
  fill(dialog, 9);
  std::wstring name, backOnFirst, backOnSecond, strayShown;
  // Box 213 is the first row of whichever page is shown, so the same box takes record 1 on the
  // first page and record 9 on the second. Leaving and returning to each page shows whether its
  // texts were stored.
  person()
      .then([&] { name = text(dialog, IDC_ATT_BLOCK_NAME); })
      .act("type 213 first")
      .act("type 216 eighth")
      .act("click 228")
      .act("type 213 ninth")
      .act("type 212 stray")
      .act("click 227")
      .then([&] { backOnFirst = text(dialog, IDC_ATT_VALUE1); })
      .act("click 228")
      .then([&] {
        backOnSecond = text(dialog, IDC_ATT_VALUE1);
        strayShown = text(dialog, IDC_ATT_VALUE2);
      })
      .act("click 1");
  ASSERT_EQ(dialog.DoModal(), IDOK);

  EXPECT_EQ(name, L"PLATE");
  EXPECT_EQ(backOnFirst, L"first") << "the changed value, not the default";
  EXPECT_EQ(backOnSecond, L"ninth");
  EXPECT_EQ(strayShown, L"") << "a row without a record keeps nothing";
  // The records can still be read after the window is gone; OK has to have stored the second page,
  // which was showing then.
  const std::vector<tagAttribute>& records = dialog.Attributes();
  ASSERT_EQ(records.size(), 9u);
  std::vector<std::wstring> values;
  for (const tagAttribute& record : records)
    values.push_back(record.value);
  EXPECT_THAT(values, ::testing::ElementsAre(L"first", L"Value 2", L"Value 3", L"Value 4", L"Value 5", L"Value 6",
                                             L"Value 7", L"eighth", L"ninth"));
  EXPECT_EQ(records[2].tag, L"T3");
  EXPECT_EQ(records[2].prompt, L"");
}

TEST_F(EditAttDlgTest, PagesNeverShownKeepTheirDefaultsAndCancelKeepsEveryDefault)
{
  CEditAttDlg confirmed;
  fill(confirmed, 17);
  // OK is pressed on the first page, so the boxes never held records 9 to 17, and saving the page
  // must not touch those.
  person().act("type 213 changed").act("click 1");
  ASSERT_EQ(confirmed.DoModal(), IDOK);
  EXPECT_EQ(confirmed.Attributes()[0].value, L"changed");
  for (std::size_t i = 1; i < 17; ++i)
    EXPECT_EQ(confirmed.Attributes()[i].value, L"Value " + std::to_wstring(i + 1));

  CEditAttDlg cancelled;
  // A second dialog with fresh records, because the first one already holds the changed value.
  fill(cancelled, 9);
  person().act("type 213 changed").act("click 2");
  ASSERT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.Attributes()[0].value, L"Value 1") << "the page shown is not saved";
}

TEST_F(EditAttDlgTest, TheKeyboardIsNotLeftOnAButtonThatGoesGrey)
{
  CEditAttDlg dialog;
  fill(dialog, 9);
  HWND focus = nullptr, firstValue = nullptr;
  // With 9 records the second page is the last, so Next is disabled by the very click that gave it
  // the keyboard. Focus left on a disabled button would swallow the keys.
  person().act("click 228").then([&] {
    focus = ::GetFocus();
    firstValue = ::GetDlgItem(dialog.m_hWnd, IDC_ATT_VALUE1);
  });
  person().act("key Escape");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Without this check two null handles would compare equal below, even if the callback had never
  // run.
  EXPECT_NE(firstValue, nullptr);
  EXPECT_EQ(focus, firstValue);
}

}  // namespace
