#pragma once
// Text and background colours of the selected cells.

// The "None" choice of the shading colour: no background fill.
inline constexpr int kNoFillColorIndex = -3;

// Colours the text of every selected cell with the colour index (0-256). False when no table
// is selected.
bool ApplyTextColor(int colorIndex);

// Fills the background of every selected cell with the colour index (0-256); -3 switches the
// fill off and keeps each cell's fill colour for later. False when no table is selected.
bool ApplyFillColor(int colorIndex);
