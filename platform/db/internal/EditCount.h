#pragma once
// Every change to an object in any database moves this count: a setter on an object that is
// open for write, adding, erasing or deleting an object, and the database's own changes to
// what its containers own. What is worked out from the drawings holds while it stays.

#include <cstdint>
#include <optional>
#include <vector>

struct AcDbStub;

namespace dbinternal {

std::uint64_t editCount();
// A change that names no one object (a database going, objects moving between databases).
void noteEdit();
// A database and all its objects gone: nothing else changed, but what was worked out keyed by
// their addresses no longer holds.
void noteDatabaseGone();
// A change to one object, its erasure, or its coming into or leaving a database; `owner` is
// its owner then.
void noteEdit(AcDbStub* object, AcDbStub* owner);

struct Edit {
  AcDbStub* object;  // only to compare: the object may be gone
  AcDbStub* owner;
};
// The objects changed since the count stood at `since`; nothing when that is not known: a
// change named no object, or more changes came than are remembered. `Ignored` is for those
// who look only at objects of live databases, which a database going leaves alone.
enum class GoneDatabases { Matter, Ignored };
std::optional<std::vector<Edit>> editsSince(std::uint64_t since, GoneDatabases gone = GoneDatabases::Matter);
// Whether one object of a live database (none: no object) may have changed since the count
// stood at `since`. Unlike editsSince, this is known however long ago `since` was.
bool changedSince(const AcDbStub* object, std::uint64_t since);

}  // namespace dbinternal
