#pragma once
// Opening, saving and closing drawings from the editor's command line.

#include <string>

class AcApDocument;

AcApDocument* newDrawing();
// Reads the drawing; on failure opens nothing and gives the reason.
AcApDocument* openDrawing(const std::wstring& path, std::wstring& whyNot);
// Reads a path at the prompt: the rest of the line, so paths may hold blanks.
bool promptPath(const std::wstring& prompt, std::wstring& path);
// A drawing to open or a file to save to: the file dialog for a person at the window, else the
// prompt. False when the person cancelled.
bool chooseDrawingFile(bool open, const std::wstring& prompt, const std::wstring& suggested, std::wstring& path);
// Before the drawing goes: with unsaved changes, asks the person who is there to answer whether
// to save them ("Save changes to NAME?" Yes, No, Cancel). False: keep the drawing open.
bool mayLetGo(AcApDocument* document);
