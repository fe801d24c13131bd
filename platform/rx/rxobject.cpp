/*
 * Makes the class descriptors behind the run-time type checks and lists them by name in the class
 * dictionary. A descriptor is made on the first desc() call, after its parent's, and a type check
 * climbs the parent links from the object's own class.
 */
#include "rx/rxobject.h"

#include "rx/rxdict.h"

AcRxClass* AcRxObject::desc()
{
  static AcRxClass* cls = newAcRxClass(L"AcRxObject", nullptr);
  return cls;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* cls) const
{
  return cls != nullptr && isA()->isDerivedFrom(cls);
}

AcRxClass::AcRxClass(std::wstring name, AcRxClass* parent, std::wstring dxfName)
    : m_name(std::move(name)), m_dxfName(std::move(dxfName)), m_parent(parent)
{
}

AcRxClass* AcRxClass::desc()
{
  static AcRxClass* cls = newAcRxClass(L"AcRxClass", AcRxObject::desc());
  return cls;
}

AcRxClass* AcRxClass::isA() const { return AcRxClass::desc(); }

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const
{
  // Starts at the class itself, so a class counts as derived from itself.
  for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
    if (c == other)
      return true;
  return false;
}

AcRxClass* newAcRxClass(const ACHAR* name, AcRxClass* parent, const ACHAR* dxfName)
{
  // Classes live as long as the process: objects of an unloaded module's class may still
  // be asked for their class while they are torn down.
  auto* cls = new AcRxClass(name, parent, dxfName ? dxfName : L"");
  acrxClassDictionary()->atPut(name, cls);
  return cls;
}

void deleteAcRxClass(AcRxClass* cls)
{
  if (cls == nullptr)
    return;
  AcRxDictionary* dict = acrxClassDictionary();
  // The keys are a copy, so the recursive calls may remove entries meanwhile; a key already gone
  // yields null and is passed over.
  for (const std::wstring& key : dict->keys()) {
    auto* other = AcRxClass::cast(dict->at(key.c_str()));
    if (other != nullptr && other != cls && other->myParent() == cls)
      deleteAcRxClass(other);
  }
  // Another class may have taken the name since, and its entry must stay.
  if (dict->at(cls->name()) == cls)
    dict->remove(cls->name());
}

void acrxBuildClassHierarchy() {}
