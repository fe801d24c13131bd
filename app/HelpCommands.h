#pragma once
// The help, web and mail commands: each opens a document, page or mail with the desktop's program.

void OpenManual();
void OpenHomePage();
void OpenNewsPage();
void OpenFaqPage();
void OpenSupportMail();
void ShowDemoPage();
void ShowAboutBox();
void ShowUpdateCheck();
void ShowTemplateDatabaseSetting();
