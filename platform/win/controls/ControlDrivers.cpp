// How a person works the system's controls: clicks into an edit, selects what is there and types
// over it; picks an item of a list by clicking it, or of a combo box by dropping the list and
// walking to the item with the arrow keys; ticks a check box by clicking it; finds a toolbar button
// by its command on whichever visible toolbar shows it.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "rx/textconv.h"
#include "win/AutomationTargets.h"
#include "win/Input.h"
#include "win/commctrl.h"
#include "win/controls/SystemClasses.h"
#include "win/winuser.h"

namespace win::controls {

namespace {

POINT centre(HWND control)
{
  RECT r{};
  GetWindowRect(control, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void click(POINT at)
{
  input::moveTo(at);
  input::press(MouseButton::Left, at);
  input::release(MouseButton::Left, at);
}

bool takesInput(HWND control, std::string& error)
{
  if (!IsWindowEnabled(control)) {
    error = "control " + std::to_string(GetDlgCtrlID(control)) + " is disabled";
    return false;
  }
  return true;
}

// The index of the item with exactly this text, or -1 with the reason; the control must take input.
LRESULT itemToChoose(HWND control, UINT findExact, const char* kind, const std::wstring& item, std::string& error)
{
  if (!takesInput(control, error))
    return -1;
  LRESULT index = SendMessageW(control, findExact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
  if (index < 0)
    error = std::string(kind) + " " + std::to_string(GetDlgCtrlID(control)) + " has no item \"" + toUtf8(item) + "\"";
  return index < 0 ? -1 : index;
}

class EditDriver : public ControlDriver {
 public:
  bool typeText(HWND control, const std::wstring& text, std::string& error) override
  {
    if (!takesInput(control, error))
      return false;
    if (GetWindowLongPtrW(control, GWL_STYLE) & ES_READONLY) {
      error = "control " + std::to_string(GetDlgCtrlID(control)) + " is read-only";
      return false;
    }
    click(centre(control));
    input::pressKey("Ctrl+A");
    if (text.empty())
      input::pressKey("Delete");
    input::typeText(text);
    return true;
  }
};

class ListBoxDriver : public ControlDriver {
 public:
  bool select(HWND control, const std::wstring& item, std::string& error) override
  {
    LRESULT index = itemToChoose(control, LB_FINDSTRINGEXACT, "list", item, error);
    if (index < 0)
      return false;
    LRESULT top = SendMessageW(control, LB_GETTOPINDEX, 0, 0);
    RECT client{};
    GetClientRect(control, &client);
    LRESULT height = std::max<LRESULT>(1, SendMessageW(control, LB_GETITEMHEIGHT, 0, 0));
    LRESULT visible = std::max<LRESULT>(1, client.bottom / height);
    if (index < top || index >= top + visible) {
      // Out of view: the list is scrolled to show the item, as a person drags its scroll box,
      // and the item clicked; walking there with the arrow keys would cost a step an item.
      SendMessageW(control, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
      top = SendMessageW(control, LB_GETTOPINDEX, 0, 0);
      if (index < top || index >= top + visible) {
        error = "item " + std::to_string(index) + " of the list cannot be scrolled into view";
        return false;
      }
    }
    POINT at{client.left + 4, static_cast<LONG>((index - top) * height + height / 2)};
    ClientToScreen(control, &at);
    click(at);
    return true;
  }
};

class ComboBoxDriver : public ControlDriver {
 public:
  bool typeText(HWND control, const std::wstring& text, std::string& error) override
  {
    HWND edit = FindEditOf(control);
    if (edit == nullptr)
      return ControlDriver::typeText(control, text, error);
    return EditDriver().typeText(edit, text, error);
  }

  bool select(HWND control, const std::wstring& item, std::string& error) override
  {
    LRESULT index = itemToChoose(control, CB_FINDSTRINGEXACT, "combo box", item, error);
    if (index < 0)
      return false;
    // The arrow at the right drops the list; the keys walk to the item and Enter takes it.
    RECT r{};
    GetWindowRect(control, &r);
    click(POINT{r.right - 6, (r.top + r.bottom) / 2});
    input::pressKey("Home");
    for (LRESULT i = 0; i < index; ++i)
      input::pressKey("Down");
    input::pressKey("Enter");
    return true;
  }

 private:
  static HWND FindEditOf(HWND combo)
  {
    for (HWND child = GetWindow(combo, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      WCHAR name[16] = {};
      GetClassNameW(child, name, 16);
      if (equalsNoCase(name, WC_EDITW))
        return child;
    }
    return nullptr;
  }
};

class ButtonDriver : public ControlDriver {
 public:
  bool check(HWND control, bool on, std::string& error) override
  {
    if (!takesInput(control, error))
      return false;
    DWORD kind = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_GROUPBOX || kind == BS_OWNERDRAW) {
      error = "control " + std::to_string(GetDlgCtrlID(control)) + " is no check box";
      return false;
    }
    bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked != on)
      click(centre(control));
    return true;
  }
};

// ---- Toolbar buttons ----------------------------------------------------------------------------
// Where a shown button with the command is on the toolbar, in screen coordinates. A drop-down
// button's arrow is what it has beyond an ordinary button's width.
std::optional<ToolbarButtonPlace> placeIn(HWND toolbar, int command)
{
  WCHAR name[32] = {};
  GetClassNameW(toolbar, name, 32);
  if (!equalsNoCase(name, TOOLBARCLASSNAMEW) || !IsWindowVisible(toolbar))
    return std::nullopt;
  RECT r{}, client{}, shown{};
  if (!SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&r)))
    return std::nullopt;
  GetClientRect(toolbar, &client);
  if (!IntersectRect(&shown, &r, &client))
    return std::nullopt;
  TBBUTTON button;
  LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
  SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
  auto exStyle = static_cast<DWORD>(SendMessageW(toolbar, TB_GETEXTENDEDSTYLE, 0, 0));
  int plainWidth = LOWORD(static_cast<std::uintptr_t>(SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0)));
  bool arrow = (button.fsStyle & BTNS_WHOLEDROPDOWN) ||
               ((button.fsStyle & BTNS_DROPDOWN) && (exStyle & TBSTYLE_EX_DRAWDDARROWS));
  ToolbarButtonPlace place;
  place.button = r;
  MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&place.button), 2);
  if (arrow && r.right - r.left > plainWidth) {
    place.arrow = place.button;
    place.arrow.left += plainWidth;
  }
  return place;
}

struct ButtonSearch {
  int command;
  std::optional<ToolbarButtonPlace> found;
};

BOOL lookAt(HWND hwnd, LPARAM param)
{
  auto* search = reinterpret_cast<ButtonSearch*>(param);
  search->found = placeIn(hwnd, search->command);
  return search->found ? FALSE : TRUE;
}

// Top-level windows front to back, each with everything inside it.
BOOL lookInto(HWND top, LPARAM param)
{
  if (!IsWindowVisible(top))
    return TRUE;
  if (!lookAt(top, param))
    return FALSE;
  EnumChildWindows(top, &lookAt, param);
  return reinterpret_cast<ButtonSearch*>(param)->found ? FALSE : TRUE;
}

std::optional<ToolbarButtonPlace> findToolbarButton(int command)
{
  ButtonSearch search{command, std::nullopt};
  EnumWindows(&lookInto, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void registerControlDrivers()
{
  registerControlDriver(WC_EDITW, std::make_shared<EditDriver>());
  registerControlDriver(WC_LISTBOXW, std::make_shared<ListBoxDriver>());
  registerControlDriver(WC_COMBOBOXW, std::make_shared<ComboBoxDriver>());
  registerControlDriver(WC_BUTTONW, std::make_shared<ButtonDriver>());
  setToolbarButtonFinder(&findToolbarButton);
}

}  // namespace win::controls
