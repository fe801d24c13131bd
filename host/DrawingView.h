#pragma once
// The editor's view of the current drawing: a child of the main frame that shows the current
// space through the graphics system, framed to the drawing's extents when a drawing becomes
// current and after ZOOM E, with tables' selected cells marked.

#include <cstdint>

#include "db/AcDbObjectId.h"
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
  AcGsView* view() const { return m_view; }

  // The view of the running editor, or null.
  static CDrawingView* current();

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT kind, int cx, int cy);
  void OnDestroy();

 private:
  void Release();
  // The entities of the current space become the view's drawables.
  void Collect();

  AcGsManager* m_manager = nullptr;
  AcGsDevice* m_device = nullptr;
  AcGsView* m_view = nullptr;
  AcGsModel* m_model = nullptr;
  AcDbDatabase* m_shown = nullptr;
  AcDbObjectId m_space;
  std::uint64_t m_changes = 0;
};

void registerViewCommands();
