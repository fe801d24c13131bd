#pragma once
// A position in a container's list of ids that survives additions to the list, optionally
// passing over erased objects. The iterators of tables and blocks walk with it.

#include <vector>

#include "db/AcDbObjectId.h"

namespace dbinternal {

class IdCursor {
 public:
  void start(const std::vector<AcDbObjectId>* ids, bool atBeginning, bool skipDeleted)
  {
    m_index = atBeginning || ids == nullptr ? 0 : static_cast<long>(ids->size()) - 1;
    if (skipDeleted)
      skipErased(ids, atBeginning);
  }
  bool done(const std::vector<AcDbObjectId>* ids) const
  {
    return ids == nullptr || m_index < 0 || m_index >= static_cast<long>(ids->size());
  }
  void step(const std::vector<AcDbObjectId>* ids, bool forward, bool skipDeleted)
  {
    m_index += forward ? 1 : -1;
    if (skipDeleted)
      skipErased(ids, forward);
  }
  AcDbObjectId current(const std::vector<AcDbObjectId>* ids) const
  {
    return done(ids) ? AcDbObjectId::kNull : (*ids)[static_cast<std::size_t>(m_index)];
  }
  bool seek(const std::vector<AcDbObjectId>* ids, AcDbObjectId id)
  {
    if (ids != nullptr)
      for (std::size_t i = 0; i < ids->size(); ++i)
        if ((*ids)[i] == id) {
          m_index = static_cast<long>(i);
          return true;
        }
    return false;
  }

 private:
  void skipErased(const std::vector<AcDbObjectId>* ids, bool forward)
  {
    if (ids == nullptr)
      return;
    long n = static_cast<long>(ids->size());
    while (m_index >= 0 && m_index < n && (*ids)[static_cast<std::size_t>(m_index)].isErased())
      m_index += forward ? 1 : -1;
  }

  long m_index = 0;
};

}  // namespace dbinternal
