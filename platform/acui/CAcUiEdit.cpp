/*
 * Turns typed text into a number and checks it against an optional range. Validate calls Check,
 * which calls Convert, so each check reads the window text afresh. Angles are stored in degrees
 * and converted only in the radian accessors.
 */
#include "acui/CAcUiEdit.h"

#include <cmath>
#include <numbers>

#include "afx/DataExchange.h"
#include "win/msgbox.h"

bool CAcUiEdit::SetRange(double min, double max)
{
  // The negated comparison also refuses a NaN bound; equal bounds pass.
  if (!(min <= max))
    return false;
  m_range = Range{min, max};
  return true;
}

bool CAcUiEdit::Convert()
{
  double value = 0;
  if (!ParseTypedNumber(GetWindowText(), value))
    return false;
  m_value = value;
  return true;
}

bool CAcUiEdit::Check(std::wstring* reason)
{
  bool isNumber = Convert();
  // A number outside the range has still replaced m_value by now.
  bool inRange = isNumber && (!m_range || (m_value >= m_range->min && m_value <= m_range->max));
  if (inRange)
    return true;
  if (reason != nullptr) {
    *reason = L"Please enter " + WhatItHolds();
    // An angle limited to 0 and 360 gives "Please enter an angle from 0 to 360 degrees."
    if (m_range)
      *reason += L" from " + FormatTypedNumber(m_range->min) + L" to " + FormatTypedNumber(m_range->max) + Unit();
    else if (!Unit().empty())
      *reason += L" in" + Unit();
    *reason += L".";
  }
  return false;
}

BOOL CAcUiEdit::Validate()
{
  std::wstring reason;
  if (Check(&reason))
    return TRUE;
  MessageBox(reason.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  if (m_hWnd != nullptr) {
    SetFocus();
    SetSel(0, -1);
  }
  return FALSE;
}

void CAcUiEdit::SetValue(double value)
{
  m_value = value;
  SetWindowText(FormatTypedNumber(value).c_str());
}

double CAcUiAngleEdit::GetRadians() const { return GetValue() * std::numbers::pi / 180.0; }

void CAcUiAngleEdit::SetRadians(double radians) { SetValue(radians * 180.0 / std::numbers::pi); }
