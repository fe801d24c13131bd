/*
 * Opens a session, a connection and a request in turn, and collects a version from each line of
 * the answer that VersionOfLine accepts. Failure yields nullopt, whether it shows as a bad status
 * or as an exception.
 */
#include "update/UpdateFetch.h"

#include <exception>

#include "os/Internet.h"
#include "update/UpdateList.h"

std::optional<std::vector<std::wstring>> FetchPublishedVersions(const UpdateServer& server)
{
  CInternetSession session;
  // The limits go on the session before the connection is opened from it.
  session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kUpdateCheckTimeoutMs);
  session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, kUpdateCheckTimeoutMs);
  session.SetMaxBodySize(kMaxUpdateListSize);
  try {
    std::unique_ptr<CHttpConnection> connection =
        session.GetHttpConnection(server.host.c_str(), server.secure ? INTERNET_FLAG_SECURE : DWORD{0}, server.port);
    // A redirect is not followed: whatever it points at is not our list.
    std::unique_ptr<CHttpFile> request =
        connection->OpenRequest(HTTP_VERB_GET, server.ListPath().c_str(), nullptr, 1, nullptr, nullptr,
                                INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_AUTO_REDIRECT);
    request->SendRequest();
    DWORD status = 0;
    if (!request->QueryInfoStatusCode(status) || status != HTTP_STATUS_OK)
      return std::nullopt;
    std::vector<std::wstring> versions;
    std::wstring line;
    while (request->ReadString(line))
      if (std::optional<std::wstring> version = VersionOfLine(line))
        versions.push_back(std::move(*version));
    request->Close();
    connection->Close();
    session.Close();
    // May be empty: the list was read but named no version, which the dialog reports differently
    // from nullopt.
    return versions;
  } catch (const CInternetException&) {
    // The smart pointers have already released the request and connection, request first, when
    // control arrives here.
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
