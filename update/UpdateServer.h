#pragma once
// Where the update list is fetched from: the maker's site unless the settings (value
// "UpdateServer" of section Grivet) or the environment (GRIVET_UPDATE_SERVER, for a mirror or a
// test server) name another server as http://host:port/.

#include <optional>
#include <string>
#include <string_view>

#include "os/Internet.h"

class CUtiCommonFunc;

inline constexpr const wchar_t* kUpdateServerValue = L"UpdateServer";
inline constexpr const char* kUpdateServerVariable = "GRIVET_UPDATE_SERVER";
// The list's place on the server, sent as written, backslash and all.
inline constexpr std::wstring_view kUpdateListPath = L"updatelist\\checkforupdate.txt";

struct UpdateServer {
  std::wstring host;  // a name, an IPv4 address or an IPv6 address in brackets
  INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
  bool secure = false;         // https
  std::wstring folder = L"/";  // where the server keeps updatelist\, ending in '/'

  // The request path of the update list on this server.
  std::wstring ListPath() const { return folder + std::wstring(kUpdateListPath); }
};

// "http://host/", "https://host:port/", optionally with a folder ("http://mirror/norvo/").
// Nothing for anything else: other schemes, user names, queries, bad ports or host names.
std::optional<UpdateServer> ParseUpdateServer(std::wstring_view address);

// The address in force: the environment's when set, else the setting (read with `settings`,
// whose key the caller chose), else the maker's site.
std::wstring ConfiguredUpdateServer(const CUtiCommonFunc& settings);
