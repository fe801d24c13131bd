/*
 * Listens on a loopback port picked by the system and plays canned responses from a thread of its
 * own, one connection at a time. The thread notes each request head before it answers. That list
 * has no lock: requests() joins the thread before reading it, so a test must call it only after
 * its exchanges are finished. A silent server has a listening socket but no thread.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

int listenOnLoopback(unsigned short& port)
{
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then tells which one it took.
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on the loopback interface");
  port = ntohs(address.sin_port);
  return fd;
}

std::string readHead(int fd)
{
  std::string head;
  char buffer[1024];
  // Stops at the blank line that ends a request head, at the end of the stream, on an error, or
  // after five seconds without data, and returns what has arrived by then.
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0)
      break;
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0)
      break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

}  // namespace

LoopbackServer::LoopbackServer() { m_socket = listenOnLoopback(m_port); }

LoopbackServer::LoopbackServer(std::vector<std::string> responses) : LoopbackServer()
{
  m_thread = std::thread([this, responses = std::move(responses)]() mutable { serve(std::move(responses)); });
}

LoopbackServer::~LoopbackServer()
{
  m_done = true;
  if (m_thread.joinable())
    m_thread.join();
  if (m_socket >= 0)
    ::close(m_socket);
}

void LoopbackServer::serve(std::vector<std::string> responses)
{
  for (const std::string& response : responses) {
    int client = -1;
    while (client < 0 && !m_done) {
      pollfd p{m_socket, POLLIN, 0};
      // Waits in steps of 100 ms so that m_done is noticed even if no client comes.
      if (::poll(&p, 1, 100) > 0)
        client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (client < 0)
      return;
    m_requests.push_back(readHead(client));
    std::size_t sent = 0;
    while (sent < response.size()) {
      // MSG_NOSIGNAL turns a client that has gone away into an error return instead of a SIGPIPE
      // that would end the test program.
      ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0)
        break;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(client, SHUT_WR);
    readHead(client);  // until the client closes, so nothing is reset under it
    ::close(client);
  }
}

std::vector<std::string> LoopbackServer::requests()
{
  m_done = true;
  if (m_thread.joinable())
    m_thread.join();
  return m_requests;
}

std::string LoopbackServer::response(int status, const std::string& reason, const std::string& body)
{
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}
