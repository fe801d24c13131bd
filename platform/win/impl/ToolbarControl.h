#pragma once
// The toolbar control, one class whose concerns live in files of their own: Toolbar.cpp (its
// messages), ToolbarButtons.cpp (the button store and images), ToolbarLayout.cpp (layout and hit
// testing), ToolbarMouse.cpp (press tracking and what the parent hears), ToolbarKeyboard.cpp,
// ToolbarTooltips.cpp and
// ToolbarPainting.cpp.

#include <optional>
#include <vector>

#include "win/commctrl.h"
#include "win/controls/ControlState.h"
#include "win/controls/ToolbarDrawing.h"

namespace win::controls::toolbar {

inline constexpr int kDefaultSeparator = 8;
inline constexpr int kArrowWidth = 14;  // the arrow part of a drop-down button
inline constexpr int kDividerHeight = 2;
inline constexpr SIZE kDefaultBitmap{16, 15};
inline constexpr SIZE kDefaultPadding{7, 7};  // 16 x 15 images make 23 x 22 buttons

inline bool isSeparator(const TBBUTTON& b) { return (b.fsStyle & BTNS_SEP) != 0; }
inline bool isHidden(const TBBUTTON& b) { return (b.fsState & TBSTATE_HIDDEN) != 0; }

struct Button {
  TBBUTTON tb;
  int cx = 0;    // a width given with TBIF_SIZE, 0 for the natural one
  RECT rect{};   // client coordinates, empty while hidden
};

// Where a press on a button lands.
enum class Part { None, Main, Arrow };

class Toolbar : public ControlState {
 public:
  using ControlState::ControlState;
  ~Toolbar() override;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // ---- Messages (Toolbar.cpp) -------------------------------------------------------------------
  LRESULT toolbarMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // ---- Buttons (ToolbarButtons.cpp) -------------------------------------------------------------
  bool validIndex(int index) const { return index >= 0 && index < static_cast<int>(m_buttons.size()); }
  int indexOf(int command) const;
  Button* byCommand(int command);
  LRESULT insertButtons(std::size_t at, std::size_t count, LPARAM records);
  LRESULT deleteButton(int index);
  LRESULT rectOf(int index, RECT* out) const;
  Button* byInfo(WPARAM key, DWORD mask);
  LRESULT getInfo(WPARAM key, TBBUTTONINFOW* info);
  LRESULT setInfo(WPARAM key, const TBBUTTONINFOW* info);
  LRESULT stateBit(int command, BYTE bit);
  LRESULT changeState(int command, BYTE bit, bool on);
  LRESULT setState(int command, BYTE state);

  // ---- Images (ToolbarButtons.cpp) --------------------------------------------------------------
  HIMAGELIST images() const { return m_images != nullptr ? m_images : m_ownImages; }
  // Adds the images of a bitmap (a handle with a null module, or a bitmap resource) to the list the
  // toolbar owns; the index of the first, or -1.
  LRESULT addBitmap(int count, const TBADDBITMAP* add);
  // Replaces all the owned images by those of another bitmap.
  LRESULT replaceBitmap(const TBREPLACEBITMAP* replace);

  // ---- Layout (ToolbarLayout.cpp) ---------------------------------------------------------------
  SIZE buttonSize() const;
  bool vertical() const { return (style() & CCS_VERT) != 0; }
  // Drop-down buttons show an arrow part of their own with the extended style; a whole drop-down
  // button shows its arrow inside.
  bool hasArrowPart(const TBBUTTON& b) const;
  int widthOf(const Button& b) const;
  void layout();
  SIZE extent() const;
  int rows() const;
  // Fits the window to its buttons: as high as they need and, unless told otherwise, as wide as the
  // parent and at its top or bottom.
  void autoSize();

  // ---- Hit testing (ToolbarLayout.cpp) ----------------------------------------------------------
  int itemAt(POINT p) const;
  // A button at or past zero; a separator as -1 - its index; nothing as -1 - the count.
  LRESULT hitTestMessage(POINT p) const;
  RECT arrowRect(const Button& b) const;
  // What a press at the point does: nothing on separators and disabled buttons; a drop-down on the
  // arrow part, and anywhere on a drop-down button that has no separate arrow.
  Part partAt(int index, POINT p) const;

  // ---- Mouse (ToolbarMouse.cpp) -----------------------------------------------------------------
  static POINT pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
  bool flat() const { return (style() & TBSTYLE_FLAT) != 0; }
  void press(POINT p);
  void mouseMove(POINT p);
  void release(POINT p);
  void setPressed(int index, bool pressed);
  void endTracking();
  // Before the buttons change under a press.
  void cancelTracking();
  // The parent hears of the change first and may refuse a new hot button by answering non-zero.
  // False when the toolbar went meanwhile.
  bool setHot(int index, DWORD how = HICF_MOUSE);
  // A check button turns over; one of a check group is checked and the rest of its group cleared.
  void toggleCheck(int index);
  HWND notifyParent() const { return m_notify != nullptr ? m_notify : GetParent(m_hwnd); }
  // Where the tooltip's questions go on to.
  HWND textOwner() const { return GetParent(m_hwnd); }
  void sendCommand(int command) const;
  LRESULT notifyParentOf(NMHDR& header) const;
  // The button shows pressed while its parent shows the drop-down (often a modal popup); the
  // control may be gone when the notification returns.
  void dropDown(int index);

  // ---- Keyboard (ToolbarKeyboard.cpp) ----------------------------------------------------------
  // A button that is shown, enabled and no separator.
  bool pressable(int index) const;
  // The first pressable button from `index` on in the direction of `step`, round the ends; -1.
  int pressableFrom(int index, int step) const;
  // False for a key the toolbar leaves to the default handling.
  bool key(WPARAM key);
  void keepHotAfter(int index);

  // ---- Tooltips (ToolbarTooltips.cpp) -----------------------------------------------------------
  void createTooltip();
  void setTooltip(HWND tooltip);
  TOOLINFOW toolFor(int command) const;
  void removeTools();
  // One tool per shown button, keyed by its command, its rectangle where the button now is.
  void syncTools();
  void relay(UINT message, WPARAM wParam, LPARAM lParam) const;

  // ---- Painting (ToolbarPainting.cpp) -----------------------------------------------------------
  void paint();
  void paintDivider() const;
  // A transparent toolbar shows what its parent paints behind it; others the button face.
  void paintBackground(HDC dc, RECT r) const;
  ToolbarItemLook lookOf(const Button& b, int index) const;

  std::vector<Button> m_buttons;
  std::size_t m_structSize = sizeof(TBBUTTON);
  SIZE m_bitmap = kDefaultBitmap;
  SIZE m_padding = kDefaultPadding;
  std::optional<SIZE> m_buttonSize;  // given with TB_SETBUTTONSIZE
  int m_indent = 0;
  DWORD m_exStyle = 0;
  HWND m_notify = nullptr;  // null: the parent
  HIMAGELIST m_images = nullptr;     // the caller's
  HIMAGELIST m_ownImages = nullptr;  // made for TB_ADDBITMAP
  HWND m_tooltip = nullptr;
  bool m_ownTooltip = false;
  std::vector<int> m_tools;  // commands that have a tool
  int m_tracking = -1;       // the button a press follows
  int m_dropped = -1;        // the button whose drop-down shows
  int m_hot = -1;
  bool m_leaveTracked = false;
};

}  // namespace win::controls::toolbar
