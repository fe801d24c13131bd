// The preview control: a table framed in a top view, zoomed by dragging, the wheel and keys,
// moved by the arrow keys, framed again; every graphics object it makes goes again, also when
// making one of them failed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/DatabaseTestApi.h"
#include "gs/AcGs.h"
#include "gs/GraphicsTestApi.h"
#include "support/Drawing.h"
#include "support/WindowFixture.h"
#include "templates/CGSScanStatic.h"

namespace {

// The control lies at 100,100 to 300,200 on the screen: 200 x 100 pixels.
constexpr int kLeft = 100, kTop = 100, kWidth = 200, kHeight = 100;

// Puts the preview control on a bare parent window and gives it a one-cell table to show. The
// fixture doesn't call the control's own SetUp, so a test chooses how the graphics objects come to
// be.
class PreviewTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    drawing = std::make_unique<AcDbDatabase>();
    // One cell 10 wide and 4 high, its top left corner at 0,4: extents 0,0 to 10,4.
    table = addTable(*drawing, 1, 1, 4, 10, AcGePoint3d(0, 4, 0));
    // A popup without a frame at 0,0 makes the parent's coordinates equal to the screen's, so the
    // mouse positions in the tests can be built from kLeft and kTop.
    parent.CreateEx(0, nullptr, L"Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr);
    preview = std::make_unique<CGSScanStatic>();
    preview->Create(L"", WS_CHILD | WS_VISIBLE, CRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), &parent, 232);
  }
  void TearDown() override
  {
    // The order matters: the preview goes first, while the window it is a child of and the
    // database of the table it shows still exist.
    preview.reset();
    parent.DestroyWindow();
    drawing.reset();
    WindowTest::TearDown();
  }
  const AcGsView& camera() const { return *preview->view(); }
  // Drawing units a pixel is worth with the table framed: the 11 x 4.4 field fitted into 200 x 100.
  static double unitsPerPixel() { return 11.0 / kWidth; }

  CWnd parent;
  std::unique_ptr<CGSScanStatic> preview;
  std::unique_ptr<AcDbDatabase> drawing;
  AcDbObjectId table;
};

TEST_F(PreviewTest, ATableIsFramedWithATenthMoreAroundItCentredInATopView)
{
  ASSERT_TRUE(preview->SetUp());
  EXPECT_EQ(camera().position(), AcGePoint3d(0, 0, 1)) << "an empty view looks at the origin";
  EXPECT_DOUBLE_EQ(camera().fieldWidth(), 1.0);
  ASSERT_TRUE(preview->Show(table));
  EXPECT_EQ(camera().position(), AcGePoint3d(5, 2, 1));
  EXPECT_EQ(camera().target(), AcGePoint3d(5, 2, 0));
  EXPECT_EQ(camera().upVector(), AcGeVector3d(0, 1, 0));
  EXPECT_DOUBLE_EQ(camera().fieldWidth(), 11.0);
  // The field keeps the proportions of the table, 10 to 4, and is not stretched to the 2 to 1 of
  // the control.
  EXPECT_DOUBLE_EQ(camera().fieldHeight(), 4.4);
  EXPECT_EQ(camera().projection(), AcGsView::kParallel);
  EXPECT_EQ(camera().drawableCount(), 1);
  EXPECT_EQ(acdbOpenObjectCount(), 0) << "the shown table is closed again";
}

TEST_F(PreviewTest, TheMouseAndTheKeysZoomMoveAndFrameAgain)
{
  struct Case {
    std::string what;
    std::vector<std::string> actions;
    double field;       // field width afterwards
    AcGePoint3d camera;  // camera position afterwards
  };
  // An arrow key moves the camera by a tenth of the control's size: step is 0.1 * 200 * 0.055 =
  // 1.1 and rise 0.1 * 100 * 0.055 = 0.55. Home and End move it by the whole width, 11.
  const double step = 0.1 * kWidth * unitsPerPixel(), rise = 0.1 * kHeight * unitsPerPixel();
  const double depth = kWidth * unitsPerPixel();
  const std::string inside = std::to_string(kLeft + 50) + "," + std::to_string(kTop + 50);
  // A drag goes in moves of 8 pixels: 40 pixels are five moves, five steps of zoom.
  const std::vector<Case> cases = {
      {"drag up", {"drag 150,180 150,140"}, 11 / std::pow(1.1, 5), {5, 2, 1}},
      {"drag down", {"drag 150,140 150,180"}, 11 / std::pow(0.9, 5), {5, 2, 1}},
      {"drag sideways", {"drag 120,150 160,150"}, 11 / std::pow(0.9, 5), {5, 2, 1}},
      {"wheel three notches towards the person", {"wheel -3 " + inside}, 11 / 0.9, {5, 2, 1}},
      {"wheel one notch away", {"wheel 1 " + inside}, 11 / 1.1, {5, 2, 1}},
      {"Page Up", {"key PageUp"}, 11 / 1.1, {5, 2, 1}},
      {"Page Down", {"key PageDown"}, 11 / 0.9, {5, 2, 1}},
      {"Left", {"key Left"}, 11, {5 + step, 2, 1}},
      {"Right", {"key Right"}, 11, {5 - step, 2, 1}},
      {"Up", {"key Up"}, 11, {5, 2 - rise, 1}},
      {"Down", {"key Down"}, 11, {5, 2 + rise, 1}},
      {"Left after Page Up moves by the pixels of the nearer view", {"key PageUp", "key Left"}, 11 / 1.1,
       {5 + step / 1.1, 2, 1}},
      {"Home", {"key Home"}, 11, {5, 2, 1 + depth}},
      {"End", {"key End"}, 11, {5, 2, 1 - depth}},
      {"Escape and other keys do nothing", {"key Escape", "key A"}, 11, {5, 2, 1}},
      {"Enter frames again", {"key PageUp", "key Right", "key Enter"}, 11, {5, 2, 1}},
      {"a middle double click frames again", {"wheel 2 " + inside, "key Down", "dblclick middle " + inside}, 11,
       {5, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Frames the table anew, so no case depends on the camera the case before it left. The first
    // round also shows that ShowOnly works without an earlier SetUp.
    ASSERT_TRUE(preview->ShowOnly(table));
    act("click " + inside);  // the keys and the wheel go where the focus is
    for (const std::string& action : c.actions)
      act(action);
    EXPECT_NEAR(camera().fieldWidth(), c.field, 1e-9);
    // 0.4 is 4.4 / 11: zooming keeps the proportions of the field.
    EXPECT_NEAR(camera().fieldHeight(), c.field * 0.4, 1e-9);
    EXPECT_LT(camera().position().distanceTo(c.camera), 1e-9)
        << camera().position().x << "," << camera().position().y << "," << camera().position().z;
    EXPECT_EQ(camera().position().z - camera().target().z, 1.0) << "camera and target move together";
  }
}

TEST_F(PreviewTest, AButtonReleasedOutsideLeavesTheDragZoomOnUntilTheNextReleaseOverIt)
{
  ASSERT_TRUE(preview->SetUp());
  ASSERT_TRUE(preview->Show(table));
  act("press 150,150");
  // The point 400,300 lies outside the control, which ends at 300,200, so the control doesn't see
  // this release.
  act("release 400,300");
  act("move 150,160");
  double zoomed = camera().fieldWidth();
  EXPECT_NE(zoomed, 11.0) << "the control does not capture the mouse: its drag zoom is still on";
  act("click 150,160");
  // Forty pixels would be several steps of zoom if the drag were still on.
  act("move 150,120");
  EXPECT_EQ(camera().fieldWidth(), zoomed) << "a release over the control ends it";
}

TEST_F(PreviewTest, WithNothingShownTheInputOnlyMovesAnEmptyCamera)
{
  ASSERT_TRUE(preview->SetUp());
  act("click 150,150");
  for (const char* key : {"key Enter", "key PageUp", "key Left"})
    act(key);
  act("dblclick middle 150,150");
  EXPECT_EQ(camera().drawableCount(), 0);
  // Page Up zooms the empty view from its field of 1. Enter and the middle double click have
  // nothing to frame and leave the field as it is.
  EXPECT_NEAR(camera().fieldWidth(), 1 / 1.1, 1e-9);
  EXPECT_NE(camera().position().x, 0.0);
}

TEST_F(PreviewTest, WhatCannotBeShownIsNotAndTheEarlierPictureStays)
{
  ASSERT_TRUE(preview->SetUp());
  ASSERT_TRUE(preview->Show(table));
  AcDbObjectId erased = addTable(*drawing, 1, 1, 1, 1);
  {
    // The block closes the entity, open for write, before Show tries to open it; the id stays
    // valid but leads to an erased object.
    AcDbObjectPointer<AcDbEntity> entity(erased, AcDb::kForWrite);
    entity->erase();
  }
  EXPECT_FALSE(preview->Show(erased));
  EXPECT_FALSE(preview->Show(drawing->modelSpaceId())) << "not an entity";
  EXPECT_FALSE(preview->Show(AcDbObjectId::kNull));
  EXPECT_EQ(camera().drawableCount(), 1);
  EXPECT_DOUBLE_EQ(camera().fieldWidth(), 11.0);
}

TEST_F(PreviewTest, WhicheverGraphicsObjectCannotBeMadeWhatWasMadeGoesAtClear)
{
  // The count is compared with this starting value, not with zero, so that objects made elsewhere
  // don't matter.
  const int live = acgsLiveObjectCount();
  for (AcGsCreation failing : {AcGsCreation::kManager, AcGsCreation::kFactory, AcGsCreation::kDevice,
                               AcGsCreation::kView, AcGsCreation::kModel}) {
    SCOPED_TRACE(static_cast<int>(failing));
    acgsFailNextCreation(failing);
    EXPECT_FALSE(preview->SetUp());
    // The model is made after the view: its failure is the one in this list that leaves a view
    // behind.
    EXPECT_EQ(preview->view() != nullptr, failing == AcGsCreation::kModel);
    // Without a model even an existing view is not enough to show the table.
    EXPECT_FALSE(preview->Show(table));
    // The keys and the painting find no view and fall back to a plain static control.
    act("click 150,150");
    act("key PageUp");
    preview->Invalidate();
    pump();
    EXPECT_TRUE(preview->Clear());
    EXPECT_EQ(acgsLiveObjectCount(), live);
    EXPECT_EQ(preview->view(), nullptr);
  }
  // The failure asked for hits one creation, so after five failed rounds the same control can be
  // set up and used normally.
  ASSERT_TRUE(preview->SetUp());
  EXPECT_TRUE(preview->Show(table));
}

TEST_F(PreviewTest, TheDestructorReleasesWhatIsShown)
{
  const int live = acgsLiveObjectCount();
  ASSERT_TRUE(preview->SetUp());
  ASSERT_TRUE(preview->Show(table));
  EXPECT_EQ(acgsLiveObjectCount(), live + 3) << "a device, a view and a model";
  // No Clear comes before this, so the destructor has to do the releasing. The reset in TearDown
  // then finds an empty pointer and does nothing.
  preview.reset();
  EXPECT_EQ(acgsLiveObjectCount(), live);
}

}  // namespace
