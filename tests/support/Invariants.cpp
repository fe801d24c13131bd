#include "support/Invariants.h"

#include <gtest/gtest.h>

#include "ed/AcApDocManager.h"
#include "ed/adscodes.h"
#include "win/WindowSystem.h"
#include "win/winuser.h"

InvariantBaseline InvariantBaseline::now()
{
  InvariantBaseline b;
  b.liveResbufs = acutLiveResbufCount();
  b.resourceScopeDepth = acDocManager->resourceScopeDepth();
  b.openDeviceContexts = OpenDeviceContextCount();
  return b;
}

void expectInvariants(const InvariantBaseline& baseline)
{
  EXPECT_EQ(acDocManager->totalLockCount(), 0) << "a document lock was left held";
  EXPECT_EQ(acutLiveResbufCount(), baseline.liveResbufs) << "a result buffer was left allocated";
  EXPECT_EQ(acDocManager->resourceScopeDepth(), baseline.resourceScopeDepth)
      << "a resource scope was left open";
  expectNothingCaptured();
  EXPECT_EQ(OpenDeviceContextCount(), baseline.openDeviceContexts) << "a device context was left open";
}

void expectNothingCaptured()
{
  HWND capture = GetCapture();
  EXPECT_EQ(capture, nullptr) << "the mouse capture is still held by " << DescribeWindow(capture);
}
