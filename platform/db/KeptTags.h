#pragma once
// Group codes and values that a drawing file gave and the database does not model, kept so
// that a save writes them back. String values are UTF-8 with the file's escapes undone;
// references to other objects are kept as ids, so they follow the objects they name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbObjectId.h"

namespace dbinternal {

class KeptTags {
 public:
  void add(short code, std::string_view value);
  void addReference(short code, AcDbObjectId id);
  void append(const KeptTags& other);
  // Room for that many more tags and bytes of their values, so that keeping a long run of
  // tags moves none of them.
  void reserve(std::size_t tags, std::size_t text);
  void clear();

  std::size_t size() const { return m_tags.size(); }
  bool empty() const { return m_tags.empty(); }
  short code(std::size_t i) const { return m_tags[i].code; }
  std::string_view value(std::size_t i) const { return {m_text.data() + m_tags[i].begin, m_tags[i].size}; }
  bool isReference(std::size_t i) const { return m_tags[i].isReference; }
  AcDbObjectId reference(std::size_t i) const { return m_tags[i].ref; }

  // Calls `visit` with every reference, which it may change.
  void visitReferences(const std::function<void(AcDbObjectId&)>& visit);

 private:
  struct Tag {
    std::int16_t code;
    bool isReference;
    std::uint32_t begin, size;
    AcDbObjectId ref;
  };
  std::vector<Tag> m_tags;
  std::string m_text;
};

}  // namespace dbinternal
