/*
 * Keeps, for each document, the list of functions applications have defined, and wraps it in the
 * aced calls, which work on the current document and turn success into RTNORM or RTERROR. A
 * function is defined first by name and code; a handler is then attached by code alone, so
 * registering before defining fails.
 */
#include "ed/LanguageFunctions.h"

#include <algorithm>

#include "ed/AcApDocManager.h"
#include "ed/aced.h"

LanguageFunctions& LanguageFunctions::instance()
{
  // Never deleted, so it can still be used while other static objects are being destroyed at exit.
  static LanguageFunctions* functions = new LanguageFunctions;
  return *functions;
}

bool LanguageFunctions::define(AcApDocument* document, const std::wstring& name, short code)
{
  if (document == nullptr || name.empty())
    return false;
  auto& list = m_functions[document];
  // A name has one definition per document. Defining it again drops the old one with its handler,
  // which then has to be registered anew.
  std::erase_if(list, [&](const Definition& d) { return d.name == name; });
  list.push_back({name, code, nullptr});
  return true;
}

bool LanguageFunctions::undefine(AcApDocument* document, const std::wstring& name, short code)
{
  auto it = m_functions.find(document);
  if (it == m_functions.end())
    return false;
  auto before = it->second.size();
  // Name and code must both match, so an outdated code cannot remove a newer definition.
  std::erase_if(it->second, [&](const Definition& d) { return d.name == name && d.code == code; });
  return it->second.size() != before;
}

bool LanguageFunctions::registerHandler(AcApDocument* document, int (*handler)(), int code)
{
  auto it = m_functions.find(document);
  if (it == m_functions.end())
    return false;
  for (Definition& d : it->second)
    if (d.code == code) {
      d.handler = handler;
      return true;
    }
  return false;
}

std::vector<LanguageFunctions::Definition> LanguageFunctions::definitions(AcApDocument* document) const
{
  auto it = m_functions.find(document);
  return it == m_functions.end() ? std::vector<Definition>{} : it->second;
}

int acedDefun(const ACHAR* name, short code)
{
  // A null name becomes an empty one, which define refuses.
  return LanguageFunctions::instance().define(acDocManager->CurrentDocument(), name ? name : L"", code)
             ? RTNORM
             : RTERROR;
}

int acedUndef(const ACHAR* name, short code)
{
  return LanguageFunctions::instance().undefine(acDocManager->CurrentDocument(), name ? name : L"", code)
             ? RTNORM
             : RTERROR;
}

int acedRegFunc(int (*handler)(), int code)
{
  return LanguageFunctions::instance().registerHandler(acDocManager->CurrentDocument(), handler, code)
             ? RTNORM
             : RTERROR;
}

int acedGetFunCode() { return LanguageFunctions::instance().functionCode(); }
