#pragma once
// The editor's view of the current drawing: a child of the main frame that shows the current
// space through the graphics system, framed to the drawing's extents when a drawing becomes
// current, zoomed by ZOOM, with tables' selected cells marked.

#include <cstdint>

#include "db/AcDbObjectId.h"
#include "gs/ViewZoom.h"
#include "win/CWnd.h"

class AcDbDatabase;
class AcGsDevice;
class AcGsManager;
class AcGsModel;
class AcGsView;

class CDrawingView : public CWnd {
 public:
  BOOL Create(CWnd* frame);
  ~CDrawingView() override;

  // Takes in what changed since the last look: another current drawing, changed objects.
  // Called whenever the editor waits for input.
  void Refresh();
  // Frames everything in the current space; false when the space is empty.
  bool ZoomExtents();
  // Shows the window of drawing space between the two corners; false for a window of no size.
  bool ZoomWindow(const AcGePoint2d& corner, const AcGePoint2d& opposite);
  // Magnifies by the factor (above 1) or shrinks (below 1) about the view's centre.
  bool ZoomBy(double factor);
  // Back to the view shown before the last zoom; false when there was none.
  bool ZoomPrevious();
  AcGsView* view() const { return m_view; }

  // The view of the running editor, or null.
  static CDrawingView* current();

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT kind, int cx, int cy);
  // The pointer is a crosshair over the drawing.
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnDestroy();

 private:
  void Release();
  // The entities of the current space become the view's drawables.
  void Collect();
  bool FrameExtents();

  AcGsManager* m_manager = nullptr;
  AcGsDevice* m_device = nullptr;
  AcGsView* m_view = nullptr;
  AcGsModel* m_model = nullptr;
  AcDbDatabase* m_shown = nullptr;
  AcDbObjectId m_space;
  std::uint64_t m_changes = 0;
  ZoomHistory m_previous;  // of the drawing shown
};

void registerViewCommands();
