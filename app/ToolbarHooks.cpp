/*
 * Three empty functions: a call returns at once and changes nothing.
 */
#include "app/ToolbarHooks.h"

void CreateToolbar() {}
void ShowToolbar() {}
void HideToolbar() {}
