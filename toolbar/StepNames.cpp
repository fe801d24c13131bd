/*
 * Turns shown text into an undo step's name: one pass drops the marks, then the end is trimmed.
 */
#include "toolbar/StepNames.h"

#include "toolbar/CGvToolbar.h"

std::wstring StepName(const std::wstring& text)
{
  std::wstring name;
  for (std::size_t i = 0; i < text.size() && text[i] != L'\t'; ++i) {
    // "&&" shows one ampersand.
    if (text[i] == L'&' && ++i == text.size())
      break;
    // Reached when a skipped mark stood right before the tab.
    if (text[i] == L'\t')
      break;
    name += text[i];
  }
  while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
    name.pop_back();
  return name;
}

std::wstring ButtonStepName(UINT id) { return StepName(theToolbar().TipText(id)); }
