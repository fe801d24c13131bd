/*
 * Keeps a tooltip control's tools in step with the buttons. m_tools lists the commands registered
 * with the current tooltip; syncTools() compares it with the visible buttons and sends the
 * differences, and relay() passes mouse messages on so that the tooltip can tell which tool is
 * under the pointer.
 */
#include "win/impl/ToolbarControl.h"

#include <algorithm>
#include <iterator>

namespace win::controls::toolbar {

void Toolbar::createTooltip()
{
  m_tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
  m_ownTooltip = m_tooltip != nullptr;
  // A new tooltip knows no tools, so the list must be empty or syncTools() would send new
  // rectangles for tools it lacks.
  m_tools.clear();
  syncTools();
}

void Toolbar::setTooltip(HWND tooltip)
{
  if (tooltip == m_tooltip)
    return;
  // The tools are taken out while m_tooltip still names the old control.
  removeTools();
  m_tooltip = tooltip;
  m_ownTooltip = false;
  syncTools();
}

// Window and command together identify a tool, so adding, moving and deleting must all use this
// pair.
TOOLINFOW Toolbar::toolFor(int command) const
{
  TOOLINFOW info;
  info.hwnd = m_hwnd;
  info.uId = static_cast<UINT_PTR>(command);
  return info;
}

void Toolbar::removeTools()
{
  if (IsWindow(m_tooltip))
    for (int command : m_tools) {
      TOOLINFOW info = toolFor(command);
      SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
  m_tools.clear();
}

void Toolbar::syncTools()
{
  if (m_tooltip == nullptr || !IsWindow(m_tooltip))
    return;
  std::vector<int> wanted;
  // Buttons that share a command get one tool, as the command is the tool's id.
  for (const Button& b : m_buttons)
    if (!isSeparator(b.tb) && !isHidden(b.tb) && std::find(wanted.begin(), wanted.end(), b.tb.idCommand) == wanted.end())
      wanted.push_back(b.tb.idCommand);
  for (int command : m_tools)
    if (std::find(wanted.begin(), wanted.end(), command) == wanted.end()) {
      TOOLINFOW info = toolFor(command);
      SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
  for (int command : wanted) {
    TOOLINFOW info = toolFor(command);
    info.rect = m_buttons[static_cast<std::size_t>(indexOf(command))].rect;
    if (std::find(m_tools.begin(), m_tools.end(), command) == m_tools.end()) {
      // No text is stored; the tooltip asks the toolbar's window for it when it shows the tip.
      info.lpszText = LPSTR_TEXTCALLBACKW;
      SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    } else {
      SendMessageW(m_tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    }
  }
  m_tools = std::move(wanted);
}

void Toolbar::relay(UINT message, WPARAM wParam, LPARAM lParam) const
{
  if (m_tooltip == nullptr || !IsWindow(m_tooltip))
    return;
  MSG msg{};
  msg.hwnd = m_hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

}  // namespace win::controls::toolbar
