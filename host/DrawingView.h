#pragma once
// The editor's view of the current drawing: a child of the main frame that shows the current
// space through the graphics system, framed to the drawing's extents when a drawing becomes
// current, zoomed by ZOOM, with tables' selected cells marked.
//
// It answers the person's hand. At a point prompt a left click answers with the drawing point
// under the pointer; at the command prompt clicks, Shift+clicks and drags select table cells and
// a double click edits a cell's text in place; a right-click on selected cells offers the
// applications' menus for them. The wheel zooms about the pointer, a middle drag
// pans, a middle double click frames everything, and the status bar shows the coordinates under
// the pointer.

#include <cstdint>

#include "afx/CWnd.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "gs/ViewZoom.h"
#include "host/CellEditor.h"
#include "host/TablePick.h"
#include "win/AutomationTargets.h"

class AcDbDatabase;
class AcGsDevice;
class AcGsManager;
class AcGsModel;
class AcGsView;

class CDrawingView : public CWnd, public AutomationPartSource {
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

  // The drawing point that a click at the window point gives: the shortest decimals that lie
  // within the pixel, so that a click where a script aims at 12,-3 answers 12,-3.
  AcGePoint3d PointAt(POINT client) const;
  // The wheel, as the frame hands it on: notches of 120, away from the person zooms in.
  void Wheel(int delta, POINT screen);
  // Escape at the command prompt: no cell stays selected.
  void ClearCellSelection();
  // An arrow key at the command prompt: the selected cell moves by a row or a column (past a
  // merged cell whole), or with `extend` the selection grows or shrinks from the cell first
  // selected. False when no cell is selected.
  bool MoveCellSelection(int rows, int cols, bool extend);
  // The in-place cell editor (scripts type into it as the part "celltext").
  CCellEditor& CellEditor() { return m_cellEditor; }
  // The zoom factor of one wheel notch.
  static constexpr double kWheelZoom = 1.25;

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
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMButtonDown(UINT flags, CPoint point);
  void OnMButtonUp(UINT flags, CPoint point);
  void OnMButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnCaptureChanged(CWnd* other);
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;
  std::string NameAutomationPart(const AutomationPart& part) const override;

 private:
  enum class Hand { None, Selecting, Panning };
  // Shows where the pointer is in the status bar.
  void ShowCoordinates(POINT client);
  // The cell under a window point, in the current drawing.
  bool CellAt(POINT client, CellPick& pick) const;
  // Selects from the anchor to the cell.
  void SelectTo(const CellPick& cell);
  // The window rectangle over a cell (its merged region).
  bool CellRect(const CellPick& cell, RECT& rect) const;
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
  Hand m_hand = Hand::None;
  CellPick m_anchor;       // the cell first clicked, where Shift+click and drags start
  CellPick m_reached;      // the last cell a drag reached
  CellPick m_active;       // the cell the selection ends at, where the arrow keys move from
  POINT m_panFrom{};
  bool m_tracking = false;  // the pointer's leaving is to be told
  CCellEditor m_cellEditor;
  ZoomHistory m_previous;  // of the drawing shown
};

void registerViewCommands();
