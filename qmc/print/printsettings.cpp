// printsettings.cpp: the holder of the program's current print-settings object.
#include "print/printsettings.h"

namespace {
IPrintJobSettings* g_pCurrentSettings = nullptr;
}

IPrintJobSettings* PrnCurrentSettings()
{
    return g_pCurrentSettings;
}

void PrnSetCurrentSettings(IPrintJobSettings* pSettings)
{
    g_pCurrentSettings = pSettings;
}
