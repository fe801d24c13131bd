#pragma once
// Where the toolbar was when the editor last closed, kept in the settings store under the
// product's key, section kToolbarSection (base/Product.h).

struct tagToolbarPlace {
  bool visible = true;
  int x = 100;
  int y = 100;
  bool floating = false;
  int dockStyle = 0;  // the side it was docked on (CBRS_ALIGN_...)
};

// Missing values give the defaults above.
tagToolbarPlace ReadToolbarPlace();
bool WriteToolbarPlace(const tagToolbarPlace& place);
