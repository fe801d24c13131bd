/*
 * Shows HTML as plain text in a child window that fills the dialog. LoadFromResource and Navigate
 * both end in show, which records the address, has render turn the markup into a Page, hands a
 * heap copy to the view window and reports completion. The view's procedure paints from that copy,
 * which it finds in the window's GWLP_USERDATA slot. The slot owns the page: show frees the old
 * one when it stores another, and the view frees the last one as it is destroyed.
 */
#include "afx/CDHtmlDialog.h"

#include <cwctype>

#include "res/resources.h"
#include "rx/textconv.h"
#include "win/sysparams.h"

namespace {

constexpr const wchar_t* kViewClass = L"HtmlView";
constexpr int kViewId = 0xE900;
constexpr int kMargin = 8;

struct Page {
  std::wstring text;
  COLORREF background = RGB(255, 255, 255);
};

std::wstring lowered(std::wstring s)
{
  for (wchar_t& c : s)
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

// "#rrggbb" as a colour; the fallback for anything else.
COLORREF parseColor(const std::wstring& value, COLORREF fallback)
{
  // Exactly seven characters, the hash and six digits, so an empty value from a missing attribute
  // takes the fallback.
  if (value.size() != 7 || value[0] != L'#')
    return fallback;
  try {
    unsigned long rgb = std::stoul(value.substr(1), nullptr, 16);
    // For "#ff8000" the number is 0xFF8000, giving red 255, green 128 and blue 0.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  } catch (...) {
    return fallback;
  }
}

std::wstring attribute(const std::wstring& tag, const std::wstring& name)
{
  // Lower-casing works character by character and keeps the length, so a position found in the
  // copy is valid in the original, whose value keeps its case.
  std::wstring lower = lowered(tag);
  std::size_t at = lower.find(name + L"=");
  if (at == std::wstring::npos)
    return L"";
  std::size_t from = at + name.size() + 1;
  wchar_t quote = from < tag.size() && (tag[from] == L'"' || tag[from] == L'\'') ? tag[from] : 0;
  if (quote != 0)
    ++from;
  // A quoted value ends at the same kind of quote, so it may hold blanks or the other kind; an
  // unquoted one ends at a blank.
  std::size_t to = quote != 0 ? tag.find(quote, from) : tag.find_first_of(L" >", from);
  return tag.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from);
}

std::wstring entity(const std::wstring& name)
{
  if (name == L"amp")
    return L"&";
  if (name == L"lt")
    return L"<";
  if (name == L"gt")
    return L">";
  if (name == L"quot")
    return L"\"";
  if (name == L"nbsp")
    return L" ";
  // Both "#65" and "#x41" give "A"; a number that cannot be read falls through to the last line.
  if (name.size() > 1 && name[0] == L'#') {
    try {
      return std::wstring(1, static_cast<wchar_t>(name[1] == L'x' ? std::stoul(name.substr(2), nullptr, 16)
                                                                  : std::stoul(name.substr(1))));
    } catch (...) {
    }
  }
  // An unknown name goes back into the text as it was written.
  return L"&" + name + L";";
}

// The page's text: tags dropped, blocks on lines of their own, runs of blanks as one.
Page render(const std::wstring& html)
{
  Page page;
  std::wstring out;
  // True while the output already ends in a blank or a line break, so that further white space
  // adds nothing.
  bool blank = false;
  for (std::size_t i = 0; i < html.size();) {
    wchar_t c = html[i];
    if (c == L'<') {
      std::size_t end = html.find(L'>', i);
      std::wstring tag = html.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
      // The search starts at 1 to keep a leading slash: "/p" stays "/p", while "br/" becomes "br".
      std::wstring name = lowered(tag.substr(0, tag.find_first_of(L" /\t\r\n", 1)));
      if (name == L"body")
        page.background = parseColor(attribute(tag, L"bgcolor"), page.background);
      if (name == L"br" || name == L"p" || name == L"/p" || name == L"div" || name == L"/div" || name == L"/h1" ||
          name == L"/h2" || name == L"li") {
        // Blanks before a break are dropped and a second break is not added, so "</p><p>" starts
        // one new line, not two.
        while (!out.empty() && out.back() == L' ')
          out.pop_back();
        if (!out.empty() && out.back() != L'\n')
          out += L'\n';
        blank = true;
      }
      // A tag that is never closed swallows the rest of the page.
      i = end == std::wstring::npos ? html.size() : end + 1;
      continue;
    }
    if (c == L'&') {
      std::size_t end = html.find(L';', i);
      // At most eight characters may stand between the ampersand and the semicolon; otherwise the
      // ampersand is ordinary text.
      if (end != std::wstring::npos && end - i < 10) {
        out += entity(html.substr(i + 1, end - i - 1));
        blank = false;
        i = end + 1;
        continue;
      }
    }
    if (std::iswspace(static_cast<wint_t>(c))) {
      if (!blank && !out.empty())
        out += L' ';
      blank = true;
    } else {
      out += c;
      blank = false;
    }
    ++i;
  }
  while (!out.empty() && (out.back() == L' ' || out.back() == L'\n'))
    out.pop_back();
  page.text = out;
  return page;
}

LRESULT viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The last message a window receives, hence the place to free its page. It still goes on to the
  // default procedure below.
  if (message == WM_NCDESTROY) {
    delete reinterpret_cast<Page*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  }
  // Reported as erased without drawing, since painting fills the whole client area itself; this
  // avoids flicker.
  if (message == WM_ERASEBKGND)
    return 1;
  if (message != WM_PAINT)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  auto* page = reinterpret_cast<Page*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  HBRUSH brush = CreateSolidBrush(page != nullptr ? page->background : RGB(255, 255, 255));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  if (page != nullptr) {
    InflateRect(&r, -kMargin, -kMargin);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // DT_NOPREFIX keeps an ampersand in the page from being taken as an underline mark.
    DrawTextW(dc, page->text.c_str(), static_cast<int>(page->text.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

std::wstring resourceUrl(LPCWSTR name)
{
  if (IS_INTRESOURCE(name))
    return L"res://module/" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name));
  return L"res://module/" + std::wstring(name);
}

}  // namespace

CDHtmlDialog::CDHtmlDialog(UINT dialogId, UINT htmlId, CWnd* parent) : CDialog(dialogId, parent), m_nHtmlResID(htmlId) {}

CDHtmlDialog::CDHtmlDialog(LPCTSTR dialogName, LPCTSTR htmlName, CWnd* parent) : CDialog(dialogName, parent)
{
  if (htmlName != nullptr && !IS_INTRESOURCE(htmlName)) {
    m_htmlName = htmlName;
    m_szHtmlResID = m_htmlName.c_str();
  } else {
    m_szHtmlResID = htmlName;
  }
}

BOOL CDHtmlDialog::OnInitDialog()
{
  BOOL result = CDialog::OnInitDialog();
  WNDCLASSW existing;
  // The class is registered by the first such dialog and found by later ones.
  if (!::GetClassInfoW(nullptr, kViewClass, &existing)) {
    WNDCLASSW wc;
    wc.lpfnWndProc = viewProc;
    wc.lpszClassName = kViewClass;
    ::RegisterClassW(&wc);
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  m_view = ::CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kViewId)), nullptr, nullptr);
  // Behind the dialog's own controls, if it has any.
  ::SetWindowPos(m_view, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A name wins over a number; with neither, the view stays white and the history empty.
  if (m_szHtmlResID != nullptr)
    LoadFromResource(m_szHtmlResID);
  else if (m_nHtmlResID != 0)
    LoadFromResource(m_nHtmlResID);
  return result;
}

BOOL CDHtmlDialog::LoadFromResource(UINT id) { return LoadFromResource(MAKEINTRESOURCEW(id)); }

BOOL CDHtmlDialog::LoadFromResource(LPCTSTR name)
{
  // A missing or empty resource leaves the shown page, the address and the history as they were.
  std::vector<BYTE> bytes = LoadResourceBytes(nullptr, RT_HTML, name);
  if (bytes.empty())
    return FALSE;
  show(resourceUrl(name), std::string(bytes.begin(), bytes.end()));
  return TRUE;
}

void CDHtmlDialog::Navigate(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD)
{
  std::wstring address = url != nullptr ? url : L"";
  // Nothing is fetched: the page shows the address it was sent to.
  std::string shown = "<p>" + toUtf8(address) + "</p>";
  show(address, shown);
}

void CDHtmlDialog::show(const std::wstring& url, const std::string& html)
{
  m_currentUrl = url;
  m_history.push_back(url);
  // Rendered before the window is looked at, so the shown text can be read back even without a
  // view.
  Page page = render(fromUtf8(html));
  m_shownText = page.text;
  if (m_view != nullptr && ::IsWindow(m_view)) {
    delete reinterpret_cast<Page*>(::GetWindowLongPtrW(m_view, GWLP_USERDATA));
    ::SetWindowLongPtrW(m_view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Page(page)));
    ::InvalidateRect(m_view, nullptr, TRUE);
  }
  // Runs inside the load call, before it returns; for the first page that is during OnInitDialog,
  // while the dialog is still hidden.
  OnDocumentComplete(url.c_str());
}
