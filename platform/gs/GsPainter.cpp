/*
 * Draws one entity at a time, with everything nested in it, into a GDI device context.
 * drawEntity() picks the entity, leaves it out when its box misses the window and hands it to
 * draw(), which branches on the class. References and tables go on through drawBlock(), which
 * calls draw() again for its parts with a deeper matrix and depth. Geometry passes toPixels() and
 * is clipped in segment(). Solids leave their outlines in m_fills, so that text drawn after them
 * in the same entity can pick a contrasting colour. Pens, brushes and fonts are cached and live
 * until the destructor.
 */
#include "gs/GsPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbSolid.h"
#include "db/entity/AcDbText.h"
#include "db/friend/DatabaseInside.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/table/AcDbTable.h"
#include "db/table/TableGraphics.h"
#include "gs/StandIns.h"

namespace gs {

namespace {

// Each level of block content adds one to the depth. From this depth on, draw() follows no
// references and draws no parts of an exploded table.
constexpr int kMaxNesting = 16;
// How far thick lines and text may stick out of their entity's box, in pixels.
constexpr double kMargin = 16;
constexpr double kPi = 3.14159265358979323846;

// Keeps what of the segment lies within the box; false when nothing does.
bool clip(double& x0, double& y0, double& x1, double& y1, double lo_x, double lo_y, double hi_x, double hi_y)
{
  // The segment is start + t * (dx, dy), and t0..t1 is the stretch still inside. With a box from 0
  // to 10 and a segment from (-5, 5) to (15, 5), the left edge gives t0 = 5/20 = 0.25 and the
  // right edge t1 = 15/20 = 0.75, so x runs from 0 to 10.
  double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
  for (int i = 0; i < 4; ++i) {
    // The segment is parallel to this edge, so there is no crossing to divide for: it is either
    // beyond the edge as a whole or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    double t = q[i] / p[i];
    // A negative p means the segment enters across this edge, which can only raise t0. A positive
    // one means it leaves, which can only lower t1.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  // The start is kept aside because x0 and y0 are overwritten before the end is worked out from
  // them.
  double ox = x0, oy = y0;
  x0 = ox + t0 * dx;
  y0 = oy + t0 * dy;
  x1 = ox + t1 * dx;
  y1 = oy + t1 * dy;
  return true;
}

// A block's MText apart from its other entities, kept while the drawings stay as they are.
struct BlockTexts {
  std::size_t count = 0;            // of the block's entities when it was looked at
  double tallest = 0;               // the height of its tallest MText
  std::vector<std::size_t> others;  // the indexes of its entities that are no MText
};

// The cache is shared by all painters and dropped whole when the edit count moves. Nested
// drawBlock() calls may add entries while an outer one still walks its own: references into an
// unordered_map survive insertion, but not clear(), so the edit count must not change during a
// walk.
const BlockTexts& textsOf(AcDbObjectId blockId, const AcDbBlockTableRecord& block)
{
  static std::uint64_t edits = ~std::uint64_t(0);
  static std::unordered_map<AcDbStub*, BlockTexts> blocks;
  if (edits != dbinternal::editCount()) {
    blocks.clear();
    edits = dbinternal::editCount();
  }
  const std::vector<AcDbObjectId>& ids = block.entityIds();
  BlockTexts& texts = blocks[blockId.stub()];
  // A new entry has count 0, so it is filled on first use. For an empty block the default values
  // are already right.
  if (texts.count != ids.size()) {
    texts = {ids.size(), 0, {}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      AcDbObject* object = dbinternal::peek(ids[i]);
      // Only the exact class counts as MText. Null objects and derived classes land in `others`,
      // where drawBlock() sorts them out. Erased MText still counts for the tallest height, which
      // can only make the shortcut there rarer.
      if (object != nullptr && object->isA() == AcDbMText::desc())
        texts.tallest = std::max(texts.tallest, static_cast<AcDbMText*>(object)->textHeight());
      else
        texts.others.push_back(i);
    }
  }
  return texts;
}

// Line weights in hundredths of a millimetre shown at 96 pixels an inch, at least one pixel.
int pixelsOf(AcDb::LineWeight weight)
{
  // By layer, by block and default are negative values, not widths, so they end here as one pixel.
  if (weight <= 0)
    return 1;
  // A weight of 50 is 0.5 mm, or 1.89 pixels, and gives 2. A weight of 13 rounds to 0 and is
  // lifted to 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<int>(weight) / 100.0 * 96.0 / 25.4)));
}

}  // namespace

// The state is saved in the initialiser list, before the body changes the background mode and the
// clip region, so that the destructor can give the caller's context back as it was. Transparent
// mode keeps text from painting a box over the fill behind it.
Painter::Painter(HDC dc, int width, int height, const AcGeMatrix3d& toDevice, AcGsBackground background,
                 bool highlightSubSelections)
    : m_dc(dc), m_width(width), m_height(height), m_toDevice(toDevice), m_background(background),
      m_highlight(highlightSubSelections),
      m_saved(::SaveDC(dc))
{
  ::SetBkMode(m_dc, TRANSPARENT);
  ::IntersectClipRect(m_dc, 0, 0, width, height);
}

// Restoring comes first: it takes the painter's own pen, brush and font out of the context, and
// GDI objects must not be deleted while they are selected.
Painter::~Painter()
{
  ::RestoreDC(m_dc, m_saved);
  for (auto& [key, pen] : m_pens)
    ::DeleteObject(pen);
  for (auto& [key, brush] : m_brushes)
    ::DeleteObject(brush);
  for (auto& [key, font] : m_fonts)
    ::DeleteObject(font);
}

COLORREF Painter::backgroundColor() const
{
  return m_background == AcGsBackground::kDark ? RGB(33, 40, 48) : RGB(255, 255, 255);
}

COLORREF Painter::inkOf(COLORREF color, COLORREF under)
{
  if (color != kContrast)
    return color;
  // The weights add up to 1000, so the result stays within 0 to 255. The dark background RGB(33,
  // 40, 48) gives 38 and so white ink; a white one gives 255 and so black.
  int luminance = (299 * GetRValue(under) + 587 * GetGValue(under) + 114 * GetBValue(under)) / 1000;
  return luminance >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

COLORREF Painter::colorUnder(double x, double y) const
{
  // Walked from the newest fill to the oldest, since a later solid covers an earlier one.
  for (auto fill = m_fills.rbegin(); fill != m_fills.rend(); ++fill) {
    // Inside a convex outline: on the same side of every edge (either way round).
    int sides = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const POINT& a = fill->corners[i];
      const POINT& b = fill->corners[(i + 1) % 4];
      double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      // Bit 1 marks an edge with the point on one side, bit 2 on the other; a point on the edge's
      // line sets neither. For a square from (0, 0) to (10, 10), the point (5, 5) gets one sign
      // from all edges, while (15, 5) gets both and ends as 3, outside.
      sides |= cross > 0 ? 1 : (cross < 0 ? 2 : 0);
    }
    if (sides != 3)
      return fill->color;
  }
  return backgroundColor();
}

// lookOf() turns the same special indexes into kContrast before it calls this, so that they can
// still adapt to a fill. Here the answer depends on the background alone.
COLORREF Painter::indexColor(int index) const
{
  // Colour 7 is the one that stands out from the background: white on dark, black on light.
  if (index == 7 || index <= 0 || index > 255)
    return m_background == AcGsBackground::kDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return static_cast<COLORREF>(acedGetRGB(index));
}

void Painter::clear()
{
  HBRUSH brush = ::CreateSolidBrush(backgroundColor());
  RECT all{0, 0, m_width, m_height};
  ::FillRect(m_dc, &all, brush);
  ::DeleteObject(brush);
}

void Painter::drawEntity(AcDbObjectId id, const AcDbEntity* entity)
{
  if (const AcDbEntity* standIn = id.isNull() ? nullptr : acgsStandInFor(id))
    entity = standIn;
  else if (!id.isNull())
    entity = dbinternal::peekAs<AcDbEntity>(id);
  if (entity == nullptr || entity->isErased())
    return;
  AcDbExtents extents;
  // An entity that can't tell its extents is drawn anyway, as nothing shows that it is out of
  // view.
  if (entity->getGeomExtents(extents) == Acad::eOk && isOutside(extents, AcGeMatrix3d()))
    return;
  // Fills of the entity drawn before must not decide the text colour of this one.
  m_fills.clear();
  // At the top level there is no block to take a colour from, so by-block entities get the
  // contrast colour.
  draw(*entity, AcGeMatrix3d(), kContrast, 0);
}

std::array<double, 4> Painter::pixelBox(const AcDbExtents& extents, const AcGeMatrix3d& xform) const
{
  AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  // All eight corners are needed: under a rotation any of them may become the extreme one. Bits 0,
  // 1 and 2 of the counter choose the high x, y and z.
  for (int corner = 0; corner < 8; ++corner) {
    AcGePoint3d p = toPixels({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}, xform);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1, y1};
}

bool Painter::isOutside(const AcDbExtents& extents, const AcGeMatrix3d& xform) const
{
  auto [x0, y0, x1, y1] = pixelBox(extents, xform);
  return x1 < -kMargin || y1 < -kMargin || x0 > m_width + kMargin || y0 > m_height + kMargin;
}

RECT Painter::reach(AcDbObjectId id, const AcDbEntity* entity) const
{
  if (!id.isNull())
    entity = dbinternal::peekAs<AcDbEntity>(id);
  if (entity == nullptr || entity->isErased())
    return RECT{};
  RECT all{0, 0, m_width, m_height};
  AcDbExtents extents;
  if (entity->getGeomExtents(extents) != Acad::eOk)
    return all;
  auto [x0, y0, x1, y1] = pixelBox(extents, AcGeMatrix3d());
  // Clamped while still a double, because a far-off coordinate may not fit a LONG. One pixel
  // beyond each side is kept, so that a box outside the window still comes out empty below.
  auto pixel = [](double v, int limit) { return static_cast<LONG>(std::clamp(v, -1.0, limit + 1.0)); };
  // The extra 1 is there because a RECT's right and bottom are exclusive. In a window 800 wide, a
  // box from 790.2 to 900 gives left 774 and right 917, which is clamped to 801 and then cut to
  // 800.
  RECT r{pixel(std::floor(x0 - kMargin), m_width), pixel(std::floor(y0 - kMargin), m_height),
         pixel(std::ceil(x1 + kMargin) + 1, m_width), pixel(std::ceil(y1 + kMargin) + 1, m_height)};
  r = {std::max(r.left, all.left), std::max(r.top, all.top), std::min(r.right, all.right),
       std::min(r.bottom, all.bottom)};
  return r.left < r.right && r.top < r.bottom ? r : RECT{};
}

const AcDbLayerTableRecord* Painter::layerOf(const AcDbEntity& entity) const
{
  // Nothing changes while a picture is drawn, and a block's entities mostly share a layer.
  AcDbObjectId id = entity.layerId();
  // The raw record pointer is kept between calls, so it is good only while the database stays
  // unchanged during the painter's life. A null id is looked up each time.
  if (id.stub() != m_layerStub || m_layerStub == nullptr) {
    m_layerStub = id.stub();
    m_layer = dbinternal::peekAs<AcDbLayerTableRecord>(id);
  }
  return m_layer;
}

double Painter::scaleOf(const AcGeMatrix3d& xform) const
{
  // A negative m_scale means nothing is cached yet. Comparing bytes may miss equal matrices, such
  // as 0 against -0, which costs only a fresh calculation.
  if (m_scale < 0 || std::memcmp(&m_scaled, &xform, sizeof xform) != 0) {
    m_scaled = xform;
    m_scale = (m_toDevice * xform).scale();
  }
  return m_scale;
}

Painter::Look Painter::lookOf(const AcDbEntity& entity, COLORREF blockColor) const
{
  const AcDbLayerTableRecord* layer = layerOf(entity);
  AcCmColor color = entity.color();
  // The layer's colour replaces the entity's before the tests below, so a layer of colour 7 gives
  // kContrast as well. Without a layer record the colour stays by layer and also ends as
  // kContrast.
  if (color.isByLayer() && layer != nullptr)
    color = layer->color();
  Look look{};
  if (color.isByColor())
    look.color = RGB(color.red(), color.green(), color.blue());
  else if (color.isByBlock())
    look.color = blockColor;
  else if (color.isByLayer() || color.colorIndex() == 7 || color.colorIndex() <= 0 || color.colorIndex() > 255)
    look.color = kContrast;
  else
    look.color = indexColor(color.colorIndex());
  AcDb::LineWeight weight = entity.lineWeight();
  if (weight == AcDb::kLnWtByLayer && layer != nullptr)
    weight = layer->lineWeight();
  look.width = pixelsOf(weight);
  return look;
}

AcGePoint3d Painter::toPixels(const AcGePoint3d& world, const AcGeMatrix3d& xform) const
{
  // The entity's own placement applies first, then the view. With a height of 600, a device y of
  // 100 becomes row 500.
  AcGePoint3d d = m_toDevice.apply(xform.apply(world));
  return {d.x, m_height - d.y, d.z};  // window rows run downwards
}

void Painter::usePen(const Look& look)
{
  // The contrast colour is resolved before the lookup, so the cache is keyed by the real colour
  // and never by kContrast.
  COLORREF color = inkOf(look.color, backgroundColor());
  auto key = std::make_pair(color, look.width);
  auto it = m_pens.find(key);
  if (it == m_pens.end())
    it = m_pens.emplace(key, ::CreatePen(PS_SOLID, look.width, color)).first;
  // Skipping the reselection relies on pens being selected nowhere else while the painter lives.
  if (it->second != m_pen)
    ::SelectObject(m_dc, it->second);
  m_pen = it->second;
}

void Painter::segment(AcGePoint3d a, AcGePoint3d b)
{
  // Clip in doubles so that far-off geometry does not overflow the context's integers.
  if (!clip(a.x, a.y, b.x, b.y, -kMargin, -kMargin, m_width + kMargin, m_height + kMargin))
    return;
  ::MoveToEx(m_dc, static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), nullptr);
  ::LineTo(m_dc, static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
}

void Painter::polyline(const std::vector<AcGePoint3d>& world, bool closed, const AcGeMatrix3d& xform, const Look& look)
{
  if (world.empty())
    return;
  usePen(look);
  std::vector<AcGePoint3d> px;
  px.reserve(world.size());
  for (const AcGePoint3d& p : world)
    px.push_back(toPixels(p, xform));
  // A single point has no segment to draw, so it shows as one pixel.
  if (px.size() == 1) {
    ::SetPixel(m_dc, static_cast<int>(std::lround(px[0].x)), static_cast<int>(std::lround(px[0].y)),
               inkOf(look.color, backgroundColor()));
    return;
  }
  for (std::size_t i = 0; i + 1 < px.size(); ++i)
    segment(px[i], px[i + 1]);
  // With two points the closing segment would only run back over the first.
  if (closed && px.size() > 2)
    segment(px.back(), px.front());
}

// `xform` places the entity in the world and `blockColor` is what its by-block colour resolves to.
// An entity on a layer that is off returns at once, so a reference there hides its whole content
// too.
void Painter::draw(const AcDbEntity& entity, const AcGeMatrix3d& xform, COLORREF blockColor, int depth)
{
  if (const AcDbLayerTableRecord* layer = layerOf(entity); layer != nullptr && layer->isOff())
    return;
  // Tables are made of lines and MText by the thousand: those two go first, by their exact
  // class, before the walk of the class tree that every other kind takes.
  AcRxClass* kind = entity.isA();
  if (kind == AcDbLine::desc()) {
    auto& line = static_cast<const AcDbLine&>(entity);
    usePen(lookOf(entity, blockColor));
    segment(toPixels(line.startPoint(), xform), toPixels(line.endPoint(), xform));
    return;
  }
  if (kind == AcDbMText::desc() && !isShown(static_cast<const AcDbMText&>(entity).textHeight() * scaleOf(xform)))
    return;
  Look look = lookOf(entity, blockColor);
  double scale = scaleOf(xform);

  if (auto* table = AcDbTable::cast(&entity)) {
    // The table's own graphics: its anonymous block, which other programs show too, or the same
    // entities made afresh while the block waits to be rebuilt.
    if (AcDbObjectId block = TableGraphics::currentBlock(*table); !block.isNull()) {
      if (dbinternal::isBlockShown(block))
        drawBlock(block, xform * table->blockTransform(), look.color, depth);
    } else {
      // The exploded parts belong to this code, so each is deleted, also when the depth limit
      // keeps it from being drawn. They are drawn with `xform` alone, without the block transform
      // used above.
      AcDbVoidPtrArray parts;
      table->explode(parts);
      for (int i = 0; i < parts.length(); ++i) {
        auto* part = static_cast<AcDbEntity*>(parts[i]);
        if (depth < kMaxNesting)
          draw(*part, xform, look.color, depth + 1);
        delete part;
      }
    }
    // Comes after the content, so that the marking lies on top of the cells.
    if (m_highlight && table->hasSubSelection())
      highlightCells(*table, xform);
  } else if (auto* ref = AcDbBlockReference::cast(&entity)) {
    if (depth < kMaxNesting && !AcDbBlockReferenceAccess::closesCircle(*ref))
      drawReference(*ref, xform, look.color, depth);
  } else if (auto* line = AcDbLine::cast(&entity)) {
    // Plain lines have already returned above; this serves classes derived from AcDbLine.
    polyline({line->startPoint(), line->endPoint()}, false, xform, look);
  } else if (auto* circle = AcDbCircle::cast(&entity)) {
    AcGeVector3d n = circle->normal().normal();
    // u and v are unit vectors at right angles in the circle's plane, so a tilted circle comes out
    // as an ellipse.
    AcGeVector3d u = n.perpVector().normal(), v = n.crossProduct(u);
    double r = circle->radius();
    // One step per pixel of radius, about 6.3 pixels of outline each: radius 5 at scale 20 gives
    // 100 steps. The limits keep small circles round and large ones affordable.
    int steps = std::clamp(static_cast<int>(r * scale), 24, 720);
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < steps; ++i) {
      double a = 2 * kPi * i / steps;
      points.push_back(circle->center() + u * (r * std::cos(a)) + v * (r * std::sin(a)));
    }
    polyline(points, true, xform, look);
  } else if (auto* poly = AcDb2dPolyline::cast(&entity)) {
    std::vector<AcGePoint3d> points;
    int n = poly->numVerts();
    for (int i = 0; i < n; ++i) {
      const auto& from = poly->vertexAt(i);
      AcGePoint3d a(from.position.x, from.position.y, poly->elevation());
      points.push_back(a);
      // A bulge belongs to the segment that starts at its vertex. The last vertex has such a
      // segment only in a closed polyline, where it leads back to vertex 0.
      if (from.bulge == 0 || (i + 1 == n && !poly->isClosed()))
        continue;
      const auto& to = poly->vertexAt((i + 1) % n);
      AcGePoint3d b(to.position.x, to.position.y, poly->elevation());
      // An arc: included angle 4 atan(bulge), centre off the chord's midpoint.
      double angle = 4 * std::atan(from.bulge);
      AcGeVector3d chord = b - a;
      double len = chord.length();
      // Coinciding vertices have no chord direction, and the divisions by len below would fail.
      if (len == 0)
        continue;
      // From (0, 0) to (10, 0) with bulge 1 the angle is pi, the radius 5 and the centre (5, 0);
      // the arc starts at angle pi and passes (5, -5), counterclockwise. A negative bulge makes
      // the radius negative too, which moves the centre to the other side, hence the fabs() where
      // points are placed.
      double radius = len / (2 * std::sin(angle / 2));
      AcGeVector3d left(-chord.y / len, chord.x / len, 0);
      AcGePoint3d centre = a + chord * 0.5 + left * (radius * std::cos(angle / 2));
      double start = std::atan2(a.y - centre.y, a.x - centre.x);
      // About one step for every four pixels of arc. The loop leaves out both ends, since the
      // vertices themselves are added as points.
      int steps = std::clamp(static_cast<int>(std::fabs(radius * angle) * scale / 4), 4, 360);
      for (int k = 1; k < steps; ++k) {
        double t = start + angle * k / steps;
        points.emplace_back(centre.x + std::fabs(radius) * std::cos(t), centre.y + std::fabs(radius) * std::sin(t),
                            poly->elevation());
      }
    }
    polyline(points, poly->isClosed(), xform, look);
  } else if (auto* solid = AcDbSolid::cast(&entity)) {
    AcGePoint3d p[4];
    for (int i = 0; i < 4; ++i)
      solid->getPointAt(i, p[i]);
    // A solid's third and fourth corners are crossed: the outline runs 0, 1, 3, 2.
    POINT pts[4];
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
      AcGePoint3d d = toPixels(p[order[i]], xform);
      // Clamped so that far-off corners fit a LONG; unlike segment(), this path does not clip.
      pts[i] = {static_cast<LONG>(std::lround(std::clamp(d.x, -1e6, 1e6))),
                static_cast<LONG>(std::lround(std::clamp(d.y, -1e6, 1e6)))};
    }
    COLORREF color = inkOf(look.color, backgroundColor());
    auto it = m_brushes.find(color);
    if (it == m_brushes.end())
      it = m_brushes.emplace(color, ::CreateSolidBrush(color)).first;
    ::SelectObject(m_dc, it->second);
    usePen({color, 1});
    ::Polygon(m_dc, pts, 4);
    // The colour stored is already resolved, so colorUnder() never hands kContrast on to inkOf()
    // as a background.
    m_fills.push_back({{pts[0], pts[1], pts[2], pts[3]}, color});
  } else if (auto* attribute = AcDbAttribute::cast(&entity)) {
    // Attributes and attribute definitions derive from AcDbText, so both must be tested before it;
    // otherwise hidden attributes and bare definitions would be drawn as ordinary text.
    if (!attribute->isInvisible())
      drawText(attribute->textStringConst(), attribute->horizontalMode() == AcDb::kTextLeft &&
                                                     attribute->verticalMode() == AcDb::kTextBase
                                                 ? attribute->position()
                                                 : attribute->alignmentPoint(),
               attribute->height(), attribute->horizontalMode(), attribute->verticalMode(), 0, false, xform,
               look.color);
  } else if (AcDbAttributeDefinition::cast(&entity)) {
    // Definitions show through the attributes of references, not by themselves.
  } else if (auto* text = AcDbText::cast(&entity)) {
    // Only left, baseline text is placed by its position; the other modes are placed by the
    // alignment point.
    bool leftBase = text->horizontalMode() == AcDb::kTextLeft && text->verticalMode() == AcDb::kTextBase;
    drawText(text->textStringConst(), leftBase ? text->position() : text->alignmentPoint(), text->height(),
             text->horizontalMode(), text->verticalMode(), 0, false, xform, look.color);
  } else if (auto* mtext = AcDbMText::cast(&entity)) {
    // Attachments count 1 to 9 row by row from the top left. Attachment 6, middle right, gives
    // horizontal 5 % 3 = 2 and vertical -1 - 5 / 3 = -2.
    int a = std::clamp(static_cast<int>(mtext->attachment()), 1, 9);
    // Horizontal 0 left, 1 centre, 2 right; vertical as the attachment row: -1 top, -2 middle, -3 bottom.
    drawText(mtext->contentsConst(), mtext->location(), mtext->textHeight(), (a - 1) % 3, -1 - (a - 1) / 3,
             mtext->width(), true, xform, look.color);
  }
}

// Selected cells as editors mark them: a stipple of the selection colour over the cells and a
// thick outline around the range.
void Painter::highlightCells(const AcDbTable& table, const AcGeMatrix3d& xform)
{
  int r0, r1, c0, c1;
  AcGePoint3dArray first, last;
  if (table.GetSelectedRange(r0, r1, c0, c1) != Acad::eOk || table.GetCellCorners(r0, c0, true, first) != Acad::eOk ||
      table.GetCellCorners(r1, c1, true, last) != Acad::eOk || first.length() < 4 || last.length() < 4)
    return;
  // Corners of the range: top left and top right of the first cell's row, bottoms of the last.
  AcGePoint3d topLeft = first[0], bottomRight = last[3];
  // The diagonal projected on the row direction gives the width of the range, also for a turned
  // table. From (0, 10) to (30, 0) with direction (1, 0, 0) it is (30, 0), so the other two
  // corners are (30, 10) and (0, 0).
  AcGeVector3d across = table.direction().normal() * (bottomRight - topLeft).dotProduct(table.direction().normal());
  std::vector<AcGePoint3d> outline = {topLeft, topLeft + across, bottomRight, bottomRight - across};
  constexpr COLORREF kSelection = RGB(0, 120, 215);
  double lo_x = m_width, lo_y = m_height, hi_x = 0, hi_y = 0;
  for (const AcGePoint3d& p : outline) {
    AcGePoint3d d = toPixels(p, xform);
    lo_x = std::min(lo_x, d.x);
    lo_y = std::min(lo_y, d.y);
    hi_x = std::max(hi_x, d.x);
    hi_y = std::max(hi_y, d.y);
  }
  // Cut to the window, so the loops below visit no pixels beyond it, however far the table is
  // zoomed in.
  int x0 = std::max(0, static_cast<int>(std::ceil(lo_x))), x1 = std::min(m_width - 1, static_cast<int>(hi_x));
  int y0 = std::max(0, static_cast<int>(std::ceil(lo_y))), y1 = std::min(m_height - 1, static_cast<int>(hi_y));
  // Each row starts one pixel off from the last, as on a chessboard: 10, 12, 14 and then 11, 13.
  // Half the pixels stay untouched and the cells show through.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0 + ((y - y0) % 2); x <= x1; x += 2)
      ::SetPixelV(m_dc, x, y, kSelection);
  polyline(outline, true, xform, {kSelection, 3});
}

void Painter::drawReference(const AcDbBlockReference& ref, const AcGeMatrix3d& xform, COLORREF color, int depth)
{
  // A block that shows itself shows nothing; one wholly outside the window is not walked.
  AcGeMatrix3d inner = xform * ref.blockTransform();
  std::optional<AcDbExtents> shape = dbinternal::blockExtents(ref.blockTableRecord());
  // A block outside the window is skipped alone: the attributes below are still drawn, as they may
  // lie elsewhere. When an existing block yields no extents, the return leaves out the attributes
  // too.
  if (shape && (shape->isEmpty() || !isOutside(*shape, inner)))
    drawBlock(ref.blockTableRecord(), inner, color, depth);
  else if (!shape && dbinternal::peek(ref.blockTableRecord()) != nullptr)
    return;
  // Attributes are already placed in the world.
  for (const AcDbObjectId& id : ref.attributeIds())
    if (auto* attribute = dbinternal::peekAs<AcDbAttribute>(id); attribute && !attribute->isErased())
      draw(*attribute, xform, color, depth + 1);
  for (int i = 0; i < ref.pendingAttributeCount(); ++i)
    draw(*ref.pendingAttribute(i), xform, color, depth + 1);
}

void Painter::drawBlock(AcDbObjectId blockId, const AcGeMatrix3d& inner, COLORREF color, int depth)
{
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
  if (block == nullptr)
    return;
  // Kept in a local because nested draws with other matrices replace the single value that
  // scaleOf() remembers.
  double scale = scaleOf(inner);
  AcRxClass* const mtextClass = AcDbMText::desc();
  AcRxClass* const lineClass = AcDbLine::desc();
  auto drawPart = [&](const AcDbObjectId& id) {
    AcDbObject* object = dbinternal::peek(id);
    if (object == nullptr || object->isErased())
      return;
    // A table's cells give most of its entities: their text and lines. Neither needs the walk
    // of the class tree below.
    AcRxClass* kind = object->isA();
    if (kind == mtextClass) {
      // Tested here as well as in draw(), which saves the call and its layer lookup for each cell
      // text that is too small.
      if (isShown(static_cast<AcDbMText*>(object)->textHeight() * scale))
        draw(*static_cast<AcDbMText*>(object), inner, color, depth + 1);
      return;
    }
    if (kind == lineClass) {
      draw(*static_cast<AcDbLine*>(object), inner, color, depth + 1);
      return;
    }
    auto* part = AcDbEntity::cast(object);
    if (part == nullptr)
      return;
    // Other definitions fall through to draw(), which shows nothing for them; their text comes
    // from the reference's attributes.
    if (auto* def = AcDbAttributeDefinition::cast(part); def && def->isConstant()) {
      // A constant attribute shows its text in every reference.
      if (!def->isInvisible())
        drawText(def->textStringConst(), def->position(), def->height(), AcDb::kTextLeft, AcDb::kTextBase, 0,
                 false, inner, lookOf(*def, color).color);
      return;
    }
    draw(*part, inner, color, depth + 1);
  };
  const std::vector<AcDbObjectId>& ids = block->entityIds();
  // At scales that show many tables none of their cells' text shows even as a stroke: only the
  // other entities are visited then, not the text of every cell.
  if (const BlockTexts& texts = textsOf(blockId, *block); texts.tallest * scale < kSmallestStroke) {
    // These indexes point into `ids`, which works because textsOf() made them from this same list.
    for (std::size_t i : texts.others)
      drawPart(ids[i]);
    return;
  }
  // The stored order must be kept: a solid has to be drawn before the text over it, both to lie
  // beneath it and to be found by colorUnder().
  for (const AcDbObjectId& id : ids)
    drawPart(id);
}

}  // namespace gs
