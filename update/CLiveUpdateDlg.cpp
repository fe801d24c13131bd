#include "update/CLiveUpdateDlg.h"

#include <optional>
#include <vector>

#include "afx/MessageMap.h"
#include "base/Product.h"
#include "ed/aced.h"
#include "resources/resource.h"
#include "update/UpdateFetch.h"
#include "update/UpdateList.h"
#include "update/UpdateServer.h"

namespace {

constexpr const wchar_t* kDownloadHint = L"to download the new version.";

// The site as a person writes it: the link has the room of a short name only.
std::wstring siteName(std::wstring_view site)
{
  if (std::size_t scheme = site.find(L"://"); scheme != std::wstring_view::npos)
    site.remove_prefix(scheme + 3);
  while (!site.empty() && site.back() == L'/')
    site.remove_suffix(1);
  return std::wstring(site);
}

}  // namespace

CLiveUpdateDlg::CLiveUpdateDlg() : CDialog(kLiveUpdateDialogName) { m_utilities.SetSettingsKey(kSettingsKey); }

void CLiveUpdateDlg::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_UPDATE_STATUS, m_status);
  DDX_Control(dx, IDC_UPDATE_LINK_PLACE, m_linkPlace);
  DDX_Control(dx, IDC_UPDATE_DOWNLOAD_HINT, m_downloadHint);
}

const MessageMap* CLiveUpdateDlg::GetMessageMap() const
{
  static const MessageMap map(CDialog::GetMessageMap(), {
      onCommand(IDC_CHECK_UP, &CLiveUpdateDlg::OnCheckUp),
  });
  return &map;
}

BOOL CLiveUpdateDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_linkPlace.SetWindowText((std::wstring(kMakerSite) + L" \n" + kDownloadHint).c_str());
  CRect place;
  m_linkPlace.GetWindowRect(&place);
  ScreenToClient(&place);
  m_link.SetText(siteName(kMakerSite));
  m_link.SetAddress(kMakerSite);
  m_link.CreateOver(place, this, IDC_HYPERLINK, m_linkPlace.GetFont());
  m_link.ShowWindow(SW_HIDE);
  m_downloadHint.ShowWindow(SW_HIDE);
  return TRUE;
}

void CLiveUpdateDlg::OnCheckUp()
{
  CWnd* checkUp = GetDlgItem(IDC_CHECK_UP);
  CWnd* close = GetDlgItem(IDOK);
  if (checkUp == nullptr || close == nullptr)
    return;
  checkUp->EnableWindow(FALSE);
  close->EnableWindow(FALSE);
  m_link.ShowWindow(SW_HIDE);
  m_downloadHint.ShowWindow(SW_HIDE);
  // The status already asks the person to download by visiting the link: the hint under it
  // would say it twice.
  if (CheckForUpdate())
    m_link.ShowWindow(SW_SHOW);
  checkUp->EnableWindow(TRUE);
  close->EnableWindow(TRUE);
  // Disabling the pressed button took the keyboard focus with it; it comes back there.
  GotoDlgCtrl(checkUp);
}

bool CLiveUpdateDlg::CheckForUpdate()
{
  SetStatus(L"Connecting...");
  std::wstring address = ConfiguredUpdateServer(m_utilities);
  std::optional<UpdateServer> server = ParseUpdateServer(address);
  std::optional<std::vector<std::wstring>> versions;
  if (!server)
    acutPrintf(L"\nThe update server \"%s\" is not an address like http://host:port/.", address.c_str());
  else
    versions = FetchPublishedVersions(*server);
  if (!versions) {
    SetStatus(L"Network connection failed.");
    return false;
  }
  // An answer without a version (a portal's login page, a cut or binary body) is no update list.
  if (versions->empty()) {
    SetStatus(kNoPublishedVersion);
    return false;
  }
  SetStatus(std::wstring(L"The current version is ") + kGrivetVersion + L"\nThe lastest version is  " +
            LatestVersion(*versions) + L"\nPlease download the new version by visiting");
  return true;
}

// Shown at once: the check that follows holds the dialog until the server answers.
void CLiveUpdateDlg::SetStatus(const std::wstring& text)
{
  m_status.SetWindowText(text.c_str());
  m_status.UpdateWindow();
}
