/*
 * Carries out the help, web, mail and dialog commands. The manual, pages and support mail each
 * become one target string that the desktop opens with its own program. The dialogs run modally
 * instead, each inside a ModuleResourceScope that lasts until the dialog has closed.
 */
#include "app/HelpCommands.h"

#include <array>
#include <cwchar>
#include <string>

#include "app/CAboutDlg.h"
#include "app/CDemoHtmDia.h"
#include "app/ModuleState.h"
#include "base/ModuleResourceScope.h"
#include "base/Product.h"
#include "ed/aced.h"
#include "os/shellapi.h"
#include "os/splitpath.h"
#include "templates/CTemplateDBSetDlg.h"
#include "update/CLiveUpdateDlg.h"
#include "win/windef.h"

namespace {

constexpr std::size_t kMaxPath = 260;

// Failures (no browser, no mail program, no manual) are the desktop's to show, not ours.
void open(const std::wstring& target)
{
  ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Goes into the mailto address as it stands, so line breaks must be written as percent escapes,
// not as real newlines.
constexpr const wchar_t* kSupportBody =
    L" Please provide the following info to help us troubleshooting. Thanks. %0a%0d Operating System: %0a%0d "
    L"AutoCAD Version: %0a%0d Norvo Product Name and Version: %0a%0d Problem Description: (Step by Step) %0a%0d "
    L"Screenshot(s): (Optional) %0a%0d Please attach other files to help us troubleshooting if applicable. "
    L"%0a%0d We will working on your problem and give you answers ASAP.";

}  // namespace

// "Grivet Manual.htm" in the module's own folder.
void OpenManual()
{
  std::array<wchar_t, kMaxPath> module{}, drive{}, dir{}, name{}, ext{};
  if (GetModuleFileNameW(g_moduleInstance, module.data(), static_cast<DWORD>(module.size())) == 0)
    return;
  // For a module at C:\Apps\Grivet.arx this gives drive "C:" and folder "\Apps\". The folder keeps
  // its trailing backslash, so the format below adds no separator and yields C:\Apps\Grivet
  // Manual.htm.
  if (_wsplitpath_s(module.data(), drive.data(), drive.size(), dir.data(), dir.size(), name.data(), name.size(),
                    ext.data(), ext.size()) != 0)
    return;
  std::array<wchar_t, kMaxPath> manual{};
  std::swprintf(manual.data(), manual.size(), L"%ls%lsGrivet Manual.htm", drive.data(), dir.data());
  open(manual.data());
}

void OpenHomePage() { open(kMakerSite); }
void OpenNewsPage() { open(std::wstring(kMakerSite) + L"redirect.php?page=whatsnew&product=gv"); }
void OpenFaqPage() { open(std::wstring(kMakerSite) + L"redirect.php?page=faq&product=gv"); }
void OpenSupportMail() { open(std::wstring(L"mailto:") + kSupportMail + L"?body=" + kSupportBody); }

void ShowDemoPage()
{
  // Must be declared before the dialog, whose template lives in this module's resources. Locals
  // are destroyed in reverse order, so the dialog goes first and the editor's resources come back
  // after it.
  ModuleResourceScope scope;
  CDemoHtmDia dialog;
  dialog.DoModal();
}

void ShowAboutBox()
{
  ModuleResourceScope scope;
  CAboutDlg dialog;
  dialog.DoModal();
}

void ShowUpdateCheck()
{
  ModuleResourceScope scope;
  CLiveUpdateDlg dialog;
  dialog.DoModal();
}

void ShowTemplateDatabaseSetting()
{
  ModuleResourceScope scope;
  CTemplateDBSetDlg dialog;
  dialog.DoModal();
}
