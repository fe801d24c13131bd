#include "table/FrameFocus.h"

#include "ed/EditorFrame.h"
#include "win/CWnd.h"

void GiveFocusToFrame()
{
  if (CWnd* frame = acedGetAcadFrame())
    frame->SetFocus();
}
