#pragma once
// Draws entities into a device context under a world-to-device matrix. One painter serves one
// update of a view; it keeps the pens and fonts it made until then.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "db/AcDbObjectId.h"
#include "gs/AcGs.h"
#include "win/wingdi.h"

class AcDbEntity;
class AcDbExtents;
class AcDbBlockReference;
class AcDbTable;
class AcDbLayerTableRecord;

namespace gs {

class Painter {
 public:
  // `toDevice` maps the world to pixels with y up from the lower left corner of a width x height
  // device.
  Painter(HDC dc, int width, int height, const AcGeMatrix3d& toDevice, AcGsBackground background,
          bool highlightSubSelections = false);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void clear();
  // An entity of a database by id, or one in no database by pointer.
  void drawEntity(AcDbObjectId id, const AcDbEntity* entity);
  // The part of the window the entity may draw on: its box with the margin that thick lines and
  // text may stick out by, the whole window when it has no box, empty when it shows nothing.
  RECT reach(AcDbObjectId id, const AcDbEntity* entity) const;

  // The colour a colour index shows on this background.
  COLORREF indexColor(int index) const;
  COLORREF backgroundColor() const;

 private:
  // Colour 7 (and what stands for it) is no colour of its own: it is drawn in the contrast of
  // what it lies on, text on a cell's fill as much as lines on the background.
  static constexpr COLORREF kContrast = 0x01000000;
  // The colour to draw with: kContrast becomes black or white against `under`.
  static COLORREF inkOf(COLORREF color, COLORREF under);
  // The colour of the fill drawn last under a pixel of the entity being drawn, or the background.
  COLORREF colorUnder(double x, double y) const;

  struct Look {
    COLORREF color;
    int width;  // pixels
  };
  struct Fill {
    std::array<POINT, 4> corners;  // in drawing order round the outline
    COLORREF color;
  };
  void draw(const AcDbEntity& entity, const AcGeMatrix3d& xform, COLORREF blockColor, int depth);
  void drawReference(const AcDbBlockReference& ref, const AcGeMatrix3d& xform, COLORREF color, int depth);
  // The entities of a block definition placed by `inner`.
  void drawBlock(AcDbObjectId block, const AcGeMatrix3d& inner, COLORREF color, int depth);
  void drawText(std::wstring_view text, const AcGePoint3d& anchor, double height, int horizontal, int vertical,
                double width, bool wrap, const AcGeMatrix3d& xform, COLORREF color);
  // Cap heights in pixels: below the first, letters are drawn as strokes; below the second,
  // nothing, as editors leave a smudge out. Far above the window's size is an error.
  static constexpr double kSmallestLetters = 2;
  static constexpr double kSmallestStroke = 0.5;
  static bool isShown(double capPixels) { return capPixels >= kSmallestStroke && capPixels <= 4000; }
  void highlightCells(const AcDbTable& table, const AcGeMatrix3d& xform);
  Look lookOf(const AcDbEntity& entity, COLORREF blockColor) const;
  // The entity's layer, looked up once for a run of entities on the same layer.
  const AcDbLayerTableRecord* layerOf(const AcDbEntity& entity) const;
  // Pixels a drawing unit spans under `xform`; the entities of a block share theirs.
  double scaleOf(const AcGeMatrix3d& xform) const;
  // Whether a box placed by `xform` lies wholly outside the window.
  bool isOutside(const AcDbExtents& extents, const AcGeMatrix3d& xform) const;
  // The pixels' box around a box placed by `xform`: left, top, right, bottom.
  std::array<double, 4> pixelBox(const AcDbExtents& extents, const AcGeMatrix3d& xform) const;

  AcGePoint3d toPixels(const AcGePoint3d& world, const AcGeMatrix3d& xform) const;
  void polyline(const std::vector<AcGePoint3d>& world, bool closed, const AcGeMatrix3d& xform, const Look& look);
  void segment(AcGePoint3d a, AcGePoint3d b);
  void usePen(const Look& look);
  void useFont(int pixelHeight);

  HDC m_dc;
  int m_width, m_height;
  AcGeMatrix3d m_toDevice;
  AcGsBackground m_background;
  bool m_highlight;
  int m_saved;
  std::map<std::pair<COLORREF, int>, HGDIOBJ> m_pens;
  std::map<COLORREF, HGDIOBJ> m_brushes;
  std::map<int, HGDIOBJ> m_fonts;
  std::vector<Fill> m_fills;  // of the entity being drawn, for the text over them
  HGDIOBJ m_pen = nullptr;  // the pen selected last
  mutable AcDbStub* m_layerStub = nullptr;
  mutable const AcDbLayerTableRecord* m_layer = nullptr;
  mutable AcGeMatrix3d m_scaled;
  mutable double m_scale = -1;  // of m_scaled
};

}  // namespace gs
