#pragma once
// Inside the internet classes: what a session hands on to its requests, and one GET over libcurl.

#include <string>
#include <vector>

#include "os/Internet.h"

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

struct HttpResponse {
  DWORD status = 0;
  std::string body;
};

// Sends one GET to `url` with extra header lines ("Name: value") and receives the whole
// response, following redirects unless told not to. Throws CInternetException when no
// response arrives, or when its body is larger than the settings allow.
HttpResponse httpGet(const InternetSettings& settings, const std::string& url, const std::vector<std::string>& headers,
                     bool followRedirects);
