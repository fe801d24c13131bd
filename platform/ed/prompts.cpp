// Prompts on the command line: each reads the person's input through the editor and answers
// with the editor's result codes.

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <sstream>

#include "rx/textconv.h"
#include "ed/Editor.h"
#include "ed/SystemVariables.h"
#include "ed/aced.h"
#include "user/Person.h"
#include "rx/wformat.h"

namespace {

struct InitGet {
  int flags = 0;
  std::wstring keywords;
};

// acedInitGet applies to the next prompt only.
InitGet g_initGet;
std::wstring g_lastKeyword;

InitGet takeInitGet()
{
  InitGet current = g_initGet;
  g_initGet = {};
  return current;
}


// The keyword the input names: the whole keyword or its leading part, without regard to case.
bool matchKeyword(const std::wstring& keywords, const std::wstring& input, std::wstring& keyword)
{
  std::wistringstream in(keywords);
  std::wstring candidate;
  std::wstring key = toUpper(input);
  while (in >> candidate) {
    std::wstring up = toUpper(candidate);
    if (!key.empty() && up.compare(0, key.size(), key) == 0) {
      keyword = candidate;
      return true;
    }
  }
  return false;
}

bool parseNumber(const std::wstring& text, double& value)
{
  if (text.empty())
    return false;
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  return end != nullptr && *end == L'\0' && std::isfinite(value);
}

bool parsePoint(const std::wstring& input, const double* base, ads_point result)
{
  std::wstring text = input;
  double origin[3] = {0, 0, 0};
  if (!text.empty() && text.front() == L'@') {
    text.erase(0, 1);
    if (base != nullptr) {
      origin[0] = base[0];
      origin[1] = base[1];
      origin[2] = base[2];
    } else {
      SystemVariables::Value last;
      if (SystemVariables::instance().get(L"LASTPOINT", last)) {
        const auto& p = std::get<SystemVariables::Point>(last);
        origin[0] = p.x;
        origin[1] = p.y;
        origin[2] = p.z;
      }
    }
    if (text.empty())
      text = L"0,0";
  }
  double parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(L',', start);
    if (count == 3 || !parseNumber(text.substr(start, comma - start), parts[count]))
      return false;
    ++count;
    if (comma == std::wstring::npos)
      break;
    start = comma + 1;
  }
  if (count < 2)
    return false;
  // A point relative to a far one can run past the largest number: no point.
  double sum[3];
  for (int i = 0; i < 3; ++i)
    if (sum[i] = origin[i] + parts[i]; !std::isfinite(sum[i]))
      return false;
  for (int i = 0; i < 3; ++i)
    result[i] = sum[i];
  return true;
}

// What the acedInitGet limits accept of a number, said when an answer is refused; empty when
// `value` is accepted.
std::wstring refusedNumber(const InitGet& init, double value)
{
  bool noZero = (init.flags & RSG_NOZERO) != 0, noNegative = (init.flags & RSG_NONEG) != 0;
  if ((noZero && value == 0) || (noNegative && value < 0)) {
    if (noZero && noNegative)
      return L"\nRequires a number greater than 0.";
    return noNegative ? L"\nRequires a number of 0 or more." : L"\nRequires a number other than 0.";
  }
  return {};
}

// The same for an integer, which also has to fit the editor's 16 bits.
std::wstring refusedInteger(const InitGet& init, long value)
{
  bool noZero = (init.flags & RSG_NOZERO) != 0, noNegative = (init.flags & RSG_NONEG) != 0;
  long lowest = noNegative ? (noZero ? 1 : 0) : -32768;
  if (value >= lowest && value <= 32767 && !(noZero && value == 0))
    return {};
  return formatWide(L"\nRequires an integer from %ld to 32767%s.", lowest, noZero && lowest <= 0 ? L" other than 0" : L"");
}

// One prompt round: returns RTNORM with text in `value`, or RTNONE, RTCAN or RTKWORD.
int ask(const ACHAR* prompt, bool spacesAllowed, const InitGet& init, std::wstring& value,
        Editor::Takes takes = Editor::Takes::Text)
{
  std::wstring text = prompt ? prompt : L"";
  Editor::Read read = Editor::instance().readInput(text, spacesAllowed, value, takes);
  switch (read) {
  case Editor::Read::Cancel:
  case Editor::Read::End: return RTCAN;
  case Editor::Read::Enter: return RTNONE;
  case Editor::Read::Value: break;
  }
  std::wstring keyword;
  if (!init.keywords.empty() && matchKeyword(init.keywords, value, keyword)) {
    g_lastKeyword = keyword;
    return RTKWORD;
  }
  return RTNORM;
}

// Prompts until the text is accepted by `refusal`, which says why it refuses an answer (printed)
// or nothing.
// A script's next line was written for what comes after this prompt, not as a second try at it:
// a refused answer in a script fails its line (the script stops there, naming it) and the prompt
// is cancelled. A person at the keyboard reads why and answers again.
template <typename Refusal>
int askUntil(const ACHAR* prompt, bool spacesAllowed, const InitGet& init, Refusal refusal,
             Editor::Takes takes = Editor::Takes::Text)
{
  auto refused = [](std::wstring_view why) {
    if (!currentPerson().stopsAtFailure()) {
      Editor::instance().print(std::wstring(why));
      return false;
    }
    Editor::instance().commandFailed(why.substr(1));
    return true;
  };
  for (;;) {
    std::wstring value;
    int rc = ask(prompt, spacesAllowed, init, value, takes);
    if (rc == RTNONE && (init.flags & RSG_NONULL) != 0) {
      if (refused(L"\nRequires a value."))
        return RTCAN;
      continue;
    }
    if (rc != RTNORM)
      return rc;
    std::wstring why = refusal(value);
    if (why.empty())
      return RTNORM;
    if ((init.flags & RSG_OTHER) != 0) {
      g_lastKeyword = value;
      return RTKWORD;
    }
    if (refused(why))
      return RTCAN;
  }
}

}  // namespace

int acutPrintf(const ACHAR* format, ...)
{
  va_list args;
  va_start(args, format);
  std::wstring text = vformatWide(format, args);
  va_end(args);
  Editor::instance().print(text);
  return static_cast<int>(text.size());
}

int acedAlert(const ACHAR* text)
{
  std::wstring body = text ? text : L"";
  std::wstring shown;
  for (wchar_t c : body) {
    shown += c;
    if (c == L'\n')
      shown += L"        ";
  }
  Editor::instance().print(L"\n[Alert] " + shown);
  return RTNORM;
}

int acedInitGet(int flags, const ACHAR* keywords)
{
  g_initGet.flags = flags;
  g_initGet.keywords = keywords ? keywords : L"";
  return RTNORM;
}

int acedGetInput(ACHAR* result, std::size_t size)
{
  if (result == nullptr || size == 0)
    return RTERROR;
  std::wcsncpy(result, g_lastKeyword.c_str(), size - 1);
  result[size - 1] = L'\0';
  return g_lastKeyword.size() < size ? RTNORM : RTINPUTTRUNCATED;
}

int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result)
{
  InitGet init = takeInitGet();
  ads_point point = {0, 0, 0};
  int rc = askUntil(
      prompt, false, init,
      [&](const std::wstring& text) {
        return parsePoint(text, base, point) ? std::wstring() : std::wstring(L"\nInvalid point.");
      },
      Editor::Takes::Point);
  if (rc == RTNORM) {
    for (int i = 0; i < 3; ++i)
      result[i] = point[i];
    SystemVariables::instance().set(L"LASTPOINT", SystemVariables::Point{point[0], point[1], point[2]});
  }
  return rc;
}

int acedGetInt(const ACHAR* prompt, int* result)
{
  InitGet init = takeInitGet();
  long value = 0;
  int rc = askUntil(prompt, false, init, [&](const std::wstring& text) {
    wchar_t* end = nullptr;
    value = std::wcstol(text.c_str(), &end, 10);  // beyond long it gives the nearest, out of range too
    if (end == nullptr || *end != L'\0')
      return std::wstring(L"\nRequires an integer value.");
    return refusedInteger(init, value);
  });
  if (rc == RTNORM && result != nullptr)
    *result = static_cast<int>(value);
  return rc;
}

int acedGetReal(const ACHAR* prompt, ads_real* result)
{
  InitGet init = takeInitGet();
  double value = 0;
  int rc = askUntil(prompt, false, init, [&](const std::wstring& text) {
    if (!parseNumber(text, value))
      return std::wstring(L"\nRequires numeric value.");
    return refusedNumber(init, value);
  });
  if (rc == RTNORM && result != nullptr)
    *result = value;
  return rc;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t size)
{
  InitGet init = takeInitGet();
  if (result == nullptr || size == 0)
    return RTERROR;
  std::wstring value;
  int rc = ask(prompt, cronly != 0, init, value);
  if (rc == RTNONE) {
    result[0] = L'\0';
    return RTNORM;  // an empty answer is an empty string
  }
  if (rc != RTNORM)
    return rc;
  std::wcsncpy(result, value.c_str(), size - 1);
  result[size - 1] = L'\0';
  return value.size() < size ? RTNORM : RTINPUTTRUNCATED;
}

int acedGetVar(const ACHAR* name, resbuf* result)
{
  SystemVariables::Value value;
  if (name == nullptr || result == nullptr || !SystemVariables::instance().get(name, value))
    return RTERROR;
  if (const short* s = std::get_if<short>(&value)) {
    result->restype = RTSHORT;
    result->resval.rint = *s;
  } else if (const double* d = std::get_if<double>(&value)) {
    result->restype = RTREAL;
    result->resval.rreal = *d;
  } else if (const auto* text = std::get_if<std::wstring>(&value)) {
    result->restype = RTSTR;
    result->resval.rstring = new ACHAR[text->size() + 1];
    std::wmemcpy(result->resval.rstring, text->c_str(), text->size() + 1);
  } else {
    const auto& p = std::get<SystemVariables::Point>(value);
    result->restype = RT3DPOINT;
    result->resval.rpoint[0] = p.x;
    result->resval.rpoint[1] = p.y;
    result->resval.rpoint[2] = p.z;
  }
  return RTNORM;
}

int acedSetVar(const ACHAR* name, const resbuf* value)
{
  if (name == nullptr || value == nullptr)
    return RTERROR;
  SystemVariables::Value v;
  switch (value->restype) {
  case RTSHORT: v = value->resval.rint; break;
  case RTREAL: v = value->resval.rreal; break;
  case RTSTR: v = std::wstring(value->resval.rstring ? value->resval.rstring : L""); break;
  case RTPOINT:
  case RT3DPOINT:
    v = SystemVariables::Point{value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]};
    break;
  default: return RTERROR;
  }
  return SystemVariables::instance().set(name, v) ? RTNORM : RTERROR;
}

void acutDelString(ACHAR*& text)
{
  delete[] text;
  text = nullptr;
}
