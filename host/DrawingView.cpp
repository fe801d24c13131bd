#include "host/DrawingView.h"

#include "db/AcDbDatabase.h"
#include "db/ChangeCount.h"
#include "db/dbopen.h"
#include "db/entity/AcDbEntity.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/EntityPick.h"
#include "gs/AcGs.h"
#include "win/CDC.h"

#include <algorithm>
#include <cwctype>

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
  if (db != m_shown || (db != nullptr && currentSpaceId(db) != m_space)) {
    Collect();
    ZoomExtents();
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

void CDrawingView::OnDestroy()
{
  Release();
  Default();
}

void registerViewCommands()
{
  Editor::instance().addBuiltin(L"ZOOM", [] {
    Editor& editor = Editor::instance();
    std::wstring answer;
    if (editor.readInput(L"\nSpecify zoom option [Extents]: ", false, answer) != Editor::Read::Value)
      return;
    for (wchar_t& c : answer)
      c = static_cast<wchar_t>(std::towupper(c));
    // Any beginning of the option's name chooses it, as editors take options.
    if (answer.empty() || std::wstring(L"EXTENTS").rfind(answer, 0) != 0) {
      editor.commandFailed(L"Requires Extents.");
      return;
    }
    if (CDrawingView* view = CDrawingView::current()) {
      view->Refresh();
      view->ZoomExtents();
    }
  });
}
