#pragma once
// The template and style commands. Each runs inside its command, takes no document lock of its
// own and tells the person about whatever goes wrong; false when nothing was done.

// Stores a picked table in the template database under a name.
bool SaveTableAsTemplate();
// Places a copy of a chosen template as a new, independent table at a picked point.
bool OpenTemplateAsTable();
// Gives a picked table one of the drawing's table styles.
bool ApplyTableStyle();
