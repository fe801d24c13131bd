/*
 * Runs a control bar whose own window is the toolbar common control, so the bar and its m_ctrl
 * member share one handle. A bar is created first and then filled, from a resource or from a list
 * of command ids; sizes set earlier are kept and applied at creation. Layout is measured from the
 * rectangles the control reports, and a change to a button makes the frame holding the bar lay
 * itself out again. The bar object owns the window; m_ctrl only borrows the handle and must be
 * cleared when the window goes.
 */
#include "afx/CToolBar.h"

#include <algorithm>

#include "afx/CFrameWnd.h"
#include "res/resources.h"

namespace {

// The framework packs a button's state above its style; TBBS_DISABLED stands where the enabled
// bit would be.
UINT packStyle(BYTE style, BYTE state)
{
  // The enabled bit is masked out because, shifted up, it would land on TBBS_DISABLED with the
  // opposite meaning. A check button that is checked and enabled (style 0x02, state 0x05) packs to
  // 0x0102; with state 0 it packs to 0x0402.
  UINT packed = style | (static_cast<UINT>(state & ~TBSTATE_ENABLED) << 8);
  if ((state & TBSTATE_ENABLED) == 0)
    packed |= TBBS_DISABLED;
  return packed;
}

// The inverse of packStyle: 0x0102 gives back state 0x05, and 0x0402 gives 0.
BYTE stateOf(UINT packed)
{
  BYTE state = static_cast<BYTE>((packed >> 8) & ~TBSTATE_ENABLED);
  if ((packed & TBBS_DISABLED) == 0)
    state |= TBSTATE_ENABLED;
  return state;
}

}  // namespace

CToolBar::~CToolBar()
{
  // The window is destroyed while the object is still a CToolBar, so its last messages reach this
  // class's overrides; in the base destructor they no longer would.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    DestroyWindow();
  m_ctrl.m_hWnd = nullptr;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
  return CreateEx(parent, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id)
{
  // Each border is 2 plus the caller's value, so the default empty rectangle still leaves 2 on
  // every side.
  m_cxLeftBorder = 2 + borders.left;
  m_cxRightBorder = 2 + borders.right;
  m_cyTopBorder = 2 + borders.top;
  m_cyBottomBorder = 2 + borders.bottom;
  // The frame places the bar: the control neither moves nor sizes itself. Its tooltip asks the
  // toolbar window, that is the bar, for the buttons' texts.
  DWORD control = ctrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE | CCS_NODIVIDER;
  if (style & CBRS_TOOLTIPS)
    control |= TBSTYLE_TOOLTIPS;
  if (!CreateBarWindow(TOOLBARCLASSNAMEW, style, CRect(0, 0, 100, 30), parent, id, control))
    return FALSE;
  // Only the handle is copied. The window stays recorded as the bar's, so FromHandlePermanent
  // finds the CToolBar and not m_ctrl.
  m_ctrl.m_hWnd = m_hWnd;
  // Called by hand so that a bar created with a vertical orientation has CCS_VERT from the start.
  OnBarStyleChange(0, m_dwStyle);
  // The control must know the size of TBBUTTON before the first button is added.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  SetSizes(m_buttonSize, m_imageSize);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) { return LoadToolBar(MAKEINTRESOURCEW(resourceId)); }

BOOL CToolBar::LoadToolBar(LPCTSTR resourceName)
{
  if (m_hWnd == nullptr)
    return FALSE;
  HINSTANCE module = AfxFindResourceHandle(resourceName, RT_TOOLBAR);
  std::optional<res::ToolbarTemplate> layout = module != nullptr ? LoadToolbarTemplate(module, resourceName) : std::nullopt;
  if (!layout)
    return FALSE;
  // Prompts and tips belong to the module the buttons came from.
  m_hResourceModule = module;
  std::vector<UINT> ids(layout->ids.begin(), layout->ids.end());
  if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
    return FALSE;
  // The 7 extra units leave room around the image: 16 by 15 images give 23 by 22 buttons, the same
  // as the members' initial sizes.
  SetSizes(CSize(layout->width + 7, layout->height + 7), CSize(layout->width, layout->height));
  // Images are optional: without a bitmap of this name the buttons are still loaded and the call
  // succeeds.
  if (!LoadResourceBytes(module, RT_BITMAP, resourceName).empty()) {
    CBitmap strip;
    m_images.DeleteImageList();
    if (strip.LoadBitmap(resourceName) &&
        m_images.Create(layout->width, layout->height, ILC_COLOR24 | ILC_MASK, static_cast<int>(ids.size()), 1)) {
      // Light grey in the strip becomes the transparent mask.
      m_images.Add(&strip, RGB(192, 192, 192));
      m_ctrl.SetImageList(&m_images);
    }
  }
  return TRUE;
}

// Replaces all buttons. A null ids array yields count separators, and a count of 0 just empties
// the bar.
BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
  if (m_hWnd == nullptr || count < 0)
    return FALSE;
  while (m_ctrl.GetButtonCount() > 0)
    m_ctrl.DeleteButton(0);
  std::vector<TBBUTTON> buttons(static_cast<std::size_t>(count));
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON& b = buttons[static_cast<std::size_t>(i)];
    UINT id = ids != nullptr ? ids[i] : 0;
    b.idCommand = static_cast<int>(id);
    if (id == 0) {
      b.fsStyle = BTNS_SEP;
      // For a separator this field is the width, not an image index.
      b.iBitmap = 6;
    } else {
      b.fsStyle = BTNS_BUTTON;
      b.fsState = TBSTATE_ENABLED;
      // Separators use up no image: ids 100, 0, 101 get image 0, width 6 and image 1.
      b.iBitmap = image++;
    }
  }
  return count == 0 || m_ctrl.AddButtons(count, buttons.data());
}

void CToolBar::SetSizes(CSize button, CSize image)
{
  m_buttonSize = button;
  m_imageSize = image;
  if (m_hWnd == nullptr)
    return;
  m_ctrl.SetBitmapSize(image);
  m_ctrl.SetButtonSize(button);
}

// Only stores the value; the next horizontal CalcFixedLayout uses it, and 0 or less means the
// measured height.
void CToolBar::SetHeight(int height) { m_fixedHeight = height; }

int CToolBar::CommandToIndex(UINT id) const { return m_hWnd != nullptr ? m_ctrl.CommandToIndex(id) : -1; }

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
  *rect = RECT{};
  if (m_hWnd != nullptr)
    m_ctrl.GetItemRect(index, rect);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
  TBBUTTON b;
  if (m_hWnd == nullptr || !m_ctrl.GetButton(index, &b)) {
    id = 0, style = 0, image = 0;
    return;
  }
  id = static_cast<UINT>(b.idCommand);
  style = packStyle(b.fsStyle, b.fsState);
  image = b.iBitmap;
  if ((b.fsStyle & BTNS_SEP) != 0 && (b.fsState & TBSTATE_HIDDEN) == 0) {
    // A separator's "image" is its width, as SetButtonInfo takes it.
    CRect r;
    m_ctrl.GetItemRect(index, &r);
    // In a column the separator's extent runs downwards, so its height is the value that
    // SetButtonInfo takes back.
    image = (GetStyle() & CCS_VERT) != 0 ? r.Height() : r.Width();
  }
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
  if (m_hWnd == nullptr)
    return;
  TBBUTTONINFOW info;
  // TBIF_BYINDEX makes the control read the first argument as a position; without it, it would be
  // taken for a command id.
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE;
  info.idCommand = static_cast<int>(id);
  info.fsStyle = static_cast<BYTE>(style & 0xFF);
  info.fsState = stateOf(style);
  info.iImage = image;
  if ((info.fsStyle & BTNS_SEP) != 0) {
    // A separator's "image" is its width.
    info.dwMask |= TBIF_SIZE;
    info.cx = static_cast<WORD>(std::max(0, image));
  }
  m_ctrl.SetButtonInfo(index, &info);
  // A docked bar is laid out by its dock site, a floating one by the small frame around it. With
  // neither, the bar is only repainted.
  if (CFrameWnd* frame = GetDockSite(); frame != nullptr && !IsFloating())
    frame->RecalcLayout();
  else if (CFrameWnd* floating = GetParentFrame(); floating != nullptr && IsFloating())
    floating->RecalcLayout();
  Invalidate();
}

UINT CToolBar::GetButtonStyle(int index) const
{
  UINT id = 0, style = 0;
  int image = 0;
  GetButtonInfo(index, id, style, image);
  return style;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
  UINT id = 0, old = 0;
  int image = 0;
  // Reading first keeps the id and image, and for a visible separator the width, unchanged when
  // the style is written back.
  GetButtonInfo(index, id, old, image);
  SetButtonInfo(index, id, style, image);
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  CSize extent(0, 0);
  int count = m_hWnd != nullptr ? m_ctrl.GetButtonCount() : 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON b;
    if (!m_ctrl.GetButton(i, &b) || (b.fsState & TBSTATE_HIDDEN) != 0)
      continue;
    CRect r;
    m_ctrl.GetItemRect(i, &r);
    // Taking the furthest right and bottom edges, rather than adding up widths, also covers
    // buttons standing in a column.
    extent.cx = std::max(extent.cx, r.right);
    extent.cy = std::max(extent.cy, r.bottom);
  }
  if (!horz)
    extent.cx = std::max(extent.cx, m_buttonSize.cx);
  // A bar without visible buttons still gets the height of one button.
  extent.cy = std::max(extent.cy, m_buttonSize.cy);
  CSize border = BorderSize(horz);
  CSize size(extent.cx + border.cx, extent.cy + border.cy);
  // The fixed height replaces the whole height, borders included.
  if (horz && m_fixedHeight > 0)
    size.cy = m_fixedHeight;
  if (stretch)
    (horz ? size.cx : size.cy) = 32767;
  return size;
}

// The requested length is ignored, so a floating bar has the same unstretched size as a docked one
// of that orientation.
CSize CToolBar::CalcDynamicLayout(int, DWORD mode)
{
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

UINT CToolBar::HitTestCommand(CPoint client) const
{
  int count = m_hWnd != nullptr ? m_ctrl.GetButtonCount() : 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON b;
    if (!m_ctrl.GetButton(i, &b) || (b.fsStyle & BTNS_SEP) != 0 || (b.fsState & TBSTATE_HIDDEN) != 0)
      continue;
    CRect r;
    m_ctrl.GetItemRect(i, &r);
    if (r.PtInRect(client))
      return static_cast<UINT>(b.idCommand);
  }
  // 0 can stand for no hit because it is the id given to separators, which are skipped above.
  return 0;
}

void CToolBar::OnBarStyleChange(DWORD, DWORD newStyle)
{
  // Docked on the left or right the buttons stand in a column.
  if (m_hWnd != nullptr)
    ModifyStyle((newStyle & CBRS_ORIENT_VERT) ? 0 : CCS_VERT, (newStyle & CBRS_ORIENT_VERT) ? CCS_VERT : 0);
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
  // The base class knows nothing of the borrowed handle in m_ctrl, so it is cleared here with the
  // window's last message.
  if (message == WM_NCDESTROY)
    m_ctrl.m_hWnd = nullptr;
  return result;
}
