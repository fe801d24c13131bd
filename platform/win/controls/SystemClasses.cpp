#include "win/controls/SystemClasses.h"

namespace win::controls {

void registerSystemClasses()
{
  registerTooltipClass();
}

}  // namespace win::controls
