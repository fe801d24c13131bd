#pragma once
// Opens an object for the life of a scope and closes it on every way out.
//
//   AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
//   if (table.openStatus() != Acad::eOk)
//     return;
//   table->PutCellAlignment(0, 0, 5);
//   // closed here

#include <utility>

#include "db/dbopen.h"

template <typename T>
class AcDbObjectPointer {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
  ~AcDbObjectPointer() { close(); }
  AcDbObjectPointer(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer(AcDbObjectPointer&& other) noexcept
      : m_object(std::exchange(other.m_object, nullptr)), m_status(other.m_status)
  {
  }
  AcDbObjectPointer& operator=(AcDbObjectPointer&& other) noexcept
  {
    if (this != &other) {
      close();
      m_object = std::exchange(other.m_object, nullptr);
      m_status = other.m_status;
    }
    return *this;
  }

  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
  {
    close();
    m_status = acdbOpenObject(m_object, id, mode, openErased);
    return m_status;
  }
  // Takes over an object of a database that is already open (an entity just appended).
  void acquire(T* object)
  {
    close();
    m_object = object;
    m_status = object ? Acad::eOk : Acad::eNullObjectPointer;
  }
  // Hands the open object to the caller, who closes it.
  T* release() { return std::exchange(m_object, nullptr); }
  Acad::ErrorStatus close()
  {
    T* object = std::exchange(m_object, nullptr);
    return object ? object->close() : Acad::eOk;
  }

  Acad::ErrorStatus openStatus() const { return m_status; }
  T* object() const { return m_object; }
  T* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  T* m_object = nullptr;
  Acad::ErrorStatus m_status = Acad::eNullObjectId;
};
