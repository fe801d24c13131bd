/*
 * Draws one entity in a static control through a graphics device, view and model of its own, and
 * turns mouse and key input into camera moves. SetUp must succeed before Show can add anything;
 * Show then keeps the entity's extents, which FrameExtents reuses whenever the person asks for the
 * whole object again. Changing the entity goes through Clear and SetUp, so nothing of the earlier
 * one stays in the view. Zoom, Dolly and framing alter the view alone, and the drawing happens in
 * OnPaint.
 */
#include "templates/CGSScanStatic.h"

#include <cmath>

#include "afx/CDC.h"
#include "afx/MessageMap.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbEntity.h"
#include "gs/AcGs.h"

CGSScanStatic::~CGSScanStatic() { Clear(); }

const MessageMap* CGSScanStatic::GetMessageMap() const
{
  // Built once and shared by all instances; messages not listed here go on to the base control's
  // map.
  static const MessageMap map(CStatic::GetMessageMap(), {
      on<WM_PAINT>(&CGSScanStatic::OnPaint),
      on<WM_NCHITTEST>(&CGSScanStatic::OnNcHitTest),
      on<WM_LBUTTONDOWN>(&CGSScanStatic::OnLButtonDown),
      on<WM_LBUTTONUP>(&CGSScanStatic::OnLButtonUp),
      on<WM_MOUSEMOVE>(&CGSScanStatic::OnMouseMove),
      on<WM_MOUSEWHEEL>(&CGSScanStatic::OnMouseWheel),
      on<WM_MBUTTONDBLCLK>(&CGSScanStatic::OnMButtonDblClk),
      on<WM_KEYDOWN>(&CGSScanStatic::OnKeyDown),
  });
  return &map;
}

bool CGSScanStatic::SetUp()
{
  m_manager = acgsGetGsManager(nullptr);
  if (m_manager == nullptr)
    return false;
  m_factory = m_manager->gsClassFactory();
  if (m_factory == nullptr)
    return false;
  m_device = m_manager->createDevice(GetSafeHwnd());
  if (m_device == nullptr)
    return false;
  CRect client;
  GetClientRect(&client);
  m_device->onSize(client.right - client.left, client.bottom - client.top);
  // A drawing on the dialog's paper rather than the editor's dark screen.
  m_device->setBackground(AcGsBackground::kLight);
  m_view = m_factory->createView(nullptr, nullptr);
  if (m_view == nullptr)
    return false;
  m_model = m_manager->createModel();
  if (m_model == nullptr)
    return false;
  // The view joins the device only once everything is made, so a failure above leaves it
  // unattached, a case Clear allows for.
  m_device->add(m_view);
  m_view->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 1.0, 1.0, AcGsView::kParallel);
  return true;
}

bool CGSScanStatic::Clear()
{
  // The order matters: the view is emptied and taken off its device before the factory deletes it,
  // and the device and model go last, through the manager that made them. The pointers are nulled
  // on the way, so a second call, such as the destructor's after an explicit Clear, finds nothing
  // to release.
  if (m_view != nullptr)
    m_view->eraseAll();
  // A view that a failed set-up never gave the device is released all the same.
  if (m_device != nullptr && m_view != nullptr && m_view->device() == m_device && !m_device->erase(m_view))
    return false;
  if (m_factory != nullptr) {
    m_factory->deleteView(m_view);
    m_view = nullptr;
    m_factory = nullptr;
  }
  if (m_manager != nullptr) {
    m_manager->destroyDevice(m_device);
    m_device = nullptr;
    m_manager->destroyModel(m_model);
    m_model = nullptr;
    m_manager = nullptr;
  }
  return true;
}

bool CGSScanStatic::Show(const AcDbObjectId& entity)
{
  if (m_view == nullptr)
    return false;
  AcDbObjectPointer<AcDbEntity> shown(entity, AcDb::kForRead);
  if (!shown)
    return false;
  AcDbExtents extents;
  if (shown->getGeomExtents(extents) != Acad::eOk)
    return false;
  // A view that a failed set-up left without a model draws nothing.
  if (!m_view->add(shown.object(), m_model))
    return false;
  // Kept only once the view has accepted the entity, so a failed call doesn't change what
  // FrameExtents frames.
  m_extents = extents;
  shown.close();
  FrameExtents();
  return true;
}

bool CGSScanStatic::ShowOnly(const AcDbObjectId& entity)
{
  Clear();
  // SetUp's result needs no test here, because Show checks for the view and the model itself.
  SetUp();
  return Show(entity);
}

void CGSScanStatic::ShowNothing()
{
  Clear();
  SetUp();
  Invalidate(TRUE);
}

void CGSScanStatic::FrameExtents()
{
  // Nothing shown yet: there is nothing to frame.
  if (m_view == nullptr || m_extents.isEmpty())
    return;
  AcGePoint3d lo = m_extents.minPoint(), hi = m_extents.maxPoint();
  double cx = lo.x + (hi.x - lo.x) * 0.5;
  double cy = lo.y + (hi.y - lo.y) * 0.5;
  // The field is a tenth larger than the object: extents from (0, 0) to (200, 100) give the centre
  // (100, 50) and a field of 220 by 110, which leaves 10 and 5 units free on each side.
  m_view->setView({cx, cy, 1}, {cx, cy, 0}, {0, 1, 0}, std::fabs(hi.x - lo.x) * 1.1, std::fabs(hi.y - lo.y) * 1.1,
                  AcGsView::kParallel);
  Invalidate(TRUE);
}

void CGSScanStatic::Zoom(double factor)
{
  if (m_view == nullptr)
    return;
  // A factor above 1 magnifies. One step in and one out give 1.1 * 0.9 = 0.99, not quite the
  // starting size; FrameExtents restores the exact framing.
  m_view->zoom(factor);
  Invalidate();
}

void CGSScanStatic::Dolly(double x, double y, double z)
{
  if (m_view == nullptr)
    return;
  // Pixels to drawing units at the current zoom, in the camera's own frame.
  AcGeMatrix3d toCamera = m_view->viewingMatrix() * m_view->worldToDeviceMatrix().inverse();
  // The inverse acts first, from pixels to world, and the viewing matrix then goes from world to
  // camera. The callers repaint.
  m_view->dolly(toCamera.apply(AcGeVector3d(x, y, z)));
}

void CGSScanStatic::OnPaint()
{
  if (m_view == nullptr) {
    Default();
    return;
  }
  // Needed although nothing is drawn with it: it validates the window's update region, without
  // which Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  m_view->invalidate();
  m_view->update();
}

// A plain static control reports itself as transparent to the mouse, and clicks would go to the
// window beneath; this answer brings them here.
LRESULT CGSScanStatic::OnNcHitTest(CPoint) { return HTCLIENT; }

void CGSScanStatic::OnLButtonDown(UINT, CPoint point)
{
  // Key messages go to the window with the focus, so a click is what makes the keys work.
  SetFocus();
  m_dragZoom = true;
  m_lastPoint = point;
}

void CGSScanStatic::OnLButtonUp(UINT, CPoint) { m_dragZoom = false; }

void CGSScanStatic::OnMouseMove(UINT, CPoint point)
{
  if (m_view == nullptr || !m_dragZoom)
    return;
  // Up magnifies; down or sideways shows more. One step a message, however far it moved.
  Zoom(point.y < m_lastPoint.y ? m_zoomIn : m_zoomOut);
  m_lastPoint = point;
}

LRESULT CGSScanStatic::OnMouseWheel(UINT, short delta, CPoint)
{
  if (m_view != nullptr)
    Zoom(delta < 0 ? m_zoomOut : m_zoomIn);
  return TRUE;
}

void CGSScanStatic::OnMButtonDblClk(UINT, CPoint) { FrameExtents(); }

void CGSScanStatic::OnKeyDown(UINT key, UINT, UINT)
{
  CRect client;
  GetClientRect(&client);
  // Arrow steps are a tenth of the client area: at 300 pixels wide, Left passes 30 and Right -30.
  double w = client.right - client.left, h = client.bottom - client.top;
  switch (key) {
    case VK_RETURN: FrameExtents(); break;
    case VK_PRIOR: Zoom(m_zoomIn); break;
    case VK_NEXT: Zoom(m_zoomOut); break;
    case VK_LEFT: Dolly(0.1 * w, 0, 0); break;
    case VK_RIGHT: Dolly(-0.1 * w, 0, 0); break;
    case VK_UP: Dolly(0, -0.1 * h, 0); break;
    case VK_DOWN: Dolly(0, 0.1 * h, 0); break;
    case VK_HOME: Dolly(0, 0, w); break;
    case VK_END: Dolly(0, 0, -w); break;
    default: break;
  }
  Invalidate();
}

BOOL CGSScanStatic::PreTranslateMessage(MSG* msg)
{
  // Enter and Escape stay with the preview rather than closing its dialog.
  if (msg->message != WM_KEYDOWN || msg->hwnd != m_hWnd)
    return CStatic::PreTranslateMessage(msg);
  // Taken here, before the dialog can use these keys for its buttons and navigation. Page Up and
  // Page Down aren't listed and reach OnKeyDown through the message map. Escape has no case there
  // and merely repaints.
  switch (msg->wParam) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      auto l = static_cast<std::uintptr_t>(msg->lParam);
      OnKeyDown(static_cast<UINT>(msg->wParam), LOWORD(l), HIWORD(l));
      return TRUE;
    }
    default: return CStatic::PreTranslateMessage(msg);
  }
}
