/*
 * Keeps the toolbar's place as five integers, the flags as 0 or 1. Reading and writing both start
 * from store, which sets the key first, so they meet at the same values.
 */
#include "toolbar/ToolbarSettings.h"

#include "base/Product.h"
#include "table/CUtiCommonFunc.h"

namespace {

CUtiCommonFunc store()
{
  CUtiCommonFunc utilities;
  utilities.SetSettingsKey(kSettingsKey);
  return utilities;
}

}  // namespace

tagToolbarPlace ReadToolbarPlace()
{
  const CUtiCommonFunc settings = store();
  tagToolbarPlace place;
  place.visible = settings.ReadSettingInt(kToolbarSection, L"Visible", 1) != 0;
  place.x = settings.ReadSettingInt(kToolbarSection, L"PosX", 100);
  place.y = settings.ReadSettingInt(kToolbarSection, L"PosY", 100);
  place.floating = settings.ReadSettingInt(kToolbarSection, L"IsFloating", 0) != 0;
  // For a floating toolbar the stored side is not read and dockStyle stays 0.
  if (!place.floating)
    place.dockStyle = settings.ReadSettingInt(kToolbarSection, L"DockStyle", 0);
  return place;
}

bool WriteToolbarPlace(const tagToolbarPlace& place)
{
  const CUtiCommonFunc settings = store();
  bool ok = settings.WriteSettingInt(kToolbarSection, L"Visible", place.visible ? 1 : 0);
  // The write stands before "&& ok" so that it runs even after an earlier one failed; a single
  // failure still makes the result false.
  ok = settings.WriteSettingInt(kToolbarSection, L"PosX", place.x) && ok;
  ok = settings.WriteSettingInt(kToolbarSection, L"PosY", place.y) && ok;
  ok = settings.WriteSettingInt(kToolbarSection, L"IsFloating", place.floating ? 1 : 0) && ok;
  return settings.WriteSettingInt(kToolbarSection, L"DockStyle", place.dockStyle) && ok;
}
