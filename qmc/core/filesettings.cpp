// filesettings.cpp: the file locations' record.
#include "core/filesettings.h"

APPFILESETTINGS g_appFileSettings;
