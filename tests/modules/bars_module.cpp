// A module with a dockable toolbar made the way a plug-in makes one: in the editor's frame, flat,
// with gripper, fly-by prompts and tooltips, its commands and drop-downs going to a hidden
// notification window. What reaches that window is printed on the command line.

#include "afx/WindowFramework.h"
#include "bars_module.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/EditorFrame.h"
#include "ed/aced.h"
#include "res/resources.h"
#include "rx/rxapp.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

void RegisterBarsModuleResources(HMODULE module);

namespace {

HINSTANCE g_instance = nullptr;

// Makes the module's resources current, as plug-ins do around every load of their resources.
struct ResourceScope {
  ResourceScope() { acDocManager->UseModuleResources(g_instance); }
  ~ResourceScope() { acDocManager->RestoreResources(); }
};

// The toolbar: answers the tooltip of one button itself and leaves the rest to the framework;
// tells when it is hidden, as a plug-in that remembers when its bar went away would see it.
class CTestBar : public CToolBar {
 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CToolBar::GetMessageMap(), {
        on<WM_WINDOWPOSCHANGING>(&CTestBar::OnWindowPosChanging),
        on<WM_DESTROY>(&CTestBar::OnDestroy),
        on<WM_NCCALCSIZE>(&CTestBar::OnNcCalcSize),
        on<WM_PAINT>(&CTestBar::OnPaint),
        onNotifyEx(TTN_NEEDTEXTW, 0, 0xFFFF, &CTestBar::OnToolTipText),
    });
    return &map;
  }
  void OnWindowPosChanging(WINDOWPOS* pos)
  {
    if (pos->flags & SWP_HIDEWINDOW)
      acutPrintf(L"\nbars: toolbar hidden");
    Default();
  }
  // Room for a gripper of its own when docked, after the framework's borders.
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
  {
    CToolBar::OnNcCalcSize(calcValidRects, params);
    RECT& client = params->rgrc[0];
    if (client.left > 0 && client.top > 0 && !IsFloating() && IsHorizontal())
      client.left += 6;
  }
  // The control paints its buttons; the bar marks the Colour button with a strip under its image.
  void OnPaint()
  {
    Default();
    CRect r;
    GetToolBarCtrl().GetRect(ID_BAR_COLOUR, &r);
    CClientDC dc(this);
    dc.FillSolidRect(r.left + 4, r.bottom - 5, 14, 2, RGB(200, 0, 200));
  }
  // What a plug-in saves of its bar when the bar's window goes.
  void OnDestroy()
  {
    CRect place(100, 100, 100, 100);
    if (CFrameWnd* parent = GetParentFrame())
      parent->GetWindowRect(&place);
    acutPrintf(L"\nbars: destroyed %ls at %d,%d aligned 0x%X", IsFloating() ? L"floating" : L"docked",
               static_cast<int>(place.left), static_cast<int>(place.top),
               static_cast<unsigned>(GetBarStyle() & CBRS_ALIGN_ANY));
    Default();
  }
  BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result)
  {
    if (header->idFrom != ID_BAR_ERASE)
      return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    wcscpy(info->szText, L"Erase (own tip)");
    info->lpszText = info->szText;
    *result = 0;
    return TRUE;
  }
};

// The hidden window the toolbar reports to.
class CBarNotifyWnd : public CWnd {
 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CWnd::GetMessageMap(), {
        onCommandRange(ID_BAR_LINE, ID_BAR_UNDO, &CBarNotifyWnd::OnButton),
        onNotify(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &CBarNotifyWnd::OnDropDown),
    });
    return &map;
  }
  void OnButton(UINT id) { acutPrintf(L"\nbars: command %u", id); }
  void OnDropDown(NMHDR* header, LRESULT* result)
  {
    auto* info = reinterpret_cast<NMTOOLBARW*>(header);
    acutPrintf(L"\nbars: drop-down %d", info->iItem);
    *result = TBDDRET_DEFAULT;
  }
};

CTestBar g_bar;
CBarNotifyWnd g_notify;
CImageList g_images;

CFrameWnd* frame() { return acedGetAcadFrame(); }

void createBar()
{
  ResourceScope scope;
  CFrameWnd* host = frame();
  if (host == nullptr) {
    acutPrintf(L"\nbars: no frame");
    return;
  }
  if (!g_bar.CreateEx(host, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
      !g_bar.LoadToolBar(IDR_TESTBAR)) {
    acutPrintf(L"\nbars: cannot create the toolbar");
    return;
  }
  g_notify.CreateEx(0, nullptr, L"", WS_CHILD | WS_MINIMIZE, CRect(0, 0, 1, 1), host, 10);
  g_bar.SetWindowText(L"Test Bar");
  g_bar.GetToolBarCtrl().SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(g_notify.GetSafeHwnd()));
  g_bar.SetHeight(30);
  g_bar.GetToolBarCtrl().SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  int colour = g_bar.CommandToIndex(ID_BAR_COLOUR);
  g_bar.SetButtonStyle(colour, g_bar.GetButtonStyle(colour) | TBSTYLE_DROPDOWN);
  CBitmap strip;
  strip.LoadBitmap(IDR_TESTBAR);
  g_images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 4, 1);
  g_images.Add(&strip, RGB(255, 0, 255));
  g_bar.GetToolBarCtrl().SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(g_images.GetSafeHandle()));
  g_bar.EnableDocking(CBRS_ALIGN_TOP);
  host->EnableDocking(CBRS_ALIGN_ANY);
  host->FloatControlBar(&g_bar, CPoint(120, 120), CBRS_ALIGN_TOP);
}

void dockBar()
{
  if (CFrameWnd* host = frame()) {
    host->DockControlBar(&g_bar, AFX_IDW_DOCKBAR_TOP);
    host->RecalcLayout();
  }
}

void floatBar()
{
  if (CFrameWnd* host = frame())
    host->FloatControlBar(&g_bar, CPoint(300, 200), CBRS_ALIGN_TOP);
}

void showBar()
{
  if (CFrameWnd* host = frame())
    host->ShowControlBar(&g_bar, TRUE, FALSE);
}

void hideBar()
{
  if (CFrameWnd* host = frame())
    host->ShowControlBar(&g_bar, FALSE, FALSE);
}

const AcRxCommandEntry kCommands[] = {
    {L"TESTBARS", L"_TESTBARDOCK", L"TESTBARDOCK", ACRX_CMD_MODAL, dockBar, nullptr, -1},
    {L"TESTBARS", L"_TESTBARFLOAT", L"TESTBARFLOAT", ACRX_CMD_MODAL, floatBar, nullptr, -1},
    {L"TESTBARS", L"_TESTBARSHOW", L"TESTBARSHOW", ACRX_CMD_MODAL, showBar, nullptr, -1},
    {L"TESTBARS", L"_TESTBARHIDE", L"TESTBARHIDE", ACRX_CMD_MODAL, hideBar, nullptr, -1},
};
const AcRxFunctionEntry kFunctions[] = {{}};
AcRxClassEntry g_classes[] = {{}};

class BarsApp : public AcRxArxApp {
 public:
  BarsApp() : AcRxArxApp(g_instance, {kCommands, kFunctions, g_classes}) { m_bUnlockable = true; }
  AcRx::AppRetCode OnInitApp(void* appId) override
  {
    AcRx::AppRetCode code = AcRxArxApp::OnInitApp(appId);
    createBar();
    return code;
  }
  AcRx::AppRetCode OnUnloadApp(void* appId) override
  {
    g_bar.DestroyWindow();
    g_notify.DestroyWindow();
    return AcRxArxApp::OnUnloadApp(appId);
  }
};

BarsApp g_app;

}  // namespace

EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH) {
    g_instance = instance;
    RegisterBarsModuleResources(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    ForgetResourceData(instance);
  }
  return TRUE;
}

EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) { return g_app.DispatchAppMsg(msg, appId); }

EXPORT unsigned long acrxGetApiVersion() { return kAcRxApiVersion; }
