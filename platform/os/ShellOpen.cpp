#include "os/shellapi.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>

#include "ed/Editor.h"
#include "rx/textconv.h"

extern char** environ;

namespace {

HINSTANCE result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code)); }

// A URL begins with a scheme of at least two characters ("https:", "mailto:").
bool isUrl(std::wstring_view target)
{
  std::size_t colon = target.find(L':');
  if (colon == std::wstring_view::npos || colon < 2 || !std::iswalpha(static_cast<wint_t>(target[0])))
    return false;
  for (wchar_t c : target.substr(0, colon))
    if (c > 0x7F || !(std::iswalnum(static_cast<wint_t>(c)) || c == L'+' || c == L'-' || c == L'.'))
      return false;
  return true;
}

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// The opener's full path, found the way a shell would find it; empty when there is none.
std::string openerProgram()
{
  const char* configured = std::getenv("CADHOST_OPENER");
  std::string name = configured != nullptr && *configured != '\0' ? configured : "xdg-open";
  if (name.find('/') != std::string::npos)
    return executable(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (executable(candidate))
      return candidate;
    if (end == std::string::npos)
      return {};
    start = end + 1;
  }
}

// Starts `program` with one argument in a new session, detached from us: it outlives nothing we
// wait for, reads nothing from our terminal and never becomes our zombie. True once it runs.
bool launchDetached(const std::string& program, const std::string& argument)
{
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0)
    return false;
  // Everything the child needs is prepared before fork: only async-signal-safe calls follow.
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = ::fork();
  if (child < 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return false;
  }
  if (child == 0) {
    ::setsid();
    if (::fork() != 0)
      ::_exit(0);
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    // No descriptor of ours (sockets, files) reaches the opener.
    ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(program.c_str(), argv, environ);
    int error = errno;
    [[maybe_unused]] ssize_t written = ::write(ready[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(ready[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  do {
    n = ::read(ready[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(ready[0]);
  return n == 0;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, int)
{
  if (verb != nullptr && *verb != L'\0') {
    std::wstring name(verb);
    for (wchar_t& c : name)
      c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (name != L"open")
      return result(SE_ERR_NOASSOC);
  }
  if (parameters != nullptr && *parameters != L'\0')
    return result(SE_ERR_NOASSOC);
  if (file == nullptr || *file == L'\0')
    return result(SE_ERR_FNF);

  std::wstring target(file);
  if (!isUrl(target)) {
    // A path goes out absolute, so it can never be taken for an option of the opener.
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(toUtf8(target)), ec);
    if (ec)
      return result(SE_ERR_FNF);
    path = path.lexically_normal();
    if (!std::filesystem::exists(path, ec))
      return result(std::filesystem::is_directory(path.parent_path(), ec) ? SE_ERR_FNF : SE_ERR_PNF);
    target = fromUtf8(path.string());
  }

  std::string opener = openerProgram();
  if (opener.empty() || !launchDetached(opener, toUtf8(target)))
    return result(SE_ERR_NOASSOC);
  Editor::instance().print(L"\nOpened: " + target);
  return result(42);
}
