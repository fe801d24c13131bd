#include "host/DrawingView.h"

#include "db/AcDbDatabase.h"
#include "db/ChangeCount.h"
#include "db/dbopen.h"
#include "db/entity/AcDbEntity.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/EntityPick.h"
#include "ed/aced.h"
#include "ed/adscodes.h"
#include "gs/AcGs.h"
#include "win/CDC.h"
#include "win/winicon.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>

namespace {
CDrawingView* g_current = nullptr;
}

CDrawingView* CDrawingView::current() { return g_current; }

BOOL CDrawingView::Create(CWnd* frame)
{
  CRect r;
  frame->GetClientRect(&r);
  if (!CreateEx(0, nullptr, L"Drawing", WS_CHILD | WS_VISIBLE, 0, 0, r.Width(), r.Height(), frame->GetSafeHwnd(),
                nullptr))
    return FALSE;
  // Without any one of these the view stays empty and the frame's background shows.
  m_manager = acgsGetGsManager();
  AcGsClassFactory* factory = m_manager ? m_manager->gsClassFactory() : nullptr;
  if (factory == nullptr)
    return TRUE;
  m_device = m_manager->createDevice(GetSafeHwnd());
  m_view = m_device ? factory->createView() : nullptr;
  m_model = m_view ? m_manager->createModel() : nullptr;
  if (m_model == nullptr) {
    Release();
    return TRUE;
  }
  m_device->onSize(r.Width(), r.Height());
  m_device->add(m_view);
  m_view->setHighlightSubSelections(true);
  g_current = this;
  return TRUE;
}

CDrawingView::~CDrawingView() { Release(); }

void CDrawingView::Release()
{
  if (g_current == this)
    g_current = nullptr;
  if (m_manager == nullptr)
    return;
  if (m_view != nullptr) {
    m_view->eraseAll();
    if (AcGsClassFactory* factory = m_manager->gsClassFactory())
      factory->deleteView(m_view);
    m_view = nullptr;
  }
  m_manager->destroyDevice(m_device);
  m_device = nullptr;
  m_manager->destroyModel(m_model);
  m_model = nullptr;
  m_shown = nullptr;
}

const MessageMap* CDrawingView::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_PAINT>(&CDrawingView::OnPaint),
      on<WM_ERASEBKGND>(&CDrawingView::OnEraseBkgnd),
      on<WM_SIZE>(&CDrawingView::OnSize),
      on<WM_SETCURSOR>(&CDrawingView::OnSetCursor),
      on<WM_DESTROY>(&CDrawingView::OnDestroy),
  });
  return &map;
}

void CDrawingView::Collect()
{
  m_view->eraseAll();
  AcApDocument* doc = AcApDocManager::instance().CurrentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  m_shown = db;
  m_space = db ? currentSpaceId(db) : AcDbObjectId::kNull;
  if (db == nullptr)
    return;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, m_space, AcDb::kForRead) != Acad::eOk)
    return;
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    m_view->add(entity, m_model);
    entity->close();
  }
  space->close();
}

void CDrawingView::Refresh()
{
  if (m_view == nullptr)
    return;
  AcApDocument* doc = AcApDocManager::instance().CurrentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  // An operation that waits for the person with objects open (a dialog over an open table)
  // is shown when it has closed them: an object open for write cannot be read.
  if (db != nullptr && db->numberOfOpenObjects() > 0)
    return;
  if (db != m_shown || (db != nullptr && currentSpaceId(db) != m_space)) {
    Collect();
    m_previous.clear();  // the views of another drawing or space
    FrameExtents();
  } else if (m_changes != acdbChangeCount()) {
    Collect();
  } else {
    return;
  }
  m_changes = acdbChangeCount();
  Invalidate(FALSE);
}

bool CDrawingView::ZoomExtents()
{
  if (m_view == nullptr)
    return false;
  m_previous.remember(viewPlace(*m_view));
  return FrameExtents();
}

bool CDrawingView::ZoomWindow(const AcGePoint2d& corner, const AcGePoint2d& opposite)
{
  if (m_view == nullptr)
    return false;
  AcGsViewPlace before = viewPlace(*m_view);
  if (!zoomToWindow(*m_view, corner, opposite))
    return false;
  m_previous.remember(before);
  Invalidate(FALSE);
  return true;
}

bool CDrawingView::ZoomBy(double factor)
{
  if (m_view == nullptr || !(factor > 0) || !std::isfinite(factor))
    return false;
  m_previous.remember(viewPlace(*m_view));
  m_view->zoom(factor);
  Invalidate(FALSE);
  return true;
}

bool CDrawingView::ZoomPrevious()
{
  if (m_view == nullptr || !m_previous.back(*m_view))
    return false;
  Invalidate(FALSE);
  return true;
}

bool CDrawingView::FrameExtents()
{
  if (m_shown == nullptr)
    Collect();
  AcDbExtents all;
  AcDbBlockTableRecord* space = nullptr;
  if (m_shown != nullptr && acdbOpenObject(space, m_space, AcDb::kForRead) == Acad::eOk) {
    for (const AcDbObjectId& id : space->entityIds()) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbExtents one;
      if (entity->getGeomExtents(one) == Acad::eOk)
        all.addExt(one);
      entity->close();
    }
    space->close();
  }
  Invalidate(FALSE);
  if (all.isEmpty()) {
    m_view->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 100, 100);
    return false;
  }
  AcGePoint3d lo = all.minPoint(), hi = all.maxPoint();
  double cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
  // A small margin so that the outermost lines are not cut by the window's edge.
  double w = std::max(hi.x - lo.x, 1e-6) * 1.05, h = std::max(hi.y - lo.y, 1e-6) * 1.05;
  m_view->setView({cx, cy, 1}, {cx, cy, 0}, {0, 1, 0}, w, h);
  return true;
}

void CDrawingView::OnPaint()
{
  CPaintDC dc(this);
  if (m_view == nullptr) {
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(33, 40, 48));
    return;
  }
  m_view->invalidate();
  m_view->update();
}

BOOL CDrawingView::OnEraseBkgnd(CDC*) { return TRUE; }  // the view paints every pixel

void CDrawingView::OnSize(UINT, int cx, int cy)
{
  if (m_device != nullptr)
    m_device->onSize(cx, cy);
  Invalidate(FALSE);
}

BOOL CDrawingView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
  if (hitTest != HTCLIENT)
    return CWnd::OnSetCursor(wnd, hitTest, message);
  ::SetCursor(LoadCursorW(nullptr, IDC_CROSS));
  return TRUE;
}

void CDrawingView::OnDestroy()
{
  Release();
  Default();
}

namespace {

// "2x", "0.5X" or a bare number: a factor of the view shown now.
std::optional<double> zoomFactor(std::wstring text)
{
  if (!text.empty() && (text.back() == L'X' || text.back() == L'x'))
    text.pop_back();
  if (text.empty())
    return std::nullopt;
  wchar_t* end = nullptr;
  double factor = std::wcstod(text.c_str(), &end);
  if (end == nullptr || *end != 0 || !(factor > 0) || !std::isfinite(factor))
    return std::nullopt;
  return factor;
}

void zoomWindowFrom(CDrawingView* view, const ads_point first)
{
  ads_point second;
  int got = acedGetPoint(first, L"\nSpecify opposite corner: ", second);
  if (got != RTNORM)
    return;
  if (!view->ZoomWindow({first[0], first[1]}, {second[0], second[1]}))
    Editor::instance().commandFailed(L"The window has no width or no height.");
}

void commandZoom()
{
  Editor& editor = Editor::instance();
  CDrawingView* view = CDrawingView::current();
  ads_point first;
  acedInitGet(RSG_OTHER, L"Extents Window Previous");
  int got = acedGetPoint(nullptr, L"\nSpecify corner of window, enter a scale factor (nX), or [Extents/Window/Previous]: ",
                         first);
  if (got != RTNORM && got != RTKWORD)
    return;
  if (view == nullptr) {
    editor.commandFailed(L"There is no view to zoom.");
    return;
  }
  view->Refresh();
  if (got == RTNORM) {
    zoomWindowFrom(view, first);
    return;
  }
  ACHAR typed[256] = {};
  acedGetInput(typed, 256);
  std::wstring answer = typed;
  if (answer == L"Extents") {
    view->ZoomExtents();
  } else if (answer == L"Window") {
    if (acedGetPoint(nullptr, L"\nSpecify first corner: ", first) == RTNORM)
      zoomWindowFrom(view, first);
  } else if (answer == L"Previous") {
    if (!view->ZoomPrevious())
      editor.commandFailed(L"No previous view saved.");
  } else if (std::optional<double> factor = zoomFactor(answer)) {
    view->ZoomBy(*factor);
  } else {
    editor.commandFailed(L"Requires a point, a scale factor (nX), Extents, Window or Previous.");
  }
}

}  // namespace

void registerViewCommands() { Editor::instance().addBuiltin(L"ZOOM", commandZoom); }
