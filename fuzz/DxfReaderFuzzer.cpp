// Any bytes given to the drawing reader: it refuses them or reads them, never crashes, hangs
// or leaks; what it reads it writes, and what it writes it reads back to the same file.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/dxf/DxfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<std::string> repairs;
  AcDbDatabase db(false, true);
  if (dxf::loadDrawing(db, text, &error, &repairs) != Acad::eOk)
    return 0;
  // What opening says of the repairs: one line a kind, never more lines than notes.
  if (dxf::summarizeRepairs(repairs).size() > repairs.size())
    std::abort();
  std::string written = dxf::writeDrawing(db);
  AcDbDatabase again(false, true);
  if (dxf::loadDrawing(again, written, &error) != Acad::eOk)
    std::abort();  // a file we wrote must read
  if (dxf::writeDrawing(again) != written)
    std::abort();  // and write back the same
  return 0;
}
