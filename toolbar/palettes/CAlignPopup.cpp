/*
 * Only sets up CPicturePopup with its dialog, place and alignment table.
 */
#include "toolbar/palettes/CAlignPopup.h"

#include "resources/resource.h"

CAlignPopup::CAlignPopup(int x, int y, CWnd* parent)
    : CPicturePopup(IDD_ALIGN_POPUP, CPoint(x, y), parent, kAlignmentTable, 3)
{
}
