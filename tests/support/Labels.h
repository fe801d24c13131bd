#pragma once
// The kinds of test a person runs by name (ctest -L KIND) are given in tests/labels.cmake. Under
// ctest a test that does what a kind means without carrying its label fails, so the labels stay
// true as tests are added.

// Fails the running test when ctest runs it without the label.
void expectLabelled(const char* label);
