/*
 * Folds, compares and checks symbol names; acdbSNValid puts the same check behind a null test and
 * never lets a leading star through.
 */
#include "db/internal/Names.h"

#include "db/dbnames.h"
#include "rx/textconv.h"


namespace dbinternal {

std::wstring upperName(std::wstring_view name) { return toUpper(std::wstring(name)); }

bool sameName(std::wstring_view a, std::wstring_view b) { return equalsNoCase(a, b); }

bool isValidSymbolName(std::wstring_view name, bool allowLeadingStar)
{
  if (name.empty() || name.size() > 255 || name.front() == L' ' || name.back() == L' ')
    return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    wchar_t c = name[i];
    // With the flag set, "*T7" passes, but "*" alone and "A*B" still fail below.
    if (c == L'*' && i == 0 && allowLeadingStar && name.size() > 1)
      continue;
    if (std::wstring_view(L"<>/\\\":;?*|,=`").find(c) != std::wstring_view::npos)
      return false;
  }
  return true;
}

bool isLayoutBlockName(std::wstring_view name)
{
  std::wstring up = upperName(name);
  // Paper space matches by prefix, so "*Paper_Space0" counts; "*Model_Space1" does not.
  return up == L"*MODEL_SPACE" || up.rfind(L"*PAPER_SPACE", 0) == 0;
}

}  // namespace dbinternal

Acad::ErrorStatus acdbSNValid(const ACHAR* name, bool pipeAllowed)
{
  if (name == nullptr)
    return Acad::eInvalidInput;
  std::wstring text = name;
  // Only the copy changes: "A|B" is checked as "A_B", since the check refuses every bar.
  if (pipeAllowed)
    for (wchar_t& c : text)
      if (c == L'|')
        c = L'_';
  return dbinternal::isValidSymbolName(text, false) ? Acad::eOk : Acad::eInvalidInput;
}
