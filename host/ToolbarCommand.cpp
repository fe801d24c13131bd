// TOOLBAR: lists the frame's toolbars and shows, hides, docks or floats one by its name, for a
// person at the command line or a script.

#include <cwchar>

#include "afx/CFrameWnd.h"
#include "ed/Editor.h"
#include "ed/EditorFrame.h"
#include "ed/aced.h"
#include "host/HostSession.h"
#include "rx/textconv.h"

namespace {

Editor& editor() { return Editor::instance(); }

// The bars a person would call toolbars: those with a name, not the frame's own sides.
bool isToolbar(CControlBar* bar)
{
  // A dock bar is itself a control bar, so it is ruled out by its type, and the status bar by its
  // id. Of the rest, a bar counts if it has a window and either may dock somewhere or is floating
  // now.
  return dynamic_cast<CDockBar*>(bar) == nullptr && bar->GetSafeHwnd() != nullptr &&
         bar->GetDlgCtrlID() != static_cast<int>(AFX_IDW_STATUS_BAR) && (bar->m_dwDockStyle != 0 || bar->IsFloating());
}

std::wstring describe(CControlBar* bar)
{
  std::wstring place;
  if (bar->IsFloating()) {
    CRect r;
    // A floating bar sits in a small frame of its own, so its parent frame's corner is the place
    // on the screen, not a place within the main window.
    bar->GetParentFrame()->GetWindowRect(&r);
    place = L"floating at " + std::to_wstring(r.left) + L"," + std::to_wstring(r.top);
  } else {
    // The style holds other flags too, so the alignment bits are masked out before they are
    // compared.
    switch (bar->GetBarStyle() & CBRS_ALIGN_ANY) {
      case CBRS_ALIGN_TOP: place = L"docked top"; break;
      case CBRS_ALIGN_BOTTOM: place = L"docked bottom"; break;
      case CBRS_ALIGN_LEFT: place = L"docked left"; break;
      case CBRS_ALIGN_RIGHT: place = L"docked right"; break;
      default: place = L"in the frame"; break;
    }
  }
  return bar->GetWindowText() + L"  " + place + (bar->IsVisible() ? L"  shown" : L"  hidden");
}

bool readPoint(CPoint& point)
{
  ACHAR text[132] = {};
  if (acedGetString(0, L"\nEnter the position of the floating toolbar (X,Y): ", text, 132) != RTNORM)
    return false;
  int x = 0, y = 0;
  wchar_t rest = 0;
  // The extra %lc catches anything left after the second number, so exactly 2 means a whole point:
  // "10,20" gives 2, "10,20x" gives 3 and "10" gives 1.
  if (std::swscanf(text, L"%d,%d%lc", &x, &y, &rest) != 2) {
    editor().commandFailed(L"Point or option keyword required.");
    return false;
  }
  point = CPoint(x, y);
  return true;
}

void commandToolbar()
{
  CFrameWnd* frame = acedGetAcadFrame();
  if (frame == nullptr) {
    editor().commandFailed(L"There is no frame window.");
    return;
  }
  ACHAR name[132] = {};
  // Toolbar names may contain spaces, which the 1 allows.
  if (acedGetString(1, L"\nEnter toolbar name or [?]: ", name, 132) != RTNORM)
    return;
  std::vector<CControlBar*> bars;
  for (CControlBar* bar : frame->ControlBars())
    if (isToolbar(bar))
      bars.push_back(bar);
  if (std::wstring(name) == L"?") {
    if (bars.empty())
      editor().print(L"\nNo toolbars.");
    for (CControlBar* bar : bars)
      editor().print(L"\n" + describe(bar));
    return;
  }
  // Case does not matter in the name. The loop runs to the end, so of two bars with the same name
  // the last one is taken.
  CControlBar* bar = nullptr;
  for (CControlBar* candidate : bars)
    if (equalsNoCase(candidate->GetWindowText(), name))
      bar = candidate;
  if (bar == nullptr) {
    editor().commandFailed(L"Toolbar \"" + std::wstring(name) + L"\" not found.");
    return;
  }
  acedInitGet(0, L"Show Hide Top Bottom Left Right Float");
  ACHAR option[132] = {};
  // The answer comes back in one of two ways. A recognised keyword returns RTKWORD and its text
  // must be fetched with acedGetInput(); other text, or nothing after Enter, arrives in option
  // with RTNORM.
  int rc = acedGetString(0, L"\nEnter an option [Show/Hide/Top/Bottom/Left/Right/Float] <Show>: ", option, 132);
  if (rc != RTNORM && rc != RTKWORD)
    return;
  std::wstring keyword = option;
  if (rc == RTKWORD) {
    ACHAR typed[132] = {};
    acedGetInput(typed, 132);
    keyword = typed;
  }
  // The comparisons below are exact and in capitals, while the keywords are declared in mixed
  // case.
  keyword = toUpper(keyword);
  struct Side {
    const wchar_t* name;
    DWORD align;
    UINT id;
  };
  // Each side needs two values: the alignment flag to test what the bar allows, and the id of the
  // frame's dock bar that takes it.
  const Side sides[] = {{L"TOP", CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                        {L"BOTTOM", CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                        {L"LEFT", CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                        {L"RIGHT", CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
  // An empty answer is Enter, which stands for the <Show> offered in the prompt.
  if (keyword.empty() || keyword == L"SHOW") {
    frame->ShowControlBar(bar, TRUE, FALSE);
    return;
  }
  if (keyword == L"HIDE") {
    frame->ShowControlBar(bar, FALSE, FALSE);
    return;
  }
  if (keyword == L"FLOAT") {
    CPoint at;
    if (readPoint(at))
      frame->FloatControlBar(bar, at, CBRS_ALIGN_TOP);
    return;
  }
  for (const Side& side : sides) {
    if (keyword != side.name)
      continue;
    // Docking takes consent from both: the bar must allow the side and the frame must have a dock
    // bar there. A bar that allows only top and bottom is refused for LEFT, even if the frame has
    // a left dock bar.
    if ((bar->m_dwDockStyle & side.align) == 0 || frame->GetDockBar(side.id) == nullptr)
      editor().commandFailed(bar->GetWindowText() + L" cannot dock there.");
    else
      frame->DockControlBar(bar, side.id);
    return;
  }
  // Reached only when the answer matched neither Show, Hide or Float nor one of the four sides.
  editor().commandFailed(L"Invalid option keyword.");
}

}  // namespace

void registerToolbarCommand() { editor().addBuiltin(L"TOOLBAR", commandToolbar); }
