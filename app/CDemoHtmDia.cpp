/*
 * Sends the dialog on to the maker's demo address once the base class has set it up.
 */
#include "app/CDemoHtmDia.h"

#include <string>

#include "base/Product.h"
#include "resources/resource.h"

CDemoHtmDia::CDemoHtmDia() : CDHtmlDialog(IDD_DEMO_HTML, IDR_HTML_DEMO) {}

BOOL CDemoHtmDia::OnInitDialog()
{
  CDHtmlDialog::OnInitDialog();
  Navigate((std::wstring(kMakerSite) + L"demo/gv/").c_str());
  return TRUE;
}
