#pragma once
// The lowest layer of the file format: an ASCII DXF file is a sequence of tags, each a group
// code line and a value line. Splitting a text into tags, reading numbers and handles from
// values, and writing tags.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

namespace dxf {

struct Tag {
  int code = 0;
  std::string_view value;  // the value line without its line end, as the file has it
};

struct ReadError {
  std::string message;
  std::size_t line = 0;  // 1-based; 0 when no line applies
};

// Splits the text of an ASCII DXF file into tags. Comments (999) are left out. False, with
// the error, when a group code line holds no number or the text ends inside a tag.
bool tokenize(std::string_view text, std::vector<Tag>& tags, ReadError& error);
// The line of `text` on which `value` (a view into it) starts.
std::size_t lineOf(std::string_view text, std::string_view value);

// Numbers and handles in values; blanks around them are allowed. False for anything else.
bool parseInt(std::string_view value, long long& out);
bool parseReal(std::string_view value, double& out);
bool parseHandle(std::string_view value, std::uint64_t& out);

// What the values of a group code are.
enum class ValueKind { String, Real, Integer, Reference, Binary };
ValueKind kindOf(int code);
inline bool isStringCode(int code) { return kindOf(code) == ValueKind::String; }

// Writes tags as an ASCII DXF file does: the group code right-aligned in three columns.
class TagWriter {
 public:
  std::string& text() { return m_out; }

  // A value exactly as given (already in the file's form).
  void raw(int code, std::string_view value);
  // Text in UTF-8 or wide characters, escaped where needed.
  void string(int code, std::string_view utf8);
  void string(int code, std::wstring_view text);
  void integer(int code, long long value);
  // The shortest text that reads back as the same number.
  void real(int code, double value);
  void point(int code, const AcGePoint3d& p);
  void point2d(int code, double x, double y);
  void handle(int code, AcDbHandle handle);
  void handle(int code, AcDbObjectId id) { handle(code, id.handle()); }

 private:
  void code(int code);
  std::string m_out;
};

std::string formatReal(double value);

// Tags whose values never change, written as they stand (defaults for what no file gave).
struct FixedTag {
  int code;
  const char* value;
};
void writeFixedTags(TagWriter& out, std::initializer_list<FixedTag> tags);

}  // namespace dxf
