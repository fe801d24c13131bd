/*
 * Shows the editor's latest output lines with the person's unfinished text after the last one.
 * Characters collect in m_typed until Enter sends them to the editor through typeAhead; whatever
 * the editor prints comes back through an output listener that only marks the window for
 * repainting. OnPaint fetches the lines afresh, so the bar keeps no copy of them. The listener
 * lives from Create until OnDestroy or the destructor, whichever comes first.
 */
#include "host/CommandLineBar.h"

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "ed/Editor.h"
#include "win/sysparams.h"

namespace {

CFont* lineFont() { return CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))); }

}  // namespace

BOOL CCommandLineBar::Create(CWnd* frame, UINT id)
{
  m_cxLeftBorder = 4;
  m_cxRightBorder = 4;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 2;
  if (!CreateBarWindow(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, CRect(0, 0, 0, 0), frame,
                       id))
    return FALSE;
  SetWindowText(L"Command Line");
  // Printing is what changes the lines; the window repaints when the editor next waits.
  m_listener = Editor::instance().addOutputListener([this] {
    if (m_hWnd != nullptr)
      Invalidate(FALSE);
  });
  return TRUE;
}

CCommandLineBar::~CCommandLineBar()
{
  // The listener holds `this`, so it must not outlive the object. OnDestroy sets the number to
  // zero, which keeps it from being removed twice.
  if (m_listener != 0)
    Editor::instance().removeOutputListener(m_listener);
  // The window is destroyed only while the handle still maps to this very object.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    DestroyWindow();
}

int CCommandLineBar::LineHeight() const
{
  TEXTMETRICW metrics{};
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  // The fallback of 13 keeps the bar from losing its height when the font cannot be measured.
  return metrics.tmHeight > 0 ? static_cast<int>(metrics.tmHeight) : 13;
}

CSize CCommandLineBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  CSize size = CControlBar::CalcFixedLayout(stretch, horz);
  // The base class gives the height of the frame around the text; three lines of 13 pixels add 39
  // to it.
  size.cy += kLines * LineHeight();
  return size;
}

const MessageMap* CCommandLineBar::GetMessageMap() const
{
  static const MessageMap map(CControlBar::GetMessageMap(), {
      on<WM_PAINT>(&CCommandLineBar::OnPaint),
      on<WM_ERASEBKGND>(&CCommandLineBar::OnEraseBkgnd),
      on<WM_DESTROY>(&CCommandLineBar::OnDestroy),
      on<WM_CHAR>(&CCommandLineBar::OnChar),
  });
  return &map;
}

void CCommandLineBar::OnPaint()
{
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
  CFont* old = dc.SelectObject(lineFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  int height = LineHeight();
  std::vector<std::wstring> lines = Editor::instance().recentLines(kLines);
  // The last line is normally the prompt, so the typed text continues it. Only this local copy
  // changes, not the editor's line.
  if (!lines.empty())
    lines.back() += m_typed;
  // The newest line lies at the bottom, where the person types.
  int y = r.bottom - height * static_cast<int>(lines.size());
  for (const std::wstring& line : lines) {
    CRect row(r.left, y, r.right, y + height);
    dc.DrawText(line, &row, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    y += height;
  }
  dc.SelectObject(old);
}

void CCommandLineBar::OnChar(UINT character, UINT, UINT) { Type(static_cast<wchar_t>(character)); }

void CCommandLineBar::Type(wchar_t character)
{
  constexpr wchar_t kEnter = L'\r', kEscape = 0x1B, kBackspace = 0x08;
  if (character == kEnter) {
    // The editor echoes the line after its prompt, as it does for the terminal's lines.
    std::wstring line = std::move(m_typed);
    // A string that was moved from has no promised content, so it is emptied explicitly.
    m_typed.clear();
    Editor::instance().typeAhead(line + L'\n');
  } else if (character == kEscape) {
    m_typed.clear();
    // Escape drops the typed text here and is also passed on, so the editor can cancel what it is
    // waiting for.
    Editor::instance().typeAhead(std::wstring(1, kEscape));
  } else if (character == kBackspace) {
    if (!m_typed.empty())
      m_typed.pop_back();
  } else if (character >= L' ' && character != 0x7F) {
    // Control characters and DEL (0x7F) are left out; they fall to the return below, which skips
    // the repaint.
    m_typed += character;
  } else {
    return;
  }
  Invalidate(FALSE);
}

void CCommandLineBar::OnDestroy()
{
  if (m_listener != 0)
    Editor::instance().removeOutputListener(m_listener);
  m_listener = 0;
  Default();
}
