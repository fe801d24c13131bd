/*
 * Converts handles between hexadecimal text and numbers, and answers questions about an id through
 * its stub. A null id gives a null database and a null handle.
 */
#include "db/AcDbObjectId.h"

#include <cwchar>
#include <cwctype>

#include "db/AcDbObject.h"
#include "db/internal/Stub.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const ACHAR* hex)
{
  if (hex == nullptr || *hex == 0)
    return;
  std::uint64_t value = 0;
  int digits = 0;
  for (const ACHAR* p = hex; *p; ++p) {
    int d;
    if (*p >= L'0' && *p <= L'9')
      d = *p - L'0';
    else if (*p >= L'a' && *p <= L'f')
      d = *p - L'a' + 10;
    else if (*p >= L'A' && *p <= L'F')
      d = *p - L'A' + 10;
    else
      return;
    // Sixteen digits fill 64 bits; one more, even a leading zero, leaves the handle null.
    if (++digits > 16)
      return;
    // "1F" gives 1, then 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint64_t>(d);
  }
  m_value = value;
}

std::wstring AcDbHandle::toString() const
{
  ACHAR buffer[17];
  getIntoAsciiBuffer(buffer);
  return buffer;
}

void AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer) const
{
  std::swprintf(buffer, 17, L"%llX", static_cast<unsigned long long>(m_value));
}

bool AcDbObjectId::isValid() const { return m_stub != nullptr && m_stub->object != nullptr; }

bool AcDbObjectId::isErased() const
{
  // A stub without an object counts as erased, but a null id does not.
  return m_stub != nullptr && (!m_stub->object || m_stub->object->isErased());
}

AcDbDatabase* AcDbObjectId::database() const { return m_stub ? m_stub->database : nullptr; }

AcDbHandle AcDbObjectId::handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }
