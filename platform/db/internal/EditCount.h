#pragma once
// Every change to an object in any database moves this count: a setter on an object that is
// open for write, adding, erasing or deleting an object, and the database's own changes to
// what its containers own. What is worked out from the drawings holds while it stays.

#include <cstdint>

namespace dbinternal {

std::uint64_t editCount();
void noteEdit();

}  // namespace dbinternal
