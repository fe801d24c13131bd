/*
 * Turns a popup choice into an optional colour value, opening the editor's dialog only for the
 * custom box.
 */
#include "toolbar/palettes/ColorChoice.h"

#include "ed/aced.h"
#include "toolbar/palettes/CPalettePopup.h"

namespace {
constexpr int kByLayer = 256;
}  // namespace

std::optional<int> AskMoreColors()
{
  int index = 0;
  if (!acedSetColorDialog(index, true, kByLayer))
    return std::nullopt;
  return index;
}

std::optional<int> ResolveColorChoice(int choice)
{
  if (choice == CPalettePopup::kNone)
    return std::nullopt;
  // The custom box's -2 is only a marker, so it must not reach the return below.
  if (choice == CPalettePopup::kCustomBox)
    return AskMoreColors();
  return choice;
}
