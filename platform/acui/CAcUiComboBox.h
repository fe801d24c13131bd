#pragma once
// The editor's UI library's combo boxes: the plain ones a dialog binds to its controls, and a
// combo that keeps the most recently used entries after a fixed head of entries, with an
// optional "Other..." entry last.

#include <string>

#include "afx/Controls.h"

class CAdUiComboBox : public CComboBox {
 public:
  // The index of the first entry whose item data is `data`, or -1.
  int FindItemByData(DWORD_PTR data) const;
  // Selects the first entry with that item data; false (selection unchanged) when there is none.
  bool SelectItemByData(DWORD_PTR data);
  // The text of an entry; empty for an index out of range.
  std::wstring GetItemText(int index) const;
};

class CAcUiComboBox : public CAdUiComboBox {};

class CAcUiMRUComboBox : public CAcUiComboBox {
 public:
  static constexpr const wchar_t* kOtherText = L"Other...";

  // How many recently used entries are kept after the fixed ones (at least 1).
  void SetMaxMRU(int count);
  // Entries added with AddString/InsertString before the first MRU entry are the fixed head.
  // Adds (or moves) the entry to the front of the recent ones and selects it; the oldest recent
  // entry goes when there are too many. Returns its index.
  int AddItemToMRU(LPCTSTR text, DWORD_PTR data);
  int GetMRUCount() const { return m_recent; }
  // Shows "Other..." as the last entry; choosing it calls OnSelectOther.
  void SetUseOther(bool use);
  bool GetUseOther() const { return m_useOther; }
  int GetOtherIndex() const { return m_useOther ? GetCount() - 1 : -1; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The person chose "Other...": by default the entry shown before stays shown, since "Other..."
  // stands for no value. Subclasses open their chooser here and add its answer with
  // AddItemToMRU.
  virtual void OnSelectOther();

 private:
  int firstRecentIndex() const { return GetCount() - (m_useOther ? 1 : 0) - m_recent; }

  int m_maxRecent = 6;
  int m_recent = 0;
  bool m_useOther = false;
  int m_shownBeforeOther = -1;
};
