#pragma once
// A static control that shows one drawing object through the editor's graphics system, framed in
// a top view, and lets the person look closer or further: the left button dragged up or down and
// the wheel zoom, a middle double click frames the object again, keys zoom, move and frame. It
// never changes what it shows.

#include "afx/Controls.h"
#include "db/AcDbObjectId.h"
#include "db/entity/AcDbExtents.h"

class AcGsClassFactory;
class AcGsDevice;
class AcGsManager;
class AcGsModel;
class AcGsView;

class CGSScanStatic : public CStatic {
 public:
  CGSScanStatic() = default;
  ~CGSScanStatic() override;

  // Makes the graphics objects for the control's window with an empty top view; false when one
  // of them cannot be made (what was made goes at the next Clear).
  bool SetUp();
  // Releases the graphics objects.
  bool Clear();
  // Adds the entity (of the drawing or of a side database) to the view and frames it; false
  // when it cannot be opened or has no extents. The entity must exist while it is shown.
  bool Show(const AcDbObjectId& entity);

  // The dialogs' ways of changing what is shown: the view made afresh for one entity, or empty.
  bool ShowOnly(const AcDbObjectId& entity);
  void ShowNothing();

  // The camera, for those who check what the person sees.
  const AcGsView* view() const { return m_view; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  void OnPaint();
  LRESULT OnNcHitTest(CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnMButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);

  void FrameExtents();
  void Zoom(double factor);
  // Moves the camera by an offset in pixels at the current zoom.
  void Dolly(double x, double y, double z);

  bool m_dragZoom = false;
  CPoint m_lastPoint;
  AcGsManager* m_manager = nullptr;
  AcGsClassFactory* m_factory = nullptr;
  AcGsView* m_view = nullptr;
  AcGsDevice* m_device = nullptr;
  AcGsModel* m_model = nullptr;
  AcDbExtents m_extents;
  const double m_zoomOut = 0.9;
  const double m_zoomIn = 1.1;
};
