#pragma once
// What a colour palette's choice comes to: the editor's colour dialog behind "More Colors...".

#include <optional>

// The editor's colour dialog (ByLayer and ByBlock offered): the index chosen, nothing when
// cancelled.
std::optional<int> AskMoreColors();
// A colour popup's choice as the colour to remember and apply: a swatch's colour index and the
// default box (-3) as they are, the colour dialog's answer for the custom box; nothing for no
// choice or a cancelled dialog.
std::optional<int> ResolveColorChoice(int choice);
