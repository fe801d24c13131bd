#pragma once
// Handles (a drawing's permanent names for its objects) and object ids (the session's names).

#include <cstdint>
#include <functional>
#include <string>

#include "rx/AcArray.h"
#include "rx/adesk.h"

class AcDbDatabase;
class AcDbObject;
struct AcDbStub;

class AcDbHandle {
 public:
  constexpr AcDbHandle() = default;
  constexpr explicit AcDbHandle(std::uint64_t value) : m_value(value) {}
  // Reads a hexadecimal handle as files write it; anything else gives the null handle.
  explicit AcDbHandle(const ACHAR* hex);

  bool isNull() const { return m_value == 0; }
  std::uint64_t value() const { return m_value; }
  // Upper-case hexadecimal without leading zeros, as files write handles.
  std::wstring toString() const;
  // Writes the hexadecimal form into `buffer`, which holds at least 17 characters.
  void getIntoAsciiBuffer(ACHAR* buffer) const;
  AcDbHandle& operator++()
  {
    ++m_value;
    return *this;
  }
  auto operator<=>(const AcDbHandle&) const = default;

 private:
  std::uint64_t m_value = 0;
};

class AcDbObjectId {
 public:
  static const AcDbObjectId kNull;

  constexpr AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}

  bool isNull() const { return m_stub == nullptr; }
  // The object exists: not null, not only a handle read ahead of its object, not purged.
  bool isValid() const;
  bool isErased() const;
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  AcDbStub* stub() const { return m_stub; }

  bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator<(const AcDbObjectId& o) const { return std::less<AcDbStub*>()(m_stub, o.m_stub); }

 private:
  AcDbStub* m_stub = nullptr;
};

template <>
struct std::hash<AcDbObjectId> {
  std::size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<AcDbStub*>()(id.stub()); }
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
using AcDbVoidPtrArray = AcArray<void*>;
