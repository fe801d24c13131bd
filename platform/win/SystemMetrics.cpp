// System metrics and parameters of the classic desktop at 96 pixels an inch.

#include <cstring>

#include "win/impl/WindowState.h"
#include "win/sysparams.h"

using namespace win::detail;

// Apart from the screen's dimensions, these are fixed pixel sizes and counts. An unknown index
// answers 0, which a caller can't tell from a metric whose value is 0.
int GetSystemMetrics(int index)
{
  const State& s = state();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return s.screenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return s.screenHeight;
    // The height left under a caption of 19 pixels: a screen 768 high gives 749.
    case SM_CYFULLSCREEN: return s.screenHeight - 19;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CYSMCAPTION:
    case SM_CYSMSIZE: return 15;
    case SM_CXSMSIZE: return 12;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
  }
}

namespace {

LOGFONTW systemFont(bool bold)
{
  LOGFONTW lf;
  // A negative height asks for the character height rather than the taller cell height. Eleven
  // pixels is 8 points at 96 to the inch, since 8 * 96 / 72 is about 10.7.
  lf.lfHeight = -11;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  // The name is shorter than the limit, so wcsncpy fills the rest of the count with zeros and
  // thereby ends the string.
  std::wcsncpy(lf.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE - 1);
  return lf;
}

// Copies exactly sizeof(T) bytes into an untyped buffer, so T must be the type the caller was told
// to supply. That is why the calls below spell out BOOL and UINT instead of passing bare literals.
template <class T>
BOOL answer(PVOID out, const T& value)
{
  if (out == nullptr)
    return FALSE;
  std::memcpy(out, &value, sizeof value);
  return TRUE;
}

}  // namespace

// An action not handled here returns FALSE and leaves the buffer untouched.
BOOL SystemParametersInfoW(UINT action, UINT param, PVOID out, UINT)
{
  switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
      auto* metrics = static_cast<NONCLIENTMETRICSW*>(out);
      // The caller must fill in cbSize before the call. Both the current and the older, shorter
      // structure are accepted, and param may be 0 but otherwise has to agree with cbSize.
      if (metrics == nullptr || (metrics->cbSize != sizeof(NONCLIENTMETRICSW) &&
                                 metrics->cbSize != NONCLIENTMETRICSW_V1_SIZE) ||
          (param != 0 && param != metrics->cbSize))
        return FALSE;
      NONCLIENTMETRICSW m;
      m.iBorderWidth = 1;
      m.iScrollWidth = 16;
      m.iScrollHeight = 16;
      m.iCaptionWidth = 18;
      m.iCaptionHeight = 18;
      m.lfCaptionFont = systemFont(true);
      m.iSmCaptionWidth = 12;
      m.iSmCaptionHeight = 15;
      m.lfSmCaptionFont = systemFont(true);
      m.iMenuWidth = 18;
      m.iMenuHeight = 18;
      m.lfMenuFont = systemFont(false);
      m.lfStatusFont = systemFont(false);
      m.lfMessageFont = systemFont(false);
      // The caller's size is kept because the copy overwrites cbSize. Copying that many bytes, not
      // sizeof m, keeps the write inside the shorter structure.
      UINT size = metrics->cbSize;
      std::memcpy(metrics, &m, size);
      metrics->cbSize = size;
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT: return answer(out, systemFont(false));
    // The work area is the whole screen; no strip is held back for a taskbar.
    case SPI_GETWORKAREA: return answer(out, RECT{0, 0, state().screenWidth, state().screenHeight});
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETGRADIENTCAPTIONS:
    case SPI_GETKEYBOARDCUES: return answer(out, BOOL{TRUE});
    case SPI_GETFLATMENU: return answer(out, BOOL{FALSE});
    case SPI_GETWHEELSCROLLLINES: return answer(out, UINT{3});
    default: return FALSE;
  }
}
