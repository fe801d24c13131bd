/*
 * Creates the system's controls under their class names, copies item text out of list and combo
 * boxes, and answers owner-draw messages. Each Create hands its class name to CWnd::Create. A
 * reflected message enters through OnChildNotify, which tries the control's own drawing methods
 * first and leaves the rest to CWnd.
 */
#include "afx/Controls.h"

namespace {

// Owner-drawing messages reach the control's own DrawItem and MeasureItem.
template <class C>
BOOL ownerDrawn(C& control, UINT message, LPARAM lParam, LRESULT* result)
{
  // A template because each control class declares its own DrawItem and MeasureItem, which CWnd
  // lacks. Both are virtual, so a derived class's override runs.
  if (message == WM_DRAWITEM) {
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return FALSE;
  }
  if (result != nullptr)
    *result = TRUE;
  return TRUE;
}

// An item's text through the control's length and copy messages; empty for no such item.
void itemText(HWND control, UINT lengthMessage, UINT textMessage, int index, std::wstring& text)
{
  auto length = static_cast<int>(::SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0));
  // An invalid index gets a negative answer (LB_ERR and CB_ERR are -1), which must not reach the
  // size computation below.
  if (length < 0) {
    text.clear();
    return;
  }
  // One extra character holds the terminator the control writes: for "abc" the length is 3 and the
  // buffer 4.
  text.assign(static_cast<std::size_t>(length) + 1, L'\0');
  auto copied = ::SendMessageW(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  // The reported length can exceed the real one, so the count actually copied decides the final
  // size and drops the terminator; a failed copy (-1) becomes 0 and leaves the text empty.
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(0, copied)));
}

}  // namespace

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(WC_STATICW, text, style, rect, parent, id);
}

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(WC_BUTTONW, caption, style, rect, parent, id);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result != nullptr)
      *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(WC_EDITW, nullptr, style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const
{
  // The positions come back through pointers because the message's return value has only 16 bits
  // for each, too few for positions above 65535.
  DWORD from = 0, to = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(WC_LISTBOXW, nullptr, style, rect, parent, id);
}

void CListBox::GetText(int index, std::wstring& text) const { itemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index, text); }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // A handled owner-draw message ends the expression here, so CWnd sees only the others.
  return ownerDrawn(*this, message, lParam, result) || CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(WC_COMBOBOXW, nullptr, style, rect, parent, id);
}

void CComboBox::GetLBText(int index, std::wstring& text) const
{
  itemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  return ownerDrawn(*this, message, lParam, result) || CWnd::OnChildNotify(message, wParam, lParam, result);
}
