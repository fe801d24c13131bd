// The desktop window through SDL2: the screen's pixels go to the window's surface whenever the
// program waits for the person, and SDL's events become the window system's input.

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "ed/Editor.h"
#include "ed/EditorFrame.h"
#include "host/DisplayPerson.h"
#include "rx/textconv.h"
#include "user/Person.h"
#include "win/Input.h"
#include "win/ModalLoop.h"
#include "win/Screen.h"
#include "win/winicon.h"
#include "win/winmsg.h"
#include "win/winuser.h"

namespace {

// Escape presses a closing window gives to open dialogs and popups before it gives up on them.
constexpr int kClosingEscapes = 16;

UINT virtualKeyOf(SDL_Keycode key)
{
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
  }
}

// Keys whose press also types a character (SDL then sends the text in an event of its own).
bool typesText(SDL_Keycode key) { return key >= SDLK_SPACE && key < SDLK_DELETE; }

std::optional<MouseButton> buttonOf(Uint8 button)
{
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// The desktop's pointer for the one the window system shows: the arrow unless it is one of the
// system's other shapes.
SDL_SystemCursor desktopPointer(HCURSOR shown)
{
  static const std::pair<LPCWSTR, SDL_SystemCursor> shapes[] = {
      {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR}, {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
      {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},       {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},
      {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},   {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE},
      {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW}, {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},
      {IDC_NO, SDL_SYSTEM_CURSOR_NO},           {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
  };
  for (const auto& [name, shape] : shapes)
    if (shown != nullptr && shown == LoadCursorW(nullptr, name))
      return shape;
  return SDL_SYSTEM_CURSOR_ARROW;
}

bool closesWindow(const SDL_Event& e)
{
  return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Lines typed at the terminal, read without blocking so that the window stays alive meanwhile.
class TerminalLines {
 public:
  bool open() const { return m_open; }
  void close() { m_open = false; }

  std::optional<std::string> next()
  {
    while (m_open && m_buffer.find('\n') == std::string::npos) {
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (poll(&fd, 1, 0) <= 0)
        break;
      char chunk[512];
      ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
      if (n <= 0) {
        m_open = false;  // the terminal is gone; the window goes on alone
        break;
      }
      m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
    std::size_t end = m_buffer.find('\n');
    if (end == std::string::npos)
      return std::nullopt;
    std::string line = m_buffer.substr(0, end);
    m_buffer.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    return line;
  }

 private:
  bool m_open = true;
  std::string m_buffer;
};

class DisplayPerson : public Person {
 public:
  DisplayPerson(SDL_Window* window, bool readTerminal) : m_window(window)
  {
    if (!readTerminal)
      m_terminal.close();
  }
  ~DisplayPerson() override
  {
    for (SDL_Cursor* cursor : m_pointers)
      if (cursor != nullptr)
        SDL_FreeCursor(cursor);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
  }

  std::optional<PersonStep> next(const std::string&) override;
  // A person at a window reads the message and goes on.
  bool stopsAtFailure() const override { return false; }
  bool answersQuestions() const override { return true; }
  bool seesWindows() const override { return true; }
  // A line typed at a terminal is on the screen already; the window's own are echoed.
  bool echoesInput() const override { return !m_lineFromTerminal || isatty(STDIN_FILENO) == 0; }

 private:
  void present();
  void showPointer();
  std::optional<PersonStep> closingStep();
  // Gives the window system what the events say the hands did.
  static void deliver(const std::vector<SDL_Event>& events);

  SDL_Window* m_window;
  TerminalLines m_terminal;
  std::deque<SDL_Event> m_events;  // taken from SDL, not yet given to the window system
  Image m_shown;
  SDL_Cursor* m_pointers[SDL_NUM_SYSTEM_CURSORS] = {};
  bool m_closing = false;
  bool m_lineFromTerminal = false;
  int m_escapes = 0;
};

PersonStep callStep(std::function<void()> call, std::string origin)
{
  PersonStep step;
  step.kind = PersonStep::Kind::Call;
  step.call = std::move(call);
  step.origin = std::move(origin);
  return step;
}

void DisplayPerson::showPointer()
{
  SDL_SystemCursor shape = desktopPointer(GetCursor());
  if (m_pointers[shape] == nullptr)
    m_pointers[shape] = SDL_CreateSystemCursor(shape);
  if (m_pointers[shape] != nullptr && SDL_GetCursor() != m_pointers[shape])
    SDL_SetCursor(m_pointers[shape]);
}

void DisplayPerson::present()
{
  showPointer();
  // The program waits: everything has been dispatched, and what waits to be painted is painted
  // now, as for a snapshot.
  Image screen = CaptureScreen();
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  if (surface == nullptr || screen.width <= 0)
    return;
  if (screen == m_shown)
    return;
  int width = std::min(screen.width, surface->w);
  int height = std::min(screen.height, surface->h);
  if (SDL_LockSurface(surface) == 0) {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, screen.pixels.data(),
                      screen.width * static_cast<int>(sizeof(std::uint32_t)), surface->format->format, surface->pixels,
                      surface->pitch);
    SDL_UnlockSurface(surface);
  }
  SDL_UpdateWindowSurface(m_window);
  m_shown = std::move(screen);
}

std::optional<PersonStep> DisplayPerson::closingStep()
{
  if (ModalLoop::innermost() != nullptr) {
    if (m_escapes++ >= kClosingEscapes)
      return std::nullopt;
    return callStep([] { input::pressKey("Escape"); }, "the closed window");
  }
  // Then the window is closed as the frame's own close box closes it; the person answers what
  // that asks (unsaved changes) in the window.
  m_closing = false;
  m_escapes = 0;
  return callStep(
      [] {
        if (CFrameWnd* frame = acedGetAcadFrame()) {
          frame->SendMessage(WM_CLOSE);
          return;
        }
        Editor::instance().requestQuit();
        Editor::instance().queueInput(std::wstring(1, wchar_t{0x1B}));
      },
      "the closed window");
}

std::optional<PersonStep> DisplayPerson::next(const std::string&)
{
  for (;;) {
    if (m_closing)
      return closingStep();
    // One event a step: the window system takes in each before the next comes, as from a hand
    // (a press may start a loop of its own that waits for the release).
    if (!m_events.empty()) {
      std::vector<SDL_Event> events{m_events.front()};
      m_events.pop_front();
      // A key that types sends its character in an event of its own just after.
      if (events[0].type == SDL_KEYDOWN && !m_events.empty() && m_events.front().type == SDL_TEXTINPUT) {
        events.push_back(m_events.front());
        m_events.pop_front();
      }
      return callStep([events] { deliver(events); }, "the window");
    }
    m_lineFromTerminal = false;
    if (std::optional<std::string> line = m_terminal.next()) {
      m_lineFromTerminal = true;
      return stepFromLine(*line, "terminal");
    }
    present();
    SDL_Event event;
    int got = m_terminal.open() ? SDL_WaitEventTimeout(&event, 50) : SDL_WaitEvent(&event);
    if (got == 0) {
      if (m_terminal.open())
        continue;
      return std::nullopt;  // the display is gone
    }
    for (bool more = true; more; more = SDL_PollEvent(&event) == 1) {
      if (closesWindow(event)) {
        m_closing = true;
        m_events.clear();
        break;
      }
      if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          SDL_UpdateWindowSurface(m_window);
        continue;
      }
      // Moves in a row: only where the pointer came to rest matters.
      if (event.type == SDL_MOUSEMOTION && !m_events.empty() && m_events.back().type == SDL_MOUSEMOTION)
        m_events.back() = event;
      else
        m_events.push_back(event);
    }
  }
}

void DisplayPerson::deliver(const std::vector<SDL_Event>& events)
{
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& e = events[i];
    switch (e.type) {
      case SDL_MOUSEMOTION: input::moveTo({e.motion.x, e.motion.y}); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        std::optional<MouseButton> button = buttonOf(e.button.button);
        if (!button)
          break;
        POINT at{e.button.x, e.button.y};
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input::press(*button, at, e.button.clicks == 2);
        else
          input::release(*button, at);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches != 0)
          input::turnWheel(notches, input::pointerPosition());
        break;
      }
      case SDL_KEYDOWN: {
        UINT key = virtualKeyOf(e.key.keysym.sym);
        if (key == 0)
          break;
        wchar_t typed = 0;
        // The character comes from the desktop's keyboard layout, in the text event that follows.
        if (typesText(e.key.keysym.sym) && i + 1 < events.size() && events[i + 1].type == SDL_TEXTINPUT) {
          std::wstring text = fromUtf8(events[i + 1].text.text);
          ++i;
          if (!text.empty())
            typed = text[0];
          input::keyDown(key, typed);
          if (text.size() > 1)
            input::typeText(text.substr(1));
          break;
        }
        input::keyDown(key);
        break;
      }
      case SDL_KEYUP: {
        if (UINT key = virtualKeyOf(e.key.keysym.sym); key != 0)
          input::keyUp(key);
        break;
      }
      case SDL_TEXTINPUT: input::typeText(fromUtf8(e.text.text)); break;
      default: break;
    }
  }
}

}  // namespace

bool displayAvailable() { return true; }

std::unique_ptr<Person> openDisplayPerson(int screenWidth, int screenHeight, bool readTerminal, std::string* error)
{
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("grivet-host cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a desktop SDL falls back to drawing where nobody sees it: no use to a person.
  std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    const char* x11 = std::getenv("DISPLAY");
    std::string why = "no desktop was found ($DISPLAY and $WAYLAND_DISPLAY are not set)";
    // A desktop named but not reached: say what X said.
    if (x11 != nullptr && *x11 != 0) {
      SDL_VideoQuit();
      why = SDL_VideoInit("x11") == 0 ? std::string() : std::string("X display ") + x11 + ": " + SDL_GetError();
    }
    if (!why.empty()) {
      *error = "grivet-host cannot open a display: " + why + ".";
      SDL_Quit();
      return nullptr;
    }
  }
  // The screen is copied into the window's own surface. An accelerated surface would recreate
  // the window when first asked for, losing the keyboard focus the desktop gave it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that brings the window to the front is the person's click all the same.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_Window* window = SDL_CreateWindow("grivet-host", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth,
                                        screenHeight, SDL_WINDOW_HIDDEN);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    *error = std::string("grivet-host cannot open a window: ") + SDL_GetError();
    if (window != nullptr)
      SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_ShowWindow(window);
  return std::make_unique<DisplayPerson>(window, readTerminal);
}
