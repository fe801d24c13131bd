#pragma once
// The Edit Attributes dialog: the values of a block's attributes, typed eight rows a page.

#include <array>
#include <string>
#include <vector>

#include "afx/CDialog.h"
#include "blocks/tagAttribute.h"

class CEditAttDlg : public CDialog {
 public:
  static constexpr int kRowsPerPage = 8;

  CEditAttDlg();

  void SetBlockName(const std::wstring& name) { m_blockName = name; }
  // Records are shown and written in the order they are added.
  void AddAttribute(const std::wstring& tag, const std::wstring& prompt, const std::wstring& value,
                    const AcDbObjectId& definitionId);
  // After OK: every record with its value as the person left it.
  const std::vector<tagAttribute>& Attributes() const { return m_attributes; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const MessageMap* GetMessageMap() const override;

 private:
  void LoadPage();
  void SavePage();
  void OnNext();
  void OnPrevious();
  int recordCount() const { return static_cast<int>(m_attributes.size()); }

  std::wstring m_blockName;
  std::array<std::wstring, kRowsPerPage> m_labels;
  std::array<std::wstring, kRowsPerPage> m_values;
  std::vector<tagAttribute> m_attributes;
  int m_firstIndex = 0;  // the record in the first row of the page shown
};
