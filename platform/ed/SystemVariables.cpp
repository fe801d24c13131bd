/*
 * Holds the variables in one table whose names and types are fixed by reset, which the constructor
 * runs. Lookups upper-case the name first, so "pickbox" finds PICKBOX.
 */
#include "rx/textconv.h"
#include "ed/SystemVariables.h"


namespace {


}  // namespace

SystemVariables& SystemVariables::instance()
{
  static SystemVariables* variables = new SystemVariables;
  return *variables;
}

SystemVariables::SystemVariables() { reset(); }

void SystemVariables::reset()
{
  m_values = {
      {L"CMDECHO", short{1}},
      {L"OSMODE", short{4133}},
      {L"CTAB", std::wstring(L"Model")},
      {L"FILEDIA", short{1}},
      {L"CMDDIA", short{1}},
      {L"PICKBOX", short{3}},
      {L"LASTPOINT", Point{}},
      {L"TEXTSIZE", 0.2},
      {L"DWGNAME", std::wstring(L"Drawing1.dxf")},
      {L"DWGPREFIX", std::wstring()},
  };
}

bool SystemVariables::get(const std::wstring& name, Value& value) const
{
  auto it = m_values.find(toUpper(name));
  if (it == m_values.end())
    return false;
  value = it->second;
  return true;
}

bool SystemVariables::set(const std::wstring& name, const Value& value)
{
  auto it = m_values.find(toUpper(name));
  // The index tells which type the variant holds. Nothing is converted: CMDECHO holds a short, so
  // a double of 1.0 is refused and the old value stays.
  if (it == m_values.end() || it->second.index() != value.index())
    return false;
  it->second = value;
  return true;
}
