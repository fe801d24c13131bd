// The graphics system: camera and matrices, creation failures, and the pixels of entities and
// tables drawn into a window.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/table/AcDbTable.h"
#include "gs/AcGs.h"
#include "gs/GraphicsTestApi.h"
#include "gs/StandIns.h"
#include "support/Drawing.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

constexpr int kW = 200, kH = 100;

class GsTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    db = std::make_unique<AcDbDatabase>();
    WNDCLASSW existing;
    if (!GetClassInfoW(nullptr, L"GsTestPlain", &existing)) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = L"GsTestPlain";
      RegisterClassW(&wc);
    }
    window = CreateWindowExW(0, L"GsTestPlain", L"Gs", WS_POPUP | WS_VISIBLE, 10, 10, kW, kH, nullptr, nullptr,
                             nullptr, nullptr);
    manager = acgsGetGsManager();
    device = manager->createDevice(window);
    device->onSize(kW, kH);
    view = manager->gsClassFactory()->createView();
    model = manager->createModel();
    device->add(view);
    view->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 1, 1);
  }
  void TearDown() override
  {
    view->eraseAll();
    device->erase(view);
    manager->gsClassFactory()->deleteView(view);
    manager->destroyDevice(device);
    manager->destroyModel(model);
    DestroyWindow(window);
    db.reset();
    WindowTest::TearDown();
  }
  // The entity, opened and closed as a preview does, becomes the view's only drawable.
  void show(AcDbObjectId id)
  {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    view->eraseAll();
    view->add(entity, model);
    entity->close();
  }
  Image picture()
  {
    view->update();
    return *CaptureWindow(window);
  }
  // The x of the first pixel in row y, from the left, that is not the background.
  static int firstInk(const Image& image, int y)
  {
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) != image.at(0, 0))
        return x;
    return -1;
  }

  std::unique_ptr<AcDbDatabase> db;
  HWND window = nullptr;
  AcGsManager* manager = nullptr;
  AcGsDevice* device = nullptr;
  AcGsView* view = nullptr;
  AcGsModel* model = nullptr;
};

AcGePoint3d devicePoint(const AcGsView& view, const AcGePoint3d& world)
{
  return view.worldToDeviceMatrix().apply(world);
}

// A pixel offset as the preview turns it into a dolly vector.
AcGeVector3d dollyOf(const AcGsView& view, const AcGeVector3d& pixels)
{
  return (view.viewingMatrix() * view.worldToDeviceMatrix().inverse()).apply(pixels);
}

}  // namespace

TEST_F(GsTest, CameraFitsTheFieldIntoTheDeviceAndZoomAboveOneMagnifies)
{
  view->setView({5, 2, 1}, {5, 2, 0}, {0, 1, 0}, 4, 4);
  // The field fits: the height governs a 4 x 4 field in a 200 x 100 device, 25 pixels a unit.
  AcGePoint3d centre = devicePoint(*view, {5, 2, 0});
  EXPECT_NEAR(centre.x, 100, 1e-9);
  EXPECT_NEAR(centre.y, 50, 1e-9);
  EXPECT_NEAR(devicePoint(*view, {6, 3, 0}).x - centre.x, 25, 1e-9);
  EXPECT_NEAR(devicePoint(*view, {6, 3, 0}).y - centre.y, 25, 1e-9) << "device y runs up";

  view->zoom(2);
  EXPECT_DOUBLE_EQ(view->fieldWidth(), 2);
  EXPECT_NEAR(devicePoint(*view, {6, 2, 0}).x - 100, 50, 1e-9);
  view->zoom(0.5);
  view->zoom(0);  // refused: the field stays finite
  EXPECT_DOUBLE_EQ(view->fieldWidth(), 4);
}

TEST_F(GsTest, DollyOfPixelOffsetsMovesByTenthsOfTheWindowAndHomeAlongTheLineOfSight)
{
  view->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 40, 20);  // 5 pixels a unit
  struct Case {
    AcGeVector3d pixels;
    AcGeVector3d moved;
  };
  const Case cases[] = {
      {{0.1 * kW, 0, 0}, {4, 0, 0}},   // Left arrow: the camera goes right, the picture left
      {{-0.1 * kW, 0, 0}, {-4, 0, 0}},
      {{0, -0.1 * kH, 0}, {0, -2, 0}},  // Up arrow: the camera goes down, the picture up
      {{0, 0.1 * kH, 0}, {0, 2, 0}},
      {{0, 0, kW}, {0, 0, 40}},         // Home: back along the line of sight by one field width
      {{0, 0, -kW}, {0, 0, -40}},
  };
  for (const Case& c : cases) {
    AcGePoint3d position = view->position(), target = view->target();
    view->dolly(dollyOf(*view, c.pixels));
    EXPECT_TRUE((view->position() - position).isEqualTo(c.moved)) << c.pixels.x << "," << c.pixels.y;
    EXPECT_TRUE((view->target() - target).isEqualTo(c.moved));
  }
}

TEST_F(GsTest, WindowPointsMapToTheDrawingAndZoomAboutAPointKeepsItInPlace)
{
  view->setView({5, 2, 1}, {5, 2, 0}, {0, 1, 0}, 4, 4);  // 25 pixels a unit, y down in the window
  EXPECT_DOUBLE_EQ(view->pixelSize(), 0.04);
  struct Case {
    AcGePoint3d world;
    AcGePoint2d window;
  } cases[] = {{{5, 2, 0}, {100, 50}}, {{6, 3, 0}, {125, 25}}, {{3, 0, 0}, {50, 100}}};
  for (const Case& c : cases) {
    EXPECT_TRUE(view->worldToWindow(c.world).isEqualTo(c.window)) << c.world.x << "," << c.world.y;
    EXPECT_TRUE(view->windowToWorld(c.window).isEqualTo(c.world)) << c.window.x << "," << c.window.y;
  }

  // The wheel's zoom: the point under the pointer stays under it, everything else closes in.
  view->zoomAbout(2, {6, 3, 0});
  EXPECT_DOUBLE_EQ(view->pixelSize(), 0.02);
  EXPECT_TRUE(view->worldToWindow({6, 3, 0}).isEqualTo({125, 25}));
  EXPECT_TRUE(view->worldToWindow({5, 2, 0}).isEqualTo({75, 75}));
  view->zoomAbout(0, {6, 3, 0});  // refused
  EXPECT_DOUBLE_EQ(view->pixelSize(), 0.02);

  // A pan follows the hand: what was under the pointer moves with it.
  view->pan(10, -20);
  EXPECT_TRUE(view->worldToWindow({6, 3, 0}).isEqualTo({135, 5}));
  view->pan(std::nan(""), 1);  // refused
  EXPECT_TRUE(view->worldToWindow({6, 3, 0}).isEqualTo({135, 5}));
}

TEST_F(GsTest, EveryCreationCanFailAndAGoneWindowGetsNoDevice)
{
  acgsFailNextCreation(AcGsCreation::kManager);
  EXPECT_EQ(acgsGetGsManager(), nullptr);
  acgsFailNextCreation(AcGsCreation::kFactory);
  EXPECT_EQ(manager->gsClassFactory(), nullptr);
  acgsFailNextCreation(AcGsCreation::kDevice);
  EXPECT_EQ(manager->createDevice(window), nullptr);
  acgsFailNextCreation(AcGsCreation::kView);
  EXPECT_EQ(manager->gsClassFactory()->createView(), nullptr);
  acgsFailNextCreation(AcGsCreation::kModel);
  EXPECT_EQ(manager->createModel(), nullptr);
  EXPECT_EQ(manager->createDevice(nullptr), nullptr);
  // Each failure is used up by one creation.
  EXPECT_NE(acgsGetGsManager(), nullptr);

  // A view belongs to one device; erasing it twice is refused.
  AcGsDevice* other = manager->createDevice(window);
  EXPECT_FALSE(other->add(view));
  manager->destroyDevice(other);
  EXPECT_TRUE(device->erase(view));
  EXPECT_FALSE(device->erase(view));
  EXPECT_TRUE(device->add(view));
}

TEST_F(GsTest, LinesFramedZoomedAndMoved)
{
  auto* line = new AcDbLine({0, 0, 0}, {10, 0, 0});
  line->setColorIndex(1);
  auto* line2 = new AcDbLine({0, 4, 0}, {10, 4, 0});
  line2->setColorIndex(1);
  appendEntity(*db, line);
  appendEntity(*db, line2);
  // Frame both lines by hand: a 10 x 4 box shown 11 x 4.4.
  view->add(line, model);
  view->add(line2, model);
  view->setView({5, 2, 1}, {5, 2, 0}, {0, 1, 0}, 11, 4.4);
  EXPECT_EQ(view->drawableCount(), 2);
  Image image = picture();
  // The width governs: 200 / 11 pixels a unit, the lines 2 units above and below the centre.
  const double s = 200 / 11.0;
  COLORREF red = RGB(255, 0, 0);
  int low = static_cast<int>(std::lround(50 + 2 * s)), high = static_cast<int>(std::lround(50 - 2 * s));
  int left = firstInk(image, low);
  EXPECT_EQ(image.color(100, low), red);
  EXPECT_EQ(image.color(100, high), red);
  EXPECT_NE(image.color(100, 50), red);
  EXPECT_NEAR(left, 100 - 5 * s, 1.5);

  view->zoom(2);  // magnifies: the lines leave the window
  image = picture();
  EXPECT_NE(image.color(100, low), red);
  EXPECT_EQ(firstInk(image, low), -1);
  view->zoom(0.5);
  view->dolly(dollyOf(*view, {-0.1 * kW, 0, 0}));  // Right arrow: the picture moves right by 20 pixels
  image = picture();
  EXPECT_NEAR(firstInk(image, low), left + 20, 1.5);
  view->dolly(dollyOf(*view, {0, 0.1 * kH, 0}));  // Down arrow: the picture moves down by 10 pixels
  image = picture();
  EXPECT_EQ(image.color(100, low + 10), red);
  EXPECT_NE(image.color(100, low), red);
  // Home: along the line of sight, which a parallel projection does not show.
  AcGePoint3d position = view->position();
  view->dolly(dollyOf(*view, {0, 0, static_cast<double>(kW)}));
  EXPECT_NEAR(view->position().z - position.z, 11, 1e-9) << "one window width at this zoom";
  EXPECT_EQ(picture(), image);
}

TEST_F(GsTest, TableDrawsFillsGridAndMergedCellsWhereTheyBelong)
{
  // 3 x 3 cells of 10 x 4 units, framed 1:1 at 5 pixels a unit in the window's top left corner.
  AcDbObjectId table = addTable(*db, 3, 3, 4, 10, {0, 20, 0});
  changeTable(table, [](AcDbTable& t) {
    AcCmColor blueFill;
    blueFill.setColorIndex(5);
    t.PutFillCleared(1, 1, false);
    t.PutCellFillColor(1, 1, blueFill);
    t.JoinRange(0, 0, 0, 1);
  });
  show(table);
  view->setView({20, 10, 1}, {20, 10, 0}, {0, 1, 0}, 40, 20);
  Image image = picture();
  COLORREF blue = RGB(0, 0, 255);
  EXPECT_EQ(image.color(75, 30), blue) << "the fill of cell (1, 1)";
  EXPECT_NE(image.color(25, 30), blue);
  // The line between columns 0 and 1 is at x = 50; the merged first row has none.
  COLORREF grid = image.color(50, 30);
  EXPECT_NE(grid, image.color(0, 99));
  EXPECT_NE(image.color(50, 10), grid) << "no line inside the merged cells";
  EXPECT_EQ(image.color(100, 10), grid) << "the line right of the merged cells";

  // A copy in no database has no graphics block yet: made afresh, it looks the same.
  std::unique_ptr<AcDbObject> loose;
  readTable(table, [&](const AcDbTable& t) { loose.reset(t.clone()); });
  view->eraseAll();
  view->add(AcDbEntity::cast(loose.get()), model);
  EXPECT_EQ(picture(), image);
}

// A view shows the picture of its last update again until something it showed may have
// changed: the drawings, the camera, the device, or an entity in no database.
TEST_F(GsTest, AKeptPictureServesUntilWhatItShowedChanges)
{
  AcDbObjectId table = addTable(*db, 3, 3, 4, 10, {0, 20, 0});
  show(table);
  view->setView({20, 10, 1}, {20, 10, 0}, {0, 1, 0}, 40, 20);
  const Image first = picture();
  {
    // Someone paints over the window: the next update puts the view back.
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, kW, kH};
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
  }
  EXPECT_EQ(picture(), first);

  auto fill = [&](int index) {
    changeTable(table, [&](AcDbTable& t) {
      AcCmColor color;
      color.setColorIndex(static_cast<Adesk::UInt16>(index));
      t.PutFillCleared(1, 1, false);
      t.PutCellFillColor(1, 1, color);
    });
  };
  fill(5);
  EXPECT_EQ(picture().color(75, 30), RGB(0, 0, 255)) << "a change to the table shows";
  device->setBackground(AcGsBackground::kLight);
  EXPECT_EQ(picture().color(0, 99), RGB(255, 255, 255)) << "so does the device's background";
  device->setBackground(AcGsBackground::kDark);
  std::unique_ptr<AcDbObject> loose;
  readTable(table, [&](const AcDbTable& t) { loose.reset(t.clone()); });
  changeTable(table, [](AcDbTable& t) { t.erase(); });
  EXPECT_EQ(picture().color(75, 30), first.color(0, 99)) << "an erased table shows nothing";

  // An entity in no database changes without the drawings knowing: it is drawn every time.
  auto* copy = AcDbTable::cast(loose.get());
  ASSERT_NE(copy, nullptr);
  view->eraseAll();
  view->add(copy, model);
  AcCmColor green;
  green.setColorIndex(3);
  copy->PutCellFillColor(1, 1, green);
  EXPECT_EQ(picture().color(75, 30), RGB(0, 255, 0));
}

// After a change to some drawables only the parts of the window they reach are drawn again,
// with whatever else shows there: the picture is the one a whole drawing gives.
TEST_F(GsTest, AChangeRedrawsWhatItReachesAsAWholeDrawingWould)
{
  AcDbObjectId left = addTable(*db, 2, 2, 4, 8, {0, 20, 0});
  AcDbObjectId right = addTable(*db, 2, 2, 4, 8, {18, 20, 0});
  auto* across = new AcDbLine({-2, 14, 0}, {36, 14, 0});
  across->setColorIndex(2);
  appendEntity(*db, across);
  for (AcDbObjectId id : {left, right, across->objectId()}) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    view->add(entity, model);
    entity->close();
  }
  view->setView({20, 10, 1}, {20, 10, 0}, {0, 1, 0}, 40, 20);
  auto whole = [&] {
    // A change of the background draws everything anew.
    device->setBackground(AcGsBackground::kLight);
    view->update();
    device->setBackground(AcGsBackground::kDark);
    return picture();
  };
  const Image before = picture();
  const std::function<void(AcDbTable&)> changes[] = {
      [](AcDbTable& t) {
        AcCmColor blue;
        blue.setColorIndex(5);
        t.PutFillCleared(0, 0, false);
        t.PutCellFillColor(0, 0, blue);
      },
      [](AcDbTable& t) { t.setPosition(AcGePoint3d(4, 16, 0)); },  // moves under the other's margin
      [](AcDbTable& t) { t.setSubSelection(0, 1, 0, 1); },
      [](AcDbTable& t) { t.erase(); },
  };
  view->setHighlightSubSelections(true);
  int step = 0;
  for (const auto& change : changes) {
    changeTable(left, change);
    Image changed = picture();
    EXPECT_EQ(changed, whole()) << "change " << step;
    EXPECT_NE(changed, before) << "change " << step;
    ++step;
  }
}

TEST_F(GsTest, NestedReferencesArePlacedAndGiveByBlockTheirColour)
{
  auto* stroke = new AcDbLine({0, 0, 0}, {1, 0, 0});
  stroke->setColorIndex(0);  // by block
  AcDbObjectId inner = addBlock(*db, L"IN", {stroke});
  auto* nested = new AcDbBlockReference({0, 2, 0}, inner);
  nested->setScaleFactors(AcGeScale3d(2));
  nested->setColorIndex(0);
  AcDbObjectId outer = addBlock(*db, L"OUT", {nested});
  auto* ref = new AcDbBlockReference({10, 0, 0}, outer);
  ref->setColorIndex(3);
  appendEntity(*db, ref);
  view->add(ref, model);
  view->setView({20, 8, 1}, {20, 8, 0}, {0, 1, 0}, 40, 20);  // pixel x = 5 x, row = 90 - 5 y
  Image image = picture();
  // The stroke lands on (10, 2)..(12, 2): pixels 50..60 of row 80, green as the outer reference.
  COLORREF background = image.color(100, 99);
  EXPECT_EQ(image.color(51, 80), RGB(0, 255, 0));
  EXPECT_EQ(image.color(58, 80), RGB(0, 255, 0));
  EXPECT_EQ(image.color(62, 80), background);
  EXPECT_EQ(image.color(48, 80), background);
  EXPECT_EQ(image.color(55, 70), background);
}

TEST_F(GsTest, BlocksThatShowThemselvesDrawNothingAndOthersAroundThemDraw)
{
  // LOOP shows a line and itself; P0 shows LOOP and a line of its own, P1 to P12 the one before
  // twice.
  AcDbObjectId loop = addBlock(*db, L"LOOP", {new AcDbLine({0, 0, 0}, {4, 0, 0})});
  appendEntity(*db, new AcDbBlockReference({0, 1, 0}, loop), loop);
  AcDbObjectId pair = addBlock(*db, L"P0", {new AcDbBlockReference({0, 0, 0}, loop), new AcDbLine({0, 2, 0}, {4, 2, 0})});
  for (int level = 1; level <= 12; ++level)
    pair = addBlock(*db, (L"P" + std::to_wstring(level)).c_str(),
                    {new AcDbBlockReference({0, 0, 0}, pair), new AcDbBlockReference({0, 0, 0}, pair)});
  auto* looping = new AcDbBlockReference({0, 0, 0}, loop);
  auto* twice = new AcDbBlockReference({10, 0, 0}, pair);
  appendEntity(*db, looping);
  appendEntity(*db, twice);
  view->add(looping, model);
  view->add(twice, model);
  view->setView({10, 0, 1}, {10, 0, 0}, {0, 1, 0}, 40, 20);  // pixel x = 50 + 5 x, row = 50 - 5 y
  Image image = picture();
  COLORREF background = image.color(100, 99);
  EXPECT_EQ(image.color(60, 50), background);   // LOOP's line at (0..4, 0)
  EXPECT_NE(image.color(110, 40), background);  // P0's line at (10..14, 2)
  EXPECT_EQ(image.color(110, 50), background);  // LOOP's line inside P0
}

TEST_F(GsTest, CellTextSitsWhereItsAlignmentPutsIt)
{
  AcDbObjectId table = addTable(*db, 1, 1, 10, 30, {0, 20, 0});
  view->setView({15, 15, 1}, {15, 15, 0}, {0, 1, 0}, 40, 20);  // the cell spans pixels 25..175, rows 25..75
  auto inkIn = [](const Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        n += image.at(x, y) != image.at(0, 0);
    return n;
  };
  struct Case {
    int alignment;
    bool topLeft, bottomRight;
  };
  for (Case c : {Case{1, true, false}, Case{9, false, true}, Case{5, false, false}}) {
    changeTable(table, [&](AcDbTable& t) {
      t.PutCellText(0, 0, L"MM");
      t.PutCellTextHeight(0, 0, 2);
      t.PutCellAlignment(0, 0, c.alignment);
    });
    show(table);
    Image image = picture();
    EXPECT_EQ(inkIn(image, 28, 28, 70, 42) > 20, c.topLeft) << c.alignment;
    EXPECT_EQ(inkIn(image, 130, 58, 172, 72) > 20, c.bottomRight) << c.alignment;
    EXPECT_EQ(inkIn(image, 85, 42, 115, 58) > 20, c.alignment == 5) << c.alignment;
  }
}

// Text below a readable size is left out, and shows as soon as an edit makes it readable,
// the view unchanged in between.
TEST_F(GsTest, CellTextTooSmallToReadShowsOnceAnEditMakesItReadable)
{
  AcDbObjectId table = addTable(*db, 1, 1, 10, 30, {0, 20, 0});
  view->setView({15, 15, 1}, {15, 15, 0}, {0, 1, 0}, 40, 20);  // 5 pixels a unit; the cell is 25..175, 25..75
  show(table);
  auto inkInside = [&] {
    Image image = picture();
    int n = 0;
    for (int y = 30; y < 70; ++y)
      for (int x = 30; x < 170; ++x)
        n += image.at(x, y) != image.at(0, 0);
    return n;
  };
  for (auto [height, readable] : {std::pair{0.2, false}, std::pair{2.0, true}, std::pair{0.3, false}}) {
    changeTable(table, [&](AcDbTable& t) {
      t.PutCellText(0, 0, L"MMMM");
      t.PutCellTextHeight(0, 0, height);
      t.PutCellAlignment(0, 0, 5);
    });
    EXPECT_EQ(inkInside() > 20, readable) << height;
  }
}

TEST_F(GsTest, BlockInACellShowsItsAttributesAndALightBackgroundTurnsWhiteInkBlack)
{
  std::vector<AcDbObjectId> definitions;
  AcDbObjectId block = addAttributedBlock(*db, L"ATT", &definitions);
  AcDbObjectId table = addTable(*db, 1, 1, 10, 30, {0, 20, 0});
  view->setView({15, 15, 1}, {15, 15, 0}, {0, 1, 0}, 40, 20);
  auto render = [&](const ACHAR* value) {
    changeTable(table, [&](AcDbTable& t) {
      t.PutCellBlock(0, 0, block, true);
      t.PutCellAlignment(0, 0, 5);
      t.PutCellBlockAttributeText(0, 0, definitions[0], value);
    });
    show(table);
    Image image = picture();
    int ink = 0;
    for (int y = 28; y < 72; ++y)
      for (int x = 28; x < 172; ++x)
        ink += image.at(x, y) != image.at(0, 0);
    return std::make_pair(ink, image);
  };
  auto [withValue, image] = render(L"WWWWW");
  auto [without, plain] = render(L"");
  EXPECT_GT(withValue, without + 20) << "the attribute's text shows";
  EXPECT_NE(plain.at(100, 50), plain.at(0, 0)) << "the block's line crosses the cell's centre";

  device->setBackground(AcGsBackground::kLight);
  Image light = picture();
  EXPECT_EQ(light.color(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(light.color(25, 50), RGB(0, 0, 0)) << "the cell's left border";
}

// Colour 7 is the contrast of what it lies on: cell text on a dark fill was drawn black on a
// light background (the template previews), and white on a light fill on a dark one.
TEST_F(GsTest, WhiteInkTextTakesTheContrastOfTheFillItLiesOn)
{
  AcDbObjectId table = addTable(*db, 1, 1, 10, 30, {0, 20, 0});
  view->setView({15, 15, 1}, {15, 15, 0}, {0, 1, 0}, 40, 20);
  struct Case {
    AcGsBackground background;
    int fill;  // colour index, 0 for none
    COLORREF ink;
  };
  const Case cases[] = {
      {AcGsBackground::kLight, 0, RGB(0, 0, 0)},   {AcGsBackground::kDark, 0, RGB(255, 255, 255)},
      {AcGsBackground::kLight, 5, RGB(255, 255, 255)},
      {AcGsBackground::kDark, 2, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill);
    changeTable(table, [&](AcDbTable& t) {
      t.PutCellText(0, 0, L"MMMM");
      t.PutCellTextHeight(0, 0, 3);
      t.PutCellAlignment(0, 0, 5);
      t.PutFillCleared(0, 0, c.fill == 0);
      if (c.fill != 0) {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(c.fill));
        t.PutCellFillColor(0, 0, color);
      }
    });
    device->setBackground(c.background);
    show(table);
    Image image = picture();
    // Letters are smoothed: count the pixels near the ink's colour and near the other's, away
    // from the ground they lie on.
    const COLORREF ground = image.color(62, 32);
    const COLORREF other = c.ink == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    auto near = [](COLORREF a, COLORREF b) {
      return std::abs(GetRValue(a) - GetRValue(b)) < 60 && std::abs(GetGValue(a) - GetGValue(b)) < 60 &&
             std::abs(GetBValue(a) - GetBValue(b)) < 60;
    };
    int ink = 0, wrong = 0;
    for (int y = 35; y < 65; ++y)
      for (int x = 40; x < 160; ++x) {
        COLORREF p = image.color(x, y);
        if (near(p, ground))
          continue;
        ink += near(p, c.ink);
        wrong += near(p, other);
      }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(wrong, 0);
  }
}

// A preview shows a whole table small: text too small for letters is a stroke where it lies,
// in the contrast of its ground, rather than an empty grid.
TEST_F(GsTest, TextTooSmallForLettersIsAStrokeAsLongAsItsLine)
{
  AcDbObjectId table = addTable(*db, 1, 1, 10, 30, {0, 20, 0});
  view->setView({15, 15, 1}, {15, 15, 0}, {0, 1, 0}, 40, 20);  // 5 pixels a unit
  auto inkRow = [&](double height) {
    changeTable(table, [&](AcDbTable& t) {
      t.PutCellText(0, 0, L"MMMMMMMMMM");
      t.PutCellTextHeight(0, 0, height);
      t.PutCellAlignment(0, 0, 5);
    });
    show(table);
    Image image = picture();
    int longest = 0;
    for (int y = 40; y < 60; ++y) {
      int run = 0;
      for (int x = 30; x < 170; ++x)
        run += image.color(x, y) == RGB(255, 255, 255);
      longest = std::max(longest, run);
    }
    return longest;
  };
  int stroke = inkRow(0.3);  // 1.5 pixels high: ten characters of about a pixel each
  EXPECT_GE(stroke, 8);
  EXPECT_LE(stroke, 14);
  EXPECT_EQ(inkRow(0.05), 0) << "a quarter pixel shows nothing";
}

// A preview: a changed copy of a table stands in for it in every view until it is withdrawn or
// the drawings change, and the kept picture never serves one for the other.
TEST_F(GsTest, AStandInIsDrawnInTheEntitysPlaceUntilWithdrawnOrTheDrawingsChange)
{
  AcDbObjectId table = addTable(*db, 3, 3, 4, 10, {0, 20, 0});
  show(table);
  view->setView({20, 10, 1}, {20, 10, 0}, {0, 1, 0}, 40, 20);
  const Image before = picture();
  std::unique_ptr<AcDbObject> copy;
  readTable(table, [&](const AcDbTable& t) { copy.reset(t.clone()); });
  AcCmColor blue;
  blue.setColorIndex(5);
  static_cast<AcDbTable*>(copy.get())->PutFillCleared(1, 1, false);
  static_cast<AcDbTable*>(copy.get())->PutCellFillColor(1, 1, blue);

  acgsShowStandIn(table, static_cast<AcDbEntity*>(copy.get()));
  EXPECT_TRUE(acgsStandInsShown());
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << "the view's window is to be painted again";
  EXPECT_EQ(picture().color(75, 30), RGB(0, 0, 255)) << "the stand-in, not the table";
  acgsWithdrawStandIn(table);
  EXPECT_FALSE(acgsStandInsShown());
  EXPECT_EQ(picture(), before) << "the table exactly as it was";

  acgsShowStandIn(table, static_cast<AcDbEntity*>(copy.get()));
  changeTable(table, [](AcDbTable& t) { t.PutCellText(0, 0, L"changed"); });
  EXPECT_EQ(acgsStandInFor(table), nullptr) << "stale after a change to the drawings";
  EXPECT_NE(picture().color(75, 30), RGB(0, 0, 255));
  acgsWithdrawStandIn(table);
}
