/*
 * Lists the editor commands and the function each one runs. The application object takes the list
 * through GrivetCommandTable when it is built. The template and style commands go through a
 * short-lived CAcadFunc, while the help and web commands mostly point straight at their functions.
 * A new command needs a row in the table and a function that takes and returns nothing.
 */
#include "app/CommandTable.h"

#include "app/CAcadFunc.h"
#include "app/HelpCommands.h"
#include "ed/AcEdCommandStack.h"
#include "toolbar/ToolbarHooks.h"

namespace {

// The table needs a plain function without a result, so this wrapper makes the object for one call
// and drops the bool that the method returns.
void SaveTableAsTemplate()
{
  CAcadFunc func;
  func.SaveTableAsTemplate();
}
void OpenTemplateAsTable()
{
  CAcadFunc func;
  func.OpenTemplateAsTable();
}
void ApplyTableStyle()
{
  CAcadFunc func;
  func.ApplyTableStyle();
}
// Only creates and destroys the command object; nothing else happens.
void AcadGrivetTest() { CAcadFunc func; }
void About()
{
  CAcadFunc func;
  ShowAboutBox();
}
void DatabaseSetting()
{
  CAcadFunc func;
  ShowTemplateDatabaseSetting();
}

// Every command may also start while another is waiting at a prompt.
constexpr Adesk::Int32 kFlags = ACRX_CMD_TRANSPARENT;

// Each row pairs an underscored name with the plain one. Two rows may share a function:
// NORVO_GRIVET_WEBSITE and NORVO_GRIVET_TRYTALVO both open the home page.
const AcRxCommandEntry kCommands[] = {
    {kCommandGroup, L"_SaveTableAsTemplate", L"SaveTableAsTemplate", kFlags, SaveTableAsTemplate, nullptr, -1},
    {kCommandGroup, L"_OpenTemplateAsTable", L"OpenTemplateAsTable", kFlags, OpenTemplateAsTable, nullptr, -1},
    {kCommandGroup, L"_ApplyTableStyle", L"ApplyTableStyle", kFlags, ApplyTableStyle, nullptr, -1},
    {kCommandGroup, L"_AcadGrivetTest", L"AcadGrivetTest", kFlags, AcadGrivetTest, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_SHOW", L"NORVO_GRIVET_SHOW", kFlags, ShowToolbar, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_HELP", L"NORVO_GRIVET_HELP", kFlags, OpenManual, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_DEMO", L"NORVO_GRIVET_DEMO", kFlags, ShowDemoPage, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_WEBSITE", L"NORVO_GRIVET_WEBSITE", kFlags, OpenHomePage, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_NEW", L"NORVO_GRIVET_NEW", kFlags, OpenNewsPage, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_FAQ", L"NORVO_GRIVET_FAQ", kFlags, OpenFaqPage, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_SUPPORT", L"NORVO_GRIVET_SUPPORT", kFlags, OpenSupportMail, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_UPDATE", L"NORVO_GRIVET_UPDATE", kFlags, ShowUpdateCheck, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_ABOUT", L"NORVO_GRIVET_ABOUT", kFlags, About, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_DBSETTING", L"NORVO_GRIVET_DBSETTING", kFlags, DatabaseSetting, nullptr, -1},
    {kCommandGroup, L"_NORVO_GRIVET_TRYTALVO", L"NORVO_GRIVET_TRYTALVO", kFlags, OpenHomePage, nullptr, -1},
};

}  // namespace

// The span refers to a static array, so it stays valid while the module is loaded.
std::span<const AcRxCommandEntry> GrivetCommandTable() { return kCommands; }
