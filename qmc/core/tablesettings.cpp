// tablesettings.cpp: the table settings' record.
#include "core/tablesettings.h"

APPTABLESETTINGS g_appTableSettings;
