#pragma once
// A system variable of type short held at a value for as long as a scope lasts.

#include "ed/adscodes.h"

class ShortVariableScope {
 public:
  // Sets the variable; the value it had comes back when the scope ends, on every path.
  ShortVariableScope(const wchar_t* name, short value);
  ~ShortVariableScope();
  ShortVariableScope(const ShortVariableScope&) = delete;
  ShortVariableScope& operator=(const ShortVariableScope&) = delete;

 private:
  const wchar_t* m_name;
  resbuf m_kept;
  bool m_saved = false;
};
