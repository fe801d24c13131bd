/*
 * Carries out blocking HTTP GET requests and then serves the received response from memory. A
 * session holds one settings object; its connections share that object, or hold a copy of it when
 * they carry credentials, and each request freezes its own snapshot when it is opened. SendRequest
 * builds the URL and header lines, hands them to httpGet and stores the status and the whole body.
 * ReadString and Read then move one shared position through that body, so a request must be sent
 * before it can be read.
 */
#include "os/Internet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>

#include "os/HttpTransfer.h"
#include "rx/textconv.h"

namespace {

// A host name, an IPv4 address or an IPv6 address in brackets: nothing that could add a user,
// a port or a path to the address.
bool validServerName(std::wstring_view name)
{
  // 253 characters is the longest host name DNS can express in text. A null server arrives here as
  // an empty name and is refused too.
  if (name.empty() || name.size() > 253)
    return false;
  // More than two characters means at least one between the brackets: "[::1]" passes, "[]" does
  // not.
  if (name.front() == L'[')
    return name.size() > 2 && name.back() == L']' && std::all_of(name.begin() + 1, name.end() - 1, [](wchar_t c) {
             return std::iswxdigit(static_cast<wint_t>(c)) || c == L':' || c == L'.';
           });
  // The test for ASCII comes first because iswalnum may accept other letters, depending on the
  // locale. Since ':', '/' and '@' fail, "host:8080" is refused; the port has its own argument.
  return std::all_of(name.begin(), name.end(), [](wchar_t c) {
    return c < 0x80 && (std::iswalnum(static_cast<wint_t>(c)) || c == L'-' || c == L'.' || c == L'_');
  });
}

// The request path as sent: as written (backslashes too), with a leading slash, and with only
// what cannot stand in a request line percent-encoded.
std::string requestPath(std::wstring_view object)
{
  static const char kHex[] = "0123456789ABCDEF";
  std::string path = toUtf8(object);
  // An empty object becomes "/", and "a/b" becomes "/a/b".
  std::string out = path.empty() || path.front() != '/' ? "/" : "";
  for (char ch : path) {
    auto c = static_cast<unsigned char>(ch);
    // Blanks and line breaks would end the request line early and '#' would start a fragment, so
    // "a b#c" is sent as "/a%20b%23c". '%' and '?' pass unchanged: text that is already encoded is
    // not encoded twice, and a query string keeps its meaning.
    if (c <= 0x20 || c >= 0x7F || c == '#' || c == '"' || c == '<' || c == '>') {
      out += '%';
      // The high half comes first, so 0x20 gives "20". The index stays within 0 to 15 only because
      // the byte was made unsigned above.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

// Extra request headers, "Name: value" lines; false when one is malformed.
bool headerLines(LPCWSTR headers, DWORD length, std::vector<std::string>& lines)
{
  // No headers at all is valid and adds no lines.
  if (headers == nullptr)
    return true;
  // A length of 0 or -1 means the text is null-terminated; any other length is a count of
  // characters.
  std::wstring text = length == 0 || length == static_cast<DWORD>(-1) ? std::wstring(headers) : std::wstring(headers, length);
  std::size_t start = 0;
  while (start < text.size()) {
    // Either character ends a line, so "\r\n" leaves an empty piece that is skipped below. No
    // stored line can hold a line break and turn into two headers.
    std::size_t end = text.find_first_of(L"\r\n", start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    start = end == std::wstring::npos ? text.size() : end + 1;
    if (line.empty())
      continue;
    std::size_t colon = line.find(L':');
    // A name is required but a value is not: ": x" fails and "Name:" passes. Lines collected
    // before the failure stay in the list, which SendRequest discards by throwing.
    if (colon == 0 || colon == std::wstring::npos)
      return false;
    lines.push_back(toUtf8(line));
  }
  return true;
}

// A glibc global: the name the program was started with, without its directory.
std::string defaultAgent() { return program_invocation_short_name; }

// WinINet lists bypassed hosts separated by ';' or blanks; curl wants commas.
std::string bypassList(std::wstring_view text)
{
  std::string out;
  std::string item;
  // Ends the current item. Empty items are dropped, so repeated separators do no harm: "<local>;
  // a.example" becomes "localhost,a.example".
  auto flush = [&] {
    if (item == "<local>")
      item = "localhost";
    if (!item.empty())
      out += (out.empty() ? "" : ",") + item;
    item.clear();
  };
  for (char c : toUtf8(text)) {
    if (c == ';' || c == ' ' || c == ',' || c == '\t')
      flush();
    else
      item += c;
  }
  // The last item has no separator after it to end it.
  flush();
  return out;
}

}  // namespace

// ---- CInternetSession ----------------------------------------------------------------------

CInternetSession::CInternetSession(LPCWSTR agent, DWORD_PTR, DWORD accessType, LPCWSTR proxyName,
                                   LPCWSTR proxyBypass, DWORD)
    : m_settings(std::make_shared<InternetSettings>())
{
  // An empty agent counts as none given, just like null.
  m_settings->agent = agent != nullptr && *agent != L'\0' ? toUtf8(agent) : defaultAgent();
  m_settings->accessType = accessType;
  if (proxyName != nullptr)
    m_settings->proxy = toUtf8(proxyName);
  if (proxyBypass != nullptr)
    m_settings->proxyBypass = bypassList(proxyBypass);
}

// Connections and requests may outlive the session, as they hold their own references to their
// settings.
CInternetSession::~CInternetSession() = default;

BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD)
{
  // An unknown option selects no field and is refused, as are the values 0 and 0xFFFFFFFF. A
  // change reaches connections that share this object, but not requests already opened or
  // connections that hold a copy for their credentials.
  DWORD* target = option == INTERNET_OPTION_CONNECT_TIMEOUT ? &m_settings->connectTimeout
                  : option == INTERNET_OPTION_SEND_TIMEOUT  ? &m_settings->sendTimeout
                  : option == INTERNET_OPTION_RECEIVE_TIMEOUT ? &m_settings->receiveTimeout
                                                              : nullptr;
  if (target == nullptr || value == 0 || value == 0xFFFFFFFF)
    return FALSE;
  *target = value;
  return TRUE;
}

void CInternetSession::SetMaxBodySize(std::size_t bytes) { m_settings->maxBodySize = bytes; }

std::unique_ptr<CHttpConnection> CInternetSession::GetHttpConnection(LPCWSTR server, INTERNET_PORT port,
                                                                     LPCWSTR userName, LPCWSTR password)
{
  return GetHttpConnection(server, DWORD{0}, port, userName, password);
}

std::unique_ptr<CHttpConnection> CInternetSession::GetHttpConnection(LPCWSTR server, DWORD flags, INTERNET_PORT port,
                                                                     LPCWSTR userName, LPCWSTR password)
{
  std::wstring name = server != nullptr ? server : L"";
  if (!validServerName(name))
    throw CInternetException(ERROR_INTERNET_INVALID_URL, L"bad server name \"" + name + L"\"");
  bool secure = (flags & INTERNET_FLAG_SECURE) != 0;
  // Credentials belong to this server alone: a copy of the settings carries them.
  std::shared_ptr<const InternetSettings> settings = m_settings;
  // Either a name or a password is enough to need the copy. It is taken now, so later option
  // changes in the session do not reach this connection.
  if ((userName != nullptr && *userName != L'\0') || (password != nullptr && *password != L'\0')) {
    auto own = std::make_shared<InternetSettings>(*m_settings);
    own->userName = userName != nullptr ? toUtf8(userName) : "";
    own->password = password != nullptr ? toUtf8(password) : "";
    settings = std::move(own);
  }
  // The constructor is private and open to the session as a friend; std::make_unique could not
  // call it.
  return std::unique_ptr<CHttpConnection>(new CHttpConnection(std::move(settings), std::move(name), port, secure));
}

// ---- CHttpConnection -----------------------------------------------------------------------

CHttpConnection::CHttpConnection(std::shared_ptr<const InternetSettings> settings, std::wstring server,
                                 INTERNET_PORT port, bool secure)
    : m_settings(std::move(settings)), m_server(std::move(server)), m_port(port), m_secure(secure)
{
}

CHttpConnection::~CHttpConnection() = default;

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest(LPCWSTR verb, LPCWSTR objectName, LPCWSTR, DWORD_PTR,
                                                        LPCWSTR*, LPCWSTR, DWORD flags)
{
  std::wstring name = verb != nullptr && *verb != L'\0' ? verb : L"GET";
  // The comparison ignores case, so "get" is accepted and the request stores "GET".
  std::wstring upper = toUpper(name);
  if (upper != L"GET")
    throw CInternetException(ERROR_INTERNET_INVALID_OPERATION, L"only GET requests are supported");
  // A request can raise a plain connection to HTTPS, but cannot lower a secure one to HTTP.
  bool secure = m_secure || (flags & INTERNET_FLAG_SECURE) != 0;
  // The request keeps the settings as they are now, whatever the session does later.
  auto snapshot = std::make_shared<const InternetSettings>(*m_settings);
  return std::unique_ptr<CHttpFile>(
      new CHttpFile(std::move(snapshot), m_server, m_port, secure, upper, objectName != nullptr ? objectName : L"", flags));
}

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest(int verb, LPCWSTR objectName, LPCWSTR referer,
                                                        DWORD_PTR context, LPCWSTR* acceptTypes, LPCWSTR version,
                                                        DWORD flags)
{
  if (verb != HTTP_VERB_GET)
    throw CInternetException(ERROR_INTERNET_INVALID_OPERATION, L"only GET requests are supported");
  return OpenRequest(L"GET", objectName, referer, context, acceptTypes, version, flags);
}

// ---- CHttpFile -----------------------------------------------------------------------------

CHttpFile::CHttpFile(std::shared_ptr<const InternetSettings> settings, std::wstring server, INTERNET_PORT port,
                     bool secure, std::wstring verb, std::wstring object, DWORD flags)
    : m_settings(std::move(settings)),
      m_server(std::move(server)),
      m_port(port),
      m_secure(secure),
      m_verb(std::move(verb)),
      m_object(std::move(object)),
      m_flags(flags)
{
}

CHttpFile::~CHttpFile() = default;

std::wstring CHttpFile::GetFileURL() const
{
  INTERNET_PORT standard = m_secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  std::wstring url = (m_secure ? L"https://" : L"http://") + m_server;
  if (m_port != INTERNET_INVALID_PORT_NUMBER && m_port != standard)
    url += L":" + std::to_wstring(m_port);
  return url + fromUtf8(requestPath(m_object));
}

BOOL CHttpFile::SendRequest(LPCWSTR headers, DWORD headersLength, LPVOID, DWORD optionalLength)
{
  if (optionalLength != 0)
    throw CInternetException(ERROR_INTERNET_INVALID_OPERATION, L"a GET request carries no body");
  std::vector<std::string> lines;
  if (!headerLines(headers, headersLength, lines))
    throw CInternetException(ERROR_INTERNET_INVALID_OPERATION, L"a request header is malformed");
  // The old response is dropped before the transfer. If httpGet throws, the request counts as
  // unsent again and its readers refuse to work. The argument checks above throw earlier and leave
  // a previous response intact.
  m_sent = false;
  m_status = 0;
  m_body.clear();
  m_read = 0;
  HttpResponse response =
      httpGet(*m_settings, toUtf8(GetFileURL()), lines, (m_flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0);
  m_status = response.status;
  m_body = std::move(response.body);
  // Set last, once status and body are both in place.
  m_sent = true;
  return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const
{
  if (!m_sent)
    return FALSE;
  statusCode = m_status;
  return TRUE;
}

BOOL CHttpFile::ReadString(std::wstring& line)
{
  if (!m_sent)
    throw CInternetException(ERROR_INTERNET_INCORRECT_HANDLE_STATE, L"the request was not sent");
  // Cleared before the test for the end, so the caller never keeps the previous line when FALSE is
  // returned.
  line.clear();
  if (m_read >= m_body.size())
    return FALSE;
  // "a\r\n\r\nb" yields "a", an empty line and "b". A final line without a line end still counts,
  // while a line end at the very end adds no empty line.
  std::size_t end = m_body.find('\n', m_read);
  std::size_t next = end == std::string::npos ? m_body.size() : end + 1;
  std::string_view raw(m_body.data() + m_read, (end == std::string::npos ? m_body.size() : end) - m_read);
  if (!raw.empty() && raw.back() == '\r')
    raw.remove_suffix(1);
  line = fromUtf8(raw);
  m_read = next;
  return TRUE;
}

UINT CHttpFile::Read(void* buffer, UINT count)
{
  if (!m_sent)
    throw CInternetException(ERROR_INTERNET_INCORRECT_HANDLE_STATE, L"the request was not sent");
  // The position never passes the body's size, so the subtraction cannot wrap. It is the same
  // position ReadString uses, so both calls can be mixed.
  std::size_t n = std::min<std::size_t>(count, m_body.size() - m_read);
  if (n != 0)
    std::memcpy(buffer, m_body.data() + m_read, n);
  m_read += n;
  return static_cast<UINT>(n);
}

void CHttpFile::Close()
{
  // The request still counts as sent: the status code can still be queried, and further reads
  // report the end instead of throwing.
  m_body.clear();
  m_body.shrink_to_fit();
  m_read = 0;
}
