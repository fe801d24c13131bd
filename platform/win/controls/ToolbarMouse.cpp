/*
 * Follows the mouse from press to command. press() opens a drop-down or starts tracking a button
 * under mouse capture, mouseMove() shows that button pressed while the pointer is over it, and
 * release() sends its command if the pointer is still there. With nothing tracked, moves change
 * the hot button. m_tracking, m_hot and m_dropped are indices, -1 for none. Notifications run the
 * parent's code, which may change the buttons or destroy the window, so state is checked again
 * after them.
 */
#include "win/impl/ToolbarControl.h"

namespace win::controls::toolbar {

void Toolbar::press(POINT p)
{
  int index = itemAt(p);
  switch (partAt(index, p)) {
    case Part::None: return;
    case Part::Arrow: dropDown(index); return;
    case Part::Main:
      m_tracking = index;
      setPressed(index, true);
      SetCapture(m_hwnd);
      return;
  }
}

void Toolbar::mouseMove(POINT p)
{
  if (m_tracking >= 0) {
    RECT r = m_buttons[static_cast<std::size_t>(m_tracking)].rect;
    setPressed(m_tracking, PtInRect(&r, p) != FALSE);
    return;
  }
  int index = itemAt(p);
  // False means the window is gone, so no member may be touched after it.
  if (!setHot(partAt(index, p) == Part::None ? -1 : index))
    return;
  // One leave request is enough while m_leaveTracked holds; a failed request leaves it false, so a
  // later move tries again.
  if (!m_leaveTracked) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hwnd;
    m_leaveTracked = TrackMouseEvent(&track) != FALSE;
  }
}

void Toolbar::release(POINT p)
{
  if (m_tracking < 0)
    return;
  int index = m_tracking;
  const Button& b = m_buttons[static_cast<std::size_t>(index)];
  bool over = PtInRect(&b.rect, p) != FALSE;
  // The command is copied out because the button may no longer be there after the capture is
  // released.
  int command = b.tb.idCommand;
  // m_tracking is already -1 when the capture goes, so a cancelTracking() reached from
  // ReleaseCapture() returns at once.
  endTracking();
  ReleaseCapture();
  if (!over)
    return;
  if (validIndex(index))
    toggleCheck(index);
  // Comes last, since the parent may do anything in answer, even destroy the toolbar.
  sendCommand(command);
}

void Toolbar::setPressed(int index, bool pressed)
{
  Button& b = m_buttons[static_cast<std::size_t>(index)];
  BYTE state = pressed ? b.tb.fsState | TBSTATE_PRESSED : b.tb.fsState & ~TBSTATE_PRESSED;
  if (state == b.tb.fsState)
    return;
  b.tb.fsState = state;
  InvalidateRect(m_hwnd, &b.rect, TRUE);
}

void Toolbar::endTracking()
{
  int index = m_tracking;
  m_tracking = -1;
  if (validIndex(index))
    setPressed(index, false);
}

void Toolbar::cancelTracking()
{
  if (m_tracking < 0)
    return;
  endTracking();
  if (GetCapture() == m_hwnd)
    ReleaseCapture();
}

// Returns false if the window was destroyed during the notification, and true otherwise, even when
// the parent refused the change. A refusal counts when a button would become hot, not when the hot
// button is cleared.
bool Toolbar::setHot(int index, DWORD how)
{
  if (index == m_hot)
    return true;
  int previous = m_hot;
  NMTBHOTITEM info;
  info.hdr = {m_hwnd, static_cast<UINT_PTR>(id()), TBN_HOTITEMCHANGE};
  info.idOld = validIndex(previous) ? m_buttons[static_cast<std::size_t>(previous)].tb.idCommand : 0;
  info.idNew = validIndex(index) ? m_buttons[static_cast<std::size_t>(index)].tb.idCommand : 0;
  info.dwFlags = how | (previous < 0 ? HICF_ENTERING : 0) | (index < 0 ? HICF_LEAVING : 0);
  HWND self = m_hwnd;
  bool refused = notifyParentOf(info.hdr) != 0 && index >= 0;
  if (!IsWindow(self))
    return false;
  if (refused)
    return true;
  // The parent may have removed buttons meanwhile, so both indices are tested again before use.
  m_hot = validIndex(index) ? index : -1;
  for (int i : {previous, index})
    if (validIndex(i))
      InvalidateRect(m_hwnd, &m_buttons[static_cast<std::size_t>(i)].rect, TRUE);
  return true;
}

void Toolbar::toggleCheck(int index)
{
  TBBUTTON& tb = m_buttons[static_cast<std::size_t>(index)].tb;
  if ((tb.fsStyle & BTNS_CHECK) == 0)
    return;
  // BTNS_CHECKGROUP is two bits and both must be set. A group is an unbroken run of such buttons:
  // with 2, 3 and 4 in a group, pressing 3 clears 2 and 4 and sets 3. Pressing 3 again leaves it
  // checked.
  if ((tb.fsStyle & BTNS_CHECKGROUP) != BTNS_CHECKGROUP) {
    tb.fsState ^= TBSTATE_CHECKED;
  } else {
    auto inGroup = [this](int i) { return validIndex(i) && (m_buttons[static_cast<std::size_t>(i)].tb.fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP; };
    for (int step : {-1, 1})
      for (int i = index + step; inGroup(i); i += step)
        m_buttons[static_cast<std::size_t>(i)].tb.fsState &= ~TBSTATE_CHECKED;
    tb.fsState |= TBSTATE_CHECKED;
  }
  InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Toolbar::sendCommand(int command) const
{
  if (HWND parent = notifyParent())
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(m_hwnd));
}

LRESULT Toolbar::notifyParentOf(NMHDR& header) const
{
  HWND parent = notifyParent();
  return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void Toolbar::dropDown(int index)
{
  HWND self = m_hwnd;
  int command = m_buttons[static_cast<std::size_t>(index)].tb.idCommand;
  if (!setHot(-1))
    return;
  // Clearing the hot button notified the parent, so the button is found again by its command; the
  // same is done after TBN_DROPDOWN.
  index = indexOf(command);
  if (index < 0)
    return;
  const Button& b = m_buttons[static_cast<std::size_t>(index)];
  setPressed(index, true);
  m_dropped = index;
  // Paints the pressed look now, because the parent may run a menu inside the notification.
  UpdateWindow(m_hwnd);
  NMTOOLBARW info;
  info.hdr = {m_hwnd, static_cast<UINT_PTR>(id()), TBN_DROPDOWN};
  info.iItem = command;
  info.tbButton = b.tb;
  info.rcButton = b.rect;
  LRESULT answer = notifyParentOf(info.hdr);
  if (!IsWindow(self))
    return;
  m_dropped = -1;
  int now = indexOf(command);
  if (now < 0)
    return;
  setPressed(now, false);
  if (answer == TBDDRET_TREATPRESSED && (GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
    // The parent wants an ordinary press: follow the mouse to the release.
    m_tracking = now;
    setPressed(now, true);
    SetCapture(m_hwnd);
  }
}

}  // namespace win::controls::toolbar
