/*
 * Keeps the values end to end in one string, while each tag holds an offset and a length, so
 * growth of the string invalidates no tag. Adding "AB" and then "CDE" gives offsets 0 and 2 with
 * lengths 2 and 3. References carry an id and an empty value.
 */
#include "db/KeptTags.h"

namespace dbinternal {

void KeptTags::add(short code, std::string_view value)
{
  // The offset is the text size before the append, so the tag goes in first.
  m_tags.push_back({code, false, static_cast<std::uint32_t>(m_text.size()), static_cast<std::uint32_t>(value.size()),
                    AcDbObjectId::kNull});
  m_text.append(value);
}

void KeptTags::addReference(short code, AcDbObjectId id)
{
  m_tags.push_back({code, true, static_cast<std::uint32_t>(m_text.size()), 0, id});
}

void KeptTags::append(const KeptTags& other)
{
  for (std::size_t i = 0; i < other.size(); ++i) {
    if (other.isReference(i))
      addReference(other.code(i), other.reference(i));
    else
      add(other.code(i), other.value(i));
  }
}

void KeptTags::reserve(std::size_t tags, std::size_t text)
{
  m_tags.reserve(m_tags.size() + tags);
  m_text.reserve(m_text.size() + text);
}

void KeptTags::clear()
{
  m_tags.clear();
  m_text.clear();
}

void KeptTags::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  for (Tag& tag : m_tags)
    if (tag.isReference)
      visit(tag.ref);
}

}  // namespace dbinternal
