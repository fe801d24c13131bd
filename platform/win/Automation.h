#pragma once
// Turns a person's intent into input at the right place on screen: "click control 207 of the
// active dialog", "click the arrow of toolbar button 100", "click cell 3 of the open popup",
// "drag from here to there", "press Escape", "type 2.5 into control 207", "answer Yes".
// Each call queues input the way hands would give it; perform() also dispatches it.
// Something that is not on screen is an error with a reason, not a click somewhere else.

#include <optional>
#include <string>

#include "win/AutomationTargets.h"
#include "win/Input.h"

namespace automation {

struct Result {
  bool ok = true;
  std::string error;
  std::optional<std::wstring> said;  // what the person read, for the command line to show
  explicit operator bool() const { return ok; }
  static Result failure(std::string why) { return {false, std::move(why), std::nullopt}; }
};

// ---- Where things are (screen coordinates) ----
// The centre of the visible control with this identifier: in the window a modal loop waits on,
// then the active window, then the other windows front to back.
std::optional<POINT> controlPoint(int id, std::string& error);
HWND findControl(int id, std::string& error);
// The rectangle of a part of the frontmost window that has it (a popup's cell, a menu's item).
std::optional<RECT> partRect(const AutomationPart& part, std::string& error);
std::optional<POINT> toolbarPoint(int id, bool arrow, std::string& error);
// The caption bar (where a drag moves the window) or the close box of the visible top-level
// window with this caption.
std::optional<POINT> captionPoint(const std::wstring& caption, bool closeBox, std::string& error);

// ---- Hands ----
// The pointer goes to the point first, as a hand would move it there.
Result click(POINT at, MouseButton button = MouseButton::Left);
Result press(POINT at, MouseButton button = MouseButton::Left);
Result release(POINT at, MouseButton button = MouseButton::Left);
Result move(POINT to);
Result doubleClick(POINT at, MouseButton button = MouseButton::Left);
// Press, moves of at most 8 pixels at a time, release.
Result drag(POINT from, POINT to, MouseButton button = MouseButton::Left);
Result wheel(int notches, POINT at);
Result key(const std::string& name);

// ---- Intent ----
Result typeInto(int id, const std::wstring& text);
// Into the control that shows a part of an open window ("celltext" of the drawing view).
Result typeInto(const AutomationPart& part, const std::wstring& text);
Result select(int id, const std::wstring& item);
Result check(int id, bool on);
Result answer(AnswerReceiver::Kind kind, const std::string& text);
Result snapshot(const std::string& path, const std::wstring& caption);
// What a person reads at a place: a control's text, or the tooltip a toolbar button shows.
Result readControlText(int id);
Result readToolbarTip(int id);

// Carries out one action line of a script (the text after ':'), then dispatches the input it
// gave. The vocabulary is described in host/ACTIONS.md.
Result perform(const std::string& action);

}  // namespace automation
