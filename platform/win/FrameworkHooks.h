#pragma once
// What a framework of window objects above gives the window system. The framework installs these
// when it loads; the window system tells it what it must hear about and never names it.

#include <functional>

#include "win/winuser.h"

struct WindowFrameworkHooks {
  // A window was made and is about to get its first message: an object being created takes it.
  std::function<void(HWND)> windowCreated;
  // A window's record goes: whatever holds its handle lets go of it.
  std::function<void(HWND)> windowGone;
  // Sees a message before it is translated and dispatched; true when it took the message.
  std::function<bool(MSG&)> preTranslate;
  // A GDI object or device context was deleted: objects made for the handle are forgotten.
  std::function<void(HGDIOBJ)> gdiObjectDeleted;
  std::function<void(HDC)> dcDeleted;
};
WindowFrameworkHooks& windowFrameworkHooks();
