#pragma once
// The editor's system variables: typed values by name.

#include <map>
#include <string>
#include <variant>

#include "ed/adscodes.h"

class SystemVariables {
 public:
  struct Point {
    double x = 0, y = 0, z = 0;
  };
  using Value = std::variant<short, double, std::wstring, Point>;

  static SystemVariables& instance();

  bool get(const std::wstring& name, Value& value) const;
  // Refuses unknown names and values of the wrong type.
  bool set(const std::wstring& name, const Value& value);
  // Puts every variable back to the value a new session starts with.
  void reset();

 private:
  SystemVariables();
  std::map<std::wstring, Value> m_values;  // upper-case names
};
