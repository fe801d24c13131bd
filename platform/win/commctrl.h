#pragma once
// The common controls: the tooltip control ("tooltips_class32") and the toolbar control
// ("ToolbarWindow32"), with their styles, messages, notifications and records at their usual
// values.
//
// Tooltips: Text requests come as TTN_GETDISPINFOW to windows that answer
// WM_NOTIFYFORMAT with NFR_UNICODE (the default) and as TTN_GETDISPINFOA to those that answer
// NFR_ANSI.

#include "win/imagelist.h"
#include "win/winuser.h"

inline constexpr const wchar_t* TOOLTIPS_CLASSW = L"tooltips_class32";
#define TOOLTIPS_CLASS TOOLTIPS_CLASSW

using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;

// ---- Styles -------------------------------------------------------------------------------------
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr DWORD TTS_NOANIMATE = 0x10;
inline constexpr DWORD TTS_NOFADE = 0x20;
inline constexpr DWORD TTS_BALLOON = 0x40;

// ---- Tool flags ---------------------------------------------------------------------------------
inline constexpr UINT TTF_IDISHWND = 0x0001;  // uId is the tool's window; its whole client area is the tool
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_RTLREADING = 0x0004;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTF_TRACK = 0x0020;
inline constexpr UINT TTF_ABSOLUTE = 0x0080;
inline constexpr UINT TTF_TRANSPARENT = 0x0100;
inline constexpr UINT TTF_DI_SETITEM = 0x8000;  // keep the text a request answered

// The text of a tool that asks its window each time (TTN_GETDISPINFO).
inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1));
inline LPSTR const LPSTR_TEXTCALLBACKA = reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1));
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

struct TOOLINFOW {
  UINT cbSize = sizeof(TOOLINFOW);
  UINT uFlags = 0;
  HWND hwnd = nullptr;     // the window that owns the tool and answers its text requests
  UINT_PTR uId = 0;        // the tool's identifier, or its window with TTF_IDISHWND
  RECT rect{};             // the tool's area in hwnd's client coordinates
  HINSTANCE hinst = nullptr;
  LPWSTR lpszText = nullptr;  // text, a string-table number with hinst, or LPSTR_TEXTCALLBACKW
  LPARAM lParam = 0;
  void* lpReserved = nullptr;
};
using TTTOOLINFOW = TOOLINFOW;
using LPTOOLINFOW = TOOLINFOW*;
using TOOLINFO = TOOLINFOW;

// ---- Messages -----------------------------------------------------------------------------------
inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
inline constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
inline constexpr UINT TTM_POP = WM_USER + 28;
inline constexpr UINT TTM_UPDATE = WM_USER + 29;
inline constexpr UINT TTM_POPUP = WM_USER + 34;
inline constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
inline constexpr UINT TTM_DELTOOLW = WM_USER + 51;
inline constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
inline constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
inline constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
inline constexpr UINT TTM_HITTESTW = WM_USER + 55;
inline constexpr UINT TTM_GETTEXTW = WM_USER + 56;
inline constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
inline constexpr UINT TTM_ENUMTOOLSW = WM_USER + 58;
inline constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59;
#define TTM_ADDTOOL TTM_ADDTOOLW
#define TTM_DELTOOL TTM_DELTOOLW
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTW
#define TTM_GETTOOLINFO TTM_GETTOOLINFOW
#define TTM_SETTOOLINFO TTM_SETTOOLINFOW
#define TTM_HITTEST TTM_HITTESTW
#define TTM_GETTEXT TTM_GETTEXTW
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTW
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLW

inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

struct TTHITTESTINFOW {
  HWND hwnd = nullptr;
  POINT pt{};
  TOOLINFOW ti;
};

// ---- Notifications ------------------------------------------------------------------------------
inline constexpr UINT TTN_FIRST = 0U - 520U;
inline constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0;
inline constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
inline constexpr UINT TTN_SHOW = TTN_FIRST - 1;
inline constexpr UINT TTN_POP = TTN_FIRST - 2;
inline constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFOA;
inline constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
#define TTN_GETDISPINFO TTN_GETDISPINFOW
#define TTN_NEEDTEXT TTN_NEEDTEXTW

// A text request: the window fills szText, or points lpszText at its own text, or names a
// string-table number in lpszText with hinst. hdr.idFrom is the tool's uId.
struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText = nullptr;
  WCHAR szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};
struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText = nullptr;
  char szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};
using TOOLTIPTEXTW = NMTTDISPINFOW;
using TOOLTIPTEXTA = NMTTDISPINFOA;
using NMTTDISPINFO = NMTTDISPINFOW;
using TOOLTIPTEXT = TOOLTIPTEXTW;

// ==== Toolbar control ============================================================================
// A row of image buttons. Commands (WM_COMMAND with BN_CLICKED) and notifications (WM_NOTIFY) go
// to the notification parent: the window's parent unless TB_SETPARENT named another. Tooltip text
// requests of its tooltip go to its own parent window.

inline constexpr const wchar_t* TOOLBARCLASSNAMEW = L"ToolbarWindow32";
#define TOOLBARCLASSNAME TOOLBARCLASSNAMEW

// ---- Styles common to bar-like controls (window style bits) --------------------------------------
inline constexpr DWORD CCS_TOP = 0x0001;
inline constexpr DWORD CCS_NOMOVEY = 0x0002;
inline constexpr DWORD CCS_BOTTOM = 0x0003;
inline constexpr DWORD CCS_NORESIZE = 0x0004;
inline constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
inline constexpr DWORD CCS_ADJUSTABLE = 0x0020;
inline constexpr DWORD CCS_NODIVIDER = 0x0040;
inline constexpr DWORD CCS_VERT = 0x0080;
inline constexpr DWORD CCS_LEFT = CCS_VERT | CCS_TOP;
inline constexpr DWORD CCS_RIGHT = CCS_VERT | CCS_BOTTOM;
inline constexpr DWORD CCS_NOMOVEX = CCS_VERT | CCS_NOMOVEY;

// ---- Toolbar window styles ----------------------------------------------------------------------
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
inline constexpr DWORD TBSTYLE_ALTDRAG = 0x0400;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD TBSTYLE_LIST = 0x1000;
inline constexpr DWORD TBSTYLE_CUSTOMERASE = 0x2000;
inline constexpr DWORD TBSTYLE_REGISTERDROP = 0x4000;
inline constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// Extended styles (TB_SETEXTENDEDSTYLE).
inline constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x0001;  // drop-down buttons get an arrow part of their own
inline constexpr DWORD TBSTYLE_EX_MIXEDBUTTONS = 0x0008;
inline constexpr DWORD TBSTYLE_EX_HIDECLIPPEDBUTTONS = 0x0010;
inline constexpr DWORD TBSTYLE_EX_DOUBLEBUFFER = 0x0080;

// ---- Button styles ------------------------------------------------------------------------------
inline constexpr BYTE BTNS_BUTTON = 0x00;
inline constexpr BYTE BTNS_SEP = 0x01;  // a gap; its iBitmap is its width in pixels (0: the default 8)
inline constexpr BYTE BTNS_CHECK = 0x02;
inline constexpr BYTE BTNS_GROUP = 0x04;
inline constexpr BYTE BTNS_CHECKGROUP = BTNS_GROUP | BTNS_CHECK;
inline constexpr BYTE BTNS_DROPDOWN = 0x08;
inline constexpr BYTE BTNS_AUTOSIZE = 0x10;
inline constexpr BYTE BTNS_NOPREFIX = 0x20;
inline constexpr BYTE BTNS_SHOWTEXT = 0x40;
inline constexpr BYTE BTNS_WHOLEDROPDOWN = 0x80;  // the whole button drops down, with an arrow drawn

inline constexpr BYTE TBSTYLE_BUTTON = BTNS_BUTTON;
inline constexpr BYTE TBSTYLE_SEP = BTNS_SEP;
inline constexpr BYTE TBSTYLE_CHECK = BTNS_CHECK;
inline constexpr BYTE TBSTYLE_GROUP = BTNS_GROUP;
inline constexpr BYTE TBSTYLE_CHECKGROUP = BTNS_CHECKGROUP;
inline constexpr BYTE TBSTYLE_DROPDOWN = BTNS_DROPDOWN;
inline constexpr BYTE TBSTYLE_AUTOSIZE = BTNS_AUTOSIZE;
inline constexpr BYTE TBSTYLE_NOPREFIX = BTNS_NOPREFIX;

// ---- Button states ------------------------------------------------------------------------------
inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
inline constexpr BYTE TBSTATE_WRAP = 0x20;  // the next button starts a new row
inline constexpr BYTE TBSTATE_ELLIPSES = 0x40;
inline constexpr BYTE TBSTATE_MARKED = 0x80;

// ---- Records ------------------------------------------------------------------------------------
struct TBBUTTON {
  int iBitmap = 0;  // image index; for a separator its width
  int idCommand = 0;
  BYTE fsState = 0;
  BYTE fsStyle = 0;
  BYTE bReserved[6] = {};
  DWORD_PTR dwData = 0;
  INT_PTR iString = 0;
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;

// TB_GETBUTTONINFOW / TB_SETBUTTONINFOW: dwMask says which fields count.
inline constexpr DWORD TBIF_IMAGE = 0x00000001;
inline constexpr DWORD TBIF_TEXT = 0x00000002;
inline constexpr DWORD TBIF_STATE = 0x00000004;
inline constexpr DWORD TBIF_STYLE = 0x00000008;
inline constexpr DWORD TBIF_LPARAM = 0x00000010;
inline constexpr DWORD TBIF_COMMAND = 0x00000020;
inline constexpr DWORD TBIF_SIZE = 0x00000040;
inline constexpr DWORD TBIF_BYINDEX = 0x80000000;  // wParam is an index, not a command

struct TBBUTTONINFOW {
  UINT cbSize = sizeof(TBBUTTONINFOW);
  DWORD dwMask = 0;
  int idCommand = 0;
  int iImage = 0;
  BYTE fsState = 0;
  BYTE fsStyle = 0;
  WORD cx = 0;  // width in pixels (a separator's width)
  DWORD_PTR lParam = 0;
  LPWSTR pszText = nullptr;
  int cchText = 0;
};
using LPTBBUTTONINFOW = TBBUTTONINFOW*;
using TBBUTTONINFO = TBBUTTONINFOW;

// TB_ADDBITMAP: hInst null and nID a bitmap handle adds the bitmap's images.
struct TBADDBITMAP {
  HINSTANCE hInst = nullptr;
  UINT_PTR nID = 0;
};
struct TBREPLACEBITMAP {
  HINSTANCE hInstOld = nullptr;
  UINT_PTR nIDOld = 0;
  HINSTANCE hInstNew = nullptr;
  UINT_PTR nIDNew = 0;
  int nButtons = 0;
};

// ---- Messages -----------------------------------------------------------------------------------
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;  // wParam id, LOWORD(lParam) enable
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
inline constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
inline constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
inline constexpr UINT TB_INDETERMINATE = WM_USER + 5;
inline constexpr UINT TB_MARKBUTTON = WM_USER + 6;
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
inline constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
inline constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
inline constexpr UINT TB_ISBUTTONHIDDEN = WM_USER + 12;
inline constexpr UINT TB_ISBUTTONINDETERMINATE = WM_USER + 13;
inline constexpr UINT TB_ISBUTTONHIGHLIGHTED = WM_USER + 14;
inline constexpr UINT TB_SETSTATE = WM_USER + 17;  // wParam id, LOWORD(lParam) the state
inline constexpr UINT TB_GETSTATE = WM_USER + 18;  // -1 when no button has the id
inline constexpr UINT TB_ADDBITMAP = WM_USER + 19;
inline constexpr UINT TB_ADDBUTTONSA = WM_USER + 20;
inline constexpr UINT TB_INSERTBUTTONA = WM_USER + 21;
inline constexpr UINT TB_DELETEBUTTON = WM_USER + 22;  // wParam index
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;     // wParam index, lParam TBBUTTON*
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
inline constexpr UINT TB_SAVERESTOREA = WM_USER + 26;
inline constexpr UINT TB_CUSTOMIZE = WM_USER + 27;
inline constexpr UINT TB_ADDSTRINGA = WM_USER + 28;
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;      // wParam index, lParam RECT*
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;  // wParam sizeof(TBBUTTON)
inline constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;     // lParam MAKELONG(cx, cy)
inline constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;     // lParam MAKELONG(cx, cy)
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
inline constexpr UINT TB_GETTOOLTIPS = WM_USER + 35;
inline constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
inline constexpr UINT TB_SETPARENT = WM_USER + 37;  // wParam the new notification parent; returns the old
inline constexpr UINT TB_SETROWS = WM_USER + 39;
inline constexpr UINT TB_GETROWS = WM_USER + 40;
inline constexpr UINT TB_SETCMDID = WM_USER + 42;
inline constexpr UINT TB_CHANGEBITMAP = WM_USER + 43;  // wParam id, LOWORD(lParam) the image
inline constexpr UINT TB_GETBITMAP = WM_USER + 44;
inline constexpr UINT TB_GETBUTTONTEXTA = WM_USER + 45;
inline constexpr UINT TB_REPLACEBITMAP = WM_USER + 46;
inline constexpr UINT TB_SETINDENT = WM_USER + 47;
inline constexpr UINT TB_SETIMAGELIST = WM_USER + 48;  // lParam HIMAGELIST (not owned); returns the old
inline constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
inline constexpr UINT TB_LOADIMAGES = WM_USER + 50;
inline constexpr UINT TB_GETRECT = WM_USER + 51;  // wParam command id, lParam RECT*
inline constexpr UINT TB_SETHOTIMAGELIST = WM_USER + 52;
inline constexpr UINT TB_GETHOTIMAGELIST = WM_USER + 53;
inline constexpr UINT TB_SETDISABLEDIMAGELIST = WM_USER + 54;
inline constexpr UINT TB_GETDISABLEDIMAGELIST = WM_USER + 55;
inline constexpr UINT TB_SETSTYLE = WM_USER + 56;
inline constexpr UINT TB_GETSTYLE = WM_USER + 57;
inline constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58;
inline constexpr UINT TB_SETBUTTONWIDTH = WM_USER + 59;
inline constexpr UINT TB_SETMAXTEXTROWS = WM_USER + 60;
inline constexpr UINT TB_GETTEXTROWS = WM_USER + 61;
inline constexpr UINT TB_GETBUTTONINFOW = WM_USER + 63;  // wParam id (or index), lParam TBBUTTONINFOW*
inline constexpr UINT TB_SETBUTTONINFOW = WM_USER + 64;
inline constexpr UINT TB_GETBUTTONINFOA = WM_USER + 65;
inline constexpr UINT TB_SETBUTTONINFOA = WM_USER + 66;
inline constexpr UINT TB_INSERTBUTTONW = WM_USER + 67;  // wParam index, lParam TBBUTTON*
inline constexpr UINT TB_ADDBUTTONSW = WM_USER + 68;    // wParam count, lParam TBBUTTON[]
inline constexpr UINT TB_HITTEST = WM_USER + 69;        // lParam POINT* (client)
inline constexpr UINT TB_SETDRAWTEXTFLAGS = WM_USER + 70;
inline constexpr UINT TB_GETHOTITEM = WM_USER + 71;
inline constexpr UINT TB_SETHOTITEM = WM_USER + 72;
inline constexpr UINT TB_GETBUTTONTEXTW = WM_USER + 75;
inline constexpr UINT TB_SAVERESTOREW = WM_USER + 76;
inline constexpr UINT TB_ADDSTRINGW = WM_USER + 77;
inline constexpr UINT TB_MOVEBUTTON = WM_USER + 82;
inline constexpr UINT TB_GETMAXSIZE = WM_USER + 83;  // lParam SIZE*: the extent of all buttons
inline constexpr UINT TB_SETEXTENDEDSTYLE = WM_USER + 84;  // lParam the style; returns the old
inline constexpr UINT TB_GETEXTENDEDSTYLE = WM_USER + 85;
inline constexpr UINT TB_GETPADDING = WM_USER + 86;
inline constexpr UINT TB_SETPADDING = WM_USER + 87;
#define TB_ADDBUTTONS TB_ADDBUTTONSW
#define TB_INSERTBUTTON TB_INSERTBUTTONW
#define TB_GETBUTTONINFO TB_GETBUTTONINFOW
#define TB_SETBUTTONINFO TB_SETBUTTONINFOW
#define TB_GETBUTTONTEXT TB_GETBUTTONTEXTW
#define TB_ADDSTRING TB_ADDSTRINGW
#define TB_SAVERESTORE TB_SAVERESTOREW

// ---- Notifications ------------------------------------------------------------------------------
inline constexpr UINT TBN_FIRST = 0U - 700U;
inline constexpr UINT TBN_GETBUTTONINFOA = TBN_FIRST - 0;
inline constexpr UINT TBN_BEGINDRAG = TBN_FIRST - 1;
inline constexpr UINT TBN_ENDDRAG = TBN_FIRST - 2;
inline constexpr UINT TBN_TOOLBARCHANGE = TBN_FIRST - 8;
inline constexpr UINT TBN_DROPDOWN = TBN_FIRST - 10;  // the arrow of a drop-down button was pressed
inline constexpr UINT TBN_HOTITEMCHANGE = TBN_FIRST - 13;
inline constexpr UINT TBN_DELETINGBUTTON = TBN_FIRST - 15;
inline constexpr UINT TBN_GETINFOTIPW = TBN_FIRST - 19;
inline constexpr UINT TBN_GETBUTTONINFOW = TBN_FIRST - 20;

// Answers to TBN_DROPDOWN.
inline constexpr LRESULT TBDDRET_DEFAULT = 0;
inline constexpr LRESULT TBDDRET_NODEFAULT = 1;
inline constexpr LRESULT TBDDRET_TREATPRESSED = 2;

// TBN_DROPDOWN and the other button notifications: iItem is the button's command identifier.
struct NMTOOLBARW {
  NMHDR hdr;
  int iItem = 0;
  TBBUTTON tbButton;
  int cchText = 0;
  LPWSTR pszText = nullptr;
  RECT rcButton{};  // client coordinates of the toolbar
};
using LPNMTOOLBARW = NMTOOLBARW*;
using NMTOOLBAR = NMTOOLBARW;
using LPNMTOOLBAR = NMTOOLBARW*;
using TBNOTIFYW = NMTOOLBARW;
using TBNOTIFY = NMTOOLBARW;

// TBN_HOTITEMCHANGE: the hot button moved (command identifiers).
inline constexpr DWORD HICF_MOUSE = 0x00000001;
inline constexpr DWORD HICF_ARROWKEYS = 0x00000002;
inline constexpr DWORD HICF_ENTERING = 0x00000010;
inline constexpr DWORD HICF_LEAVING = 0x00000020;
struct NMTBHOTITEM {
  NMHDR hdr;
  int idOld = 0;
  int idNew = 0;
  DWORD dwFlags = 0;
};
