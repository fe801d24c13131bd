#pragma once
// A dialog whose client area is a browser view showing an HTML page: first the page of an HTML
// resource, then wherever it is asked to navigate. The view shows a page's text (the markup
// dropped, the body's background colour kept) and never fetches anything from a network: a
// navigation to an address is recorded and shown as the address. Where it was asked to go can be
// read back.

#include <string>
#include <vector>

#include "afx/CDialog.h"

class CDHtmlDialog : public CDialog {
 public:
  CDHtmlDialog(UINT dialogId, UINT htmlId = 0, CWnd* parent = nullptr);
  CDHtmlDialog(LPCTSTR dialogName, LPCTSTR htmlName = nullptr, CWnd* parent = nullptr);

  // Creates the browser view over the whole client area and shows the HTML resource.
  BOOL OnInitDialog() override;

  void Navigate(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrame = nullptr, LPCTSTR headers = nullptr,
                LPVOID postData = nullptr, DWORD postDataLength = 0);
  // Shows an HTML resource of the current resource search ("res://" addresses).
  BOOL LoadFromResource(UINT id);
  BOOL LoadFromResource(LPCTSTR name);
  void GetCurrentUrl(std::wstring& url) const { url = m_currentUrl; }
  // Every address the dialog was asked to show, in order.
  const std::vector<std::wstring>& GetNavigationHistory() const { return m_history; }
  // The text the view shows now.
  const std::wstring& GetShownText() const { return m_shownText; }

  // After a page is shown.
  virtual void OnDocumentComplete(LPCTSTR url) {}

  UINT m_nHtmlResID = 0;
  LPCWSTR m_szHtmlResID = nullptr;

 private:
  void show(const std::wstring& url, const std::string& html);

  std::wstring m_htmlName;  // keeps a named page's name alive
  std::wstring m_currentUrl;
  std::vector<std::wstring> m_history;
  std::wstring m_shownText;
  HWND m_view = nullptr;
};
