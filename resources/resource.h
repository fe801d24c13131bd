// Numbers of the plug-in's resources and commands.
#pragma once

#define IDS_GRIVET_MODULE 101
