#include "app/CAcadFunc.h"

#include "ed/aced.h"

CAcadFunc::CAcadFunc() = default;
CAcadFunc::~CAcadFunc() = default;

namespace {

// The template database and its dialogs are not part of this build yet.
bool notYet()
{
  acutPrintf(L"\nTable templates and styles are not available in this version of Grivet.");
  return false;
}

}  // namespace

bool CAcadFunc::SaveTableAsTemplate() { return notYet(); }
bool CAcadFunc::OpenTemplateAsTable() { return notYet(); }
bool CAcadFunc::ApplyTableStyle() { return notYet(); }
