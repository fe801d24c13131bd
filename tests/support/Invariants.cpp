/*
 * Detects resources that an operation leaves behind by comparing global counters with a snapshot
 * taken earlier. The caller takes the snapshot before the work and passes it back afterwards. The
 * checks are non-fatal, so one run reports every counter that is off.
 */
#include "support/Invariants.h"

#include <gtest/gtest.h>

#include "db/AcDbDatabase.h"
#include "db/DatabaseTestApi.h"
#include "ed/AcApDocManager.h"
#include "ed/EditorTestApi.h"
#include "gs/AcGs.h"
#include "ed/acedSelection.h"
#include "ed/adscodes.h"
#include "gs/GraphicsTestApi.h"
#include "os/RegistryHive.h"
#include "win/WindowSystem.h"
#include "win/WindowSystemTestApi.h"
#include "win/winmenu.h"
#include "win/winuser.h"

InvariantBaseline InvariantBaseline::now()
{
  // Resources already alive at this moment become part of the expected values, so they are not
  // reported later.
  InvariantBaseline b;
  b.liveResbufs = acutLiveResbufCount();
  b.resourceScopeDepth = acDocManager->resourceScopeDepth();
  b.openDeviceContexts = OpenDeviceContextCount();
  b.openRegistryKeys = RegistryHive::instance().openKeyCount();
  b.openObjects = acdbOpenObjectCount();
  b.liveGraphicsObjects = acgsLiveObjectCount();
  b.liveSelectionSets = acedSSLiveCount();
  b.heldFileLocks = acdbHeldFileLockCount();
  b.liveMenus = LiveMenuCount();
  return b;
}

void expectInvariants(const InvariantBaseline& baseline)
{
  // Document locks have no baseline: the count must be zero whatever it was before. The other
  // counters must match exactly, so with 2 at the start both 3 and 1 fail, and releasing too much
  // shows up as well.
  EXPECT_EQ(acedDocumentLockCount(), 0) << "a document lock was left held";
  EXPECT_EQ(acutLiveResbufCount(), baseline.liveResbufs) << "a result buffer was left allocated";
  EXPECT_EQ(acDocManager->resourceScopeDepth(), baseline.resourceScopeDepth)
      << "a resource scope was left open";
  EXPECT_EQ(RegistryHive::instance().openKeyCount(), baseline.openRegistryKeys) << "a registry key was left open";
  EXPECT_EQ(acdbOpenObjectCount(), baseline.openObjects) << "a database object was left open";
  EXPECT_EQ(acgsLiveObjectCount(), baseline.liveGraphicsObjects) << "a graphics device, view or model was not released";
  EXPECT_EQ(acedSSLiveCount(), baseline.liveSelectionSets) << "a selection set was left alive";
  EXPECT_EQ(acdbHeldFileLockCount(), baseline.heldFileLocks) << "a drawing file was left locked";
  EXPECT_EQ(LiveMenuCount(), baseline.liveMenus) << "a menu was made or loaded and not destroyed";
  expectNothingCaptured();
  EXPECT_EQ(OpenDeviceContextCount(), baseline.openDeviceContexts) << "a device context was left open";
}

void expectNothingCaptured()
{
  // Read once, so the window named in the message is the one that was tested.
  HWND capture = GetCapture();
  EXPECT_EQ(capture, nullptr) << "the mouse capture is still held by " << DescribeWindow(capture);
}
