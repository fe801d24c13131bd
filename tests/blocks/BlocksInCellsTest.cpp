// "Insert block..." used by a person in grivet-host: a block of the drawing with its attribute
// values into the selected cells, what TABLEINFO then shows, the dialogs' messages, Cancel, and
// the saved drawing.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>

#include "afx/WindowFramework.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/table/AcDbTable.h"
#include "ed/EditorFrame.h"
#include "host/TableInfo.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/OutsideTools.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"

using ::testing::HasSubstr;
using ::testing::Not;
using nlohmann::json;

namespace {

std::string keptDrawing() { return sourcePath("tests/data/blocks-in-cells.dxf").string(); }

// What the name plate's nine values are when nobody changes them, by tag.
json defaultValues()
{
  // Every value is text, the mass too, because attributes hold strings. CHECKED is present with an
  // empty string, so a cell that dropped the empty value would not compare equal.
  return {{"NUMBER", "P-100"}, {"NAME", "Bracket"}, {"MATERIAL", "Steel"}, {"FINISH", "Painted"}, {"MASS", "1.5"},
          {"MAKER", "Norvo"},  {"DRAWN", "JD"},     {"CHECKED", ""},       {"DATE", "2007-01-01"}};
}

class BlocksInCells : public HostFixture {
 protected:
  // The kept drawing with a 3 x 3 table (rows 6 high, columns 10 wide, top left at 0,0) whose
  // cells rows 0-1, columns 0-1 are selected.
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
    person().type("OPEN").type(keptDrawing());
    run();
    // The baseline is taken again after OPEN and before the table is made. Measured against an
    // earlier one, the file held by the open drawing would make every later settle fail.
    m_running = InvariantBaseline::now();  // the open drawing holds its file
    person().type("TABLE").type("3").type("3").type("6").type("10").type("0,0");
    // The two points fall inside the corner cells of the selection: 5,-3 lies in row 0, column 0
    // (x 0 to 10, y 0 to -6) and 15,-9 in row 1, column 1 (x 10 to 20, y -6 to -12).
    person().type("CELLSEL").type("5,-3").type("15,-9");
    settle();
    ASSERT_THAT(takeOutput(), HasSubstr("Selected rows 0-1, columns 0-1"));
  }
  void settle()
  {
    // What the person does is only queued until run plays it, so results and captured variables
    // may be read only after settle. The two checks afterwards make every step of a test also a
    // check for leftovers.
    run();
    expectNothingCaptured();
    expectInvariants(m_running);
  }
  // The one table as TABLEINFO prints it.
  json table()
  {
    // The empty answer takes the prompt's default, all tables.
    person().type("TABLEINFO").type("");
    settle();
    std::string out = takeOutput();
    // Searching from the last prompt skips whatever earlier commands printed. If the prompt is
    // missing, the search starts at npos, finds nothing, and the result is null.
    std::size_t start = out.find("\n[", out.rfind("Enter table handle or <all>:"));
    if (start == std::string::npos)
      return nullptr;
    // The JSON is expected on a single line, from the bracket up to the next line break. A count
    // of tables other than one also gives null.
    json tables = json::parse(out.substr(start + 1, out.find('\n', start + 1) - start - 1));
    return tables.size() == 1 ? tables[0] : json(nullptr);
  }
  // The cells are stored row after row, and the 3 is the number of columns of the table made in
  // SetUp: row 1, column 2 is index 5. A table of another width needs another factor.
  static const json& cell(const json& table, int row, int col) { return table["cells"][row * 3 + col]; }
  static bool selected(int row, int col) { return row <= 1 && col <= 1; }
  // The caption of the window the person works in now.
  static std::wstring activeCaption()
  {
    // The buffer starts zeroed, so the caption is empty if no window is active; a caption of more
    // than 127 characters is cut.
    WCHAR caption[128] = {};
    ::GetWindowTextW(::GetActiveWindow(), caption, 128);
    return caption;
  }

  // The name plate turned 30 degrees, with the part number P-9, into the selection; the drawing
  // saved in the folder. The saved file's path.
  std::string insertNamePlateAndSave(const TempFolder& folder)
  {
    // The file lies in the caller's folder, which has to outlive every use of the returned path.
    std::string saved = (folder / "blocks.dxf").string();
    // The first OK closes the block dialog and brings up the attribute dialog, where 213 is the
    // first row and so the part number. The steps have to be queued in just this order, since each
    // acts on the dialog open at that moment.
    person().act("click toolbar 52785").act("select 203 NAMEPLATE").act("type 208 30").act("click 1");
    person().act("type 213 P-9").act("click 1");
    person().type("SAVEAS").type(saved);
    settle();
    return saved;
  }

  // The state every settle compares with, taken once the drawing is open.
  InvariantBaseline m_running;
};

TEST_F(BlocksInCells, TwoPagesOfTypedValuesGoIntoEveryCellOfTheSelection)
{
  // Filled by the callback while the queue is played, between the first OK and the typing into the
  // second dialog; it is still empty before settle.
  std::wstring secondDialog;
  person()
      .act("click toolbar 52785")
      .act("select 203 NAMEPLATE")
      .act("select 206 Middle Center")
      // A scale typed and then left to AutoFit is never used, whatever it holds.
      .act("check 204 off")
      .act("type 207 abc")
      .act("check 204 on")
      .act("type 208 90")
      .act("click 1")
      .then([&] { secondDialog = activeCaption(); })
      .act("type 213 P-7")
      .act("type 216 Lee")
      .act("click 228")
      .act("type 213 2024-05-06")
      .act("type 212 stray")
      .act("click 1");
  settle();
  EXPECT_EQ(secondDialog, L"Edit Attributes");
  // The text abc in the scale box must not be complained about, because AutoFit is on again when
  // OK is pressed.
  EXPECT_THAT(output(), Not(HasSubstr("Please enter")));

  // Three values change and six stay. 213 is NUMBER on the first page and DATE, the ninth record,
  // on the second; 216 is the eighth row, CHECKED. The stray text went into a row of the second
  // page that has no record, so it may not turn up here.
  json values = defaultValues();
  values["NUMBER"] = "P-7";
  values["CHECKED"] = "Lee";
  values["DATE"] = "2024-05-06";
  json t = table();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
      const json& c = cell(t, row, col);
      // The five cells outside the selection must stay without a block.
      if (!selected(row, col)) {
        EXPECT_TRUE(c["block"].is_null());
        continue;
      }
      // An assertion, since the lookups below need an object and not null.
      ASSERT_FALSE(c["block"].is_null());
      EXPECT_EQ(c["kind"], 2);
      EXPECT_EQ(c["block"]["name"], "NAMEPLATE");
      EXPECT_EQ(c["block"]["autoFit"], true);
      EXPECT_EQ(c["block"]["scale"], 1.0) << "never set while AutoFit is on";
      EXPECT_NEAR(c["block"]["rotation"].get<double>(), std::numbers::pi / 2, 1e-12) << "90 degrees typed";
      // The number stored for the Middle Center chosen above; the Top Left of an untouched dialog
      // is 1.
      EXPECT_EQ(c["alignment"], 5);
      EXPECT_EQ(c["block"]["attributes"], values) << "the constant REV is not among them";
    }
  // With both dialogs gone the keyboard must be back at the main frame, or the next typed command
  // would not reach it.
  EXPECT_EQ(::GetFocus(), acedGetAcadFrame()->GetSafeHwnd());
}

TEST_F(BlocksInCells, WithAutoFitClearedTheTypedScaleAndABlockWithoutAttributesAsksForNothing)
{
  // Here the block's name is typed into the same box 203 from which other tests select it, so both
  // ways of filling it are covered.
  person().act("click toolbar 52785").act("type 203 MARK").act("check 204 off").act("type 207 2.5").act("click 1");
  settle();  // a second dialog would wait for the person, who has nothing more to do
  json t = table();
  for (auto [row, col] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
    SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
    const json& c = cell(t, row, col);
    ASSERT_FALSE(c["block"].is_null());
    EXPECT_EQ(c["block"]["name"], "MARK");
    EXPECT_EQ(c["block"]["autoFit"], false);
    EXPECT_EQ(c["block"]["scale"], 2.5);
    EXPECT_EQ(c["block"]["rotation"], 0.0);
    EXPECT_EQ(c["alignment"], 1) << "Top Left when nobody chose";
    // A block without attributes gives an empty object, not null.
    EXPECT_EQ(c["block"]["attributes"], json::object());
  }
}

TEST_F(BlocksInCells, CancelInEitherDialogChangesNothingAndGivesEverythingBack)
{
  // The whole table is compared after each way of leaving, the cell selection included, so a
  // cancelled dialog may not clear that either.
  json before = table();
  struct Case {
    const char* what;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {"Cancel in the block dialog", {"select 203 MARK", "click 2"}},
      {"Escape in the block dialog", {"type 203 NAMEPLATE", "key Escape"}},
      {"Cancel in the attribute dialog", {"select 203 NAMEPLATE", "click 1", "type 213 changed", "click 228", "click 2"}},
      {"the attribute dialog's close box", {"select 203 NAMEPLATE", "click 1", "click close \"Edit Attributes\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    takeOutput();
    person().act("click toolbar 52785");
    for (const std::string& action : c.actions)
      person().act(action);
    settle();
    EXPECT_EQ(table(), before);
    EXPECT_THAT(takeOutput(), Not(HasSubstr("[")));
  }
}

TEST_F(BlocksInCells, AnEmptyOrUnknownNameOrANonNumberKeepsTheDialogOpenWithItsMessage)
{
  std::vector<std::wstring> openAfter;
  // Runs after each message has been answered, so the active window is the block dialog again if
  // OK did not close it.
  auto stillOpen = [&] { openAfter.push_back(activeCaption()); };
  // Each attempt mends the previous mistake and brings the next: no name, the unknown NOSUCH, the
  // angle north, then the scale big with AutoFit off. The last attempt has only good values and
  // needs no answer.
  person()
      .act("click toolbar 52785")
      .act("click 1")
      .act("answer OK")
      .then(stillOpen)
      .act("type 203 NOSUCH")
      .act("click 1")
      .act("answer OK")
      .then(stillOpen)
      .act("type 203 MARK")
      .act("type 208 north")
      .act("click 1")
      .act("answer OK")
      .then(stillOpen)
      .act("check 204 off")
      .act("type 207 big")
      .act("type 208 45")
      .act("click 1")
      .act("answer OK")
      .then(stillOpen)
      .act("type 207 0.5")
      .act("click 1");
  settle();
  EXPECT_THAT(openAfter, ::testing::Each(std::wstring(L"Insert a Block in a Table Cell")));
  std::string out = output();
  // One unbroken string proves the order of the four messages and that nothing was printed between
  // them.
  EXPECT_THAT(out, HasSubstr("[grivet-host] Invalid block name.\n    Only the following characters are valid:\n"
                             "    A-Z\n    0-9\n    $_- (OK)\n"
                             "[grivet-host] Block has not been defined. (OK)\n"
                             "[grivet-host] Please enter an angle in degrees. (OK)\n"
                             "[grivet-host] Please enter a number. (OK)\n"));
  json t = table();
  // One cell of the selection is enough here; other tests look at all four.
  const json& c = cell(t, 1, 1);
  ASSERT_FALSE(c["block"].is_null());
  EXPECT_EQ(c["block"]["name"], "MARK");
  EXPECT_NEAR(c["block"]["rotation"].get<double>(), std::numbers::pi / 4, 1e-12);
  // The scale counts because AutoFit was cleared on the way, and it is the corrected one.
  EXPECT_EQ(c["block"]["scale"], 0.5);
}

TEST_F(BlocksInCells, WithoutSelectedCellsItSaysSoAndShowsNoDialog)
{
  // The empty answer gives up the selection made in SetUp.
  person().type("CELLSEL").type("");
  person().act("click toolbar 52785");
  settle();
  EXPECT_THAT(takeOutput(), HasSubstr("The selection isn't a table.*Cancel*"));
  EXPECT_EQ(::GetFocus(), acedGetAcadFrame()->GetSafeHwnd());
}

TEST_F(BlocksInCells, GoldenDialogs)
{
  std::optional<Image> blockDialog, attributeDialog, secondPage;
  // The returned function keeps a reference to the picture, not a copy, so the three variables
  // have to live until settle has played the queue.
  auto capture = [](std::optional<Image>& picture) {
    return [&picture] {
      // Waiting paint messages are handled first, so that the picture shows the finished dialog.
      PumpWaitingMessages();
      picture = CaptureWindow(::GetActiveWindow());
    };
  };
  person().act("click toolbar 52785").then(capture(blockDialog));
  person().act("select 203 NAMEPLATE").act("click 1").then(capture(attributeDialog));
  // Cancel ends the attribute dialog, which would otherwise keep settle waiting.
  person().act("click 228").then(capture(secondPage)).act("click 2");
  settle();
  // A picture stays empty if its step was never reached, and the lines below may not read an empty
  // one.
  ASSERT_TRUE(blockDialog && attributeDialog && secondPage);
  expectMatchesGolden(*blockDialog, "insert-block-dialog");
  expectMatchesGolden(*attributeDialog, "edit-attributes-dialog");
  expectMatchesGolden(*secondPage, "edit-attributes-dialog-second-page");
}

// The table's own graphics: one reference a block cell, fitted or scaled and turned, carrying
// the cell's attribute values.
void expectDrawnReferences(const AcDbTable& table, double rotation)
{
  AcDbObjectPointer<AcDbBlockTableRecord> graphics(table.blockTableRecord(), AcDb::kForRead);
  ASSERT_TRUE(graphics);
  int references = 0;
  for (const AcDbObjectId& id : graphics->entityIds()) {
    // Opening fails for entities of other classes, such as the table's lines, and leaves the
    // pointer null; those are passed over.
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    if (!ref)
      continue;
    ++references;
    EXPECT_NEAR(ref->rotation(), rotation, 1e-9);
    std::map<std::string, std::string> values;
    for (const AcDbObjectId& attributeId : ref->attributeIds()) {
      AcDbObjectPointer<AcDbAttribute> attribute(attributeId, AcDb::kForRead);
      values[toUtf8(attribute->tagConst())] = toUtf8(attribute->textStringConst());
    }
    EXPECT_EQ(values["NUMBER"], "P-9");
    EXPECT_EQ(values["MAKER"], "Norvo");
    // The map holds one entry a tag, so nine means each asked tag is there and the constant REV
    // has not been added as a tenth.
    EXPECT_EQ(values.size(), 9u);
  }
  // One for each cell of the 2 x 2 selection.
  EXPECT_EQ(references, 4);
}

TEST_F(BlocksInCells, TheSavedDrawingKeepsTheBlockCellsAndItsTableGraphicsShowThem)
{
  TempFolder folder("grivet-blocks");
  std::string saved = insertNamePlateAndSave(folder);
  // Read from the running program after saving, as the state the file has to give back.
  json before = table();

  AcDbDatabase reread(false, true);
  ASSERT_EQ(reread.readDwgFile(fromUtf8(saved).c_str(), 0x40), Acad::eOk) << toUtf8(dxf::lastError(reread));
  AcDbObjectPointer<AcDbBlockTableRecord> model(reread.modelSpaceId(), AcDb::kForRead);
  std::optional<AcDbObjectId> tableId;
  // The pointer opens the entity as a table only for this test and lets go of it at once. The id
  // is what is kept, to open the table again below.
  for (const AcDbObjectId& id : model->entityIds())
    if (AcDbObjectPointer<AcDbTable>(id, AcDb::kForRead))
      tableId = id;
  model.close();
  ASSERT_TRUE(tableId);
  AcDbObjectPointer<AcDbTable> table(*tableId, AcDb::kForRead);
  // Calling the function directly gives the JSON for this table without a running command, in a
  // form that can be compared with what TABLEINFO printed.
  json after = tableInfo(*table.object());
  before.erase("selection");  // the person's cell selection is no part of the file
  after.erase("selection");
  EXPECT_EQ(after, before) << json::diff(before, after).dump();
  // The 30 degrees typed in the dialog are pi / 6, about 0.5236, in radians.
  expectDrawnReferences(*table.object(), std::numbers::pi / 6);
}

TEST_F(BlocksInCells, TheSavedDrawingPassesTheIndependentTableCheck)
{
  // Has to come first, so that a machine without the tools skips the test before anything is
  // inserted or saved.
  SKIP_WITHOUT_OUTSIDE_TOOLS();
  TempFolder folder("grivet-blocks");
  std::string saved = insertNamePlateAndSave(folder);
  ToolRun check = runDxfTool("validate_tables.py", {saved});
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
