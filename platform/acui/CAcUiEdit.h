#pragma once
// The editor's UI library's edits for numbers: CAcUiNumericEdit for a plain number and
// CAcUiAngleEdit for an angle in degrees. Each reads its text as a number, optionally within an
// inclusive range; Validate tells the person in a message box what the field needs and gives it
// the focus again. A dialog derived from CAcUiDialog validates them all before OK.

#include <optional>
#include <string>

#include "afx/Controls.h"

class CAcUiEdit : public CEdit {
 public:
  // Inclusive bounds; min above max is refused (false, range unchanged).
  bool SetRange(double min, double max);
  bool HasRange() const { return m_range.has_value(); }

  // Reads the text; true when it is a number, which GetValue then gives. The range is not
  // looked at.
  bool Convert();
  // Convert and the range check, without telling anyone; the reason is what Validate shows.
  bool Check(std::wstring* reason = nullptr);
  // Check; when it fails, a message box with the reason, the focus back on the field and its
  // text selected. FALSE then.
  BOOL Validate();
  // The number last read by Convert or set by SetValue.
  double GetValue() const { return m_value; }
  // Shows the number (shortest form that reads back the same).
  void SetValue(double value);

 protected:
  // What the field holds and its unit, for the messages: "a number", "an angle" and " degrees".
  virtual std::wstring WhatItHolds() const = 0;
  virtual std::wstring Unit() const { return L""; }

 private:
  struct Range {
    double min;
    double max;
  };
  std::optional<Range> m_range;
  double m_value = 0;
};

class CAcUiNumericEdit : public CAcUiEdit {
 protected:
  std::wstring WhatItHolds() const override { return L"a number"; }
};

// The angle is in degrees, as typed; no turn is folded away.
class CAcUiAngleEdit : public CAcUiEdit {
 public:
  double GetRadians() const;
  void SetRadians(double radians);

 protected:
  std::wstring WhatItHolds() const override { return L"an angle"; }
  std::wstring Unit() const override { return L" degrees"; }
};
