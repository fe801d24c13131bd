#include "rx/rxdict.h"

#include "rx/AcRxDynamicLinker.h"

ACRX_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
  auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
  AcRxObject*& slot = m_entries[key];
  AcRxObject* previous = slot;
  slot = object;
  return previous;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
  auto it = m_entries.find(key);
  if (it == m_entries.end())
    return nullptr;
  AcRxObject* previous = it->second;
  m_entries.erase(it);
  return previous;
}

std::vector<std::wstring> AcRxDictionary::keys() const
{
  std::vector<std::wstring> result;
  result.reserve(m_entries.size());
  for (const auto& [key, value] : m_entries)
    result.push_back(key);
  return result;
}

AcRxDictionary* acrxClassDictionary()
{
  // Built on first use: class descriptors register themselves during static initialisation.
  static AcRxDictionary* dict = [] {
    auto* d = new AcRxDictionary;
    return d;
  }();
  return dict;
}

AcRxDictionary* acrxSysRegistry()
{
  static AcRxDictionary* registry = [] {
    auto* r = new AcRxDictionary;
    r->atPut(ACRX_CLASS_DICTIONARY, acrxClassDictionary());
    // Services are found by name and checked against their class, so their classes must exist.
    // The editor puts its own services here when it loads.
    AcRxDynamicLinker::desc();
    r->atPut(ACRX_DYNAMIC_LINKER, &AcRxDynamicLinker::instance());
    return r;
  }();
  return registry;
}
