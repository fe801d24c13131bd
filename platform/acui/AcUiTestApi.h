#pragma once
// What tests count in the editor's UI library.

// How many modules have initialised the library.
int AcUiInitCount();
