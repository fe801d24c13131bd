#pragma once
// Named objects of the runtime: the system registry and the class dictionary.

#include <map>
#include <string>
#include <vector>

#include "rx/rxobject.h"

// A dictionary of objects by name. It does not own what it holds.
class AcRxDictionary : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);

  AcRxObject* at(const ACHAR* key) const;
  // Stores the object and returns what the key held before (or null).
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
  AcRxObject* remove(const ACHAR* key);
  std::size_t numEntries() const { return m_entries.size(); }
  std::vector<std::wstring> keys() const;

 private:
  std::map<std::wstring, AcRxObject*> m_entries;
};

// Well-known names in the system registry.
#define ACRX_CLASS_DICTIONARY L"ClassDictionary"
#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"

AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxClassDictionary();
