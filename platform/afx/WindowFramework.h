#pragma once
// Everything a module needs to make windows with the framework: windows and messages, message
// maps and CWnd, drawing with CDC and its objects, image lists, system colours and metrics, and
// modal loops.

#include "afx/AfxMessageBox.h"
#include "afx/CButtonST.h"
#include "afx/CCmdTarget.h"
#include "afx/CControlBar.h"
#include "afx/CDC.h"
#include "afx/CDHtmlDialog.h"
#include "afx/CDialog.h"
#include "afx/CFrameWnd.h"
#include "afx/CGdiObject.h"
#include "afx/CImageList.h"
#include "afx/CMenu.h"
#include "afx/CRect.h"
#include "afx/CToolBar.h"
#include "afx/CToolTipCtrl.h"
#include "afx/CWnd.h"
#include "afx/Controls.h"
#include "win/ModalLoop.h"
#include "win/imagelist.h"
#include "win/msgbox.h"
#include "win/sysparams.h"
#include "win/wingdi.h"
#include "win/winicon.h"
#include "win/winuser.h"
