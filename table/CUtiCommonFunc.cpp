/*
 * Queues command text for the current document, cancels by queuing an escape character the same
 * way after an optional message, and cuts text at a separator.
 */
#include "table/CUtiCommonFunc.h"

#include "ed/AcApDocManager.h"
#include "ed/aced.h"
#include "table/SystemVariableScope.h"

void CUtiCommonFunc::SendCommandString(const wchar_t* text)
{
  CShortVariableScope echoOff(L"CMDECHO", 0);
  acDocManager->QueueCommandString(acDocManager->CurrentDocument(), text, false, true, true);
}

void CUtiCommonFunc::CancelWithMessage(const wchar_t* message)
{
  // The message is passed as an argument, so a percent sign in it is not read as a format.
  if (message != nullptr && *message != L'\0')
    acutPrintf(L"%s", message);
  SendCommandString(L"\x1b");
}

bool CUtiCommonFunc::SplitText(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& pieces)
{
  pieces.clear();
  std::size_t at = text.find(separator);
  if (at == std::wstring::npos) {
    pieces.push_back(text);
    return false;
  }
  std::size_t start = 0;
  for (; at != std::wstring::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // A separator at the end adds no empty piece: cut at ';', "a;;b;" gives "a", "" and "b".
  if (start < text.size())
    pieces.push_back(text.substr(start));
  return true;
}
