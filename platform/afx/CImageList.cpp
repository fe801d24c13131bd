/*
 * Passes image list work on to the common controls library, with Attach and Detach as the points
 * where ownership of the handle changes. Image arguments are checked for null before they are
 * converted to handles.
 */
#include "afx/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::DeleteImageList()
{
  if (m_hImageList == nullptr)
    return FALSE;
  // Detached first, so the object no longer holds the handle once it is destroyed.
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Attach(HIMAGELIST list)
{
  // A null list from a failed create gives FALSE here, which Create returns.
  if (list == nullptr || m_hImageList != nullptr)
    return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach()
{
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
  // -1 is also what the library returns when adding fails.
  if (image == nullptr)
    return -1;
  return ImageList_Add(m_hImageList, *image, mask != nullptr ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor)
{
  return image == nullptr ? -1 : ImageList_AddMasked(m_hImageList, *image, maskColor);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
  if (image == nullptr)
    return FALSE;
  return ImageList_Replace(m_hImageList, index, *image, mask != nullptr ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) const
{
  return dc != nullptr && ImageList_Draw(m_hImageList, index, *dc, at.x, at.y, style);
}
