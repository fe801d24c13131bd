#pragma once
// The editor's UI library.

// Initialises the library for the calling module; modules call it at attach.
void InitAcUiDLL();
// How many modules have initialised the library.
int AcUiInitCount();
