#pragma once
// What the application frame asks of the toolbar.

// Builds the toolbar, its command window and its line-weight combo, and puts it where it was.
void CreateToolbar();
void ShowToolbar();
void HideToolbar();
// Takes everything of the toolbar out of the editor's frame, saving its place first.
void DestroyToolbar();
