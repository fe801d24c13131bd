#pragma once
// The demo page: an HTML dialog that opens on a short local page, then goes to the maker's demo.

#include "afx/CDHtmlDialog.h"

class CDemoHtmDia : public CDHtmlDialog {
 public:
  CDemoHtmDia();
  BOOL OnInitDialog() override;
};
