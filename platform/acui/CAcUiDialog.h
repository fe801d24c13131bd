#pragma once
// The editor's UI library's dialog: a dialog that can step aside while the person works in the
// drawing. BeginEditorCommand hides it and gives the editor back its input (the window the
// modal dialog disabled takes the mouse and keys again), so prompts and entity picks run as at
// the command line; CompleteEditorCommand takes the input back and shows the dialog again.
// Before OK it validates its numeric and angle edits.

#include "afx/CDialog.h"

class CAdUiDialog : public CDialog {
 public:
  using CDialog::CDialog;
};

class CAcUiDialog : public CAdUiDialog {
 public:
  using CAdUiDialog::CAdUiDialog;
  ~CAcUiDialog() override;

  // Hides the dialog and hands the input to the editor. Nothing happens when it already has it.
  void BeginEditorCommand();
  // Takes the input back; restoreDialogs shows and activates the dialog again.
  void CompleteEditorCommand(bool restoreDialogs = true);
  // The person gave up in the editor: the dialog comes back and closes as with Cancel.
  void CancelEditorCommand();
  // True between BeginEditorCommand and CompleteEditorCommand.
  bool IsInEditorCommand() const { return m_inEditorCommand; }

  void OnOK() override;

 private:
  bool m_inEditorCommand = false;
  HWND m_reenabledOwner = nullptr;  // the owner the modal dialog disabled, enabled for the editor
  HWND m_focusBefore = nullptr;
};
