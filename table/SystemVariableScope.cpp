/*
 * Saves the variable's present value before setting the new one, and writes it back only if that
 * read succeeded.
 */
#include "table/SystemVariableScope.h"

#include "ed/aced.h"

CShortVariableScope::CShortVariableScope(const wchar_t* name, short value) : m_name(name)
{
  m_saved = acedGetVar(name, &m_kept) == RTNORM;
  resbuf held;
  held.restype = RTSHORT;
  held.resval.rint = value;
  acedSetVar(name, &held);
}

CShortVariableScope::~CShortVariableScope()
{
  if (m_saved)
    acedSetVar(m_name, &m_kept);
}
