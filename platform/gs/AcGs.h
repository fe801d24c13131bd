#pragma once
// The editor's graphics system: a manager hands out devices (bound to a window), views (a camera
// onto drawables) and models (which know how to draw database entities). Every creation can fail
// and returns null then.

#include <memory>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "win/windef.h"

class AcDbEntity;
class AcGsDevice;
class AcGsModel;

// Dark as editors show drawings; the light form suits small previews on a dialog.
enum class AcGsBackground { kDark, kLight };

class AcGsView {
 public:
  enum Projection { kParallel, kPerspective };

  AcGsView();
  ~AcGsView();
  AcGsView(const AcGsView&) = delete;
  AcGsView& operator=(const AcGsView&) = delete;

  // The camera looks from `position` at `target`; the field is what the window shows, in
  // drawing units, and is fitted into the device keeping its proportions.
  void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector, double fieldWidth,
               double fieldHeight, Projection projection = kParallel);
  AcGePoint3d position() const { return m_position; }
  AcGePoint3d target() const { return m_target; }
  AcGeVector3d upVector() const { return m_up; }
  double fieldWidth() const { return m_fieldWidth; }
  double fieldHeight() const { return m_fieldHeight; }
  Projection projection() const { return m_projection; }

  // Divides the field by the factor: above 1 magnifies.
  void zoom(double factor);
  // Moves camera and target by a vector in the camera's frame (x right, y up, z towards the viewer).
  void dolly(const AcGeVector3d& vector);
  // Divides the field by the factor keeping the drawing point `fixed` where the window shows it:
  // the wheel zooms about the pointer this way.
  void zoomAbout(double factor, const AcGePoint3d& fixed);
  // Moves the picture by a vector of window pixels (x right, y down): the drawing follows a
  // hand that drags it.
  void pan(double dx, double dy);

  // Window coordinates (pixels from the top left corner, y down) of a drawing point.
  AcGePoint2d worldToWindow(const AcGePoint3d& point) const;
  // The drawing point a window point shows, on the plane through the target that faces the
  // camera (the XY plane of a plan view).
  AcGePoint3d windowToWorld(const AcGePoint2d& point) const;
  // The length in drawing units that one pixel of the window shows.
  double pixelSize() const;

  // World to the camera's frame, with the camera at the origin.
  AcGeMatrix3d viewingMatrix() const;
  // World to device pixels: origin at the window's lower left corner, y up, z scaled as x.
  AcGeMatrix3d worldToDeviceMatrix() const;

  // The entity is drawn by the model at every update. An entity in a database is remembered by
  // its id, so it may be closed while shown; one in no database must outlive the view's use of it.
  bool add(const AcDbEntity* drawable, AcGsModel* model);
  void eraseAll();
  int drawableCount() const { return static_cast<int>(m_drawables.size()); }

  void invalidate() { m_valid = false; }
  bool isValid() const { return m_valid; }
  // Draws into the device's window. While neither the drawings nor the camera, the device or
  // the drawables have changed since the last update, the picture drawn then is shown again.
  void update();

  AcGsDevice* device() const { return m_device; }

  // Shows tables' cell sub-selections as the editor's own view does; previews leave them out.
  void setHighlightSubSelections(bool on) { m_highlight = on; invalidate(); }

 private:
  friend class AcGsDevice;
  struct Drawable {
    AcDbObjectId id;
    const AcDbEntity* entity = nullptr;  // only for entities in no database
    AcGsModel* model = nullptr;
    bool operator==(const Drawable&) const = default;
  };
  struct Frame;
  // Into the picture kept in m_frame: everything, or what the changed drawables reach.
  void paintWhole(HDC dc, const AcGeMatrix3d& toDevice);
  void paintChanged(HDC dc, const AcGeMatrix3d& toDevice, const std::vector<std::size_t>& changed);

  AcGePoint3d m_position{0, 0, 1}, m_target;
  AcGeVector3d m_up{0, 1, 0};
  double m_fieldWidth = 1, m_fieldHeight = 1;
  Projection m_projection = kParallel;
  std::vector<Drawable> m_drawables;
  AcGsDevice* m_device = nullptr;
  bool m_valid = false;
  bool m_highlight = false;
  std::unique_ptr<Frame> m_frame;  // the last picture drawn and what it showed
};

class AcGsDevice {
 public:
  HWND window() const { return m_window; }
  void onSize(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }
  void setBackground(AcGsBackground background) { m_background = background; }
  AcGsBackground background() const { return m_background; }

  // A view belongs to at most one device.
  bool add(AcGsView* view);
  bool erase(AcGsView* view);
  const std::vector<AcGsView*>& views() const { return m_views; }
  void invalidate();
  void update();

 private:
  friend class AcGsManager;
  explicit AcGsDevice(HWND window) : m_window(window) {}
  ~AcGsDevice();
  HWND m_window;
  int m_width = 0, m_height = 0;
  AcGsBackground m_background = AcGsBackground::kDark;
  std::vector<AcGsView*> m_views;
};

// Draws database entities: lines, circles, polylines, solids, text, block references with their
// attributes, and tables through the same graphics the table gives other programs.
class AcGsModel {
 private:
  friend class AcGsManager;
  AcGsModel() = default;
};

class AcGsClassFactory {
 public:
  // Both arguments are for client view information and are unused; a null is the usual call.
  AcGsView* createView(const void* clientViewInfo = nullptr, const void* reserved = nullptr);
  void deleteView(AcGsView* view);
};

class AcGsManager {
 public:
  AcGsClassFactory* gsClassFactory();
  // Null for a window that does not exist.
  AcGsDevice* createDevice(HWND window);
  void destroyDevice(AcGsDevice* device);
  AcGsModel* createModel();
  void destroyModel(AcGsModel* model);
};

// The manager of the editor's graphics system; `view` is unused and may be null.
AcGsManager* acgsGetGsManager(AcGsView* view = nullptr);
