/*
 * Shows the current space of the current drawing in a child window and turns mouse input into
 * prompt answers, cell selections, pans and zooms. Refresh compares the database, space and change
 * count with those last collected and rebuilds the drawables when one differs; painting then draws
 * what the view holds. The anchor, active and reached cells carry a table selection from one input
 * to the next, and m_hand tells which drag holds the mouse capture. ZoomExtents, ZoomWindow and
 * ZoomBy remember the place shown before, which ZoomPrevious goes back to. All of this needs the
 * graphics objects that Create makes.
 */
#include "host/DrawingView.h"

#include "afx/CDC.h"
#include "afx/CFrameWnd.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/ChangeCount.h"
#include "db/dbopen.h"
#include "db/entity/AcDbEntity.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/EntityPick.h"
#include "ed/ObjectMenus.h"
#include "ed/aced.h"
#include "ed/adscodes.h"
#include "gs/AcGs.h"
#include "host/CellSelection.h"
#include "rx/textconv.h"
#include "rx/wformat.h"
#include "win/AutomationTargets.h"
#include "win/winicon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <optional>

namespace {
// Set once Create has all its graphics objects and cleared by Release before they go, so whoever
// finds a view here also finds its m_view set.
CDrawingView* g_current = nullptr;
}

CDrawingView* CDrawingView::current() { return g_current; }

// The result tells only whether the window was made. Without graphics objects it is still TRUE,
// but the view does not become the current one, and ZOOM then reports that there is no view.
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
  // Each object is asked for only if the one before it was made, so the test of m_model alone
  // covers all three.
  m_device = m_manager->createDevice(GetSafeHwnd());
  m_view = m_device ? factory->createView() : nullptr;
  m_model = m_view ? m_manager->createModel() : nullptr;
  if (m_model == nullptr) {
    Release();
    return TRUE;
  }
  // A WM_SIZE that came during CreateEx found no device yet, so the device gets its first size
  // here.
  m_device->onSize(r.Width(), r.Height());
  m_device->add(m_view);
  m_view->setHighlightSubSelections(true);
  g_current = this;
  // Objects are picked within a pick box of this view's pixels.
  setPickPixelSize([](AcDbObjectId space) {
    // Captures nothing and looks the view up at each call, so it holds no pointer to a view that
    // has gone. For a space other than the one shown there is no pixel size, hence 0.
    CDrawingView* view = current();
    return view != nullptr && view->m_view != nullptr && view->m_space == space ? view->m_view->pixelSize() : 0.0;
  });
  return TRUE;
}

CDrawingView::~CDrawingView() { Release(); }

// Reached from OnDestroy, from the destructor and from a Create that got only some of its objects.
// The view is emptied and deleted before the device and the model it was attached to.
void CDrawingView::Release()
{
  if (g_current == this) {
    g_current = nullptr;
    setPickPixelSize(nullptr);
  }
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
  // With no drawing shown, CellAt and MoveCellSelection give up at once.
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
      on<WM_LBUTTONDOWN>(&CDrawingView::OnLButtonDown),
      on<WM_LBUTTONUP>(&CDrawingView::OnLButtonUp),
      on<WM_LBUTTONDBLCLK>(&CDrawingView::OnLButtonDblClk),
      on<WM_RBUTTONUP>(&CDrawingView::OnRButtonUp),
      on<WM_MBUTTONDOWN>(&CDrawingView::OnMButtonDown),
      on<WM_MBUTTONUP>(&CDrawingView::OnMButtonUp),
      on<WM_MBUTTONDBLCLK>(&CDrawingView::OnMButtonDblClk),
      on<WM_MOUSEMOVE>(&CDrawingView::OnMouseMove),
      on<WM_MOUSELEAVE>(&CDrawingView::OnMouseLeave),
      on<WM_MOUSEWHEEL>(&CDrawingView::OnMouseWheel),
      on<WM_CAPTURECHANGED>(&CDrawingView::OnCaptureChanged),
  });
  return &map;
}

// Needs m_view. The database and space are noted before the space is opened, so if that fails
// Refresh does not take the same drawing for a new one at every call.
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
  // An entity that cannot be opened is left out of the view. The others are closed as soon as they
  // are added, since Refresh holds off while the database has open objects.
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
    // What the hand was doing belongs to the drawing or space no longer shown.
    m_cellEditor.Cancel();
    m_anchor = {};
    m_active = {};
    Collect();
    m_previous.clear();  // the views of another drawing or space
    // FrameExtents rather than ZoomExtents: the place shown until now belongs to the former
    // drawing or space and must not enter the history just cleared.
    FrameExtents();
  } else if (m_changes != acdbChangeCount()) {
    // Same space, changed objects: the drawables are rebuilt but the camera stays, so an edit does
    // not move what the person looks at.
    Collect();
  } else {
    return;
  }
  // Stored only after a rebuild. The early return for open objects leaves the old count, so the
  // change is still noticed at a later call.
  m_changes = acdbChangeCount();
  Invalidate(FALSE);
}

bool CDrawingView::ZoomExtents()
{
  if (m_view == nullptr)
    return false;
  // Remembered even if the space turns out empty, because FrameExtents moves the view then too, to
  // its default field.
  m_previous.remember(viewPlace(*m_view));
  return FrameExtents();
}

bool CDrawingView::ZoomWindow(const AcGePoint2d& corner, const AcGePoint2d& opposite)
{
  if (m_view == nullptr)
    return false;
  // Taken before the zoom moves the view but stored only if it succeeds, so a refused window
  // leaves no step in the history.
  AcGsViewPlace before = viewPlace(*m_view);
  if (!zoomToWindow(*m_view, corner, opposite))
    return false;
  m_previous.remember(before);
  Invalidate(FALSE);
  return true;
}

bool CDrawingView::ZoomBy(double factor)
{
  // Written as !(factor > 0) so that NaN is refused together with zero and negative factors.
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
  // Null when nothing was collected yet or no drawing was current; Collect finds out which.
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
      // An entity without extents is still drawn, it just has no say in the frame.
      if (entity->getGeomExtents(one) == Acad::eOk)
        all.addExt(one);
      entity->close();
    }
    space->close();
  }
  Invalidate(FALSE);
  // Nothing to frame: a field of 100 by 100 about the origin, and false so that the caller can
  // tell.
  if (all.isEmpty()) {
    m_view->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 100, 100);
    return false;
  }
  // Extents from 0,0 to 200,100 give a view straight down on 100,50 with a field of 210 by 105. A
  // lone point or a level line has no width or height; the floor of 1e-6 keeps the field above
  // zero.
  AcGePoint3d lo = all.minPoint(), hi = all.maxPoint();
  double cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
  // A small margin so that the outermost lines are not cut by the window's edge.
  double w = std::max(hi.x - lo.x, 1e-6) * 1.05, h = std::max(hi.y - lo.y, 1e-6) * 1.05;
  m_view->setView({cx, cy, 1}, {cx, cy, 0}, {0, 1, 0}, w, h);
  return true;
}

void CDrawingView::OnPaint()
{
  // Needed even where the graphics system does the drawing: it validates the window's update
  // region, without which WM_PAINT would come again and again.
  CPaintDC dc(this);
  if (m_view == nullptr) {
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(33, 40, 48));
    return;
  }
  // The whole view is marked for redrawing, since a paint can come from an uncovered window with
  // nothing changed in the drawing.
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

// The cell editor is cancelled first, then the graphics objects go while the window handle that
// the device was made for still exists.
void CDrawingView::OnDestroy()
{
  m_cellEditor.Cancel();
  Release();
  Default();
}

// ---- The person's hand ----

namespace {

// The value with the fewest decimals within `half` of it.
double shortestWithin(double value, double half)
{
  // Also catches NaN: without a usable tolerance the value stays as it is.
  if (!(half > 0) || !std::isfinite(value) || !std::isfinite(half))
    return value;
  // A point on the pixel's edge belongs to it too.
  half *= 1 + 1e-6;
  // From the first power of ten above `half` down: a step no larger than `half` always rounds
  // within it, so the loop ends there at the latest.
  for (int power = static_cast<int>(std::floor(std::log10(half))) + 1; power > -320; --power) {
    // For value 12.34 and half 0.3 the loop starts at power 0: 12 is 0.34 away and fails. Power -1
    // gives 12.3, only 0.04 away, which is returned.
    double step = std::pow(10.0, std::abs(power));
    // Negative powers divide by a whole number because 0.1 has no exact double: 3 / 10 is the
    // double written 0.3, while 3 * 0.1 prints as 0.30000000000000004.
    double rounded = power < 0 ? std::round(value * step) / step : std::round(value / step) * step;
    if (std::fabs(rounded - value) <= half)
      return rounded;
  }
  return value;
}

std::wstring shortestText(double value)
{
  char buffer[64];
  // to_chars writes the shortest digits that read back as the same double, with a decimal point in
  // every locale. A decimal comma would clash with the commas between coordinates.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::wstring(buffer, end) : L"0";
}

CFrameWnd* frameOf(const CWnd* view) { return dynamic_cast<CFrameWnd*>(view->GetParent()); }

}  // namespace

AcGePoint3d CDrawingView::PointAt(POINT client) const
{
  if (m_view == nullptr)
    return {};
  // Adding 0.5 aims at the pixel's centre, and half a pixel is the room for rounding. With pixels
  // 0.5 wide, half is 0.25 and an exact 11.9 becomes 12.
  AcGePoint3d exact = m_view->windowToWorld({client.x + 0.5, client.y + 0.5});
  double half = m_view->pixelSize() / 2;
  return {shortestWithin(exact.x, half), shortestWithin(exact.y, half), shortestWithin(exact.z, half)};
}

bool CDrawingView::CellAt(POINT client, CellPick& pick) const
{
  if (m_view == nullptr || m_shown == nullptr)
    return false;
  return tableCellAt(m_shown, PointAt(client), pick);
}

bool CDrawingView::CellRect(const CellPick& cell, RECT& rect) const
{
  AcDbObjectPointer<AcDbTable> table(cell.table, AcDb::kForRead);
  AcGePoint3dArray corners;
  if (m_view == nullptr || !table || table->GetCellCorners(cell.row, cell.col, true, corners) != Acad::eOk)
    return false;
  // Starts inside out, so that the first corner sets all four sides.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const AcGePoint3d& corner : corners) {
    AcGePoint2d at = m_view->worldToWindow(corner);
    left = std::min(left, at.x);
    right = std::max(right, at.x);
    top = std::min(top, at.y);
    bottom = std::max(bottom, at.y);
  }
  // Never smaller than a line of text, however far the drawing is zoomed out.
  constexpr double kLeast = 20;
  if (bottom - top < kLeast) {
    // A cell from 100 to 106 is 6 pixels high; its middle is 103 and it becomes 93 to 113.
    double middle = (top + bottom) / 2;
    top = middle - kLeast / 2;
    bottom = middle + kLeast / 2;
  }
  // Widens to the right only, to at least 80 pixels, so the left edge stays on the cell's.
  right = std::max(right, left + 4 * kLeast);
  // Zoomed in far, a corner can lie a huge number of pixels away; clamping before the conversion
  // keeps it within range.
  auto pixel = [](double v) { return static_cast<LONG>(std::lround(std::clamp(v, -1e5, 1e5))); };
  rect = {pixel(left), pixel(top), pixel(right), pixel(bottom)};
  return true;
}

// Moves only the far end of the selection. A caller that starts a new one must set m_anchor first,
// as its table is the one selected in. If that table cannot be opened, nothing changes.
void CDrawingView::SelectTo(const CellPick& cell)
{
  AcDbObjectPointer<AcDbTable> table(m_anchor.table, AcDb::kForRead);
  if (!table)
    return;
  dbtable::CellRange range = cellRangeBetween(*table.object(), m_anchor, cell);
  // Closed here and not at the end of the method: a table open for read cannot be opened for
  // write, and Refresh below does nothing while an object is open.
  table.close();
  selectCells(m_shown, m_anchor.table, &range);
  m_reached = cell;
  m_active = cell;
  Refresh();
}

bool CDrawingView::MoveCellSelection(int rows, int cols, bool extend)
{
  if (m_shown == nullptr)
    return false;
  // A selection made otherwise (CELLSEL) moves from its first cell.
  dbtable::CellRange selected;
  AcDbObjectId table;
  // The selection is read back from the tables, as a command may have changed it since the last
  // click. The first table with a selected range is taken.
  for (const AcDbObjectId& id : allTables(m_shown)) {
    AcDbObjectPointer<AcDbTable> t(id, AcDb::kForRead);
    if (t && t->GetSelectedRange(selected.rowMin, selected.rowMax, selected.colMin, selected.colMax) == Acad::eOk) {
      table = id;
      break;
    }
  }
  if (table.isNull())
    return false;
  // The remembered ends count only while both lie inside the selection found; otherwise the move
  // starts afresh from its first cell.
  if (m_anchor.table != table || m_active.table != table || !selected.contains(m_anchor.row, m_anchor.col) ||
      !selected.contains(m_active.row, m_active.col)) {
    m_anchor = {table, selected.rowMin, selected.colMin};
    m_active = m_anchor;
  }
  CellPick next = m_active;
  {
    AcDbObjectPointer<AcDbTable> t(table, AcDb::kForRead);
    if (!t)
      return false;
    // From the far side of a merged cell, so that a step always leaves it.
    dbtable::CellRange region{next.row, next.row, next.col, next.col};
    t->GetJoinedRange(next.row, next.col, region.rowMin, region.rowMax, region.colMin, region.colMax);
    // With rows 2 to 4 joined, a step down from row 2 goes to row 5 and a step up goes to row 1.
    next.row = rows > 0 ? region.rowMax + 1 : rows < 0 ? region.rowMin - 1 : next.row;
    next.col = cols > 0 ? region.colMax + 1 : cols < 0 ? region.colMin - 1 : next.col;
    if (next.row < 0 || next.col < 0 || next.row >= t->GetRowCount() || next.col >= t->GetColumnCount())
      return true;  // at the table's edge the selection stays
  }
  // Without extend the anchor comes along and the selection shrinks to the new cell. With it, an
  // anchor in row 1 and an active cell in row 3 moved up leave rows 1 to 2 selected.
  if (!extend)
    m_anchor = next;
  SelectTo(next);
  return true;
}

void CDrawingView::ClearCellSelection()
{
  m_anchor = {};
  m_active = {};
  if (m_shown != nullptr)
    clearCellSelection(m_shown);
  Refresh();
}

void CDrawingView::OnLButtonDown(UINT flags, CPoint point)
{
  // Comes before any test of the editor's state, so an edit in progress is finished whatever the
  // click goes on to do.
  m_cellEditor.Commit();
  Editor& editor = Editor::instance();
  if (editor.waitsForPoint()) {
    // The point under the pointer answers the prompt as if it had been typed.
    AcGePoint3d at = PointAt(point);
    std::wstring typed = shortestText(at.x) + L"," + shortestText(at.y);
    // A point in the plane is answered as two numbers, such as 12,-3; the third is added only when
    // it says something.
    if (at.z != 0)
      typed += L"," + shortestText(at.z);
    editor.typeAhead(typed + L"\n");
    return;
  }
  // At a prompt that wants neither a point nor a command, a click does nothing.
  if (!editor.waitsForCommand())
    return;
  CellPick cell;
  if (!CellAt(point, cell)) {
    ClearCellSelection();
    return;
  }
  // Shift extends only within the anchor's table; in another table the click starts a new
  // selection.
  bool extend = (flags & MK_SHIFT) != 0 && m_anchor.table == cell.table;
  if (!extend)
    m_anchor = cell;
  SelectTo(cell);
  m_hand = Hand::Selecting;
  // With the capture, moves and the button's release reach this view even outside its window.
  SetCapture();
}

// Only gives the capture back. The drag itself ends in OnCaptureChanged, which also runs when
// another window takes the mouse.
void CDrawingView::OnLButtonUp(UINT, CPoint)
{
  if (m_hand == Hand::Selecting)
    ReleaseCapture();
}

void CDrawingView::OnLButtonDblClk(UINT flags, CPoint point)
{
  if (!Editor::instance().waitsForCommand()) {
    OnLButtonDown(flags, point);  // at a prompt the second click is a click like the first
    return;
  }
  CellPick cell;
  RECT place;
  if (!CellAt(point, cell) || !CellRect(cell, place))
    return;
  m_cellEditor.Open(this, cell, place, m_view->pixelSize());
}

void CDrawingView::OnRButtonUp(UINT, CPoint point)
{
  m_cellEditor.Commit();
  if (!Editor::instance().waitsForCommand())
    return;
  // Only a cell of the selection: a right-click elsewhere offers nothing.
  CellPick cell;
  if (!CellAt(point, cell))
    return;
  {
    // The block closes the table before the menu opens, so that a menu command can open it for
    // write.
    AcDbObjectPointer<AcDbTable> table(cell.table, AcDb::kForRead);
    dbtable::CellRange selected;
    if (!table || table->GetSelectedRange(selected.rowMin, selected.rowMax, selected.colMin, selected.colMax) != Acad::eOk ||
        !selected.contains(cell.row, cell.col))
      return;
  }
  AcDbObjectIdArray objects;
  objects.append(cell.table);
  POINT screen = point;
  ClientToScreen(&screen);
  acedShowObjectMenu(objects, screen);
}

void CDrawingView::OnMButtonDown(UINT, CPoint point)
{
  // The editor's state is not asked, so panning also works in the middle of a prompt.
  m_hand = Hand::Panning;
  m_panFrom = point;
  SetCapture();
}

void CDrawingView::OnMButtonUp(UINT, CPoint)
{
  if (m_hand == Hand::Panning)
    ReleaseCapture();
}

void CDrawingView::OnMButtonDblClk(UINT, CPoint point)
{
  m_cellEditor.Commit();
  // Takes in a changed drawing first, so that its history is cleared before ZoomExtents remembers
  // a place in it.
  Refresh();
  ZoomExtents();
  ShowCoordinates(point);
}

void CDrawingView::OnMouseMove(UINT, CPoint point)
{
  // Windows reports the pointer's leaving once per request, so OnMouseLeave resets the flag and
  // the next move asks again.
  if (!m_tracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
    m_tracking = ::TrackMouseEvent(&track) != FALSE;
  }
  if (m_hand == Hand::Panning && m_view != nullptr && (point.x != m_panFrom.x || point.y != m_panFrom.y)) {
    // The editor's window would stay behind while its cell moves away.
    m_cellEditor.Commit();
    m_view->pan(point.x - m_panFrom.x, point.y - m_panFrom.y);
    // Each move pans by the distance since the last one: from x 100 to 110 to 125 it is 10, then
    // 15.
    m_panFrom = point;
    Invalidate(FALSE);
  }
  if (m_hand == Hand::Selecting) {
    CellPick cell;
    // Acts only when the pointer enters another cell of the anchor's table, not at every pixel
    // within one.
    if (CellAt(point, cell) && cell.table == m_anchor.table &&
        (cell.row != m_reached.row || cell.col != m_reached.col))
      SelectTo(cell);
  }
  ShowCoordinates(point);
}

void CDrawingView::OnMouseLeave()
{
  m_tracking = false;
  if (CFrameWnd* frame = frameOf(this))
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

BOOL CDrawingView::OnMouseWheel(UINT, short delta, CPoint point)
{
  Wheel(delta, point);
  return TRUE;
}

void CDrawingView::Wheel(int delta, POINT screen)
{
  if (m_view == nullptr || delta == 0)
    return;
  m_cellEditor.Commit();
  POINT client = screen;
  ScreenToClient(&client);
  // The exact point, not PointAt's rounded one, so the drawing does not creep under the pointer
  // with each notch.
  AcGePoint3d under = m_view->windowToWorld({client.x + 0.5, client.y + 0.5});
  // One notch of 120 gives 1.25, two give 1.5625 and one back gives 0.8. Finer wheels add up: two
  // steps of 60 equal one notch.
  m_view->zoomAbout(std::pow(kWheelZoom, delta / static_cast<double>(WHEEL_DELTA)), under);
  Invalidate(FALSE);
  ShowCoordinates(client);
}

// Ends both kinds of drag. The anchor and the active cell stay, for a later Shift+click or arrow
// key.
void CDrawingView::OnCaptureChanged(CWnd*)
{
  m_hand = Hand::None;
  m_reached = {};
}

void CDrawingView::ShowCoordinates(POINT client)
{
  CFrameWnd* frame = frameOf(this);
  if (frame == nullptr || m_view == nullptr)
    return;
  AcGePoint3d at = PointAt(client);
  // Four decimals, and no "-0.0000" for what rounds to nothing.
  auto shown = [](double v) { return std::fabs(v) < 0.00005 ? 0.0 : v; };
  frame->SetMessageText(formatWide(L"%.4f, %.4f, %.4f", shown(at.x), shown(at.y), shown(at.z)).c_str());
}

BOOL CDrawingView::GetAutomationPart(const AutomationPart& part, RECT& rect) const
{
  if (part.kind == "celltext") {
    if (!m_cellEditor.IsOpen())
      return FALSE;
    m_cellEditor.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return TRUE;
  }
  if (part.kind != "drawing" || m_view == nullptr)
    return FALSE;
  double x = 0, y = 0;
  if (std::swscanf(part.name.c_str(), L"%lf,%lf", &x, &y) != 2)
    return FALSE;
  AcGePoint2d at = m_view->worldToWindow({x, y, 0});
  // The pixel holding the point; far away points stay far away without overflowing.
  auto pixel = [](double v) { return static_cast<LONG>(std::clamp(std::floor(v), -1e6, 1e6)); };
  // floor and not a plain cast, which would put -0.5 in pixel 0 instead of -1. A point at 100.7
  // gives the one pixel from 100 to 101.
  rect = {pixel(at.x), pixel(at.y), pixel(at.x) + 1, pixel(at.y) + 1};
  return TRUE;
}

std::string CDrawingView::NameAutomationPart(const AutomationPart& part) const
{
  if (part.kind == "drawing")
    return "drawing point " + toUtf8(part.name);
  return part.kind == "celltext" ? "cell editor" : std::string();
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
  // wcstod stops at what it cannot read, so text left over, as in "2abc", refuses the whole
  // answer. It also reads "inf" and "nan", which the last two tests refuse.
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
  // RSG_OTHER lets text that is no keyword through as RTKWORD instead of asking again; that is how
  // a factor such as 2x gets here.
  acedInitGet(RSG_OTHER, L"Extents Window Previous");
  int got = acedGetPoint(nullptr, L"\nSpecify corner of window, enter a scale factor (nX), or [Extents/Window/Previous]: ",
                         first);
  if (got != RTNORM && got != RTKWORD)
    return;
  if (view == nullptr) {
    editor.commandFailed(L"There is no view to zoom.");
    return;
  }
  // The drawing may have changed since the last look; taking that in now keeps a reframing from
  // undoing the zoom that follows.
  view->Refresh();
  if (got == RTNORM) {
    zoomWindowFrom(view, first);
    return;
  }
  // A keyword comes back in full even if only its capital was typed, E as Extents, so whole words
  // are compared. What matches none is tried as a factor.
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
