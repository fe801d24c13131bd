#pragma once
// A system variable of type short held at a value for as long as a scope lasts.

#include "ed/adscodes.h"

class CShortVariableScope {
 public:
  // Sets the variable; the value it had comes back when the scope ends, on every path.
  CShortVariableScope(const wchar_t* name, short value);
  ~CShortVariableScope();
  CShortVariableScope(const CShortVariableScope&) = delete;
  CShortVariableScope& operator=(const CShortVariableScope&) = delete;

 private:
  const wchar_t* m_name;
  resbuf m_kept;
  bool m_saved = false;
};
