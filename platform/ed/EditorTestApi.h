#pragma once
// What tests look at in the editor beyond its interface: what operations left alive or held.

// Selection sets alive now (tests check that operations free theirs).
int acedSSLiveCount();
// Result buffers made by acutNewRb/acutBuildList and not yet released.
long acutLiveResbufCount();
// Locks held on all documents together.
int acedDocumentLockCount();
