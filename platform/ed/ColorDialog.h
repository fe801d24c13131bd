#pragma once
// The editor's colour dialog ("Select Color"), shown by acedSetColorDialog (aced.h): the 255
// index colours in a grid, ByLayer and ByBlock buttons when metacolours are allowed, an edit with
// the chosen index, OK and Cancel. The person clicks a colour (a double click also confirms),
// types an index or a metacolour name, or answers with the script action ":color N|bylayer|
// byblock|cancel".

#include <string>

namespace color_dialog {

// Control identifiers, for a person's clicks.
inline constexpr int kIndexEdit = 1010;
inline constexpr int kByLayerButton = 1011;
inline constexpr int kByBlockButton = 1012;

inline constexpr int kByBlock = 0;
inline constexpr int kByLayer = 256;

// What a typed or scripted answer chooses: an index 1..255, or with metacolours allowed 0 / 256
// and the names "ByBlock" / "ByLayer" (any case, blanks around allowed). False with the reason
// for anything else.
bool ParseAnswer(const std::wstring& text, bool allowMetaColor, int& index, std::wstring& reason);
// The text the index edit shows for an index: "ByLayer", "ByBlock" or the number.
std::wstring TextOf(int index);

}  // namespace color_dialog
