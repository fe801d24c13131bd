#pragma once
// The toolbar's line-weight list: the editor's own, except that closing the list hands the
// keyboard back to the editor, so the person can type a command straight after choosing.

#include "acui/CAcUiLineWeightComboBox.h"

class CAcUiLineWeightComboBoxEx : public CAcUiLineWeightComboBox {
 public:
  ~CAcUiLineWeightComboBoxEx() override = default;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnCloseUp();
};
