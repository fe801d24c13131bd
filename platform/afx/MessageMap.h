/*
 * Turns member functions of many signatures into uniform table entries, and holds them in a table
 * linked to the base class's table. The builder templates wrap a handler in a closure that casts
 * the target to the handler's class and passes on what it needs from MessageArgs. For window
 * messages Crack, chosen at compile time by message number, does the unpacking. A dispatcher can
 * thus match an entry by kind, code and range and call it without knowing the signature. The casts
 * are unchecked, so a table may serve only objects of the class its handlers belong to.
 */
#pragma once
// Message maps: a class lists its message, command and notification bindings in one table
// beside its handlers. Dispatch looks in the class's table, then in its base class's table.
//
//   const MessageMap* CPalettePopup::GetMessageMap() const
//   {
//     static const MessageMap map(CWnd::GetMessageMap(), {
//         on<WM_PAINT>(&CPalettePopup::OnPaint),
//         on<WM_LBUTTONUP>(&CPalettePopup::OnLButtonUp),
//         onCommand(IDOK, &CPalettePopup::OnOK),
//         onNotify(TBN_DROPDOWN, 59392, &CPalettePopup::OnDropDown),
//     });
//     return &map;
//   }
//
// on<WM_...> takes the handler with the parameters the message carries, cracked as the
// framework's handlers take them (OnLButtonDown(UINT flags, CPoint point), OnKeyDown(UINT key,
// UINT repeat, UINT flags), OnSetFocus(CWnd* old)...).

#include <functional>
#include <initializer_list>
#include <vector>

#include "afx/CRect.h"

// Pointers and references are enough here, but the class whose handlers are bound must be complete
// where its table is built, since the downcast from CCmdTarget needs the inheritance.
class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;

// What a handler receives, before cracking.
struct MessageArgs {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT id = 0;              // command, control or notification identifier
  void* extra = nullptr;    // CCmdUI* for update handlers, NMHDR* for notifications
  // Notification handlers write their answer through this pointer; it is separate from the value
  // the closure returns.
  LRESULT* result = nullptr;
};

// The kind decides which fields count: messageEntry fills the message range and leaves code and
// identifiers 0, idEntry does the reverse. A single message or identifier is a range with equal
// ends, so both ends are included.
struct MessageMapEntry {
  enum class Kind {
    Message,          // a window message, or a range of them
    Command,          // WM_COMMAND with a notification code (0: menus and buttons) and identifiers
    UpdateCommandUI,  // the framework asking whether a command is enabled
    Notify,           // WM_NOTIFY with a code, from controls with identifiers
    ReflectedCommand, // a control's own WM_COMMAND notification, sent back to it by its parent
  };
  using Handler = std::function<LRESULT(CCmdTarget&, const MessageArgs&)>;

  Kind kind = Kind::Message;
  UINT firstMessage = 0;
  UINT lastMessage = 0;
  UINT code = 0;
  UINT firstId = 0;
  UINT lastId = 0;
  // The handler may decline (return 0): the search goes on as if there were no such entry.
  bool mayDecline = false;
  // Taking the common base class lets handlers of different classes and signatures share one
  // vector.
  Handler handler;
};

class MessageMap {
 public:
  // The entries are copied, because the initializer list's array ends with the construction. The
  // base table is only pointed to and has to outlive this one, which the static tables in the
  // example above do.
  MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
      : m_base(base), m_entries(entries)
  {
  }
  const MessageMap* base() const { return m_base; }
  const std::vector<MessageMapEntry>& entries() const { return m_entries; }

 private:
  const MessageMap* m_base;
  std::vector<MessageMapEntry> m_entries;
};

namespace msgmap_detail {

// Gets the class out of a member pointer's type, so on<> needs only the message spelled out. A
// handler inherited from a base class gives that base as Class, and a const member function does
// not match, so it fails to compile.
template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using Class = C;
};

// Declared only, so the templates can turn handles into framework objects without the complete
// CWnd and CDC.
CWnd* windowOf(HWND hwnd);
CDC* dcOf(HDC dc);

// Has no general definition on purpose of the templates below: on<> with a message that has no
// specialization does not compile. Such a message can be bound with onMessage and raw parameters.
template <UINT Message>
struct Crack;

// For handlers without parameters; 0 is the usual answer for a message that was processed.
struct Nothing {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs&) { (t.*f)(); return 0; }
};
// Here the handler's own value is the answer to the message.
struct Returning {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs&) { return static_cast<LRESULT>((t.*f)()); }
};
struct FlagsAndPoint {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(static_cast<UINT>(a.wParam), CPoint(a.lParam));
    return 0;
  }
};
// The low word is the repeat count, the high word the flags with the scan code. Splitting as
// unsigned keeps the top bit, set on release, from acting as a sign: 0xC0230001 gives repeat 1 and
// flags 0xC023.
struct Key {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    auto l = static_cast<std::uintptr_t>(a.lParam);
    (t.*f)(static_cast<UINT>(a.wParam), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
    return 0;
  }
};
// For focus messages this is the other window: the one losing the focus for WM_SETFOCUS, the one
// getting it for WM_KILLFOCUS. The handle can be null when there is no such window.
struct WindowInWParam {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { (t.*f)(windowOf(reinterpret_cast<HWND>(a.wParam))); return 0; }
};
// For WM_CAPTURECHANGED this is the window gaining the capture.
struct WindowInLParam {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { (t.*f)(windowOf(reinterpret_cast<HWND>(a.lParam))); return 0; }
};
// The handler gets the sender's own structure, so changes made during WM_WINDOWPOSCHANGING take
// effect; after WM_WINDOWPOSCHANGED they come too late.
struct WindowPos {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { (t.*f)(reinterpret_cast<WINDOWPOS*>(a.lParam)); return 0; }
};

// The handler's value is passed on because it decides: 0 lets creation go on, -1 makes it fail.
template <> struct Crack<WM_CREATE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { return (t.*f)(reinterpret_cast<LPCREATESTRUCT>(a.lParam)); }
};
template <> struct Crack<WM_DESTROY> : Nothing {};
template <> struct Crack<WM_NCDESTROY> : Nothing {};
template <> struct Crack<WM_PAINT> : Nothing {};
template <> struct Crack<WM_NCPAINT> : Nothing {};
template <> struct Crack<WM_CLOSE> : Nothing {};
template <> struct Crack<WM_CANCELMODE> : Nothing {};
template <> struct Crack<WM_MOUSELEAVE> : Nothing {};
template <> struct Crack<WM_ENTERSIZEMOVE> : Nothing {};
template <> struct Crack<WM_EXITSIZEMOVE> : Nothing {};
// The answer is the set of DLGC_ flags telling the dialog which keys the control wants.
template <> struct Crack<WM_GETDLGCODE> : Returning {};
// A nonzero answer says the background is done; with 0 the window stays marked for erasing.
template <> struct Crack<WM_ERASEBKGND> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { return (t.*f)(dcOf(reinterpret_cast<HDC>(a.wParam))); }
};
// The handler works by editing the rectangles in place. The answer is fixed at 0, so it cannot ask
// for a redraw through the WVR_ values.
template <> struct Crack<WM_NCCALCSIZE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(static_cast<BOOL>(a.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(a.lParam));
    return 0;
  }
};
// The point is in screen coordinates and the answer is an HT code, so the handler's value must get
// through.
template <> struct Crack<WM_NCHITTEST> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { return (t.*f)(CPoint(a.lParam)); }
};
// When the window is being deactivated, FALSE from the handler prevents the change, so its value
// is the answer.
template <> struct Crack<WM_NCACTIVATE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { return (t.*f)(static_cast<BOOL>(a.wParam)); }
};
template <> struct Crack<WM_MOUSEMOVE> : FlagsAndPoint {};
template <> struct Crack<WM_LBUTTONDOWN> : FlagsAndPoint {};
template <> struct Crack<WM_LBUTTONUP> : FlagsAndPoint {};
template <> struct Crack<WM_LBUTTONDBLCLK> : FlagsAndPoint {};
template <> struct Crack<WM_RBUTTONDOWN> : FlagsAndPoint {};
template <> struct Crack<WM_RBUTTONUP> : FlagsAndPoint {};
template <> struct Crack<WM_RBUTTONDBLCLK> : FlagsAndPoint {};
template <> struct Crack<WM_MBUTTONDOWN> : FlagsAndPoint {};
template <> struct Crack<WM_MBUTTONUP> : FlagsAndPoint {};
template <> struct Crack<WM_MBUTTONDBLCLK> : FlagsAndPoint {};
// From here to WM_NCMBUTTONUP the first argument is the hit-test code, not key flags, and the
// point is in screen coordinates, not client ones.
template <> struct Crack<WM_NCMOUSEMOVE> : FlagsAndPoint {};
template <> struct Crack<WM_NCLBUTTONDOWN> : FlagsAndPoint {};
template <> struct Crack<WM_NCLBUTTONUP> : FlagsAndPoint {};
template <> struct Crack<WM_NCLBUTTONDBLCLK> : FlagsAndPoint {};
template <> struct Crack<WM_NCRBUTTONDOWN> : FlagsAndPoint {};
template <> struct Crack<WM_NCRBUTTONUP> : FlagsAndPoint {};
template <> struct Crack<WM_NCMBUTTONDOWN> : FlagsAndPoint {};
template <> struct Crack<WM_NCMBUTTONUP> : FlagsAndPoint {};
// The delta is signed, 120 for one notch: wParam 0xFF880004 gives key state 4 and delta -120, a
// notch towards the user. The point is in screen coordinates, unlike in the other client mouse
// messages.
template <> struct Crack<WM_MOUSEWHEEL> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    return (t.*f)(static_cast<UINT>(GET_KEYSTATE_WPARAM(a.wParam)), GET_WHEEL_DELTA_WPARAM(a.wParam), CPoint(a.lParam));
  }
};
template <> struct Crack<WM_KEYDOWN> : Key {};
template <> struct Crack<WM_KEYUP> : Key {};
template <> struct Crack<WM_CHAR> : Key {};
template <> struct Crack<WM_SYSKEYDOWN> : Key {};
template <> struct Crack<WM_SYSKEYUP> : Key {};
template <> struct Crack<WM_SYSCHAR> : Key {};
template <> struct Crack<WM_SETFOCUS> : WindowInWParam {};
template <> struct Crack<WM_KILLFOCUS> : WindowInWParam {};
template <> struct Crack<WM_CAPTURECHANGED> : WindowInLParam {};
template <> struct Crack<WM_WINDOWPOSCHANGING> : WindowPos {};
template <> struct Crack<WM_WINDOWPOSCHANGED> : WindowPos {};
// Width and height are unsigned words, so 40000 stays 40000; reading them as signed would make it
// negative.
template <> struct Crack<WM_SIZE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    auto l = static_cast<std::uintptr_t>(a.lParam);
    (t.*f)(static_cast<UINT>(a.wParam), static_cast<int>(LOWORD(l)), static_cast<int>(HIWORD(l)));
    return 0;
  }
};
// Positions are signed, unlike the sizes above: a window left of the main monitor can have the
// word 0xFFF6, which must arrive as -10.
template <> struct Crack<WM_MOVE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam));
    return 0;
  }
};
// The second argument is 0 when a call to ShowWindow caused the message, otherwise it gives the
// reason.
template <> struct Crack<WM_SHOWWINDOW> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(static_cast<BOOL>(a.wParam), static_cast<UINT>(a.lParam));
    return 0;
  }
};
// One wParam carries two things: the low word says how the window is activated or deactivated, the
// high word is nonzero when it is minimized. The handler takes the other window between them.
template <> struct Crack<WM_ACTIVATE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(static_cast<UINT>(LOWORD(a.wParam)), windowOf(reinterpret_cast<HWND>(a.lParam)),
           static_cast<BOOL>(HIWORD(a.wParam)));
    return 0;
  }
};
// The low word is the hit-test code, the high word the mouse message that led here. TRUE from the
// handler stops further processing, so the value is passed on.
template <> struct Crack<WM_SETCURSOR> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    auto l = static_cast<std::uintptr_t>(a.lParam);
    return (t.*f)(windowOf(reinterpret_cast<HWND>(a.wParam)), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
  }
};
// Unpacked like WM_SETCURSOR, but the window is the top-level parent being activated and the
// answer is an MA_ code, which also decides whether the click is thrown away.
template <> struct Crack<WM_MOUSEACTIVATE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    auto l = static_cast<std::uintptr_t>(a.lParam);
    return (t.*f)(windowOf(reinterpret_cast<HWND>(a.wParam)), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
  }
};
template <> struct Crack<WM_ENABLE> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { (t.*f)(static_cast<BOOL>(a.wParam)); return 0; }
};
// When the keyboard asked for the menu, the point is (-1, -1) and the handler has to choose a
// place itself.
template <> struct Crack<WM_CONTEXTMENU> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(windowOf(reinterpret_cast<HWND>(a.wParam)), CPoint(a.lParam));
    return 0;
  }
};
// The system uses the low four bits of the command itself, so a handler has to mask with 0xFFF0
// before comparing with an SC_ value.
template <> struct Crack<WM_SYSCOMMAND> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { (t.*f)(static_cast<UINT>(a.wParam), a.lParam); return 0; }
};
// The limits are changed in place through the pointer; there is no other answer.
template <> struct Crack<WM_GETMINMAXINFO> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a) { (t.*f)(reinterpret_cast<MINMAXINFO*>(a.lParam)); return 0; }
};
// The first argument is signed because it is GWL_STYLE (-16) or GWL_EXSTYLE (-20).
template <> struct Crack<WM_STYLECHANGED> {
  template <class T, class F>
  static LRESULT call(T& t, F f, const MessageArgs& a)
  {
    (t.*f)(static_cast<int>(a.wParam), reinterpret_cast<STYLESTRUCT*>(a.lParam));
    return 0;
  }
};

inline MessageMapEntry messageEntry(UINT first, UINT last, MessageMapEntry::Handler handler)
{
  MessageMapEntry e;
  e.kind = MessageMapEntry::Kind::Message;
  e.firstMessage = first;
  e.lastMessage = last;
  e.handler = std::move(handler);
  return e;
}

inline MessageMapEntry idEntry(MessageMapEntry::Kind kind, UINT code, UINT first, UINT last,
                               MessageMapEntry::Handler handler)
{
  MessageMapEntry e;
  e.kind = kind;
  e.code = code;
  e.firstId = first;
  e.lastId = last;
  e.handler = std::move(handler);
  return e;
}

}  // namespace msgmap_detail

// A window message with its parameters cracked for the handler.
template <UINT Message, class F>
MessageMapEntry on(F handler)
{
  using T = typename msgmap_detail::MemberOf<F>::Class;
  // The closure keeps a copy of the member pointer, not of an object; the target comes with the
  // call, so one static table serves all instances.
  return msgmap_detail::messageEntry(Message, Message, [handler](CCmdTarget& target, const MessageArgs& a) {
    return msgmap_detail::Crack<Message>::call(static_cast<T&>(target), handler, a);
  });
}

// Any message (a private one, say) with its raw parameters: LRESULT Handler(WPARAM, LPARAM).
template <class T>
MessageMapEntry onMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
  // The handler's value goes back unchanged, so it has to return what the message expects.
  return msgmap_detail::messageEntry(message, message, [handler](CCmdTarget& target, const MessageArgs& a) {
    return (static_cast<T&>(target).*handler)(a.wParam, a.lParam);
  });
}

// A command (menu item, button, accelerator-free): WM_COMMAND whose upper half is 0.
template <class T>
MessageMapEntry onCommand(UINT id, void (T::*handler)())
{
  return msgmap_detail::idEntry(MessageMapEntry::Kind::Command, 0, id, id,
                                [handler](CCmdTarget& target, const MessageArgs&) {
                                  (static_cast<T&>(target).*handler)();
                                  // This 0 is no refusal, since mayDecline stays false for these
                                  // entries.
                                  return LRESULT{0};
                                });
}

template <class T>
MessageMapEntry onCommandRange(UINT first, UINT last, void (T::*handler)(UINT))
{
  // The identifier is handed to the handler, so one function can tell the commands of the range
  // apart.
  return msgmap_detail::idEntry(MessageMapEntry::Kind::Command, 0, first, last,
                                [handler](CCmdTarget& target, const MessageArgs& a) {
                                  (static_cast<T&>(target).*handler)(a.id);
                                  return LRESULT{0};
                                });
}

// A control's notification carried by WM_COMMAND (BN_CLICKED, CBN_SELCHANGE...).
template <class T>
MessageMapEntry onControl(UINT code, UINT id, void (T::*handler)())
{
  // Uses the same kind as onCommand, apart from the code. BN_CLICKED is 0, so binding it here
  // gives the same entry as onCommand with that identifier.
  return msgmap_detail::idEntry(MessageMapEntry::Kind::Command, code, id, id,
                                [handler](CCmdTarget& target, const MessageArgs&) {
                                  (static_cast<T&>(target).*handler)();
                                  return LRESULT{0};
                                });
}

template <class T>
MessageMapEntry onUpdateCommandUI(UINT id, void (T::*handler)(CCmdUI*))
{
  // The cast from void* is right only if the dispatcher put a CCmdUI pointer into extra, which
  // this kind of entry requires.
  return msgmap_detail::idEntry(MessageMapEntry::Kind::UpdateCommandUI, 0, id, id,
                                [handler](CCmdTarget& target, const MessageArgs& a) {
                                  (static_cast<T&>(target).*handler)(static_cast<CCmdUI*>(a.extra));
                                  return LRESULT{0};
                                });
}

template <class T>
MessageMapEntry onUpdateCommandUIRange(UINT first, UINT last, void (T::*handler)(CCmdUI*))
{
  // The handler gets no separate identifier, unlike with onCommandRange; it has just the CCmdUI to
  // go by.
  return msgmap_detail::idEntry(MessageMapEntry::Kind::UpdateCommandUI, 0, first, last,
                                [handler](CCmdTarget& target, const MessageArgs& a) {
                                  (static_cast<T&>(target).*handler)(static_cast<CCmdUI*>(a.extra));
                                  return LRESULT{0};
                                });
}

// A WM_NOTIFY notification with the given code from the control with the given identifier.
template <class T>
MessageMapEntry onNotify(UINT code, UINT id, void (T::*handler)(NMHDR*, LRESULT*))
{
  // The handler returns nothing, so it cannot decline; its answer goes through the result pointer.
  return msgmap_detail::idEntry(MessageMapEntry::Kind::Notify, code, id, id,
                                [handler](CCmdTarget& target, const MessageArgs& a) {
                                  (static_cast<T&>(target).*handler)(static_cast<NMHDR*>(a.extra), a.result);
                                  return LRESULT{0};
                                });
}

// A notification the handler may leave to others: BOOL Handler(UINT id, NMHDR*, LRESULT*) returns
// FALSE to let the next entry, the base class or the framework's default answer it.
template <class T>
MessageMapEntry onNotifyEx(UINT code, UINT first, UINT last, BOOL (T::*handler)(UINT, NMHDR*, LRESULT*))
{
  MessageMapEntry e = msgmap_detail::idEntry(MessageMapEntry::Kind::Notify, code, first, last,
                                             [handler](CCmdTarget& target, const MessageArgs& a) {
                                               return static_cast<LRESULT>((static_cast<T&>(target).*handler)(
                                                   a.id, static_cast<NMHDR*>(a.extra), a.result));
                                             });
  // Gives the closure's 0 its meaning: FALSE from the handler becomes a refusal, where for the
  // other builders 0 is just a finished call.
  e.mayDecline = true;
  return e;
}

// A control handling its own WM_COMMAND notification, reflected to it by its parent.
template <class T>
MessageMapEntry onControlReflect(UINT code, void (T::*handler)())
{
  // WM_COMMAND carries the identifier in 16 bits, so 0 to 0xFFFF takes in whatever identifier the
  // parent gave the control. The control need not know its own.
  return msgmap_detail::idEntry(MessageMapEntry::Kind::ReflectedCommand, code, 0, 0xFFFF,
                                [handler](CCmdTarget& target, const MessageArgs&) {
                                  (static_cast<T&>(target).*handler)();
                                  return LRESULT{0};
                                });
}
