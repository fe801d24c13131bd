#pragma once
// A tiny HTTP server on the loopback interface for tests: it answers each connection with the
// next canned response, or, when silent, accepts connections and never says a word.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  // Answers connections in turn with `responses` (raw HTTP), then stops.
  explicit LoopbackServer(std::vector<std::string> responses);
  // A server that takes connections and never answers.
  static LoopbackServer silent() { return LoopbackServer(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  unsigned short port() const { return m_port; }
  // The request heads received, in order; the server stops taking connections.
  std::vector<std::string> requests();

  // A plain response with status line, Content-Length and `body`.
  static std::string response(int status, const std::string& reason, const std::string& body);

 private:
  LoopbackServer();
  void serve(std::vector<std::string> responses);

  int m_socket = -1;
  unsigned short m_port = 0;
  std::thread m_thread;
  std::vector<std::string> m_requests;
  std::atomic<bool> m_done{false};
};
