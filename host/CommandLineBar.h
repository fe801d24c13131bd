#pragma once
// The editor's command-line window: the last lines of the command line, above the status bar.
// Keys typed while the editor's frame has the focus land here: the line grows at the prompt, and
// Enter hands it to the editor as if it had been typed at the terminal.

#include "afx/CControlBar.h"

class CCommandLineBar : public CControlBar {
 public:
  static constexpr int kLines = 3;

  BOOL Create(CWnd* frame, UINT id);
  ~CCommandLineBar() override;
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  // What the person has typed at the prompt and not yet entered.
  const std::wstring& TypedText() const { return m_typed; }
  // A character typed at the prompt: Enter hands the line over, Escape cancels, Backspace erases.
  void Type(wchar_t character);

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnDestroy();
  void OnChar(UINT character, UINT repeats, UINT flags);

 private:
  int LineHeight() const;
  int m_listener = 0;
  std::wstring m_typed;
};
