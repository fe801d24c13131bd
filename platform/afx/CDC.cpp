/*
 * Wraps GDI device contexts: most methods pass the held handle to the matching GDI call and turn
 * what comes back into framework objects. A CDC either borrows its handle or, after
 * CreateCompatibleDC, owns it and deletes it at the end. FromHandle keeps one shared wrapper per
 * foreign handle in a table until forgetTemporaryDC drops it. The paint, client and window
 * variants acquire their DC in the constructor and give it back in the destructor, so they are
 * meant to live on the stack.
 */
#include "afx/CDC.h"

#include <map>
#include <memory>

#include "afx/CWnd.h"
#include "afx/impl/Framework.h"
#include "win/friend/FrameworkInside.h"

namespace {

std::map<HDC, std::unique_ptr<CDC>>& temporaries()
{
  // Allocated once and never freed, so the table can still be used while other static objects are
  // being destroyed.
  static auto* table = new std::map<HDC, std::unique_ptr<CDC>>;
  return *table;
}

// Returns the object that was selected before, so the caller can put it back. A null object
// selects nothing and gives null, as does a failed selection. The cast relies on GDI returning an
// object of the same kind as the one selected.
template <class T>
T* selectInto(HDC dc, T* object)
{
  if (object == nullptr)
    return nullptr;
  HGDIOBJ previous = ::SelectObject(dc, object->m_hObject);
  return previous == nullptr ? nullptr : static_cast<T*>(CGdiObject::FromHandle(previous));
}

}  // namespace

namespace afx::detail {

void forgetTemporaryDC(HDC handle)
{
  auto& table = temporaries();
  auto it = table.find(handle);
  if (it == table.end())
    return;
  // The wrapper dies here, so a pointer obtained from FromHandle must not be kept beyond this
  // call.
  it->second->m_hDC = nullptr;
  table.erase(it);
}

}  // namespace afx::detail

namespace msgmap_detail {
CDC* dcOf(HDC dc) { return CDC::FromHandle(dc); }
}  // namespace msgmap_detail

CDC::~CDC()
{
  // A DC that was merely attached is left to whoever provided it.
  if (m_ownsMemoryDC)
    DeleteDC();
}

CDC* CDC::FromHandle(HDC dc)
{
  if (dc == nullptr)
    return nullptr;
  auto& table = temporaries();
  auto it = table.find(dc);
  // Later calls with the same handle return this same object. The table owns it; callers must not
  // delete it.
  if (it == table.end()) {
    auto object = std::make_unique<CDC>();
    object->m_hDC = dc;
    it = table.emplace(dc, std::move(object)).first;
  }
  return it->second.get();
}

BOOL CDC::Attach(HDC dc)
{
  // Refuses to replace a handle already held, which would otherwise be lost. Attaching does not
  // make the CDC the owner.
  if (dc == nullptr || m_hDC != nullptr)
    return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach()
{
  HDC dc = m_hDC;
  m_hDC = nullptr;
  // Ownership goes to the caller with the handle, so the destructor will not delete it.
  m_ownsMemoryDC = false;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
  // A null source asks for a DC compatible with the screen. If GDI fails, Attach receives null and
  // reports FALSE.
  if (!Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr)))
    return FALSE;
  m_ownsMemoryDC = true;
  return TRUE;
}

BOOL CDC::DeleteDC()
{
  if (m_hDC == nullptr)
    return FALSE;
  // Detaching first leaves the object empty, so neither a second call nor the destructor deletes
  // the handle again.
  return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
  win::detail::DeviceContext* dc = win::detail::dcOf(m_hDC);
  return dc != nullptr ? CWnd::FromHandle(dc->window) : nullptr;
}

CPen* CDC::SelectObject(CPen* pen) { return selectInto(m_hDC, pen); }
CBrush* CDC::SelectObject(CBrush* brush) { return selectInto(m_hDC, brush); }
CFont* CDC::SelectObject(CFont* font) { return selectInto(m_hDC, font); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return selectInto(m_hDC, bitmap); }
CGdiObject* CDC::SelectObject(CGdiObject* object) { return selectInto(m_hDC, object); }

CGdiObject* CDC::SelectStockObject(int which)
{
  HGDIOBJ previous = ::SelectObject(m_hDC, ::GetStockObject(which));
  // The previous object comes back untyped, since its kind depends on which stock object was asked
  // for.
  return CGdiObject::FromHandle(previous);
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
  if (palette == nullptr)
    return nullptr;
  HPALETTE previous = ::SelectPalette(m_hDC, *palette, forceBackground);
  return CPalette::FromHandle(previous);
}

CPoint CDC::SetViewportOrg(int x, int y) const
{
  // The old origin is returned so that the caller can restore it.
  POINT previous{};
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}

CPoint CDC::MoveTo(int x, int y) const
{
  POINT previous{};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) const
{
  if (brush != nullptr)
    ::FillRect(m_hDC, rect, *brush);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) const
{
  // Fills without a brush: the rectangle is converted to device coordinates and the colour to a
  // pixel value. An unknown DC or a null rectangle draws nothing.
  win::detail::DeviceContext* dc = win::detail::dcOf(m_hDC);
  if (dc != nullptr && rect != nullptr)
    win::detail::fillDeviceRect(*dc, dc->toDevice(*rect), dc->pixelOf(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) const
{
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) const
{
  if (brush != nullptr)
    ::FrameRect(m_hDC, rect, *brush);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) const
{
  // Unlike FillSolidRect, this reads the rectangle straight away, so it must not be null.
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) const
{
  // The top and left lines stop one pixel short, which leaves the top right and bottom left
  // corners to the second colour. For 10 by 10 at the origin, the top line covers x 0 to 8 and the
  // right line is the whole column at x 9.
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) const
{
  return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sx, sy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD rop) const
{
  return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sx, sy, sw, sh, rop);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh,
                         UINT keyColor) const
{
  return ::TransparentBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sx, sy, sw, sh,
                          keyColor);
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const
{
  // Stays zero if the measurement fails; the length counts characters, not bytes.
  SIZE size{};
  ::GetTextExtentPoint32W(m_hDC, text, length, &size);
  return size;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr)
{
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
  // The handle is let go before EndPaint, which releases it, so the base class is left with
  // nothing to delete.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// A DC from GetDC must be released, not deleted; Detach hands over the handle and empties the
// object in one step.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Covers the whole window including its frame, with the origin at the window's corner, as painting
// outside the client area needs.
CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
