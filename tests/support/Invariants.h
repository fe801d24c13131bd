#pragma once
// What must hold after every operation: nothing left open, locked, captured or allocated.

#include <cstddef>

// A snapshot of the counters that operations must leave as they found them.
struct InvariantBaseline {
  long liveResbufs = 0;
  std::size_t resourceScopeDepth = 0;
  std::size_t openDeviceContexts = 0;
  std::size_t openRegistryKeys = 0;
  int openObjects = 0;
  int liveSelectionSets = 0;
  int liveGraphicsObjects = 0;
  int heldFileLocks = 0;
  std::size_t liveMenus = 0;

  static InvariantBaseline now();
};

// Adds a test failure for each counter that differs from the baseline, and for any document
// lock still held, database object left open, selection set left alive or window holding the
// mouse capture.
void expectInvariants(const InvariantBaseline& baseline);
// A failure when a window holds the mouse capture (checked before a session's windows go).
void expectNothingCaptured();
