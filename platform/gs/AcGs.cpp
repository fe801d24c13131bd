#include "gs/AcGs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "db/entity/AcDbEntity.h"
#include "db/friend/DatabaseInside.h"
#include "db/table/AcDbTable.h"
#include "db/table/TableGraphics.h"
#include "gs/GraphicsTestApi.h"
#include "gs/GsPainter.h"
#include "gs/StandIns.h"
#include "gs/internal/Devices.h"
#include "win/wingdi.h"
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

std::vector<AcGsDevice*>& gs::liveDevices()
{
  static std::vector<AcGsDevice*> devices;
  return devices;
}

AcGsDevice* AcGsManager::createDevice(HWND window)
{
  if (failing(AcGsCreation::kDevice) || window == nullptr || !::IsWindow(window))
    return nullptr;
  ++g_live;
  auto* device = new AcGsDevice(window);
  gs::liveDevices().push_back(device);
  return device;
}

void AcGsManager::destroyDevice(AcGsDevice* device)
{
  if (device != nullptr) {
    --g_live;
    std::erase(gs::liveDevices(), device);
  }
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

// Redrawing every table of a drawing costs far more than a frame; a picture kept from the last
// update serves until anything it showed may have changed. Every change to the drawings moves
// the edit count, and most name the object changed: when each names a drawable or an entity of
// a table's graphics block, only the parts of the window those drawables reach are drawn again.
// Entities in no database change without the count moving, so views showing one are always
// drawn whole.
struct AcGsView::Frame {
  struct Shown {
    AcDbStub* entity = nullptr;
    AcDbStub* graphics = nullptr;  // a table's graphics block
    RECT reach{};
  };

  HBITMAP bitmap = nullptr;
  int width = 0, height = 0;
  std::uint64_t edits = 0;
  AcGeMatrix3d toDevice;
  AcGsBackground background = AcGsBackground::kDark;
  bool highlight = false;
  std::vector<Drawable> drawables;
  std::vector<Shown> shown;  // one a drawable
  // The drawables that show each entity and graphics block: looked up at every update, and
  // changed only when a table's graphics move to another block.
  std::unordered_map<AcDbStub*, std::vector<std::size_t>> holders;

  ~Frame()
  {
    if (bitmap != nullptr)
      ::DeleteObject(bitmap);
  }
  // Whether the picture shows the view's drawables through its camera onto its device, as the
  // drawings stood when the count of edits was `edits`.
  bool frames(const AcGsView& view, int w, int h, const AcGeMatrix3d& matrix) const
  {
    if (bitmap == nullptr || width != w || height != h || background != view.m_device->background() ||
        highlight != view.m_highlight || drawables != view.m_drawables)
      return false;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (toDevice(r, c) != matrix(r, c))
          return false;
    return true;
  }
  // The drawables changed since the picture was drawn, or nothing when a change may reach
  // beyond them.
  std::optional<std::vector<std::size_t>> changed() const
  {
    std::optional<std::vector<dbinternal::Edit>> edited = dbinternal::editsSince(edits);
    if (!edited)
      return std::nullopt;
    std::vector<bool> hit(shown.size());
    for (const dbinternal::Edit& edit : *edited) {
      auto it = holders.find(edit.object);
      if (it == holders.end())
        it = holders.find(edit.owner);
      if (it == holders.end())
        return std::nullopt;
      for (std::size_t i : it->second)
        hit[i] = true;
    }
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < hit.size(); ++i)
      if (hit[i])
        indexes.push_back(i);
    return indexes;
  }
  void hold(AcDbStub* object, std::size_t i)
  {
    if (object != nullptr)
      holders[object].push_back(i);
  }
  void letGo(AcDbStub* object, std::size_t i)
  {
    auto it = holders.find(object);
    if (it == holders.end())
      return;
    std::erase(it->second, i);
    if (it->second.empty())
      holders.erase(it);
  }
};

namespace {

bool overlaps(const RECT& a, const RECT& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

AcDbStub* graphicsOf(AcDbObjectId id)
{
  auto* table = AcDbTable::cast(dbinternal::peek(id));
  return table != nullptr ? TableGraphics::currentBlock(*table).stub() : nullptr;
}

}  // namespace

AcGsView::AcGsView() = default;
AcGsView::~AcGsView() = default;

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

void AcGsView::zoomAbout(double factor, const AcGePoint3d& fixed)
{
  if (!(factor > 0) || !std::isfinite(factor))
    return;
  AcGePoint2d before = worldToWindow(fixed);
  zoom(factor);
  AcGePoint2d after = worldToWindow(fixed);
  pan(before.x - after.x, before.y - after.y);
}

void AcGsView::pan(double dx, double dy)
{
  double size = pixelSize();
  if (!std::isfinite(dx) || !std::isfinite(dy) || !(size > 0))
    return;
  // The camera moves against the hand.
  dolly(AcGeVector3d(-dx * size, dy * size, 0));
}

AcGePoint2d AcGsView::worldToWindow(const AcGePoint3d& point) const
{
  AcGePoint3d device = worldToDeviceMatrix().apply(point);
  int h = m_device ? m_device->height() : 0;
  return {device.x, h - device.y};
}

AcGePoint3d AcGsView::windowToWorld(const AcGePoint2d& point) const
{
  AcGeMatrix3d toDevice = worldToDeviceMatrix();
  int h = m_device ? m_device->height() : 0;
  // At the target's depth: the device's z is the camera's, scaled.
  double depth = toDevice.apply(m_target).z;
  return toDevice.inverse().apply(AcGePoint3d(point.x, h - point.y, depth));
}

double AcGsView::pixelSize() const
{
  double scale = worldToDeviceMatrix().scale();
  return scale > 0 ? 1 / scale : 0;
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
  int width = m_device->width(), height = m_device->height();
  AcGeMatrix3d toDevice = worldToDeviceMatrix();
  // A picture with stand-ins in it is not kept: the next one without them is drawn whole.
  bool keep = width > 0 && height > 0 && !acgsStandInsShown() &&
              std::all_of(m_drawables.begin(), m_drawables.end(), [](const Drawable& d) { return d.entity == nullptr; });
  bool same = keep && m_frame && m_frame->frames(*this, width, height, toDevice);
  if (keep && !same && (!m_frame || m_frame->width != width || m_frame->height != height)) {
    m_frame = std::make_unique<Frame>();
    m_frame->bitmap = ::CreateCompatibleBitmap(dc, width, height);
    m_frame->width = width;
    m_frame->height = height;
  }
  HDC memory = keep && m_frame->bitmap != nullptr ? ::CreateCompatibleDC(dc) : nullptr;
  if (memory == nullptr) {
    // Drawn straight into the window, and nothing kept.
    m_frame.reset();
    gs::Painter painter(dc, width, height, toDevice, m_device->background(), m_highlight);
    painter.clear();
    for (const Drawable& d : m_drawables)
      painter.drawEntity(d.id, d.entity);
  } else {
    HGDIOBJ old = ::SelectObject(memory, m_frame->bitmap);
    if (!same) {
      paintWhole(memory, toDevice);
    } else if (m_frame->edits != dbinternal::editCount()) {
      if (std::optional<std::vector<std::size_t>> changed = m_frame->changed())
        paintChanged(memory, toDevice, *changed);
      else
        paintWhole(memory, toDevice);
    }
    ::BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  ::ReleaseDC(window, dc);
  m_valid = true;
}

void AcGsView::paintWhole(HDC dc, const AcGeMatrix3d& toDevice)
{
  Frame& frame = *m_frame;
  frame.edits = dbinternal::editCount();
  frame.toDevice = toDevice;
  frame.background = m_device->background();
  frame.highlight = m_highlight;
  frame.drawables = m_drawables;
  frame.shown.assign(m_drawables.size(), {});
  frame.holders.clear();
  gs::Painter painter(dc, frame.width, frame.height, toDevice, frame.background, m_highlight);
  painter.clear();
  for (std::size_t i = 0; i < m_drawables.size(); ++i) {
    const Drawable& d = m_drawables[i];
    painter.drawEntity(d.id, d.entity);
    frame.shown[i] = {d.id.stub(), graphicsOf(d.id), painter.reach(d.id, d.entity)};
    frame.hold(frame.shown[i].entity, i);
    frame.hold(frame.shown[i].graphics, i);
  }
}

void AcGsView::paintChanged(HDC dc, const AcGeMatrix3d& toDevice, const std::vector<std::size_t>& changed)
{
  Frame& frame = *m_frame;
  frame.edits = dbinternal::editCount();
  // Where the changed drawables were and where they are now, each drawn again with whatever
  // else reaches into it, in the drawables' order.
  std::vector<RECT> areas;
  {
    gs::Painter measure(dc, frame.width, frame.height, toDevice, frame.background, m_highlight);
    for (std::size_t i : changed) {
      Frame::Shown& shown = frame.shown[i];
      RECT now = measure.reach(m_drawables[i].id, nullptr);
      for (const RECT& area : {shown.reach, now})
        if (area.left < area.right && area.top < area.bottom &&
            std::none_of(areas.begin(), areas.end(), [&](const RECT& a) { return ::EqualRect(&a, &area); }))
          areas.push_back(area);
      shown.reach = now;
      if (AcDbStub* graphics = graphicsOf(m_drawables[i].id); graphics != shown.graphics) {
        frame.letGo(shown.graphics, i);
        frame.hold(graphics, i);
        shown.graphics = graphics;
      }
    }
  }
  for (const RECT& area : areas) {
    int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    {
      gs::Painter painter(dc, frame.width, frame.height, toDevice, frame.background, m_highlight);
      painter.clear();
      for (std::size_t i = 0; i < m_drawables.size(); ++i)
        if (overlaps(frame.shown[i].reach, area))
          painter.drawEntity(m_drawables[i].id, nullptr);
    }
    ::RestoreDC(dc, saved);
  }
}
