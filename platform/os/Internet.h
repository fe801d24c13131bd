#pragma once
// The framework's internet classes, for HTTP: a session, a connection to one server and a
// request whose response is read line by line. Everything blocks the calling thread, bounded by
// the session's timeouts; failures are thrown as CInternetException (by value: catch by
// reference). The system's proxy settings (http_proxy, https_proxy, no_proxy) apply unless the
// session asks for direct access or names its own proxy.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "os/winerror.h"
#include "win/windef.h"

using INTERNET_PORT = WORD;

// Access types of a session.
inline constexpr DWORD PRE_CONFIG_INTERNET_ACCESS = 0;  // the system's proxy settings
inline constexpr DWORD LOCAL_INTERNET_ACCESS = 1;       // direct, no proxy
inline constexpr DWORD CERN_PROXY_INTERNET_ACCESS = 3;  // the proxy the session names

inline constexpr INTERNET_PORT INTERNET_INVALID_PORT_NUMBER = 0;  // the scheme's default
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

// Request flags.
inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;  // HTTPS
inline constexpr DWORD INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000;
inline constexpr DWORD INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;
inline constexpr DWORD INTERNET_FLAG_DONT_CACHE = 0x04000000;

// Session options (milliseconds).
inline constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;  // establishing the connection
inline constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;     // kept; the receive timeout bounds it
inline constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;  // the whole exchange, connecting included

inline constexpr int HTTP_VERB_GET = 1;
inline constexpr DWORD HTTP_STATUS_OK = 200;
inline constexpr DWORD HTTP_STATUS_NOT_FOUND = 404;

class CInternetException {
 public:
  CInternetException(DWORD error, std::wstring detail = {}) : m_dwError(error), m_detail(std::move(detail)) {}
  virtual ~CInternetException() = default;

  // Copies the message, cut to fit; FALSE when there is no room at all.
  virtual BOOL GetErrorMessage(LPWSTR buffer, UINT size, UINT* helpContext = nullptr) const;
  std::wstring message() const;

  DWORD_PTR m_dwContext = 1;
  DWORD m_dwError;

 private:
  std::wstring m_detail;
};

// What a session hands on to its connections and requests.
struct InternetSettings;

// One request and, once sent, its response.
class CHttpFile {
 public:
  ~CHttpFile();
  CHttpFile(const CHttpFile&) = delete;
  CHttpFile& operator=(const CHttpFile&) = delete;

  // Sends the request and receives the whole response (bounded in time and size). Throws
  // CInternetException when no response arrives; any status code is a response.
  BOOL SendRequest(LPCWSTR headers = nullptr, DWORD headersLength = 0, LPVOID optional = nullptr,
                   DWORD optionalLength = 0);
  // FALSE before a response arrived.
  BOOL QueryInfoStatusCode(DWORD& statusCode) const;
  // The next line of the body without its line end (UTF-8 text); FALSE at the end.
  BOOL ReadString(std::wstring& line);
  // Up to `count` bytes of the body; 0 at the end.
  UINT Read(void* buffer, UINT count);
  void Close();

  std::wstring GetObject() const { return m_object; }
  std::wstring GetFileURL() const;

 private:
  friend class CHttpConnection;
  CHttpFile(std::shared_ptr<const InternetSettings> settings, std::wstring server, INTERNET_PORT port, bool secure,
            std::wstring verb, std::wstring object, DWORD flags);

  std::shared_ptr<const InternetSettings> m_settings;
  std::wstring m_server;
  INTERNET_PORT m_port;
  bool m_secure;
  std::wstring m_verb;
  std::wstring m_object;
  DWORD m_flags;
  bool m_sent = false;
  DWORD m_status = 0;
  std::string m_body;
  std::size_t m_read = 0;
};

// A server to send requests to; nothing is connected before a request is sent.
class CHttpConnection {
 public:
  ~CHttpConnection();
  CHttpConnection(const CHttpConnection&) = delete;
  CHttpConnection& operator=(const CHttpConnection&) = delete;

  // Only GET is supported; any other verb throws ERROR_INTERNET_INVALID_OPERATION.
  std::unique_ptr<CHttpFile> OpenRequest(LPCWSTR verb, LPCWSTR objectName, LPCWSTR referer = nullptr,
                                         DWORD_PTR context = 1, LPCWSTR* acceptTypes = nullptr,
                                         LPCWSTR version = nullptr, DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
  std::unique_ptr<CHttpFile> OpenRequest(int verb, LPCWSTR objectName, LPCWSTR referer = nullptr,
                                         DWORD_PTR context = 1, LPCWSTR* acceptTypes = nullptr,
                                         LPCWSTR version = nullptr, DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
  void Close() {}

 private:
  friend class CInternetSession;
  CHttpConnection(std::shared_ptr<const InternetSettings> settings, std::wstring server, INTERNET_PORT port,
                  bool secure);

  std::shared_ptr<const InternetSettings> m_settings;
  std::wstring m_server;
  INTERNET_PORT m_port;
  bool m_secure;
};

class CInternetSession {
 public:
  // agent: the User-Agent sent (null: the program's name).
  explicit CInternetSession(LPCWSTR agent = nullptr, DWORD_PTR context = 1,
                            DWORD accessType = PRE_CONFIG_INTERNET_ACCESS, LPCWSTR proxyName = nullptr,
                            LPCWSTR proxyBypass = nullptr, DWORD flags = 0);
  virtual ~CInternetSession();
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  // Timeouts in milliseconds (a zero timeout is refused: nothing may wait forever).
  BOOL SetOption(DWORD option, DWORD value, DWORD flags = 0);
  // The largest body accepted; a longer response fails with ERROR_INTERNET_OPERATION_CANCELLED.
  void SetMaxBodySize(std::size_t bytes);

  // A connection to `server` (a host name or address, nothing else). Requests opened on it take
  // the session's settings as they are then. Throws ERROR_INTERNET_INVALID_URL for a bad name.
  std::unique_ptr<CHttpConnection> GetHttpConnection(LPCWSTR server, INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                                     LPCWSTR userName = nullptr, LPCWSTR password = nullptr);
  std::unique_ptr<CHttpConnection> GetHttpConnection(LPCWSTR server, DWORD flags,
                                                     INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                                     LPCWSTR userName = nullptr, LPCWSTR password = nullptr);
  virtual void Close() {}

  static constexpr DWORD kDefaultConnectTimeout = 10000;
  static constexpr DWORD kDefaultReceiveTimeout = 30000;
  static constexpr std::size_t kDefaultMaxBodySize = 1u << 20;

 private:
  std::shared_ptr<InternetSettings> m_settings;
};
