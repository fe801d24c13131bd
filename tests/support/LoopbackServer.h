#pragma once
// A real HTTP server on the loopback interface for tests, on a thread of its own. It reads each
// connection's request head and answers as the test says: with canned responses in turn, or with
// whatever a handler decides for each request (bytes of its choosing, the connection closed at
// once, or silence until the server goes). Connections are served one after the other.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  struct Reply {
    enum class Kind { Send, Close, Silent };
    Kind kind = Kind::Send;
    std::string bytes;  // sent as they are (raw HTTP, or anything else)
  };
  // Runs on the server's thread with the request head, up to its blank line.
  using Handler = std::function<Reply(const std::string& head)>;

  // Answers connections in turn with `responses` (raw HTTP; empty: closed without a word), then
  // takes no more.
  explicit LoopbackServer(std::vector<std::string> responses);
  // Answers every connection as `handler` says, until destroyed.
  explicit LoopbackServer(Handler handler);
  // A server that takes connections and never answers.
  static LoopbackServer silent() { return LoopbackServer(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  unsigned short port() const { return m_port; }
  // "http://127.0.0.1:PORT/"
  std::string address() const;
  // The request heads received so far, in order.
  std::vector<std::string> requests() const;

  // A plain response with status line, Content-Length, `extraHeaders` ("Name: value\r\n" lines)
  // and `body`.
  static std::string response(int status, const std::string& reason, const std::string& body,
                              const std::string& extraHeaders = {});
  static Reply send(std::string bytes) { return {Reply::Kind::Send, std::move(bytes)}; }
  static Reply close() { return {Reply::Kind::Close, {}}; }
  static Reply silence() { return {Reply::Kind::Silent, {}}; }
  // A loopback port on which nothing listens.
  static unsigned short closedPort();

 private:
  LoopbackServer();
  void serve();
  void answer(int client);

  Handler m_handler;
  int m_socket = -1;
  int m_wake[2] = {-1, -1};
  unsigned short m_port = 0;
  std::thread m_thread;
  std::vector<int> m_silent;  // connections held open without a word
  mutable std::mutex m_mutex;
  std::vector<std::string> m_requests;
};
