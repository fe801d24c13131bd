#include "host/MainFrame.h"

#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/EditorFrame.h"
#include "host/DrawingView.h"
#include "win/winuser.h"

BOOL CMainFrame::Create(int width, int height)
{
  if (!CreateEx(0, nullptr, L"grivet-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                nullptr, nullptr))
    return FALSE;
  // The status bar first: it keeps the bottom edge, the command line sits above it.
  m_statusBar.Create(this);
  m_commandLine.Create(this, kCommandLineId);
  EnableDocking(CBRS_ALIGN_ANY);
  // Set without painting at once: the text is drawn with the rest of the frame when something
  // shows it, and a run that shows nothing draws nothing.
  m_statusBar.SetPaneText(0, GetMessageString(AFX_IDS_IDLEMESSAGE).c_str(), FALSE);
  RecalcLayout();
  acedSetAcadFrame(this);
  return TRUE;
}

CMainFrame::~CMainFrame()
{
  if (acedGetAcadFrame() == this)
    acedSetAcadFrame(nullptr);
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    DestroyWindow();
}

void CMainFrame::SetClientView(CWnd* view)
{
  if (view != nullptr && view->GetSafeHwnd() != nullptr)
    view->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  RecalcLayout();
}

const MessageMap* CMainFrame::GetMessageMap() const
{
  static const MessageMap map(CFrameWnd::GetMessageMap(), {
      on<WM_CLOSE>(&CMainFrame::OnClose),
      on<WM_DESTROY>(&CMainFrame::OnDestroy),
      on<WM_CHAR>(&CMainFrame::OnChar),
      on<WM_MOUSEWHEEL>(&CMainFrame::OnMouseWheel),
  });
  return &map;
}

namespace {

// The command a Ctrl+key of the frame types, or null.
const wchar_t* shortcutCommand(WPARAM key)
{
  switch (key) {
    case 'Z': return L"_U\n";
    case 'Y': return L"_REDO\n";
    case 'S': return L"_QSAVE\n";
    case 'O': return L"_OPEN\n";
    default: return nullptr;
  }
}

// Arrow keys at the command prompt move the selected cell; with Shift they extend the selection.
// Keys meant for another window (the cell being edited in place) are left alone.
bool moveSelectedCell(const MSG* msg)
{
  int rows = 0, cols = 0;
  switch (msg->wParam) {
    case VK_UP: rows = -1; break;
    case VK_DOWN: rows = 1; break;
    case VK_LEFT: cols = -1; break;
    case VK_RIGHT: cols = 1; break;
    default: return false;
  }
  CDrawingView* view = CDrawingView::current();
  if (view == nullptr || !Editor::instance().waitsForCommand() || GetKeyState(VK_CONTROL) < 0)
    return false;
  if (msg->hwnd != acedGetAcadFrame()->GetSafeHwnd() && msg->hwnd != view->GetSafeHwnd())
    return false;
  return view->MoveCellSelection(rows, cols, GetKeyState(VK_SHIFT) < 0);
}

}  // namespace

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
  // A press anywhere else in the frame (a toolbar button, say) first puts the text being edited
  // in place into its cell, before the press works on the table.
  if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_NCLBUTTONDOWN)
    if (CDrawingView* view = CDrawingView::current(); view != nullptr && view->CellEditor().IsOpen())
      if (msg->hwnd != view->CellEditor().GetSafeHwnd())
        view->CellEditor().Commit();
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && Editor::instance().waitsForCommand())
    if (CDrawingView* view = CDrawingView::current())
      view->ClearCellSelection();  // and the command line cancels what was typed, as ever
  if (msg->message == WM_KEYDOWN && moveSelectedCell(msg))
    return TRUE;
  const wchar_t* command = msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 ? shortcutCommand(msg->wParam) : nullptr;
  // Inside a command the keys are the command's: the shortcut waits for the command line.
  if (command == nullptr || Editor::instance().commandDepth() > 0)
    return CFrameWnd::PreTranslateMessage(msg);
  // Typed by the editor, not by the person: the keys' own characters never reach the line.
  Editor::instance().queueInput(command);
  return TRUE;
}

void CMainFrame::OnClose()
{
  // The frame goes with the session: QUIT asks about unsaved changes, and Cancel keeps both.
  // A prompt that waits is cancelled first.
  Editor& editor = Editor::instance();
  editor.queueInput(editor.commandDepth() > 0 ? L"\x1b_QUIT\n" : L"_QUIT\n");
}

void CMainFrame::OnChar(UINT character, UINT, UINT)
{
  if (m_commandLine.GetSafeHwnd() != nullptr)
    m_commandLine.Type(static_cast<wchar_t>(character));
}

BOOL CMainFrame::OnMouseWheel(UINT, short delta, CPoint point)
{
  CDrawingView* view = CDrawingView::current();
  if (view == nullptr || ::WindowFromPoint(point) != view->GetSafeHwnd())
    return FALSE;
  view->Wheel(delta, point);
  return TRUE;
}

void CMainFrame::OnDestroy()
{
  // Applications must not reach a frame that is going.
  if (acedGetAcadFrame() == this)
    acedSetAcadFrame(nullptr);
  Default();
}
