// The HTML dialog: its first page from an HTML resource, shown as text on the page's colour, and
// the addresses it was asked to go to, recorded without fetching anything.

#include <gmock/gmock.h>

#include "afx/WindowFramework.h"
#include "res/test_resource.h"
#include "support/ResourceFixture.h"
#include "win/Screen.h"

void RegisterTestResources(HMODULE module);

namespace {

class DemoDialog : public CDHtmlDialog {
 public:
  explicit DemoDialog(bool navigate) : CDHtmlDialog(IDD_HTML, IDR_TEST_PAGE), m_navigate(navigate) {}
  std::wstring firstPage;

  BOOL OnInitDialog() override
  {
    CDHtmlDialog::OnInitDialog();
    firstPage = GetShownText();
    if (m_navigate)
      Navigate(L"http://example.invalid/demo/gv/");
    return TRUE;
  }

 private:
  bool m_navigate;
};

class HtmlDialogTest : public ModuleResourcesTest {
 protected:
  HtmlDialogTest() : ModuleResourcesTest(RegisterTestResources) {}
};

// The colour at the bottom right of the dialog's page, seen while it is open.
COLORREF pageColour(DemoDialog& dialog)
{
  std::optional<Image> picture = CaptureWindow(dialog.m_hWnd);
  if (!picture)
    return CLR_INVALID;
  CRect client;
  dialog.GetClientRect(&client);
  CPoint inside(client.right - 4, client.bottom - 4);
  dialog.ClientToScreen(&inside);
  CRect frame;
  dialog.GetWindowRect(&frame);
  return toColorRef(picture->at(inside.x - frame.left, inside.y - frame.top));
}

TEST_F(HtmlDialogTest, ShowsTheResourcePageAsTextOnItsColour)
{
  DemoDialog dialog(false);
  COLORREF page = 0;
  person().then([&] { page = pageColour(dialog); }).act("key Escape");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.firstPage, L"Openning the demo...");
  EXPECT_EQ(page, RGB(0xE0, 0xE0, 0xE0)) << "the body's colour";
  EXPECT_FALSE(dialog.LoadFromResource(9999)) << "no such page";
}

TEST_F(HtmlDialogTest, RecordsWhereItWasSentAndShowsTheAddress)
{
  DemoDialog dialog(true);
  person().act("key Escape");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::wstring url;
  dialog.GetCurrentUrl(url);
  EXPECT_EQ(url, L"http://example.invalid/demo/gv/");
  EXPECT_EQ(dialog.GetShownText(), url);
  EXPECT_THAT(dialog.GetNavigationHistory(),
              ::testing::ElementsAre(L"res://module/" + std::to_wstring(IDR_TEST_PAGE), L"http://example.invalid/demo/gv/"));
}

}  // namespace
