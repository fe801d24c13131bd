/*
 * Registers the window classes of the system controls one after another, then the control drivers.
 */
#include "win/controls/SystemClasses.h"

namespace win::controls {

void registerSystemClasses()
{
  registerTooltipClass();
  registerButtonClass();
  registerStaticClass();
  registerEditClass();
  registerListBoxClass();
  registerComboBoxClass();
  registerToolbarClass();
  registerControlDrivers();
}

}  // namespace win::controls
