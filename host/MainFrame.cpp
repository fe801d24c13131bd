#include "host/MainFrame.h"

#include "ed/EditorFrame.h"
#include "win/CDC.h"
#include "win/sysparams.h"

BOOL CMainFrame::Create(int width, int height)
{
  if (!CreateEx(0, nullptr, L"grivet-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height, nullptr,
                nullptr))
    return FALSE;
  acedSetAcadFrame(this);
  return TRUE;
}

CMainFrame::~CMainFrame()
{
  if (acedGetAcadFrame() == this)
    acedSetAcadFrame(nullptr);
}

const MessageMap* CMainFrame::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_PAINT>(&CMainFrame::OnPaint),
      on<WM_SIZE>(&CMainFrame::OnSize),
      on<WM_DESTROY>(&CMainFrame::OnDestroy),
  });
  return &map;
}

void CMainFrame::OnPaint()
{
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_APPWORKSPACE));
}

void CMainFrame::OnSize(UINT, int cx, int cy)
{
  if (m_clientView != nullptr && ::IsWindow(m_clientView->GetSafeHwnd()))
    m_clientView->MoveWindow(0, 0, cx, cy);
}

void CMainFrame::OnDestroy()
{
  m_clientView = nullptr;
  // Applications must not reach a frame that is going.
  if (acedGetAcadFrame() == this)
    acedSetAcadFrame(nullptr);
  Default();
}
