#pragma once
// Opening, saving and closing drawings from the editor's command line.

#include <string>

class AcApDocument;

AcApDocument* newDrawing();
// Reads the drawing; on failure opens nothing and gives the reason.
AcApDocument* openDrawing(const std::wstring& path, std::wstring& whyNot);
// Reads a path at the prompt: the rest of the line, so paths may hold blanks.
bool promptPath(const std::wstring& prompt, std::wstring& path);
