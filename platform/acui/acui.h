#pragma once
// The editor's UI library. Its classes: the combos (CAcUiComboBox.h), the line-weight combo
// (CAcUiLineWeightComboBox.h), the numeric and angle edits (CAcUiEdit.h) and the dialog that
// steps aside for picks in the drawing (CAcUiDialog.h). The colour dialog is the editor's
// (acedSetColorDialog in ed/aced.h).

// Initialises the library for the calling module; modules call it at attach.
void InitAcUiDLL();
