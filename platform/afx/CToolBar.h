#pragma once
// The toolbar control bar: a control bar whose window is the toolbar common control
// ("ToolbarWindow32"), filled from a TOOLBAR resource, docked or floating in a frame.

#include <string>

#include "afx/CControlBar.h"
#include "afx/CImageList.h"
#include "win/commctrl.h"

// The toolbar control's messages as member functions.
class CToolBarCtrl : public CWnd {
 public:
  int GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
  BOOL GetButton(int index, TBBUTTON* button) const
  {
    return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
  }
  BOOL AddButtons(int count, const TBBUTTON* buttons)
  {
    return static_cast<BOOL>(SendMessage(TB_ADDBUTTONSW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)));
  }
  BOOL DeleteButton(int index) { return static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index))); }
  BOOL GetItemRect(int index, LPRECT rect) const
  {
    return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  BOOL GetRect(int id, LPRECT rect) const
  {
    return static_cast<BOOL>(SendMessage(TB_GETRECT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(rect)));
  }
  int CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
  int HitTest(LPPOINT point) const { return static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(point))); }
  BOOL SetButtonSize(CSize size) { return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(size.cx, size.cy))); }
  BOOL SetBitmapSize(CSize size) { return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(size.cx, size.cy))); }
  BOOL GetButtonInfo(int id, TBBUTTONINFOW* info) const
  {
    return SendMessage(TB_GETBUTTONINFOW, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(info)) >= 0;
  }
  BOOL SetButtonInfo(int id, TBBUTTONINFOW* info)
  {
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONINFOW, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(info)));
  }
  BOOL IsButtonPressed(int id) const { return SendMessage(TB_ISBUTTONPRESSED, static_cast<WPARAM>(id)) != 0; }
  BOOL IsButtonEnabled(int id) const { return SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(id)) != 0; }
  int GetState(int id) const { return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(id))); }
  // Returns the list the control had; the control does not own either.
  HIMAGELIST SetImageList(CImageList* list)
  {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
  }
  DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(style))); }
  // The window that gets the control's commands and notifications; returns the previous one.
  HWND SetOwner(CWnd* owner) { return reinterpret_cast<HWND>(SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(owner ? owner->GetSafeHwnd() : nullptr))); }
};

class CToolBar : public CControlBar {
 public:
  CToolBar() = default;
  ~CToolBar() override;

  // The bar's window is a toolbar control with `ctrlStyle` (TBSTYLE_...); `style` carries the
  // window and bar styles (CBRS_...); `borders` are the extra space around the buttons.
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                UINT id = AFX_IDW_TOOLBAR);
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  // Buttons from the TOOLBAR resource (separators are id 0), images from the BITMAP of the same
  // number when there is one; prompts and tips come from the same module's string table.
  BOOL LoadToolBar(UINT resourceId);
  BOOL LoadToolBar(LPCTSTR resourceName);
  BOOL SetButtons(const UINT* ids, int count);
  void SetSizes(CSize button, CSize image);
  // The bar's total height when horizontal, buttons centred in it.
  void SetHeight(int height);

  CToolBarCtrl& GetToolBarCtrl() const { return const_cast<CToolBarCtrl&>(m_ctrl); }
  int CommandToIndex(UINT id) const;
  void GetItemRect(int index, LPRECT rect) const;
  void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
  // style: the button style in the low byte, the state in the next (TBBS_... as the framework
  // packs them).
  void SetButtonInfo(int index, UINT id, UINT style, int image);
  UINT GetButtonStyle(int index) const;
  void SetButtonStyle(int index, UINT style);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  UINT HitTestCommand(CPoint client) const override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;

 private:
  CToolBarCtrl m_ctrl;  // the same window, seen as the control
  CImageList m_images;  // the resource's bitmap, when LoadToolBar found one
  CSize m_buttonSize{23, 22};
  CSize m_imageSize{16, 15};
  int m_fixedHeight = 0;
};

// Button styles and states packed as SetButtonInfo / GetButtonStyle take them.
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;
inline constexpr UINT TBBS_GROUP = 0x0004;
inline constexpr UINT TBBS_DROPDOWN = 0x0008;
inline constexpr UINT TBBS_CHECKED = 0x0100;
inline constexpr UINT TBBS_PRESSED = 0x0200;
inline constexpr UINT TBBS_DISABLED = 0x0400;
inline constexpr UINT TBBS_INDETERMINATE = 0x1000;
inline constexpr UINT TBBS_HIDDEN = 0x0800;
