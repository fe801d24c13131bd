#pragma once
// What tests do to the graphics system beyond its interface: make a creation fail, and count
// what is not yet destroyed.

// Makes the next creation of the given kind fail, for testing what callers do then.
enum class AcGsCreation { kManager, kFactory, kDevice, kView, kModel };
void acgsFailNextCreation(AcGsCreation which);

// Devices, views and models not yet destroyed.
int acgsLiveObjectCount();
