// Entities and objects kept as a drawing file gave them.

#include "db/foreign/AcDbForeignEntity.h"
#include "db/foreign/AcDbForeignObject.h"

ACRX_DEFINE_MEMBERS(AcDbForeignEntity, AcDbEntity)
ACRX_DEFINE_MEMBERS(AcDbForeignObject, AcDbObject)

AcDbForeignEntity::AcDbForeignEntity(const AcDbForeignEntity& other)
    : AcDbEntity(other), m_dxfName(other.m_dxfName), m_data(other.m_data), m_followers(other.m_followers)
{
  // The file's handles belong to the original.
  for (Follower& follower : m_followers)
    follower.handle = AcDbHandle();
}

void AcDbForeignEntity::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  AcDbEntity::visitReferences(visit);
  m_data.visitReferences(visit);
  for (Follower& follower : m_followers) {
    follower.appData.visitReferences(visit);
    follower.data.visitReferences(visit);
  }
}
