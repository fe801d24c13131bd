/*
 * Owns one image list handle from Create or Attach until it is detached or destroyed, and offers
 * the list's operations as methods.
 */
#pragma once
// The framework's image list.

#include "afx/CDC.h"
#include "win/imagelist.h"

class CImageList {
 public:
  HIMAGELIST m_hImageList = nullptr;

  CImageList() = default;
  // Two objects with one handle would destroy the list twice.
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  // Harmless when empty, since DeleteImageList returns at once on a null handle.
  ~CImageList() { DeleteImageList(); }

  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  // Returns the index of the first new image, or -1.
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF maskColor);
  BOOL Replace(int index, CBitmap* image, CBitmap* mask);
  BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;
  COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
};
