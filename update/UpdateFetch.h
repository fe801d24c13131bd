#pragma once
// One HTTP GET of the update list and the versions it publishes.

#include <optional>
#include <string>
#include <vector>

#include "update/UpdateServer.h"

// However the server behaves, the check ends within this time (connecting included) ...
inline constexpr unsigned kUpdateCheckTimeoutMs = 10000;
// ... and reads no more than this: an update list is a few lines.
inline constexpr std::size_t kMaxUpdateListSize = 1u << 20;

// The versions the list publishes, in file order; nothing when the list could not be read
// (no answer, an answer other than 200, a redirect, a list too large).
std::optional<std::vector<std::wstring>> FetchPublishedVersions(const UpdateServer& server);
