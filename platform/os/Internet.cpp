#include "os/Internet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>

#include "rx/textconv.h"

struct InternetSettings {
  std::string agent;
  DWORD accessType = PRE_CONFIG_INTERNET_ACCESS;
  std::string proxy;
  std::string proxyBypass;
  DWORD connectTimeout = CInternetSession::kDefaultConnectTimeout;
  DWORD sendTimeout = CInternetSession::kDefaultReceiveTimeout;
  DWORD receiveTimeout = CInternetSession::kDefaultReceiveTimeout;
  std::size_t maxBodySize = CInternetSession::kDefaultMaxBodySize;
  std::string userName;
  std::string password;
};

namespace {

constexpr long kMaxRedirects = 5;

std::wstring errorText(DWORD error)
{
  switch (error) {
    case ERROR_INTERNET_TIMEOUT: return L"The operation timed out";
    case ERROR_INTERNET_INTERNAL_ERROR: return L"An internal error occurred";
    case ERROR_INTERNET_INVALID_URL: return L"The URL is invalid";
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return L"The server name or address could not be resolved";
    case ERROR_INTERNET_INVALID_OPERATION: return L"The requested operation is invalid";
    case ERROR_INTERNET_OPERATION_CANCELLED: return L"The operation was canceled";
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE: return L"The operation is not possible in the request's present state";
    case ERROR_INTERNET_CANNOT_CONNECT: return L"A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED: return L"The connection with the server was terminated abnormally";
    case ERROR_INTERNET_CONNECTION_RESET: return L"The connection with the server was reset";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR: return L"An error occurred in the secure channel support";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: return L"The server returned an invalid or unrecognized response";
    case ERROR_HTTP_REDIRECT_FAILED: return L"The redirection failed";
    default: return L"Internet error " + std::to_wstring(error);
  }
}

DWORD errorOf(CURLcode code)
{
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return ERROR_INTERNET_CONNECTION_ABORTED;
    // Our own addresses are always HTTP: an unsupported protocol is a server's doing (an
    // HTTP/0.9 answer, a redirect elsewhere).
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_TOO_MANY_REDIRECTS: return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// A host name, an IPv4 address or an IPv6 address in brackets: nothing that could add a user,
// a port or a path to the address.
bool validServerName(std::wstring_view name)
{
  if (name.empty() || name.size() > 253)
    return false;
  if (name.front() == L'[')
    return name.size() > 2 && name.back() == L']' &&
           std::all_of(name.begin() + 1, name.end() - 1, [](wchar_t c) { return std::iswxdigit(static_cast<wint_t>(c)) || c == L':' || c == L'.'; });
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
  std::string out = path.empty() || path.front() != '/' ? "/" : "";
  for (char ch : path) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || c == '#' || c == '"' || c == '<' || c == '>') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

// Extra request headers, "Name: value" lines; false when one is malformed.
bool addHeaders(LPCWSTR headers, DWORD length, curl_slist*& list)
{
  if (headers == nullptr)
    return true;
  std::wstring text = length == 0 || length == static_cast<DWORD>(-1) ? std::wstring(headers) : std::wstring(headers, length);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    start = end == std::wstring::npos ? text.size() : end + 1;
    if (line.empty())
      continue;
    std::size_t colon = line.find(L':');
    if (colon == 0 || colon == std::wstring::npos)
      return false;
    list = curl_slist_append(list, toUtf8(line).c_str());
  }
  return true;
}

struct Receiver {
  std::string* body;
  std::size_t limit;
  bool tooLarge = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user)
{
  auto* receiver = static_cast<Receiver*>(user);
  std::size_t bytes = size * count;
  if (receiver->body->size() + bytes > receiver->limit) {
    receiver->tooLarge = true;
    return 0;  // ends the transfer
  }
  receiver->body->append(data, bytes);
  return bytes;
}

// curl's owned resources for one transfer.
struct Transfer {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  ~Transfer()
  {
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
  }
};

void initialiseCurlOnce()
{
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised)
    throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, L"the HTTP library could not start");
}

std::string defaultAgent() { return program_invocation_short_name; }

// WinINet lists bypassed hosts separated by ';' or blanks; curl wants commas.
std::string bypassList(std::wstring_view text)
{
  std::string out;
  std::string item;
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
  flush();
  return out;
}

}  // namespace

// ---- CInternetException --------------------------------------------------------------------

std::wstring CInternetException::message() const
{
  std::wstring text = errorText(m_dwError);
  if (!m_detail.empty())
    text += L" (" + m_detail + L")";
  return text + L".";
}

BOOL CInternetException::GetErrorMessage(LPWSTR buffer, UINT size, UINT* helpContext) const
{
  if (helpContext != nullptr)
    *helpContext = 0;
  if (buffer == nullptr || size == 0)
    return FALSE;
  std::wstring text = message();
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::wmemcpy(buffer, text.c_str(), n);
  buffer[n] = L'\0';
  return TRUE;
}

// ---- CInternetSession ----------------------------------------------------------------------

CInternetSession::CInternetSession(LPCWSTR agent, DWORD_PTR, DWORD accessType, LPCWSTR proxyName,
                                   LPCWSTR proxyBypass, DWORD)
    : m_settings(std::make_shared<InternetSettings>())
{
  m_settings->agent = agent != nullptr && *agent != L'\0' ? toUtf8(agent) : defaultAgent();
  m_settings->accessType = accessType;
  if (proxyName != nullptr)
    m_settings->proxy = toUtf8(proxyName);
  if (proxyBypass != nullptr)
    m_settings->proxyBypass = bypassList(proxyBypass);
}

CInternetSession::~CInternetSession() = default;

BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD)
{
  DWORD* target = option == INTERNET_OPTION_CONNECT_TIMEOUT ? &m_settings->connectTimeout
                  : option == INTERNET_OPTION_SEND_TIMEOUT  ? &m_settings->sendTimeout
                  : option == INTERNET_OPTION_RECEIVE_TIMEOUT ? &m_settings->receiveTimeout
                                                              : nullptr;
  if (target == nullptr || value == 0 || value == 0xFFFFFFFF)
    return FALSE;
  *target = value;
  return TRUE;
}

BOOL CInternetSession::QueryOption(DWORD option, DWORD& value) const
{
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: value = m_settings->connectTimeout; return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT: value = m_settings->sendTimeout; return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT: value = m_settings->receiveTimeout; return TRUE;
    default: return FALSE;
  }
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
  if ((userName != nullptr && *userName != L'\0') || (password != nullptr && *password != L'\0')) {
    auto own = std::make_shared<InternetSettings>(*m_settings);
    own->userName = userName != nullptr ? toUtf8(userName) : "";
    own->password = password != nullptr ? toUtf8(password) : "";
    settings = std::move(own);
  }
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
  std::wstring upper = name;
  for (wchar_t& c : upper)
    c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  if (upper != L"GET")
    throw CInternetException(ERROR_INTERNET_INVALID_OPERATION, L"only GET requests are supported");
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
  initialiseCurlOnce();
  Transfer transfer;
  if (transfer.curl == nullptr)
    throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, L"no memory for the request");
  if (!addHeaders(headers, headersLength, transfer.headers))
    throw CInternetException(ERROR_INTERNET_INVALID_OPERATION, L"a request header is malformed");

  m_sent = false;
  m_status = 0;
  m_body.clear();
  m_read = 0;
  const InternetSettings& s = *m_settings;
  Receiver receiver{&m_body, s.maxBodySize};
  char detail[CURL_ERROR_SIZE] = {};
  CURL* curl = transfer.curl;
  std::string url = toUtf8(GetFileURL());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, (m_flags & INTERNET_FLAG_NO_AUTO_REDIRECT) != 0 ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, s.agent.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.receiveTimeout));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodySize));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  if (transfer.headers != nullptr)
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer.headers);
  // Without settings of its own, curl follows the environment's proxy variables.
  if (s.accessType == LOCAL_INTERNET_ACCESS) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else if (s.accessType == CERN_PROXY_INTERNET_ACCESS && !s.proxy.empty()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, s.proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, s.proxyBypass.c_str());
  }
  if (!s.userName.empty() || !s.password.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, s.userName.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, s.password.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
  }

  CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    m_body.clear();
    if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      throw CInternetException(ERROR_INTERNET_OPERATION_CANCELLED,
                               L"the response is larger than " + std::to_wstring(s.maxBodySize) + L" bytes");
    std::string why = *detail != '\0' ? detail : curl_easy_strerror(code);
    throw CInternetException(errorOf(code), fromUtf8(why));
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  m_status = static_cast<DWORD>(status);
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
  line.clear();
  if (m_read >= m_body.size())
    return FALSE;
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
  std::size_t n = std::min<std::size_t>(count, m_body.size() - m_read);
  if (n != 0)
    std::memcpy(buffer, m_body.data() + m_read, n);
  m_read += n;
  return static_cast<UINT>(n);
}

void CHttpFile::Close()
{
  m_body.clear();
  m_body.shrink_to_fit();
  m_read = 0;
}
