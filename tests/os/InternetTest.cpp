// One HTTP GET through the internet classes, against servers on the loopback interface.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "os/Internet.h"
#include "rx/textconv.h"
#include "support/LoopbackServer.h"

namespace {

// Sets or removes an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : m_name(name)
  {
    // The old value is copied into a string, because the pointer from getenv may become invalid
    // when the variable is changed.
    if (const char* old = std::getenv(name))
      m_old = old;
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty m_old means the variable did not exist, which differs from one that was set to an
  // empty text; the first is removed again, the second restored.
  ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

 private:
  // Kept as a bare pointer for the destructor, so the name must outlive the object; the callers
  // here pass literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

// The system's proxy settings of the machine running the tests must not get in the way.
struct NoProxy {
  // Both spellings are removed, because HTTP clients differ in which letter case they read.
  ScopedVariable a{"http_proxy", nullptr}, b{"HTTP_PROXY", nullptr}, c{"all_proxy", nullptr},
      d{"ALL_PROXY", nullptr}, e{"no_proxy", nullptr}, f{"NO_PROXY", nullptr};
};

struct Result {
  DWORD status = 0;
  std::vector<std::wstring> lines;
};

// What the version check does: connect, GET, status, every line of the body.
Result get(CInternetSession& session, const std::wstring& server, INTERNET_PORT port, const std::wstring& path)
{
  // No step checks for failure here: a network error leaves this function as a CInternetException,
  // which failureOf turns into its code. An HTTP error status such as 404 comes back in the
  // Result.
  std::unique_ptr<CHttpConnection> connection = session.GetHttpConnection(server.c_str(), port);
  std::unique_ptr<CHttpFile> file = connection->OpenRequest(L"GET", path.c_str());
  file->SendRequest();
  Result result;
  EXPECT_TRUE(file->QueryInfoStatusCode(result.status));
  std::wstring line;
  // ReadString returns false at the end of the body. An empty line in the body returns true with
  // empty text, so it does not end the loop.
  while (file->ReadString(line))
    result.lines.push_back(line);
  file->Close();
  return result;
}

// Returns 0 when the exchange succeeds, which equals none of the expected error codes, so a
// request that should have failed shows up in the caller's comparison.
DWORD failureOf(CInternetSession& session, const std::wstring& server, INTERNET_PORT port)
{
  try {
    get(session, server, port, L"/list.txt");
  } catch (const CInternetException& e) {
    EXPECT_FALSE(e.message().empty());
    return e.m_dwError;
  }
  return 0;
}

class InternetTest : public ::testing::Test {
 protected:
  // Declared before the session, so the proxy variables are gone before the session is built and
  // come back only after it is destroyed.
  NoProxy m_noProxy;
  CInternetSession m_session;
};

TEST_F(InternetTest, GetReturnsStatusAndBodyLinesAsSent)
{
  // The body mixes CRLF and LF, has an empty line, a UTF-8 letter and a last line without an
  // ending, and must yield five lines.
  LoopbackServer server({LoopbackServer::response(200, "OK", "grivet:2.4.2.0\r\nGrivet: 2.5.0.0\n\ncaf\xC3\xA9\nlast")});
  Result result = get(m_session, L"127.0.0.1", server.port(), L"updatelist\\checkforupdate.txt");

  EXPECT_EQ(result.status, HTTP_STATUS_OK);
  EXPECT_EQ(result.lines, (std::vector<std::wstring>{L"grivet:2.4.2.0", L"Grivet: 2.5.0.0", L"", L"café", L"last"}));
  std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // The path goes out as written, backslash and all.
  EXPECT_EQ(requests[0].rfind("GET /updatelist\\checkforupdate.txt HTTP/1.1\r\n", 0), 0u) << requests[0];
  EXPECT_NE(requests[0].find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
}

TEST_F(InternetTest, MissingFileIsAStatusNotAFailure)
{
  LoopbackServer server({LoopbackServer::response(404, "Not Found", "no such file\n")});
  Result result = get(m_session, L"127.0.0.1", server.port(), L"/updatelist/missing.txt");
  EXPECT_EQ(result.status, HTTP_STATUS_NOT_FOUND);
}

TEST_F(InternetTest, RedirectsAreFollowedToTheFinalAnswer)
{
  // The canned answer closes its connection, so following the redirect needs a second one, which
  // the server answers with its next response.
  LoopbackServer server({"HTTP/1.1 302 Found\r\nLocation: /moved.txt\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                         LoopbackServer::response(200, "OK", "moved\n")});
  Result result = get(m_session, L"127.0.0.1", server.port(), L"/list.txt");
  EXPECT_EQ(result.status, HTTP_STATUS_OK);
  EXPECT_EQ(result.lines, std::vector<std::wstring>{L"moved"});
  EXPECT_EQ(server.requests().at(1).rfind("GET /moved.txt ", 0), 0u);
}

TEST_F(InternetTest, ServerThatNeverAnswersFailsWithTheTimeout)
{
  // The system completes the connection from the listen queue although nobody accepts it, so the
  // connect succeeds and only the wait for an answer can fail. The timeout is in milliseconds.
  LoopbackServer server = LoopbackServer::silent();
  ASSERT_TRUE(m_session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 300));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf(m_session, L"127.0.0.1", server.port()), ERROR_INTERNET_TIMEOUT);
  // Far above the timeout: this only catches a wait that the timeout did not end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(InternetTest, NetworkFailuresAreInternetExceptions)
{
  // The port belonged to a server that is destroyed at the end of the block, so nothing listens on
  // it any more and the connection is refused.
  unsigned short closedPort = 0;
  {
    LoopbackServer gone = LoopbackServer::silent();
    closedPort = gone.port();
  }
  EXPECT_EQ(failureOf(m_session, L"127.0.0.1", closedPort), ERROR_INTERNET_CANNOT_CONNECT);

  // The empty response makes the server take the request and close without sending a byte.
  LoopbackServer closesAtOnce({""});
  EXPECT_EQ(failureOf(m_session, L"127.0.0.1", closesAtOnce.port()), ERROR_INTERNET_CONNECTION_ABORTED);

  // The server does answer here, but its first line is no HTTP status line.
  LoopbackServer garbage({"SMTP ready\r\n\r\n"});
  EXPECT_EQ(failureOf(m_session, L"127.0.0.1", garbage.port()), ERROR_HTTP_INVALID_SERVER_RESPONSE);
}

TEST_F(InternetTest, BodyLargerThanTheBoundIsRefused)
{
  // 100 bytes against a bound of 10. The first case announces its length in Content-Length; the
  // second sends one chunk of hex 64, that is 100, bytes without a total, so the bound has to be
  // applied to what actually arrives.
  std::string body(100, 'x');
  struct Case {
    const char* what;
    std::string response;
  } cases[] = {
      {"announced length", LoopbackServer::response(200, "OK", body)},
      {"chunked, no length",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n64\r\n" + body + "\r\n0\r\n\r\n"},
  };
  m_session.SetMaxBodySize(10);
  for (const Case& c : cases) {
    // A new server for each case, since each one has a single response to give.
    LoopbackServer server({c.response});
    EXPECT_EQ(failureOf(m_session, L"127.0.0.1", server.port()), ERROR_INTERNET_OPERATION_CANCELLED) << c.what;
  }
}

TEST_F(InternetTest, SystemProxySettingsAreHonoured)
{
  LoopbackServer proxy({LoopbackServer::response(200, "OK", "through the proxy\n")});
  std::string address = "http://127.0.0.1:" + std::to_string(proxy.port());
  ScopedVariable viaProxy("http_proxy", address.c_str());

  // Names under .invalid never resolve, so this answer can only have come through the proxy. A
  // proxy receives the full URL in the request line; the unspecified port adds no number to it.
  Result result = get(m_session, L"update.example.invalid", INTERNET_INVALID_PORT_NUMBER, L"/list.txt");
  EXPECT_EQ(result.lines, std::vector<std::wstring>{L"through the proxy"});
  EXPECT_EQ(proxy.requests().at(0).rfind("GET http://update.example.invalid/list.txt HTTP/1.1\r\n", 0), 0u);

  // Direct access ignores them.
  LoopbackServer direct({LoopbackServer::response(200, "OK", "direct\n")});
  // http_proxy is still set at this point, and the proxy has no answer left, so only a direct
  // connection can deliver "direct".
  CInternetSession local(nullptr, 1, LOCAL_INTERNET_ACCESS);
  EXPECT_EQ(get(local, L"127.0.0.1", direct.port(), L"/list.txt").lines, std::vector<std::wstring>{L"direct"});
}

TEST_F(InternetTest, MisuseIsRefusedWithAnException)
{
  // Each name is empty or holds a character that would change the meaning of a URL built from it:
  // a path, a user, a port or a blank.
  for (const wchar_t* name : {L"", L"evil.example/path", L"user@host", L"host:81", L"a b"}) {
    try {
      m_session.GetHttpConnection(name);
      ADD_FAILURE() << "accepted the server name " << toUtf8(name);
    } catch (const CInternetException& e) {
      EXPECT_EQ(e.m_dwError, ERROR_INTERNET_INVALID_URL);
    }
  }
  // Nothing is sent in the rest of this test, so no server is needed on port 1.
  std::unique_ptr<CHttpConnection> connection = m_session.GetHttpConnection(L"127.0.0.1", INTERNET_PORT{1});
  EXPECT_THROW(connection->OpenRequest(L"POST", L"/x"), CInternetException);
  std::unique_ptr<CHttpFile> file = connection->OpenRequest(HTTP_VERB_GET, L"/x");
  DWORD status = 0;
  // Before SendRequest there is no status: the query reports that by returning false, whereas
  // reading a line throws.
  EXPECT_FALSE(file->QueryInfoStatusCode(status));
  std::wstring line;
  EXPECT_THROW(file->ReadString(line), CInternetException);

  EXPECT_FALSE(m_session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 0)) << "nothing may wait forever";
  wchar_t small[8];
  EXPECT_TRUE(CInternetException(ERROR_INTERNET_TIMEOUT).GetErrorMessage(small, 8));
  // Eight characters of room hold seven of the message and the terminating zero; the text is cut,
  // yet the call succeeds.
  EXPECT_EQ(std::wstring(small), L"The ope");
}

}  // namespace
