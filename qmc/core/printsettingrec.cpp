// printsettingrec.cpp: the "Print" settings' record.
#include "core/printsettingrec.h"

APPPRINTSETTINGS g_appPrintSettings;
