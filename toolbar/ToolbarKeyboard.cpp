/*
 * Joins the line-weight combo and the toolbar's buttons into one ring for the keyboard.
 * GoToToolbarFilter brings the focus to the combo through FocusToolbar; from then on ToolbarKey
 * sees which window a key is for and hands it to comboKey or buttonKey. The place among the
 * buttons is not kept here but read from the control's hot item.
 */
#include "toolbar/ToolbarKeyboard.h"

#include "afx/WindowFramework.h"
#include "ed/EditorFrame.h"
#include "toolbar/CGvToolbar.h"

namespace {

bool pressable(const CToolBarCtrl& control, int index)
{
  TBBUTTON b{};
  if (!control.GetButton(index, &b))
    return false;
  // The combo's own slot is a separator in the control, so this passes over it too.
  return (b.fsStyle & BTNS_SEP) == 0 && (b.fsState & TBSTATE_HIDDEN) == 0 && (b.fsState & TBSTATE_ENABLED) != 0;
}

// The first or last button the keys can reach, -1 for none.
int endButton(const CToolBarCtrl& control, bool last)
{
  const int count = control.GetButtonCount();
  for (int i = 0; i < count; ++i) {
    int index = last ? count - 1 - i : i;
    if (pressable(control, index))
      return index;
  }
  return -1;
}

void focusButton(CGvToolbar& toolbar, int index)
{
  // With no pressable button the index is -1, which leaves no item hot.
  toolbar.SetFocus();
  toolbar.GetToolBarCtrl().SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(index));
}

void focusEditor()
{
  if (CFrameWnd* frame = acedGetAcadFrame())
    frame->SetFocus();
}

bool comboKey(CGvToolbar& toolbar, WPARAM key)
{
  CToolBarCtrl& control = toolbar.GetToolBarCtrl();
  switch (key) {
    case VK_RIGHT: focusButton(toolbar, endButton(control, false)); return true;
    case VK_LEFT:
    case VK_END: focusButton(toolbar, endButton(control, true)); return true;
    case VK_HOME: return true;
    case VK_DOWN: toolbar.lineWeightCombo.ShowDropDown(TRUE); return true;
    case VK_ESCAPE: focusEditor(); return true;
    default: return false;
  }
}

bool buttonKey(CGvToolbar& toolbar, WPARAM key)
{
  CToolBarCtrl& control = toolbar.GetToolBarCtrl();
  const int hot = static_cast<int>(control.SendMessage(TB_GETHOTITEM));
  // A lone pressable button is both first and last, so Left and Right both lead to the combo.
  const bool first = hot == endButton(control, false), last = hot == endButton(control, true);
  if (key == VK_HOME || (key == VK_LEFT && first) || (key == VK_RIGHT && last)) {
    toolbar.lineWeightCombo.SetFocus();
    return true;
  }
  if (key == VK_ESCAPE) {
    focusEditor();
    return true;
  }
  return false;  // the toolbar control steps, presses and drops down
}

}  // namespace

bool FocusToolbar(CGvToolbar& toolbar)
{
  if (toolbar.GetSafeHwnd() == nullptr || !toolbar.IsWindowVisible() ||
      toolbar.lineWeightCombo.GetSafeHwnd() == nullptr)
    return false;
  toolbar.lineWeightCombo.SetFocus();
  return true;
}

bool GoToToolbarFilter(MSG* msg)
{
  const bool altF10 = msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F10;
  return altF10 && FocusToolbar(theToolbar());
}

bool ToolbarKey(CGvToolbar& toolbar, const MSG& msg)
{
  if (msg.message != WM_KEYDOWN)
    return false;
  CComboBox& combo = toolbar.lineWeightCombo;
  // The focus may be in a child window of the combo. While the list is open its keys are not taken
  // here, so Escape does not jump to the editor.
  if (msg.hwnd == combo.GetSafeHwnd() || ::IsChild(combo.GetSafeHwnd(), msg.hwnd))
    return !combo.GetDroppedState() && comboKey(toolbar, msg.wParam);
  if (msg.hwnd == toolbar.GetSafeHwnd())
    return buttonKey(toolbar, msg.wParam);
  return false;
}
