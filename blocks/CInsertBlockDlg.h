#pragma once
// The Insert Block dialog: which block of the drawing goes into the selected cells, and how it
// sits there (alignment, scale or AutoFit, rotation).

#include <string>

#include "acui/CAcUiComboBox.h"
#include "acui/CAcUiEdit.h"
#include "afx/CDialog.h"

struct CellAlignmentEntry {
  const wchar_t* name;
  int alignment;  // the table's alignment value, 1 top left to 9 bottom right
};
// The alignment list, in the order it is offered.
extern const CellAlignmentEntry kCellAlignments[9];

class CInsertBlockDlg : public CDialog {
 public:
  CInsertBlockDlg();

  // The dialog's data; read after OK.
  int m_autoFit = 1;
  double m_rotation = 0;  // degrees, as typed
  double m_scale = 1;
  std::wstring m_blockName;
  int m_alignment = 1;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const MessageMap* GetMessageMap() const override;

 private:
  void OnAutoFit();

  CAcUiComboBox m_nameCombo;
  CAcUiComboBox m_alignmentCombo;
  CAcUiNumericEdit m_scaleEdit;
  CAcUiAngleEdit m_rotationEdit;
};
