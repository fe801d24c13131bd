#pragma once
// What must hold after every operation: nothing left open, locked, captured or allocated.

#include <cstddef>

// A snapshot of the counters that operations must leave as they found them.
struct InvariantBaseline {
  long liveResbufs = 0;
  std::size_t resourceScopeDepth = 0;
  std::size_t openRegistryKeys = 0;
  int openObjects = 0;
  int liveSelectionSets = 0;
  int heldFileLocks = 0;

  static InvariantBaseline now();
};

// Adds a test failure for each counter that differs from the baseline, and for any document
// lock still held, database object left open or selection set left alive.
void expectInvariants(const InvariantBaseline& baseline);
