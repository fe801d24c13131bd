/*
 * Holds the module's application object and adds a toolbar, a cell menu and a message filter to
 * the base class's answers to editor messages. Initialising registers the menu and filter
 * callbacks and unloading removes the same two, so a new registration needs its matching removal.
 * The toolbar is destroyed in GrivetModuleEntry, not here.
 */
#include "app/CAcadGrivetApp.h"

#include "app/CommandTable.h"
#include "app/ModuleState.h"
#include "ed/AcApDocManager.h"
#include "ed/ObjectMenus.h"
#include "ed/EditorFrame.h"
#include "toolbar/CellMenu.h"
#include "toolbar/ToolbarHooks.h"
#include "toolbar/ToolbarKeyboard.h"

namespace {

// Both empty: the frame walks them so an entry can be added without touching it.
const AcRxFunctionEntry kFunctions[] = {{}};
AcRxClassEntry g_classes[] = {{}};

CAcadGrivetApp g_app;

}  // namespace

CAcadGrivetApp& theGrivetApp() { return g_app; }

CAcadGrivetApp::CAcadGrivetApp()
    : AcRxArxApp(g_moduleInstance, AcRxAppTables{GrivetCommandTable(), kFunctions, g_classes})
{
  m_bUnlockable = true;
  m_bMDIAware = true;
}

AcRx::AppRetCode CAcadGrivetApp::OnInitApp(void* appId)
{
  AcRxArxApp::OnInitApp(appId);
  CreateToolbar();
  acedAddObjectMenu(ShowCellMenu);
  acedRegisterFilterWinMsg(GoToToolbarFilter);
  return AcRx::kRetOK;
}

AcRx::AppRetCode CAcadGrivetApp::OnUnloadApp(void* appId)
{
  // Both callbacks are code in this module, so the editor must drop them before the module leaves
  // memory.
  acedRemoveObjectMenu(ShowCellMenu);
  acedRemoveFilterWinMsg(GoToToolbarFilter);
  return AcRxArxApp::OnUnloadApp(appId);
}

AcRx::AppRetCode CAcadGrivetApp::OnLoadDrawing(void* appId) { return AcRxArxApp::OnLoadDrawing(appId); }

AcRx::AppRetCode CAcadGrivetApp::OnUnloadDrawing(void* appId)
{
  AcRxArxApp::OnUnloadDrawing(appId);
  // At a count of 2 the toolbar stays; at 1 or 0 it is hidden.
  if (acDocManager->OpenDocumentCount() <= 1)
    HideToolbar();
  return AcRx::kRetOK;
}

AcRx::AppRetCode CAcadGrivetApp::OnInvokeFunction(void* appId)
{
  return AcRxArxApp::OnInvokeFunction(appId);
}

void CAcadGrivetApp::RegisterServerParts() {}
