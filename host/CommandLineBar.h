#pragma once
// The editor's command-line window: the last lines of the command line, above the status bar.

#include "win/CControlBar.h"

class CCommandLineBar : public CControlBar {
 public:
  static constexpr int kLines = 3;

  BOOL Create(CWnd* frame, UINT id);
  ~CCommandLineBar() override;
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnDestroy();

 private:
  int LineHeight() const;
  int m_listener = 0;
};
