#pragma once
// Everything a module needs to make windows with the framework: windows and messages, message
// maps and CWnd, drawing with CDC and its objects, image lists, system colours and metrics, and
// modal loops.

#include "win/CButtonST.h"
#include "win/CControlBar.h"
#include "win/CCmdTarget.h"
#include "win/CDC.h"
#include "win/CDHtmlDialog.h"
#include "win/CDialog.h"
#include "win/CFrameWnd.h"
#include "win/CGdiObject.h"
#include "win/CImageList.h"
#include "win/CMenu.h"
#include "win/CRect.h"
#include "win/CToolBar.h"
#include "win/CToolTipCtrl.h"
#include "win/CWnd.h"
#include "win/Controls.h"
#include "win/ModalLoop.h"
#include "win/imagelist.h"
#include "win/winicon.h"
#include "win/msgbox.h"
#include "win/sysparams.h"
#include "win/wingdi.h"
#include "win/winuser.h"
