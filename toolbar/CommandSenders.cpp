/*
 * Queues fixed command texts, one function to each, all going through send to CUtiCommonFunc.
 */
#include "toolbar/CommandSenders.h"

#include <array>
#include <cwchar>

#include "table/CUtiCommonFunc.h"

namespace {

void send(const wchar_t* text)
{
  std::array<wchar_t, 260> buffer{};
  // Copies at most 259 characters, so the zeroed buffer's last place stays the terminator.
  std::wcsncpy(buffer.data(), text, buffer.size() - 1);
  CUtiCommonFunc::SendCommandString(buffer.data());
}

}  // namespace

void SendPropertiesCommand() { send(L"_properties "); }
void SendOpenTemplateCommand() { send(L"_OpenTemplateAsTable "); }
void SendSaveTemplateCommand() { send(L"_SaveTableAsTemplate "); }
void SendApplyStyleCommand() { send(L"_ApplyTableStyle "); }
void SendTableCommand() { send(L"_table "); }
