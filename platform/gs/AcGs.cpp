#include "gs/AcGs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "db/entity/AcDbEntity.h"
#include "gs/GraphicsTestApi.h"
#include "gs/GsPainter.h"
#include "win/winuser.h"

namespace {

std::array<bool, 5> g_failNext{};
int g_live = 0;

// True when a failure was asked for this kind; the request is used up.
bool failing(AcGsCreation which)
{
  bool& flag = g_failNext[static_cast<std::size_t>(which)];
  return std::exchange(flag, false);
}

}  // namespace

int acgsLiveObjectCount() { return g_live; }

void acgsFailNextCreation(AcGsCreation which) { g_failNext[static_cast<std::size_t>(which)] = true; }

AcGsManager* acgsGetGsManager(AcGsView*)
{
  static AcGsManager manager;
  return failing(AcGsCreation::kManager) ? nullptr : &manager;
}

AcGsClassFactory* AcGsManager::gsClassFactory()
{
  static AcGsClassFactory factory;
  return failing(AcGsCreation::kFactory) ? nullptr : &factory;
}

AcGsDevice* AcGsManager::createDevice(HWND window)
{
  if (failing(AcGsCreation::kDevice) || window == nullptr || !::IsWindow(window))
    return nullptr;
  ++g_live;
  return new AcGsDevice(window);
}

void AcGsManager::destroyDevice(AcGsDevice* device)
{
  if (device != nullptr)
    --g_live;
  delete device;
}

AcGsModel* AcGsManager::createModel()
{
  if (failing(AcGsCreation::kModel))
    return nullptr;
  ++g_live;
  return new AcGsModel;
}

void AcGsManager::destroyModel(AcGsModel* model)
{
  if (model != nullptr)
    --g_live;
  delete model;
}

AcGsView* AcGsClassFactory::createView(const void*, const void*)
{
  if (failing(AcGsCreation::kView))
    return nullptr;
  ++g_live;
  return new AcGsView;
}

void AcGsClassFactory::deleteView(AcGsView* view)
{
  if (view == nullptr)
    return;
  if (view->device() != nullptr)
    view->device()->erase(view);
  --g_live;
  delete view;
}

// ---- Device ----

AcGsDevice::~AcGsDevice()
{
  for (AcGsView* view : m_views)
    view->m_device = nullptr;
}

void AcGsDevice::onSize(int width, int height)
{
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  invalidate();
}

bool AcGsDevice::add(AcGsView* view)
{
  if (view == nullptr || (view->m_device != nullptr && view->m_device != this))
    return false;
  if (view->m_device == nullptr) {
    m_views.push_back(view);
    view->m_device = this;
  }
  view->invalidate();
  return true;
}

bool AcGsDevice::erase(AcGsView* view)
{
  auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end())
    return false;
  m_views.erase(it);
  view->m_device = nullptr;
  return true;
}

void AcGsDevice::invalidate()
{
  for (AcGsView* view : m_views)
    view->invalidate();
}

void AcGsDevice::update()
{
  for (AcGsView* view : m_views)
    view->update();
}

// ---- View ----

void AcGsView::setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection)
{
  m_position = position;
  m_target = target;
  m_up = upVector;
  m_fieldWidth = std::fabs(fieldWidth);
  m_fieldHeight = std::fabs(fieldHeight);
  m_projection = projection;
  invalidate();
}

void AcGsView::zoom(double factor)
{
  if (!(factor > 0) || !std::isfinite(factor))
    return;
  m_fieldWidth /= factor;
  m_fieldHeight /= factor;
  invalidate();
}

void AcGsView::dolly(const AcGeVector3d& vector)
{
  AcGeVector3d world = viewingMatrix().inverse().apply(vector);
  m_position += world;
  m_target += world;
  invalidate();
}

AcGeMatrix3d AcGsView::viewingMatrix() const
{
  AcGeVector3d z = m_position - m_target;
  z = z.isZeroLength() ? AcGeVector3d::kZAxis : z.normal();
  AcGeVector3d x = m_up.crossProduct(z);
  if (x.isZeroLength())
    x = z.perpVector();
  x.normalize();
  AcGeVector3d y = z.crossProduct(x);
  // The inverse of the camera's frame: rows are its axes.
  AcGeMatrix3d m;
  const AcGeVector3d axes[3] = {x, y, z};
  AcGeVector3d p = m_position.asVector();
  for (int r = 0; r < 3; ++r) {
    m(r, 0) = axes[r].x;
    m(r, 1) = axes[r].y;
    m(r, 2) = axes[r].z;
    m(r, 3) = -axes[r].dotProduct(p);
  }
  return m;
}

AcGeMatrix3d AcGsView::worldToDeviceMatrix() const
{
  int w = m_device ? m_device->width() : 0, h = m_device ? m_device->height() : 0;
  // The field fits inside the device; the other direction shows more.
  double sx = m_fieldWidth > 0 ? w / m_fieldWidth : 0, sy = m_fieldHeight > 0 ? h / m_fieldHeight : 0;
  double s = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
  if (!(s > 0) || !std::isfinite(s))
    s = 1;
  AcGeMatrix3d toDevice = AcGeMatrix3d::scaling(s);
  toDevice(0, 3) = w / 2.0;
  toDevice(1, 3) = h / 2.0;
  return toDevice * viewingMatrix();
}

bool AcGsView::add(const AcDbEntity* drawable, AcGsModel* model)
{
  if (drawable == nullptr || model == nullptr)
    return false;
  Drawable d;
  d.id = drawable->objectId();
  if (d.id.isNull())
    d.entity = drawable;
  d.model = model;
  m_drawables.push_back(d);
  invalidate();
  return true;
}

void AcGsView::eraseAll()
{
  m_drawables.clear();
  invalidate();
}

void AcGsView::update()
{
  if (m_device == nullptr)
    return;
  HWND window = m_device->window();
  if (!::IsWindow(window))
    return;
  HDC dc = ::GetDC(window);
  if (dc == nullptr)
    return;
  {
    gs::Painter painter(dc, m_device->width(), m_device->height(), worldToDeviceMatrix(), m_device->background(),
                         m_highlight);
    painter.clear();
    for (const Drawable& d : m_drawables)
      painter.drawEntity(d.id, d.entity);
  }
  ::ReleaseDC(window, dc);
  m_valid = true;
}
