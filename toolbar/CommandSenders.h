#pragma once
// Buttons that type a command rather than work themselves, so that it runs in the drawing's own
// command context: each queues one command text ending in a blank, with command echo off.

void SendPropertiesCommand();
void SendOpenTemplateCommand();
void SendSaveTemplateCommand();
void SendApplyStyleCommand();
void SendTableCommand();
