/*
 * Serves HTTP tests from one background thread that accepts a connection, reads its head, records
 * it, asks the handler for a reply and carries that out before it takes the next. The handler is
 * the only source of replies; the list of canned responses is wrapped into one. The recorded
 * requests are shared with the test's thread under a mutex, while the silent connections belong to
 * the server thread until it is joined. A byte written to a pipe wakes the thread to stop it.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

namespace {

// This limits each wait for more bytes, not the reading of the whole head.
constexpr int kHeadWaitMs = 5000;

int listenOnLoopback(unsigned short& port)
{
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
  // tells which.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0)
      ::close(fd);
    throw std::runtime_error("cannot listen on the loopback interface");
  }
  port = ntohs(address.sin_port);
  return fd;
}

std::string readHead(int fd)
{
  std::string head;
  char buffer[1024];
  // The size is tested before each read, so the result can pass 64 KiB by less than one buffer.
  // Body bytes that arrive together with the blank line stay in the head.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kHeadWaitMs) <= 0)
      break;
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0)
      break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

// Stops early when the client goes away, as it does from a response it refuses.
void sendAll(int fd, const std::string& bytes)
{
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test program.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

// Starts no thread. Used alone it makes the silent server: the system completes connections into
// the listen queue, and nobody accepts them.
LoopbackServer::LoopbackServer()
{
  m_socket = listenOnLoopback(m_port);
  // The destructor does not run when this constructor throws, so the socket is closed by hand.
  if (::pipe2(m_wake, O_CLOEXEC) != 0) {
    ::close(m_socket);
    throw std::runtime_error("no pipe to stop the test server with");
  }
}

LoopbackServer::LoopbackServer(Handler handler) : LoopbackServer()
{
  m_handler = std::move(handler);
  // The thread starts last because serve() uses the handler at once.
  m_thread = std::thread([this] { serve(); });
}

LoopbackServer::LoopbackServer(std::vector<std::string> responses)
    : LoopbackServer([responses = std::make_shared<std::vector<std::string>>(std::move(responses)),
                      next = std::size_t{0}](const std::string&) mutable {
        // For the responses {"A", ""} the first client gets A, the second is closed and the third
        // is held in silence. Only the server thread advances the index, so it needs no lock.
        if (next >= responses->size())
          return silence();
        std::string& response = (*responses)[next++];
        return response.empty() ? close() : send(response);
      })
{
}

LoopbackServer::~LoopbackServer()
{
  if (m_thread.joinable()) {
    char stop = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake[1], &stop, 1);
    // The thread must have ended before the descriptors it polls and the list it fills are
    // touched.
    m_thread.join();
  }
  for (int client : m_silent)
    ::close(client);
  ::close(m_socket);
  ::close(m_wake[0]);
  ::close(m_wake[1]);
}

std::string LoopbackServer::address() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

std::vector<std::string> LoopbackServer::requests() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

std::string LoopbackServer::response(int status, const std::string& reason, const std::string& body,
                                     const std::string& extraHeaders)
{
  // The blank line follows extraHeaders directly, so each extra line must bring its own "\r\n". A
  // body of "hi" gives Content-Length: 2.
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

unsigned short LoopbackServer::closedPort()
{
  unsigned short port = 0;
  ::close(listenOnLoopback(port));
  return port;
}

void LoopbackServer::serve()
{
  for (;;) {
    pollfd ready[2] = {{m_wake[0], POLLIN, 0}, {m_socket, POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0)
      continue;
    // The stop is looked at before the socket, so clients still queued are not answered once it is
    // asked for.
    if (ready[0].revents != 0)
      return;
    int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0)
      answer(client);
  }
}

void LoopbackServer::answer(int client)
{
  std::string head = readHead(client);
  {
    // The lock is released before the handler runs, so a handler may call requests() and finds its
    // own request there.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(head);
  }
  Reply reply = m_handler(head);
  if (reply.kind == Reply::Kind::Silent) {
    // The descriptor stays open here, and the destructor closes it.
    m_silent.push_back(client);
    return;
  }
  // A client that stops reading without going away cannot hold the server for ever.
  timeval limit{10, 0};
  ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (reply.kind == Reply::Kind::Send)
    sendAll(client, reply.bytes);
  ::shutdown(client, SHUT_WR);
  readHead(client);  // until the client closes, so nothing is reset under it
  ::close(client);
}
