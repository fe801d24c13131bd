/*
 * Turns an error code and its optional detail into one readable sentence, which GetErrorMessage
 * copies into a caller's buffer.
 */
#include "os/Internet.h"

#include <algorithm>
#include <cwchar>

namespace {

std::wstring errorText(DWORD error)
{
  switch (error) {
    case ERROR_INTERNET_TIMEOUT: return L"The operation timed out";
    case ERROR_INTERNET_INTERNAL_ERROR: return L"An internal error occurred";
    case ERROR_INTERNET_INVALID_URL: return L"The URL is invalid";
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return L"The server name or address could not be resolved";
    case ERROR_INTERNET_INVALID_OPERATION: return L"The requested operation is invalid";
    case ERROR_INTERNET_OPERATION_CANCELLED: return L"The operation was canceled";
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE: return L"The operation is not possible in the request's present state";
    case ERROR_INTERNET_CANNOT_CONNECT: return L"A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED: return L"The connection with the server was terminated abnormally";
    case ERROR_INTERNET_CONNECTION_RESET: return L"The connection with the server was reset";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR: return L"An error occurred in the secure channel support";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: return L"The server returned an invalid or unrecognized response";
    case ERROR_HTTP_REDIRECT_FAILED: return L"The redirection failed";
    // Codes not listed still give a usable text with their number. The texts carry no final period
    // because message() adds it after the detail.
    default: return L"Internet error " + std::to_wstring(error);
  }
}

}  // namespace

std::wstring CInternetException::message() const
{
  std::wstring text = errorText(m_dwError);
  // A timeout with the detail "x" reads "The operation timed out (x)."
  if (!m_detail.empty())
    text += L" (" + m_detail + L")";
  return text + L".";
}

BOOL CInternetException::GetErrorMessage(LPWSTR buffer, UINT size, UINT* helpContext) const
{
  // Set even when the call then returns FALSE.
  if (helpContext != nullptr)
    *helpContext = 0;
  if (buffer == nullptr || size == 0)
    return FALSE;
  std::wstring text = message();
  // One place is kept for the null; a size of 0, which would wrap here, was refused above. With
  // size 4 the caller gets "The" and still TRUE.
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::wmemcpy(buffer, text.c_str(), n);
  buffer[n] = L'\0';
  return TRUE;
}
