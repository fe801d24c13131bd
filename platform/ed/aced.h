#pragma once
// The editor's functions: command-line output, alerts, prompts, system variables and functions
// of the editor's programming language.

#include <cstddef>

#include "ed/acedSelection.h"
#include "ed/adscodes.h"

// Prints on the command line. Formats follow the desktop's wide printf (%s is a wide string).
int acutPrintf(const ACHAR* format, ...);
// A modal alert with an OK button.
int acedAlert(const ACHAR* text);

// The editor's colour dialog. colorIndex gives the colour shown first and receives the person's
// choice: 1..255, or with allowMetaColor 0 (ByBlock) and 256 (ByLayer). currentLayerColor is
// the colour ByLayer stands for. True when the person chose; cancelled, colorIndex is unchanged.
bool acedSetColorDialog(int& colorIndex, bool allowMetaColor, int currentLayerColor);

// Keywords and input restrictions for the next prompt.
int acedInitGet(int flags, const ACHAR* keywords);
// The keyword (or arbitrary text) of the last prompt that returned RTKWORD.
int acedGetInput(ACHAR* result, std::size_t size = 132);

int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// cronly: non-zero when blanks belong to the text and only the line end ends it.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t size = 132);
// Picks one entity: a point prompt, then the entity under the point.
int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point point);

// System variables. A string result is allocated; free it with acutDelString.
int acedGetVar(const ACHAR* name, resbuf* result);
int acedSetVar(const ACHAR* name, const resbuf* value);
void acutDelString(ACHAR*& text);

// Functions of the editor's programming language, defined per drawing.
int acedDefun(const ACHAR* name, short code);
int acedUndef(const ACHAR* name, short code);
int acedRegFunc(int (*handler)(), int code);
int acedGetFunCode();

// Bits of acedInitGet.
inline constexpr int RSG_NONULL = 0x0001;
inline constexpr int RSG_NOZERO = 0x0002;
inline constexpr int RSG_NONEG = 0x0004;
inline constexpr int RSG_OTHER = 0x0080;  // any other answer is taken as a keyword (acedGetInput)
