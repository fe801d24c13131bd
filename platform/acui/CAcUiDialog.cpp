/*
 * Lets a dialog give its owner window the input and take it back later. BeginEditorCommand records
 * the focused control and the owner it had to enable, and CompleteEditorCommand works from that
 * record. The m_inEditorCommand flag turns repeated or unpaired calls into no-ops. OnOK stops at
 * the first enabled edit that fails validation.
 */
#include "acui/CAcUiDialog.h"

#include "acui/CAcUiEdit.h"

CAcUiDialog::~CAcUiDialog()
{
  // Never leave the editor's window disabled behind a dialog that is gone.
  if (m_inEditorCommand)
    CompleteEditorCommand(false);
}

void CAcUiDialog::BeginEditorCommand()
{
  if (m_inEditorCommand || m_hWnd == nullptr)
    return;
  m_inEditorCommand = true;
  HWND focus = ::GetFocus();
  // Focus outside this dialog is stored as null; the dialog itself then takes the focus on return.
  m_focusBefore = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus)) ? focus : nullptr;
  ShowWindow(SW_HIDE);
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  m_reenabledOwner = nullptr;
  // An owner that was already enabled is not recorded, so CompleteEditorCommand leaves it enabled.
  if (owner != nullptr && !::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, TRUE);
    m_reenabledOwner = owner;
  }
  if (owner != nullptr) {
    ::SetActiveWindow(owner);
    ::SetFocus(owner);
  }
}

void CAcUiDialog::CompleteEditorCommand(bool restoreDialogs)
{
  if (!m_inEditorCommand)
    return;
  m_inEditorCommand = false;
  if (m_reenabledOwner != nullptr && ::IsWindow(m_reenabledOwner))
    ::EnableWindow(m_reenabledOwner, FALSE);
  m_reenabledOwner = nullptr;
  if (!restoreDialogs || m_hWnd == nullptr)
    return;
  ShowWindow(SW_SHOW);
  SetActiveWindow();
  if (m_focusBefore != nullptr && ::IsWindow(m_focusBefore) && ::IsChild(m_hWnd, m_focusBefore))
    ::SetFocus(m_focusBefore);
  else
    SetFocus();
  m_focusBefore = nullptr;
}

void CAcUiDialog::CancelEditorCommand()
{
  CompleteEditorCommand(true);
  OnCancel();
}

void CAcUiDialog::OnOK()
{
  // Disabled fields are not in use and keep whatever they hold.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Children without a CAcUiEdit object give null here and are passed over.
    auto* edit = dynamic_cast<CAcUiEdit*>(CWnd::FromHandlePermanent(child));
    if (edit != nullptr && ::IsWindowEnabled(child) && !edit->Validate())
      return;
  }
  CAdUiDialog::OnOK();
}
