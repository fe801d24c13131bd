#include "acui/CAcUiComboBox.h"

#include <algorithm>

int CAdUiComboBox::FindItemByData(DWORD_PTR data) const
{
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (GetItemData(i) == data)
      return i;
  return -1;
}

bool CAdUiComboBox::SelectItemByData(DWORD_PTR data)
{
  int index = FindItemByData(data);
  if (index < 0)
    return false;
  SetCurSel(index);
  return true;
}

std::wstring CAdUiComboBox::GetItemText(int index) const
{
  std::wstring text;
  GetLBText(index, text);
  return text;
}

void CAcUiMRUComboBox::SetMaxMRU(int count)
{
  m_maxRecent = std::max(1, count);
  while (m_recent > m_maxRecent) {
    DeleteString(static_cast<UINT>(firstRecentIndex() + m_recent - 1));
    --m_recent;
  }
}

int CAcUiMRUComboBox::AddItemToMRU(LPCTSTR text, DWORD_PTR data)
{
  int first = firstRecentIndex();
  // Already among the recent ones: it moves to their front.
  for (int i = first; i < first + m_recent; ++i) {
    if (GetItemData(i) == data && GetItemText(i) == text) {
      DeleteString(static_cast<UINT>(i));
      --m_recent;
      break;
    }
  }
  first = firstRecentIndex();
  int index = InsertString(first, text);
  if (index < 0)
    return -1;
  SetItemData(index, data);
  ++m_recent;
  if (m_recent > m_maxRecent) {
    DeleteString(static_cast<UINT>(first + m_recent - 1));
    --m_recent;
  }
  SetCurSel(index);
  return index;
}

void CAcUiMRUComboBox::SetUseOther(bool use)
{
  if (use == m_useOther)
    return;
  if (use) {
    AddString(kOtherText);
  } else {
    DeleteString(static_cast<UINT>(GetCount() - 1));
  }
  m_useOther = use;
}

BOOL CAcUiMRUComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // Watched, not taken: the parent still hears the notification.
  if (message == WM_COMMAND && m_useOther && HIWORD(wParam) == CBN_SELCHANGE && GetCurSel() == GetOtherIndex())
    OnSelectOther();
  return CAcUiComboBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CAcUiMRUComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Every choice of the person starts with a key or a press on the field: what it showed then is
  // what "Other..." falls back to.
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_LBUTTONDOWN) && GetCurSel() != GetOtherIndex())
    m_shownBeforeOther = GetCurSel();
  if (message == CB_RESETCONTENT) {
    // Emptied: no recent entries and no "Other..." any more.
    m_recent = 0;
    m_useOther = false;
    m_shownBeforeOther = -1;
  }
  return CAcUiComboBox::WindowProc(message, wParam, lParam);
}

void CAcUiMRUComboBox::OnSelectOther() { SetCurSel(m_shownBeforeOther); }
