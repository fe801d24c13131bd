/*
 * Turns typed calls into messages to the control's window and casts the replies back. The classes
 * add no fields: items, selection and item data live in the control, so a window must be created
 * or attached before these calls mean anything. List and combo box failures come back as negative
 * codes in the ordinary return value, so check an index or count before using it. Drawing runs the
 * other way, from the parent through OnChildNotify to the virtual methods.
 */
#pragma once
// The framework's classes over the system's controls. Each is a CWnd whose members send the
// control's messages; bind one to a dialog's control with DDX_Control or SubclassDlgItem.
// Owner-drawn list and combo boxes get DrawItem and MeasureItem from their parent's WM_DRAWITEM
// and WM_MEASUREITEM, reflected to them.

#include <string>

#include "afx/CWnd.h"
#include "win/wingdi.h"

class CStatic : public CWnd {
 public:
  // The default id is -1 in 16 bits, the customary id for static controls that nobody looks up.
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  // Returns the icon shown before, or null; the control does not destroy it, so the caller still
  // has to account for it.
  HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};

class CButton : public CWnd {
 public:
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  // The low 16 bits of a window style belong to the control class, the high ones to the window:
  // 0x5000000B (visible child, owner-drawn) gives 0x000B, BS_OWNERDRAW.
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  HICON SetIcon(HICON icon)
  {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
  // Owner-drawn buttons (BS_OWNERDRAW) draw themselves here.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  // Claims WM_DRAWITEM even when DrawItem is not overridden; other messages go on to CWnd.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The range 0 to -1 selects all the text; a start of -1 removes the selection.
  void SetSel(int start, int end, BOOL noScroll = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  void GetSel(int& start, int& end) const;
};

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Returns the new item's index. In a sorted list that is its sorted place, not necessarily the
  // end, so use the result for SetItemData.
  int AddString(LPCTSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // An index of -1 appends; unlike AddString, this does not sort.
  int InsertString(int index, LPCTSTR text)
  {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  // Returns the number of items left. Later items move down by one: deleting item 2 of 5 returns
  // 4, and the former item 3 is now item 2, so delete several from the highest index down.
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // An index of -1 clears the selection and also returns LB_ERR, which is no failure in that case.
  // The parent gets no LBN_SELCHANGE for a change made this way.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  // No buffer size is passed to the control, so the buffer must already hold the item's text and
  // its terminator; the std::wstring overload sizes its own.
  int GetText(int index, LPTSTR buffer) const
  {
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
  }
  // Empty for an index out of range.
  void GetText(int index, std::wstring& text) const;
  // Matches the start of an item without regard to case. The search begins after startAfter and
  // wraps around to the top; -1 searches the whole list.
  int FindString(int startAfter, LPCTSTR text) const
  {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
  }
  // Same search order as FindString, but the whole item text has to match.
  int FindStringExact(int startAfter, LPCTSTR text) const
  {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
  }
  // A failure returns LB_ERR (-1) converted to DWORD_PTR, so stored data of -1 cannot be told from
  // an error.
  DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD_PTR data)
  {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int GetItemRect(int index, LPRECT rect) const
  {
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  // The index matters only when items vary in height (LBS_OWNERDRAWVARIABLE).
  int GetItemHeight(int index) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  // The empty default draws nothing, yet the message still counts as handled, so an owner-drawn
  // list has to override this to show its items.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int index, LPCTSTR text)
  {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // As in the list box, -1 clears the selection and returns the error code, and the parent gets no
  // CBN_SELCHANGE.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  // The caller's buffer must have room for the text and its terminator, since the message carries
  // no size.
  int GetLBText(int index, LPTSTR buffer) const
  {
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
  }
  void GetLBText(int index, std::wstring& text) const;
  int FindString(int startAfter, LPCTSTR text) const
  {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int startAfter, LPCTSTR text) const
  {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
  }
  DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD_PTR data)
  {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  // An index of -1 asks for the height of the selection field instead of a list row.
  int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  // The rows the dropped list shows at least (as many as there are, when fewer).
  BOOL SetMinVisibleItems(int rows) { return static_cast<BOOL>(SendMessage(CB_SETMINVISIBLE, static_cast<WPARAM>(rows))); }
  // Also called for the selection field, where itemID can be -1 when nothing is selected; check it
  // before fetching the item's text.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
