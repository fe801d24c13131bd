/*
 * Adds the list's closing notification to the inherited message map, so that OnCloseUp runs and
 * focuses the frame.
 */
#include "toolbar/CAcUiLineWeightComboBoxEx.h"

#include "table/FrameFocus.h"

const MessageMap* CAcUiLineWeightComboBoxEx::GetMessageMap() const
{
  static const MessageMap map(CAcUiLineWeightComboBox::GetMessageMap(), {
      onControlReflect(CBN_CLOSEUP, &CAcUiLineWeightComboBoxEx::OnCloseUp),
  });
  return &map;
}

void CAcUiLineWeightComboBoxEx::OnCloseUp() { GiveFocusToFrame(); }
