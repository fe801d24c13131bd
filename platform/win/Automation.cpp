#include "win/Automation.h"

#include <algorithm>
#include <cmath>

#include "rx/textconv.h"
#include "win/ModalLoop.h"
#include "win/Screen.h"
#include "win/commctrl.h"
#include "win/impl/NonClient.h"
#include "win/impl/Region.h"
#include "win/impl/Toolbars.h"
#include "win/impl/WindowState.h"
#include "win/sysparams.h"

using namespace win::detail;

namespace automation {

namespace {

// Windows to look in: the one a modal loop waits on, the active one, then the rest front to back.
std::vector<HWND> searchOrder()
{
  std::vector<HWND> order;
  auto add = [&](HWND h) {
    if (h != nullptr && IsWindowVisible(h) && std::find(order.begin(), order.end(), h) == order.end())
      order.push_back(h);
  };
  if (ModalLoop* loop = ModalLoop::innermost())
    if (loop->waitingWindow() != nullptr)
      add(topLevelOf(loop->waitingWindow()));
  add(GetActiveWindow());
  for (HWND h : state().topLevel)
    add(h);
  return order;
}

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The point must show `target` (or something inside it), as a person would see it.
bool showsWindow(POINT p, HWND target, const std::string& what, std::string& error)
{
  HWND hit = WindowFromPoint(p);
  if (hit == target || (hit != nullptr && IsChild(target, hit)))
    return true;
  if (hit == nullptr)
    error = what + " lies off screen at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  else
    error = what + " is covered by " + describe(hit) + " at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return false;
}

// The window that has the part may name it; the rest is named after the word that asks for it.
std::string partName(const AutomationPart& part, const std::string& given = {})
{
  if (!given.empty())
    return given;
  if (part.kind == "item")
    return "menu item \"" + toUtf8(part.name) + "\"";
  if (part.index >= 0)
    return part.kind + " " + std::to_string(part.index);
  return "part \"" + part.kind + "\"";
}

// Moves the pointer to `at` first unless it is there already.
void reach(POINT at)
{
  POINT now = input::pointerPosition();
  if (now.x != at.x || now.y != at.y)
    input::moveTo(at);
}

Result fromError(bool ok, const std::string& error) { return ok ? Result{} : Result::failure(error); }

}  // namespace

HWND findControl(int id, std::string& error)
{
  HWND disabled = nullptr;
  for (HWND top : searchOrder()) {
    for (HWND h : subtree(top)) {
      if (h == top || GetDlgCtrlID(h) != id || !IsWindowVisible(h))
        continue;
      if (IsWindowEnabled(h))
        return h;
      disabled = disabled != nullptr ? disabled : h;
    }
  }
  if (disabled != nullptr)
    error = "control " + std::to_string(id) + " in " + describe(topLevelOf(disabled)) + " is disabled";
  else
    error = "no control " + std::to_string(id) + " is on screen";
  return nullptr;
}

std::optional<POINT> controlPoint(int id, std::string& error)
{
  HWND control = findControl(id, error);
  if (control == nullptr)
    return std::nullopt;
  RECT r;
  GetWindowRect(control, &r);
  POINT p = centre(r);
  if (!showsWindow(p, control, "control " + std::to_string(id), error))
    return std::nullopt;
  return p;
}

std::optional<RECT> partRect(const AutomationPart& part, std::string& error)
{
  for (HWND top : searchOrder()) {
    for (HWND h : subtree(top)) {
      AutomationPartQuery query;
      query.part = part;
      if (!IsWindowVisible(h) || SendMessageW(h, WM_GETAUTOMATIONPART, 0, reinterpret_cast<LPARAM>(&query)) == 0)
        continue;
      RECT r = query.rect;
      ClientToScreen(h, reinterpret_cast<LPPOINT>(&r.left));
      ClientToScreen(h, reinterpret_cast<LPPOINT>(&r.right));
      if (!showsWindow(centre(r), h, "the " + partName(part, query.name), error))
        return std::nullopt;
      return r;
    }
  }
  error = "no window on screen has a " + partName(part);
  return std::nullopt;
}

std::optional<POINT> toolbarPoint(int id, bool arrow, std::string& error)
{
  const ToolbarButtonFinder& finder = currentToolbarButtonFinder();
  std::optional<ToolbarButtonPlace> place = finder ? finder(id) : std::nullopt;
  if (!place) {
    error = "no toolbar button " + std::to_string(id) + " is on screen";
    return std::nullopt;
  }
  if (arrow && rectEmpty(place->arrow)) {
    error = "toolbar button " + std::to_string(id) + " has no drop-down arrow";
    return std::nullopt;
  }
  RECT target = place->button;
  if (arrow)
    target = place->arrow;
  else if (!rectEmpty(place->arrow))
    target.right = place->arrow.left;  // the main part of a drop-down button
  // A click where no window is would do nothing: a person cannot reach the button there.
  POINT p = centre(target);
  bool onScreen = p.x >= 0 && p.y >= 0 && p.x < GetSystemMetrics(SM_CXSCREEN) && p.y < GetSystemMetrics(SM_CYSCREEN);
  if (!onScreen || WindowFromPoint(p) == nullptr) {
    error = "toolbar button " + std::to_string(id) + " lies off screen at (" + std::to_string(p.x) + "," +
            std::to_string(p.y) + ")";
    return std::nullopt;
  }
  return p;
}

std::optional<POINT> captionPoint(const std::wstring& caption, bool closeBox, std::string& error)
{
  std::string what = std::string(closeBox ? "the close box" : "the caption") + " of window \"" + toUtf8(caption) + "\"";
  for (HWND top : searchOrder()) {
    WCHAR text[256] = {};
    GetWindowTextW(top, text, 256);
    if (caption != text)
      continue;
    RECT part = captionRect(top);
    RECT close = captionButtonRect(top, HTCLOSE);
    if (closeBox) {
      part = close;
    } else {
      // The free part of the caption, left of its buttons.
      for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT button = captionButtonRect(top, hit);
        if (!rectEmpty(button))
          part.right = std::min(part.right, button.left - 2);
      }
    }
    if (rectEmpty(part)) {
      error = what + " does not exist: the window has none";
      return std::nullopt;
    }
    RECT outer;
    GetWindowRect(top, &outer);
    POINT p = centre(offset(part, outer.left, outer.top));
    if (!showsWindow(p, top, what, error))
      return std::nullopt;
    return p;
  }
  error = "no window \"" + toUtf8(caption) + "\" is on screen";
  return std::nullopt;
}

Result move(POINT to)
{
  input::moveTo(to);
  return {};
}

Result press(POINT at, MouseButton button)
{
  reach(at);
  input::press(button, at);
  return {};
}

Result release(POINT at, MouseButton button)
{
  reach(at);
  input::release(button, at);
  return {};
}

Result click(POINT at, MouseButton button)
{
  press(at, button);
  input::release(button, at);
  return {};
}

Result doubleClick(POINT at, MouseButton button)
{
  reach(at);
  input::doubleClick(button, at);
  return {};
}

Result drag(POINT from, POINT to, MouseButton button)
{
  press(from, button);
  int dx = to.x - from.x, dy = to.y - from.y;
  int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / 8.0)));
  for (int i = 1; i <= steps; ++i)
    input::moveTo({from.x + dx * i / steps, from.y + dy * i / steps});
  input::release(button, to);
  return {};
}

Result wheel(int notches, POINT at)
{
  reach(at);
  input::turnWheel(notches, at);
  return {};
}

Result key(const std::string& name)
{
  std::string error;
  return fromError(input::pressKey(name, &error), error);
}

namespace {

template <class Act>
Result withDriver(HWND control, Act act)
{
  std::string error;
  ControlDriver* driver = controlDriverFor(control);
  ControlDriver fallback;
  bool ok = act(driver != nullptr ? *driver : fallback, control, error);
  return fromError(ok, error);
}

template <class Act>
Result withDriver(int id, Act act)
{
  std::string error;
  HWND control = findControl(id, error);
  if (control == nullptr)
    return Result::failure(error);
  return withDriver(control, act);
}

}  // namespace

Result typeInto(int id, const std::wstring& text)
{
  return withDriver(id, [&](ControlDriver& d, HWND control, std::string& error) { return d.typeText(control, text, error); });
}

Result typeInto(const AutomationPart& part, const std::wstring& text)
{
  std::string error;
  std::optional<RECT> r = partRect(part, error);
  if (!r)
    return Result::failure(error);
  HWND control = WindowFromPoint(centre(*r));
  return withDriver(control, [&](ControlDriver& d, HWND c, std::string& why) { return d.typeText(c, text, why); });
}

Result select(int id, const std::wstring& item)
{
  return withDriver(id, [&](ControlDriver& d, HWND control, std::string& error) { return d.select(control, item, error); });
}

Result check(int id, bool on)
{
  return withDriver(id, [&](ControlDriver& d, HWND control, std::string& error) { return d.check(control, on, error); });
}

Result answer(AnswerReceiver::Kind kind, const std::string& text)
{
  AnswerReceiver* receiver = innermostAnswerReceiver(kind);
  if (receiver == nullptr) {
    switch (kind) {
      case AnswerReceiver::Kind::MessageBox: return Result::failure("no message box is open");
      case AnswerReceiver::Kind::FileDialog: return Result::failure("no file dialog is open");
      case AnswerReceiver::Kind::ColorDialog: return Result::failure("the colour dialog is not open");
    }
  }
  std::string error;
  return fromError(receiver->answer(text, error), error);
}

Result snapshot(const std::string& path, const std::wstring& caption)
{
  std::string error;
  return fromError(WriteSnapshot(path, caption, &error), error);
}

}  // namespace automation

namespace automation {

Result readControlText(int id)
{
  std::string error;
  HWND control = findControl(id, error);
  if (control == nullptr)
    return Result::failure(error);
  WCHAR text[1024] = {};
  GetWindowTextW(control, text, 1024);
  Result r;
  r.said = text;
  return r;
}

Result readToolbarTip(int id)
{
  std::string error;
  std::optional<POINT> at = toolbarPoint(id, false, error);
  if (!at)
    return Result::failure(error);
  HWND toolbar = WindowFromPoint(*at);
  HWND tips = toolbar != nullptr ? reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0)) : nullptr;
  if (tips == nullptr)
    return Result::failure("toolbar button " + std::to_string(id) + " shows no tooltip");
  WCHAR text[1024] = {};
  TOOLINFOW info;
  info.hwnd = toolbar;
  info.uId = static_cast<UINT_PTR>(id);
  info.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&info));
  Result r;
  r.said = text;
  return r;
}

}  // namespace automation
