/*
 * Gives pens, brushes, fonts, bitmaps and palettes a common base that holds one handle, while the
 * derived classes add creation calls, typed handles and queries but no data. Creation calls pass
 * their new handle through Attach, so a failed GDI call comes back as FALSE.
 */
#pragma once
// The framework's drawing objects over GDI handles. An object deletes its handle when destroyed;
// FromHandle gives a temporary object for a handle made elsewhere, which never deletes it.

#include "afx/CRect.h"
#include "win/wingdi.h"

class CDC;

class CGdiObject {
 public:
  // Null while the object holds nothing; Attach fills it only from that state.
  HGDIOBJ m_hObject = nullptr;

  CGdiObject() = default;
  // A copy would hold the same handle and delete it a second time.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  // Virtual because the temporaries are destroyed through base pointers. After Detach there is
  // nothing left to delete.
  virtual ~CGdiObject() { DeleteObject(); }

  // Lets the object stand where GDI wants a handle. Ownership stays here, so the handle must not
  // be kept beyond the object.
  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  static CGdiObject* FromHandle(HGDIOBJ handle);
  BOOL Attach(HGDIOBJ handle);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  // Returns the number of bytes written, or 0 on failure.
  int GetObject(int size, LPVOID out) const { return ::GetObjectW(m_hObject, size, out); }
  UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot report failure; the handle is then null, which GetSafeHandle shows.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  static CPen* FromHandle(HPEN pen);
};

class CBitmap;

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  // The bitmap stays the caller's, and a null one gives FALSE.
  BOOL CreatePatternBrush(CBitmap* bitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  static CBrush* FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
  int GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  static CFont* FromHandle(HFONT font);
};

class CBitmap : public CGdiObject {
 public:
  // From the resources of the current resource module, then the extension modules.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCTSTR name);
  // Rows in bits are padded to 16 bits: 20 pixels at one bit each need 3 bytes and take 4.
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
  {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  // The format follows the device context. A new memory context holds a one-bit bitmap, so passing
  // it gives a monochrome result; pass the screen or window context for colour.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
  CSize GetSize() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP bitmap);
};

class CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
  int GetEntryCount() const;
  // Returns how many entries were copied, 0 on failure.
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
  {
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
  }
  UINT GetNearestPaletteIndex(COLORREF color) const
  {
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), color);
  }
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
  static CPalette* FromHandle(HPALETTE palette);
};
