/*
 * Presents the border style table as a popup grid of five columns.
 */
#include "toolbar/palettes/CBorderPopup.h"

#include "resources/resource.h"

CBorderPopup::CBorderPopup(int x, int y, CWnd* parent)
    : CPicturePopup(IDD_BORDER_POPUP, CPoint(x, y), parent, kBorderStyleTable, 5)
{
}
