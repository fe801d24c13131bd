/*
 * Forwards each command to the global function of the same name; without the leading :: each
 * method would call itself.
 */
#include "app/CAcadFunc.h"

#include "templates/TemplateCommands.h"

CAcadFunc::CAcadFunc() = default;
CAcadFunc::~CAcadFunc() = default;

bool CAcadFunc::SaveTableAsTemplate() { return ::SaveTableAsTemplate(); }
bool CAcadFunc::OpenTemplateAsTable() { return ::OpenTemplateAsTable(); }
bool CAcadFunc::ApplyTableStyle() { return ::ApplyTableStyle(); }
