#pragma once
// What the application frame asks of the toolbar. Until the toolbar exists these do nothing.

void CreateToolbar();
void ShowToolbar();
void HideToolbar();
