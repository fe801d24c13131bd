/*
 * Gives drawing code an object around a window-system HDC. The inline methods forward to the
 * global function of the same name with m_hDC, and the overloads taking a point, rectangle or
 * string unpack it and call the plainer form, so each operation reaches the system in one place.
 * Selected objects, colours, modes, origin and clipping live in the context behind the handle,
 * which is why even the setters are const here. The derived classes add the window a context was
 * obtained for.
 */
#pragma once
// The framework's device context, and its forms for painting (CPaintDC), a window's client area
// (CClientDC) and a whole window (CWindowDC).

#include <string>

#include "afx/CGdiObject.h"
#include "afx/CRect.h"
#include "win/wingdi.h"

class CWnd;

class CDC {
 public:
  // Null until a context is attached or created; the inline methods pass it on without checking
  // it.
  HDC m_hDC = nullptr;

  CDC() = default;
  // Not copyable: two objects holding one handle could both try to delete it.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  // Deletes a memory context this object made.
  virtual ~CDC();

  // Lets the object stand wherever a system call wants an HDC; the handle is lent, and ownership
  // stays where it was.
  operator HDC() const { return m_hDC; }
  // A temporary object for a context made elsewhere; it lives as long as the context.
  static CDC* FromHandle(HDC dc);
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  CWnd* GetWindow() const;

  // ---- State ----
  int SaveDC() const { return ::SaveDC(m_hDC); }
  // Takes the number SaveDC returned, or a negative count back from the present: -1 undoes the
  // latest save.
  BOOL RestoreDC(int saved) const { return ::RestoreDC(m_hDC, saved); }
  // The result is the object selected before. Keep it and select it back before the new one is
  // destroyed, since a GDI object must not be deleted while a context still uses it.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int which);
  CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
  UINT RealizePalette() const { return ::RealizePalette(m_hDC); }
  COLORREF SetTextColor(COLORREF color) const { return ::SetTextColor(m_hDC, color); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF color) const { return ::SetBkColor(m_hDC, color); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) const { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int mode) const { return ::SetROP2(m_hDC, mode); }
  UINT SetTextAlign(UINT align) const { return ::SetTextAlign(m_hDC, align); }
  CPoint SetViewportOrg(int x, int y) const;
  CPoint SetViewportOrg(POINT p) const { return SetViewportOrg(p.x, p.y); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  // Clipping can only shrink this way; to widen it again, bracket the call with SaveDC and
  // RestoreDC.
  int IntersectClipRect(int l, int t, int r, int b) const { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT r) const { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) const { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT r) const { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

  // ---- Lines and shapes ----
  CPoint MoveTo(int x, int y) const;
  CPoint MoveTo(POINT p) const { return MoveTo(p.x, p.y); }
  // Draws from the current position, which MoveTo sets, and leaves out the end point itself.
  BOOL LineTo(int x, int y) const { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) const { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* points, int count) const { return ::Polyline(m_hDC, points, count); }
  BOOL Polygon(const POINT* points, int count) const { return ::Polygon(m_hDC, points, count); }
  // Outlined with the selected pen and filled with the selected brush. Right and bottom are
  // exclusive: 0, 0, 10, 10 covers pixels 0 to 9.
  BOOL Rectangle(int l, int t, int r, int b) const { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) const { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b) const { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) const { return Ellipse(r->left, r->top, r->right, r->bottom); }
  void FillRect(LPCRECT rect, CBrush* brush) const;
  // Fills with a colour; the context's own colours stay as they were.
  void FillSolidRect(LPCRECT rect, COLORREF color) const;
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) const;
  void FrameRect(LPCRECT rect, CBrush* brush) const;
  // Inverting the same rectangle twice brings the old pixels back.
  void InvertRect(LPCRECT rect) const { ::InvertRect(m_hDC, rect); }
  // Top and left lines in the first colour, bottom and right (with both far corners) in the second.
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) const;
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) const;
  // The rectangle is not const because BF_ADJUST in the flags shrinks it to the area inside the
  // edge.
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) const { return ::DrawEdge(m_hDC, rect, edge, flags); }
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) const
  {
    return ::DrawFrameControl(m_hDC, rect, type, state);
  }
  // Drawn by XOR, so a second call with the same rectangle removes it.
  void DrawFocusRect(LPCRECT rect) const { ::DrawFocusRect(m_hDC, rect); }
  BOOL DrawIcon(int x, int y, HICON icon) const { return ::DrawIcon(m_hDC, x, y, icon); }
  COLORREF SetPixel(int x, int y, COLORREF color) const { return ::SetPixel(m_hDC, x, y, color); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // ---- Pixels between contexts ----
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop) const { return ::PatBlt(m_hDC, x, y, width, height, rop); }
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) const;
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD rop) const;
  BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh,
                      UINT keyColor) const;

  // ---- Text ----
  BOOL TextOut(int x, int y, LPCTSTR text, int length) const { return ::TextOutW(m_hDC, x, y, text, length); }
  BOOL TextOut(int x, int y, const std::wstring& text) const
  {
    return TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
  }
  // A length of -1 means the text ends at its null; DT_CALCRECT in the format writes the measured
  // size into the rectangle instead of drawing.
  int DrawText(LPCTSTR text, int length, LPRECT rect, UINT format) const
  {
    return ::DrawTextW(m_hDC, text, length, rect, format);
  }
  int DrawText(const std::wstring& text, LPRECT rect, UINT format) const
  {
    return DrawText(text.c_str(), static_cast<int>(text.size()), rect, format);
  }
  CSize GetTextExtent(LPCTSTR text, int length) const;
  CSize GetTextExtent(const std::wstring& text) const
  {
    return GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  }
  BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

 protected:
  bool m_ownsMemoryDC = false;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 protected:
  // Kept because ending a paint needs the window as well as the context.
  HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
