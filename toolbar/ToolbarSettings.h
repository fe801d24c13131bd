#pragma once
// Where the toolbar was when the editor last closed, kept in the settings store under
// Norvo\Norvo2007, section Grivet\ToolBar.

struct tagToolbarPlace {
  bool visible = true;
  int x = 100;
  int y = 100;
  bool floating = false;
  int dockStyle = 0;  // the side it was docked on (CBRS_ALIGN_...)
};

inline constexpr const wchar_t* kSettingsKey = L"Norvo\\Norvo2007";
inline constexpr const wchar_t* kToolbarSection = L"Grivet\\ToolBar";

// Missing values give the defaults above.
tagToolbarPlace ReadToolbarPlace();
bool WriteToolbarPlace(const tagToolbarPlace& place);
