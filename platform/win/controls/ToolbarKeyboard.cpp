// The toolbar under the keyboard, while it has the focus: the hot button is the one the keys
// work on. Left and Right step to the previous and next button that can be pressed (past
// separators, hidden and disabled buttons, round the ends), Home and End to the first and last;
// Enter or Space presses the hot button as a click would, and Down opens a drop-down button's
// drop-down. Losing the focus clears the hot button.

#include "win/impl/ToolbarControl.h"

namespace win::controls::toolbar {

bool Toolbar::pressable(int index) const
{
  if (!validIndex(index))
    return false;
  const TBBUTTON& b = m_buttons[static_cast<std::size_t>(index)].tb;
  return !isSeparator(b) && !isHidden(b) && (b.fsState & TBSTATE_ENABLED) != 0;
}

int Toolbar::pressableFrom(int index, int step) const
{
  const int count = static_cast<int>(m_buttons.size());
  for (int tries = 0; tries < count; ++tries, index += step) {
    index = (index % count + count) % count;
    if (pressable(index))
      return index;
  }
  return -1;
}

bool Toolbar::key(WPARAM key)
{
  if (m_buttons.empty())
    return false;
  const int count = static_cast<int>(m_buttons.size());
  switch (key) {
    case VK_RIGHT: setHot(pressableFrom(m_hot < 0 ? 0 : m_hot + 1, 1), HICF_ARROWKEYS); return true;
    case VK_LEFT: setHot(pressableFrom(m_hot < 0 ? count - 1 : m_hot - 1, -1), HICF_ARROWKEYS); return true;
    case VK_HOME: setHot(pressableFrom(0, 1), HICF_ARROWKEYS); return true;
    case VK_END: setHot(pressableFrom(count - 1, -1), HICF_ARROWKEYS); return true;
    case VK_DOWN: {
      if (!pressable(m_hot))
        return false;
      const int hot = m_hot;
      if ((m_buttons[static_cast<std::size_t>(hot)].tb.fsStyle & (BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN)) == 0)
        return true;
      dropDown(hot);
      keepHotAfter(hot);
      return true;
    }
    case VK_RETURN:
    case VK_SPACE: {
      if (!pressable(m_hot))
        return false;
      const int hot = m_hot;
      const TBBUTTON& b = m_buttons[static_cast<std::size_t>(hot)].tb;
      if ((b.fsStyle & BTNS_WHOLEDROPDOWN) != 0) {
        dropDown(hot);
      } else {
        const int command = b.idCommand;
        toggleCheck(hot);
        sendCommand(command);
      }
      keepHotAfter(hot);
      return true;
    }
    default: return false;
  }
}

// A drop-down or a command may have moved the focus on (an operation hands it back to the
// editor) or taken the toolbar away; only a toolbar that still has the focus shows the button.
// A popup that closed without a choice and left the focus nowhere, or on a hidden window, gives
// it back here, where the keys were.
void Toolbar::keepHotAfter(int index)
{
  if (!IsWindow(m_hwnd))
    return;
  HWND focus = GetFocus();
  if (focus == nullptr || !IsWindow(focus) || !IsWindowVisible(focus))
    SetFocus(m_hwnd);
  if (GetFocus() == m_hwnd && pressable(index))
    setHot(index, HICF_ARROWKEYS);
}

}  // namespace win::controls::toolbar
