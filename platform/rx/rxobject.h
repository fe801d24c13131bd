#pragma once
// Run-time class information: every host object knows its class, classes know their parent,
// and a checked cast replaces dynamic_cast across module boundaries.

#include <string>

#include "rx/adesk.h"

class AcRxClass;

class AcRxObject {
 public:
  virtual ~AcRxObject() = default;

  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const;
  static AcRxObject* cast(const AcRxObject* object) { return const_cast<AcRxObject*>(object); }
};

class AcRxClass : public AcRxObject {
 public:
  AcRxClass(std::wstring name, AcRxClass* parent, std::wstring dxfName = {});

  static AcRxClass* desc();
  AcRxClass* isA() const override;
  static AcRxClass* cast(const AcRxObject* object)
  {
    return object && object->isKindOf(AcRxClass::desc()) ? static_cast<AcRxClass*>(const_cast<AcRxObject*>(object))
                                                          : nullptr;
  }

  const ACHAR* name() const { return m_name.c_str(); }
  const ACHAR* dxfName() const { return m_dxfName.c_str(); }
  AcRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const AcRxClass* other) const;

 private:
  std::wstring m_name;
  std::wstring m_dxfName;
  AcRxClass* m_parent;
};

// Creates a class and enters it in the class dictionary under its name.
AcRxClass* newAcRxClass(const ACHAR* name, AcRxClass* parent, const ACHAR* dxfName = nullptr);
// Removes a class from the class dictionary; classes derived from it go first.
void deleteAcRxClass(AcRxClass* cls);
// Rebuilds whatever depends on the class tree; kept for callers that expect to ask for it.
void acrxBuildClassHierarchy();

#define ACRX_DECLARE_MEMBERS(CLASS)                                       \
  static AcRxClass* desc();                                              \
  AcRxClass* isA() const override;                                       \
  static CLASS* cast(const AcRxObject* object)                           \
  {                                                                      \
    return object && object->isKindOf(CLASS::desc())                     \
               ? static_cast<CLASS*>(const_cast<AcRxObject*>(object))    \
               : nullptr;                                                \
  }

#define ACRX_DEFINE_MEMBERS_DXF(CLASS, PARENT, DXFNAME)                  \
  AcRxClass* CLASS::desc()                                               \
  {                                                                      \
    static AcRxClass* cls = newAcRxClass(L## #CLASS, PARENT::desc(), DXFNAME); \
    return cls;                                                          \
  }                                                                      \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }

#define ACRX_DEFINE_MEMBERS(CLASS, PARENT) ACRX_DEFINE_MEMBERS_DXF(CLASS, PARENT, nullptr)
