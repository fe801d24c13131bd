/*
 * Counts the library's initialisations in one counter that tests read.
 */
#include "acui/acui.h"

#include "acui/AcUiTestApi.h"

namespace {
int g_initCount = 0;
}

void InitAcUiDLL() { ++g_initCount; }
int AcUiInitCount() { return g_initCount; }
