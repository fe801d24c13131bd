#pragma once
// The version check: "Check up" fetches the maker's update list, shows the installed and the
// latest published version, and a link to the maker's site.

#include <string>

#include "afx/CDialog.h"
#include "afx/Controls.h"
#include "table/CUtiCommonFunc.h"
#include "update/CHyperLink.h"

inline constexpr const wchar_t* kLiveUpdateDialogName = L"{69266874-6833-4FFE-A799-B8EA074D8807}";
// The status when the server answered with something that names no version.
inline constexpr const wchar_t* kNoPublishedVersion =
    L"The answer of the update server holds no version of Grivet: the check failed.";

class CLiveUpdateDlg : public CDialog {
 public:
  CLiveUpdateDlg();
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const MessageMap* GetMessageMap() const override;
  void OnCheckUp();

 private:
  // Fetches the list and tells what it says in the status text; false when it could not be read.
  bool CheckForUpdate();
  void SetStatus(const std::wstring& text);

  CStatic m_status;
  CStatic m_linkPlace;
  CStatic m_downloadHint;
  CUtiCommonFunc m_utilities;
  CHyperLink m_link;
};
