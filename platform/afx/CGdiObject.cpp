/*
 * Looks up and keeps temporary objects for GDI handles made elsewhere, and carries out the
 * attaching, creating and deleting of owned ones. One table maps a handle to its temporary object,
 * so repeated FromHandle calls give the same pointer as long as the type fits. Since the common
 * destructor deletes the held handle, a temporary's handle is cleared before the object is
 * dropped.
 */
#include "afx/CGdiObject.h"

#include <map>
#include <memory>

#include "afx/CDC.h"
#include "afx/impl/Framework.h"
#include "res/resources.h"

namespace {

std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& temporaries()
{
  // Allocated once and not freed, so no temporary is destroyed at exit, and objects destroyed late
  // can still look in the table.
  static auto* table = new std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>;
  return *table;
}

template <class T>
T* temporaryFor(HGDIOBJ handle)
{
  if (handle == nullptr)
    return nullptr;
  auto& table = temporaries();
  auto it = table.find(handle);
  // Windows reuses handle values, so a table entry made for a pen may now stand for a font. The
  // cast then fails and a new object replaces the old one, ending pointers to it.
  if (it == table.end() || dynamic_cast<T*>(it->second.get()) == nullptr) {
    if (it != table.end())
      it->second->m_hObject = nullptr;
    auto object = std::make_unique<T>();
    object->m_hObject = handle;
    it = table.insert_or_assign(handle, std::move(object)).first;
  }
  return static_cast<T*>(it->second.get());
}

}  // namespace

namespace afx::detail {

void forgetTemporaryGdiObject(HGDIOBJ handle)
{
  auto& table = temporaries();
  auto it = table.find(handle);
  if (it == table.end())
    return;
  // With the handle still set, the destructor would delete it and come back into this table.
  it->second->m_hObject = nullptr;
  table.erase(it);
}

}  // namespace afx::detail

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
  // A null handle has type 0, takes the default branch and comes back as null.
  switch (::GetObjectType(handle)) {
    case OBJ_PEN: return temporaryFor<CPen>(handle);
    case OBJ_BRUSH: return temporaryFor<CBrush>(handle);
    case OBJ_FONT: return temporaryFor<CFont>(handle);
    case OBJ_BITMAP: return temporaryFor<CBitmap>(handle);
    case OBJ_PAL: return temporaryFor<CPalette>(handle);
    default: return temporaryFor<CGdiObject>(handle);
  }
}

CPen* CPen::FromHandle(HPEN pen) { return temporaryFor<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return temporaryFor<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return temporaryFor<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return temporaryFor<CBitmap>(bitmap); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return temporaryFor<CPalette>(palette); }

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
  if (handle == nullptr || m_hObject != nullptr)
    return FALSE;
  m_hObject = handle;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
  HGDIOBJ handle = m_hObject;
  m_hObject = nullptr;
  return handle;
}

BOOL CGdiObject::DeleteObject()
{
  if (m_hObject == nullptr)
    return FALSE;
  HGDIOBJ handle = Detach();
  // Forgotten before the value can be reused. This may destroy the object itself if it is the
  // temporary, so only the local handle is used afterwards.
  afx::detail::forgetTemporaryGdiObject(handle);
  return ::DeleteObject(handle);
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
  return bitmap != nullptr && Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}

BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
  HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
  return Attach(::LoadBitmapW(module, name));
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
  return dc != nullptr && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

CSize CBitmap::GetSize() const
{
  BITMAP bm;
  // On failure bm is not filled in, so it must not be read.
  if (GetBitmap(&bm) == 0)
    return {};
  return {bm.bmWidth, bm.bmHeight};
}

int CPalette::GetEntryCount() const
{
  WORD count = 0;
  // For a palette GDI writes just a WORD with the number of entries; count stays 0 if the call
  // fails.
  GetObject(sizeof count, &count);
  return count;
}
