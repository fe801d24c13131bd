// A module that reaches the operating-system services the way a plug-in does: settings in the
// registry, the shell, the file dialog and its own file path.

#include <string>

#include "ed/AcEdCommandStack.h"
#include "ed/aced.h"
#include "os/CFileDialog.h"
#include "os/shellapi.h"
#include "os/splitpath.h"
#include "os/winreg.h"
#include "rx/rxapp.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

HINSTANCE g_instance = nullptr;
constexpr std::size_t kInput = 1024;

bool ask(const wchar_t* prompt, std::wstring& answer)
{
  ACHAR text[kInput] = {};
  if (acedGetString(1, prompt, text, kInput) != RTNORM)
    return false;
  answer = text;
  return true;
}

// REGSET: key below HKEY_CURRENT_USER, value name, data ("#12" stores a number, else text).
void regSet()
{
  std::wstring path, name, data;
  if (!ask(L"\nKey: ", path) || !ask(L"\nValue name: ", name) || !ask(L"\nData: ", data))
    return;
  HKEY key = nullptr;
  LSTATUS rc = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_WRITE, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) {
    acutPrintf(L"\nCannot create the key (%d).", static_cast<int>(rc));
    return;
  }
  if (!data.empty() && data[0] == L'#') {
    DWORD number = static_cast<DWORD>(std::stoul(data.substr(1)));
    rc = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  } else {
    std::vector<BYTE> bytes = registryText(data);
    rc = RegSetValueExW(key, name.c_str(), 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
  }
  RegCloseKey(key);
  acutPrintf(rc == ERROR_SUCCESS ? L"\nStored." : L"\nNot stored.");
}

// REGGET: key and value name; prints the value's type and content.
void regGet()
{
  std::wstring path, name;
  if (!ask(L"\nKey: ", path) || !ask(L"\nValue name: ", name))
    return;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    acutPrintf(L"\nNo such key.");
    return;
  }
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size);
  if (rc == ERROR_SUCCESS)
    rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS)
    acutPrintf(L"\nNo such value.");
  else if (type == REG_DWORD && size == 4)
    acutPrintf(L"\nREG_DWORD %u", data[0] | data[1] << 8 | data[2] << 16 | static_cast<unsigned>(data[3]) << 24);
  else if (type == REG_SZ)
    acutPrintf(L"\nREG_SZ \"%s\"", textFromRegistry(data.data(), data.size()).c_str());
  else
    acutPrintf(L"\nType %u, %u bytes", type, size);
}

// SHELLOPEN: a path, web address or mail link.
void shellOpen()
{
  std::wstring target;
  if (!ask(L"\nTarget: ", target))
    return;
  ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// PICKFILE: the file dialog as a plug-in shows it for a database of its own.
void pickFile()
{
  CFileDialog dialog(TRUE, L"db", L"Picked", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"Databases(*.db)|*.db|All Files(*.*)|*.*||");
  dialog.m_ofn.lpstrTitle = L"Pick a Database";
  if (dialog.DoModal() == IDOK)
    acutPrintf(L"\nChosen: %s", dialog.GetPathName().c_str());
  else
    acutPrintf(L"\nNothing chosen.");
}

// MODULEPATH: the folder of this module, where a plug-in keeps its manual.
void modulePath()
{
  wchar_t path[MAX_PATH] = {};
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
  GetModuleFileNameW(g_instance, path, MAX_PATH);
  _wsplitpath_s(path, drive, _MAX_DRIVE, dir, _MAX_DIR, name, _MAX_FNAME, ext, _MAX_EXT);
  acutPrintf(L"\ndrive=[%s] dir=[%s] name=[%s] ext=[%s]", drive, dir, name, ext);
}

const AcRxCommandEntry kCommands[] = {
    {L"OS_GROUP", L"_REGSET", L"REGSET", 0, regSet, nullptr, -1},
    {L"OS_GROUP", L"_REGGET", L"REGGET", 0, regGet, nullptr, -1},
    {L"OS_GROUP", L"_SHELLOPEN", L"SHELLOPEN", 0, shellOpen, nullptr, -1},
    {L"OS_GROUP", L"_PICKFILE", L"PICKFILE", 0, pickFile, nullptr, -1},
    {L"OS_GROUP", L"_MODULEPATH", L"MODULEPATH", 0, modulePath, nullptr, -1},
};

class OsApp : public AcRxArxApp {
 public:
  OsApp() : AcRxArxApp(g_instance, {kCommands, {}, {}}) { m_bUnlockable = true; }
};

OsApp g_app;

}  // namespace

EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
    g_instance = instance;
  return TRUE;
}

EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) { return g_app.DispatchAppMsg(msg, appId); }

EXPORT unsigned long acrxGetApiVersion() { return kAcRxApiVersion; }
