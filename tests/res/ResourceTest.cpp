// The resource compiler's output read back through the loader, the search order of modules, and
// the compiler's refusal of broken scripts.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "afx/WindowFramework.h"
#include "ed/AcApDocManager.h"
#include "res/resources.h"
#include "res/test_resource.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/Invariants.h"

// Resources are looked up by module handle, type and number or name, and these tests check what
// comes back. ResourceTest registers the compiled script under a made-up handle and makes that
// module current, so lookups with a null module find it. The search test registers strings under
// three handles of its own, the format test encodes and decodes in memory, and the compiler tests
// run grivet-rc as a separate process. Whoever registers data must forget it again, since the
// invariants are compared with a baseline at the end.
void RegisterTestResources(HMODULE module);

namespace {

// The address of a static byte serves as a handle that is not null, differs for each n and stays
// the same for the whole run. n must lie between 0 and 3.
HINSTANCE fakeModule(int n)
{
  static char modules[4];
  return reinterpret_cast<HINSTANCE>(&modules[n]);
}

// The test script's resources in one module, made current for the test's length.
class ResourceTest : public ::testing::Test {
protected:
  // The baseline is taken first, so that anything registered afterwards and not removed shows up
  // as a difference in TearDown.
  void SetUp() override
  {
    baseline = InvariantBaseline::now();
    RegisterTestResources(module);
    AcApDocManager::instance().UseModuleResources(module);
  }
  // Both undo steps come before the comparison; otherwise the fixture's own module would count as
  // something left behind.
  void TearDown() override
  {
    AcApDocManager::instance().RestoreResources();
    ForgetResourceData(module);
    expectInvariants(baseline);
  }
  HINSTANCE module = fakeModule(0);
  InvariantBaseline baseline;
};

TEST_F(ResourceTest, DialogTemplateKeepsStylesTextFontAndControls)
{
  auto dialog = LoadDialogTemplate(nullptr, MAKEINTRESOURCEW(IDD_TEST));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->caption, L"Test \"Dialog\"");
  EXPECT_EQ(dialog->fontFace, L"MS Shell Dlg");
  EXPECT_EQ(dialog->pointSize, 8);
  // In order: DS_SETFONT, DS_MODALFRAME, WS_POPUP, WS_CAPTION and WS_SYSMENU.
  EXPECT_EQ(dialog->style, 0x40u | 0x80u | 0x80000000u | 0x00C00000u | 0x00080000u);
  EXPECT_EQ(dialog->cx, 186);
  EXPECT_EQ(dialog->cy, 120);
  // Stops the test on a wrong count, because the loop below indexes the eleven entries of expected
  // by the dialog's own item count.
  ASSERT_EQ(dialog->items.size(), 11u);

  const DWORD child = 0x50000000;  // WS_CHILD | WS_VISIBLE
  struct Expected {
    std::wstring className, text;
    DWORD id, style, exStyle;
  };
  // In the order of the template's items. The id 0xFFFFFFFF is -1 stored in a DWORD, the usual
  // number for a control that nobody looks up.
  const Expected expected[] = {
      {L"STATIC", L"&Name:", 0xFFFFFFFF, child | 0x00020000, 0},
      {L"EDIT", L"", IDC_NAME, child | 0x00800000 | 0x00010000 | 0x80, 0},
      {L"EDIT", L"", IDC_COUNT, child | 0x00800000 | 0x80, 0},  // NOT WS_TABSTOP clears a default
      {L"EDIT", L"", IDC_SCALE, child | 0x00800000 | 0x00010000 | 0x800, 0},
      {L"BUTTON", L"Visible", IDC_VISIBLE, child | 0x00010000 | 0x3, 0},
      {L"COMBOBOX", L"", IDC_KIND, child | 0x00010000 | 0x3 | 0x100 | 0x00200000, 0},
      {L"LISTBOX", L"", IDC_ITEMS, child | 0x00800000 | 0x1 | 0x100 | 0x00200000, 0},
      {L"BUTTON", L"Frame", IDC_FRAME, child | 0x7, 0},
      {L"Static", L"", 0xFFFFFFFF, child | 0x10, 0x00020000},
      {L"BUTTON", L"OK", 1, child | 0x00010000 | 0x1, 0},
      {L"BUTTON", L"Cancel", 2, child | 0x00010000, 0},
  };
  for (std::size_t i = 0; i < dialog->items.size(); ++i) {
    SCOPED_TRACE(i);
    const res::DialogItem& item = dialog->items[i];
    EXPECT_EQ(item.className, expected[i].className);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.style, expected[i].style);
    EXPECT_EQ(item.exStyle, expected[i].exStyle);
  }
  EXPECT_EQ(dialog->items[1].x, 50);
  EXPECT_EQ(dialog->items[1].y, 7);
  EXPECT_EQ(dialog->items[1].cx, 129);
  EXPECT_EQ(dialog->items[1].cy, 14);
}

TEST_F(ResourceTest, DialogWithoutStyleGetsTheDefaultsAndACaptionBar)
{
  auto dialog = LoadDialogTemplate(nullptr, L"{6f1c2a30-9b7d-4e1a-a0c2-5d3e8b9f1a77}");
  ASSERT_TRUE(dialog);
  // WS_POPUP, WS_BORDER and WS_SYSMENU, with WS_CAPTION for the title. DS_SETFONT (0x40) is
  // missing, which agrees with the point size of 0 below.
  EXPECT_EQ(dialog->style, 0x80000000u | 0x00800000u | 0x00080000u | 0x00C00000u);
  EXPECT_EQ(dialog->pointSize, 0);
  EXPECT_EQ(dialog->x, 10);
  ASSERT_EQ(dialog->items.size(), 1u);
  EXPECT_EQ(dialog->items[0].text, L"Close");
}

TEST_F(ResourceTest, MenuKeepsNestingFlagsAndSeparators)
{
  auto menu = LoadMenuTemplate(nullptr, MAKEINTRESOURCEW(IDR_TEST_MENU));
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->items.size(), 1u);
  const res::MenuItem& popup = menu->items[0];
  EXPECT_EQ(popup.text, L"Context");
  EXPECT_TRUE(popup.flags & res::kMenuPopup);
  ASSERT_EQ(popup.children.size(), 4u);
  EXPECT_EQ(popup.children[0].id, ID_TEST_FIRST);
  EXPECT_EQ(popup.children[1].id, ID_TEST_SECOND);
  // Compared for equality, not masked as for the popup above, so a stray extra flag would fail
  // too.
  EXPECT_EQ(popup.children[1].flags, res::kMenuChecked);
  EXPECT_EQ(popup.children[2].flags, res::kMenuSeparator);
  ASSERT_EQ(popup.children[3].children.size(), 1u);
  EXPECT_EQ(popup.children[3].children[0].text, L"Inner");
  EXPECT_EQ(popup.children[3].children[0].flags, res::kMenuGrayed);
}

TEST_F(ResourceTest, ToolbarKeepsButtonSizeAndOrder)
{
  auto toolbar = LoadToolbarTemplate(nullptr, MAKEINTRESOURCEW(IDR_TEST_TOOLBAR));
  ASSERT_TRUE(toolbar);
  EXPECT_EQ(toolbar->width, 16);
  EXPECT_EQ(toolbar->height, 15);
  // The 0 in the middle is the separator, which keeps its place among the buttons.
  EXPECT_EQ(toolbar->ids, (std::vector<std::uint32_t>{ID_TEST_FIRST, 0, ID_TEST_SECOND}));
}

TEST_F(ResourceTest, StringsKeepEscapesAndNonAsciiAndAreCutToTheBuffer)
{
  EXPECT_EQ(AfxLoadString(IDS_TEST_PLAIN), L"Plain text");
  EXPECT_EQ(AfxLoadString(IDS_TEST_ESCAPES), L"Line one\nTab\there \"quoted\" back\\slash");
  EXPECT_EQ(AfxLoadString(IDS_TEST_WIDE), L"Größe — ½");

  wchar_t buffer[6];
  // Six places include the terminating null, so five characters of "Plain text" fit, and the
  // result counts those five.
  EXPECT_EQ(LoadStringW(module, IDS_TEST_PLAIN, buffer, 6), 5);
  EXPECT_STREQ(buffer, L"Plain");
  // A missing string returns 0 and also empties the buffer, so the "Plain" from the call before
  // does not linger.
  EXPECT_EQ(LoadStringW(module, 9999, buffer, 6), 0);
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(LoadStringW(fakeModule(1), IDS_TEST_PLAIN, buffer, 6), 0);  // not in that module
}

TEST_F(ResourceTest, DrawnBitmapIsFoundByItsNameInAnyCase)
{
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(L"{0a4e6b1c-77d2-4c1b-9e55-3f0c2b8d9a10}"));
  BITMAP info{};
  bitmap.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 15);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 255));  // the key colour around the swatch
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(8, 7), RGB(0x20, 0x60, 0xC0));
  dc.SelectObject(old);
}

TEST_F(ResourceTest, ResourcesInsideAFalseConditionalAreLeftOut)
{
  // The number 500 does exist as a string, but a lookup goes by type as well, so only a bitmap of
  // that number could answer here.
  EXPECT_TRUE(LoadResourceBytes(nullptr, RT_BITMAP, MAKEINTRESOURCEW(IDS_TEST_PLAIN)).empty());
}

// The current module wins over extension modules, which win over the host.
TEST(ResourceSearch, CurrentModuleThenExtensionModulesThenHost)
{
  InvariantBaseline baseline = InvariantBaseline::now();
  // None of these is handle 0, the one the fixture uses, so the search sees just what this test
  // adds.
  HINSTANCE current = fakeModule(1), extension = fakeModule(2), host = HostResourceModule();
  // The string is stored under its own number 7, not in the blocks of sixteen strings that Windows
  // resource files use.
  auto add = [](HINSTANCE m, const wchar_t* text) { RegisterResourceData(m, RT_STRING, MAKEINTRESOURCEW(7), res::encodeString(text)); };
  add(host, L"host");
  EXPECT_EQ(AfxLoadString(7), L"host");

  AFX_EXTENSION_MODULE state;
  AfxInitExtensionModule(state, extension);
  add(extension, L"extension");
  EXPECT_EQ(AfxLoadString(7), L"extension");

  AcApDocManager::instance().UseModuleResources(current);
  EXPECT_EQ(AfxLoadString(7), L"extension");  // the current module has no such string
  add(current, L"current");
  EXPECT_EQ(AfxLoadString(7), L"current");
  // The search reports the module that owns the resource, so the caller can load from the right
  // one.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7), RT_STRING), current);
  AcApDocManager::instance().RestoreResources();

  AfxTermExtensionModule(state);
  // The strings of the other two modules are still registered at this point. They no longer answer
  // because the current module was restored and the extension module ended, which takes both out
  // of the search.
  EXPECT_EQ(AfxLoadString(7), L"host");
  for (HINSTANCE m : {current, extension, host})
    ForgetResourceData(m);
  EXPECT_EQ(AfxLoadString(7), L"");
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7), RT_STRING), nullptr);
  expectInvariants(baseline);
}

TEST(ResourceFormats, TruncatedOrForeignBytesAreRefused)
{
  res::DialogTemplate dialog;
  dialog.caption = L"x";
  dialog.items.push_back({L"BUTTON", L"OK", 1, 0, 0, 0, 0, 10, 10});
  std::vector<std::uint8_t> bytes = res::encode(dialog);
  ASSERT_TRUE(res::decodeDialog(bytes));
  // With nothing, three bytes, half, and all but the last byte, the decoder must notice even a
  // single missing byte at the end.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(res::decodeDialog({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)})) << cut;
  // These bytes are complete and valid as a dialog, so the refusal comes from their being the
  // wrong kind.
  EXPECT_FALSE(res::decodeMenu(bytes));
  EXPECT_FALSE(res::decodeString(bytes));
}

// ---- The compiler on broken scripts ------------------------------------------------------------

struct Compiled {
  // The value from pclose is a wait status, not the exit code: an exit code of 1 typically arrives
  // as 256. It is -1 if the process could not be started, so callers should test only for zero or
  // not.
  int status;
  std::string errors;
};

// Writes the script to a scratch directory, runs the compiler on it and returns its status with
// everything it printed.
Compiled compile(const std::string& script)
{
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side apart. Calls within one process share
  // the directory, so they must follow one another.
  fs::path dir = fs::temp_directory_path() / ("grivet-rc-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the compiler starts.
  std::ofstream(dir / "broken.rc") << script;
  // popen gives back standard output alone, so 2>&1 is needed to catch messages written to
  // standard error.
  std::string command = binPath("grivet-rc") + " " + (dir / "broken.rc").string() + " " + (dir / "out.cpp").string() +
                        " F -I " + sourcePath("platform/res/include").string() + " 2>&1";
  Compiled result{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  // Reads to the end before pclose. A line longer than 511 characters arrives in pieces, which the
  // appending joins again.
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    result.errors += buffer;
  result.status = pipe == nullptr ? -1 : pclose(pipe);
  fs::remove_all(dir);
  return result;
}

TEST(ResourceCompiler, SyntaxErrorsNameTheFileAndLine)
{
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"OK\" 1, 0, 0, 5, 5\nEND\n", 3, "expected ','"},
      {"STRINGTABLE\nBEGIN\n  1 \"open\n", 3, "string not closed"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER \"x\", 1, 0, 0, 5, 5\nEND\n", 3, "unknown control statement"},
      {"\n\nIDD_NOWHERE WIDGET\n", 3, "unknown resource type"},
      {"#define A (B)\n#define B A\n\n1 TOOLBAR A, 1\nBEGIN\nEND\n", 4, "defined in terms of itself"},
      {"#include \"absent.h\"\n", 1, "cannot find include file"},
      {"1 BITMAP \"absent.bmp\"\n", 1, "cannot open"},
      {"1 MENU\nBEGIN\n  MENUITEM \"x\", 5\n", 3, "expected POPUP or MENUITEM"},
      {"#ifdef X\n", 1, "#if without #endif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Compiled result = compile(c.script);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.errors.find("broken.rc:" + std::to_string(c.line) + ": error:"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(c.says), std::string::npos) << result.errors;
  }
}

}  // namespace
