/*
 * Decides which server address applies and breaks it into scheme, host, port and folder.
 * ConfiguredUpdateServer returns the address unparsed; ParseUpdateServer then checks it piece by
 * piece and gives nullopt at the first piece that does not fit, so a returned UpdateServer is
 * always complete.
 */
#include "update/UpdateServer.h"

#include <algorithm>
#include <cstdlib>

#include "base/Product.h"
#include "rx/textconv.h"
#include "table/CUtiCommonFunc.h"

namespace {

bool isAsciiAlnum(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'); }
bool isHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

bool validHost(std::wstring_view host)
{
  if (host.empty() || host.size() > 253)
    return false;
  // The brackets stay part of the host, and only characters are checked here, not whether the
  // groups form a real IPv6 address.
  if (host.front() == L'[')
    return host.size() > 2 && host.back() == L']' &&
           std::all_of(host.begin() + 1, host.end() - 1, [](wchar_t c) { return isHexDigit(c) || c == L':' || c == L'.'; });
  return std::all_of(host.begin(), host.end(), [](wchar_t c) { return isAsciiAlnum(c) || c == L'-' || c == L'.' || c == L'_'; });
}

// A folder is plain path text: nothing that would start a query or a fragment or change the request.
bool validFolder(std::wstring_view folder)
{
  return std::all_of(folder.begin(), folder.end(), [](wchar_t c) {
    return isAsciiAlnum(c) || c == L'/' || c == L'-' || c == L'.' || c == L'_' || c == L'~' || c == L'%';
  });
}

std::optional<INTERNET_PORT> portOf(std::wstring_view digits)
{
  // At most five digits reach wcstoul, so the value cannot overflow: 65535 passes, while 65536 and
  // 0 are refused below.
  if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](wchar_t c) {
        return c >= L'0' && c <= L'9';
      }))
    return std::nullopt;
  unsigned long value = std::wcstoul(std::wstring(digits).c_str(), nullptr, 10);
  if (value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<INTERNET_PORT>(value);
}

}  // namespace

std::optional<UpdateServer> ParseUpdateServer(std::wstring_view address)
{
  std::wstring text = trimmed(address);
  UpdateServer server;
  // rest, authority and folder are views into text, which must therefore outlive them; host and
  // folder are copied into server at the end.
  std::wstring_view rest = text;
  std::size_t schemeEnd = rest.find(L"://");
  if (schemeEnd == std::wstring_view::npos)
    return std::nullopt;
  std::wstring scheme = toLower(std::wstring(rest.substr(0, schemeEnd)));
  if (scheme != L"http" && scheme != L"https")
    return std::nullopt;
  server.secure = scheme == L"https";
  server.port = server.secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  rest.remove_prefix(schemeEnd + 3);

  std::size_t slash = rest.find(L'/');
  std::wstring_view authority = rest.substr(0, slash);
  std::wstring_view folder = slash == std::wstring_view::npos ? std::wstring_view(L"/") : rest.substr(slash);
  // An IPv6 address keeps its colons inside its brackets.
  std::size_t colon = authority.rfind(L':');
  // A last colon followed by ']' belongs to the address: "[::1]" keeps the default port, while
  // "[::1]:8080" splits into "[::1]" and 8080. "host:" fails, since portOf refuses empty digits.
  if (colon != std::wstring_view::npos && authority.find(L']', colon) == std::wstring_view::npos) {
    std::optional<INTERNET_PORT> port = portOf(authority.substr(colon + 1));
    if (!port)
      return std::nullopt;
    server.port = *port;
    authority = authority.substr(0, colon);
  }
  // User names and queries are refused here without a test of their own, because '@' and '?' are
  // in neither character set.
  if (!validHost(authority) || !validFolder(folder))
    return std::nullopt;
  server.host = authority;
  server.folder = folder;
  // folder begins with '/', so back() has a character to read. "/norvo" becomes "/norvo/", because
  // ListPath appends the list's path directly.
  if (server.folder.back() != L'/')
    server.folder += L'/';
  return server;
}

std::wstring ConfiguredUpdateServer(const CUtiCommonFunc& settings)
{
  // A variable set to nothing counts as unset and falls through to the setting.
  if (const char* variable = std::getenv(kUpdateServerVariable); variable != nullptr && *variable != '\0')
    return fromUtf8(variable);
  std::wstring setting = settings.ReadSettingString(kGrivetSection, kUpdateServerValue, kMakerSite);
  // A blank setting also means the maker's site. Other text goes back untrimmed, as
  // ParseUpdateServer trims it.
  return trimmed(setting).empty() ? std::wstring(kMakerSite) : setting;
}
