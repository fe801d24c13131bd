/*
 * Gives the editor's main frame the keyboard focus, if there is one.
 */
#include "table/FrameFocus.h"

#include "afx/CWnd.h"
#include "ed/EditorFrame.h"

void GiveFocusToFrame()
{
  if (CWnd* frame = acedGetAcadFrame())
    frame->SetFocus();
}
