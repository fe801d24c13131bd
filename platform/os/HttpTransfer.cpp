/*
 * Performs one blocking HTTP GET through libcurl, which is loaded at run time. httpGet creates a
 * Transfer, whose construction calls curl() for the library and its functions, then sets the
 * options from the settings and runs the request while receive collects the body up to a limit.
 * Failures of the transfer are thrown as CInternetException with a code from errorOf. An HTTP
 * error status is no such failure: it comes back in the response with its body. Transfer's
 * destructor frees curl's resources on every way out, exceptions included.
 */
#include "os/HttpTransfer.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include "rx/textconv.h"

namespace {

constexpr long kMaxRedirects = 5;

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
    // A refusal by receive reaches curl's caller as CURLE_WRITE_ERROR; httpGet tests for the size
    // limit first and gives that case its own message.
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

// What receive needs between its calls. The body is borrowed and must outlive the transfer;
// tooLarge tells a hit limit from other write errors.
struct Receiver {
  std::string* body;
  std::size_t limit;
  bool tooLarge = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user)
{
  auto* receiver = static_cast<Receiver*>(user);
  std::size_t bytes = size * count;
  // Tested before appending, so the body never grows past the limit: with a limit of 100 and 90
  // bytes held, a block of 10 still fits, and one of 20 is refused whole.
  if (receiver->body->size() + bytes > receiver->limit) {
    receiver->tooLarge = true;
    return 0;  // ends the transfer
  }
  receiver->body->append(data, bytes);
  return bytes;
}

// libcurl and what it pulls in (TLS, Kerberos, LDAP, ...) cost every start of a program more
// than the rest of its start-up together; it is loaded when the first transfer needs it.
struct CurlLibrary {
  // decltype takes the types from curl's header, so calls through the pointers are checked by the
  // compiler although nothing is linked.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  bool started = false;
};

// The pointer type is deduced from the field passed in, so the cast always fits the field.
template <typename Function>
bool find(void* library, const char* name, Function& function)
{
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const CurlLibrary& curl()
{
  // Runs once, even with several threads. A failure is kept too: each later call throws again
  // without another attempt to load. The handle is never closed, so the pointers stay valid.
  static const CurlLibrary library = [] {
    CurlLibrary c;
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    // The order matters: global_init is called only once every function was found, and before
    // easy_init is used.
    c.started = handle != nullptr && find(handle, "curl_global_init", c.global_init) &&
                find(handle, "curl_easy_init", c.easy_init) && find(handle, "curl_easy_setopt", c.easy_setopt) &&
                find(handle, "curl_easy_perform", c.easy_perform) &&
                find(handle, "curl_easy_getinfo", c.easy_getinfo) &&
                find(handle, "curl_easy_strerror", c.easy_strerror) &&
                find(handle, "curl_easy_cleanup", c.easy_cleanup) &&
                find(handle, "curl_slist_append", c.slist_append) &&
                find(handle, "curl_slist_free_all", c.slist_free_all) &&
                c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
  }();
  if (!library.started)
    throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, L"the HTTP library could not start");
  return library;
}

// curl's owned resources for one transfer.
struct Transfer {
  // Must stay declared before handle, whose initializer uses it, as members are initialized in
  // this order.
  const CurlLibrary& lib = curl();
  CURL* handle = lib.easy_init();
  curl_slist* headers = nullptr;
  ~Transfer()
  {
    // Both calls accept null, so a transfer without headers or without a handle needs no test.
    lib.slist_free_all(headers);
    lib.easy_cleanup(handle);
  }
};

}  // namespace

HttpResponse httpGet(const InternetSettings& s, const std::string& url, const std::vector<std::string>& headers,
                     bool followRedirects)
{
  Transfer transfer;
  const CurlLibrary& lib = transfer.lib;
  if (transfer.handle == nullptr)
    throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, L"no memory for the request");
  // Appending returns the head of the list, which has to be stored again each time.
  for (const std::string& header : headers)
    transfer.headers = lib.slist_append(transfer.headers, header.c_str());

  HttpResponse response;
  Receiver receiver{&response.body, s.maxBodySize};
  char detail[CURL_ERROR_SIZE] = {};
  CURL* curl = transfer.handle;
  lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Sends the path unchanged; curl would otherwise resolve "/../" and "/./" in it first.
  lib.easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  lib.easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  lib.easy_setopt(curl, CURLOPT_USERAGENT, s.agent.c_str());
  // The options are variadic and curl reads these numbers as long, hence the casts and the L
  // suffixes.
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout));
  // Limits the whole transfer, connecting included, not just the wait for data.
  lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.receiveTimeout));
  // Keeps curl from using signals for its timeouts, which would disturb a program with threads.
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Stops early when the server announces too large a size; receive enforces the same limit when
  // no size is announced.
  lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodySize));
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  if (transfer.headers != nullptr)
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, transfer.headers);
  // Without settings of its own, curl follows the environment's proxy variables.
  if (s.accessType == LOCAL_INTERNET_ACCESS) {
    lib.easy_setopt(curl, CURLOPT_PROXY, "");
  } else if (s.accessType == CERN_PROXY_INTERNET_ACCESS && !s.proxy.empty()) {
    lib.easy_setopt(curl, CURLOPT_PROXY, s.proxy.c_str());
    lib.easy_setopt(curl, CURLOPT_NOPROXY, s.proxyBypass.c_str());
  }
  if (!s.userName.empty() || !s.password.empty()) {
    lib.easy_setopt(curl, CURLOPT_USERNAME, s.userName.c_str());
    lib.easy_setopt(curl, CURLOPT_PASSWORD, s.password.c_str());
    // Lets curl choose among the methods the server offers, which can cost an extra request to
    // learn them.
    lib.easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
  }

  CURLcode code = lib.easy_perform(curl);
  if (code != CURLE_OK) {
    // Either check of the limit ends here, so the caller sees the same error whether or not the
    // size was announced.
    if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      throw CInternetException(ERROR_INTERNET_OPERATION_CANCELLED,
                               L"the response is larger than " + std::to_wstring(s.maxBodySize) + L" bytes");
    // curl leaves the buffer empty when it has nothing more specific to say; the general text for
    // the code is used then.
    std::string why = *detail != '\0' ? detail : lib.easy_strerror(code);
    throw CInternetException(errorOf(code), fromUtf8(why));
  }
  // curl writes a long through this pointer, so the value is read into one and converted
  // afterwards. After redirects it is the status of the last response.
  long status = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<DWORD>(status);
  return response;
}
