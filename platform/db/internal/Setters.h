#pragma once
// The body of a setter that checks its value, needs the object writable and stores the value.

#define DB_CHECKED_SETTER(CLASS, NAME, TYPE, STORE, CHECK) \
  Acad::ErrorStatus CLASS::NAME(TYPE value)                \
  {                                                        \
    if (!(CHECK))                                          \
      return Acad::eInvalidInput;                          \
    if (!assertWriteEnabled())                             \
      return Acad::eNotOpenForWrite;                       \
    STORE;                                                 \
    return Acad::eOk;                                      \
  }
