#include "app/CAcadFunc.h"

CAcadFunc::CAcadFunc() = default;
CAcadFunc::~CAcadFunc() = default;
