// varseams.cpp: the printer and print-settings answers of the application variables.
#include "print/varseams.h"

#include "print/printsettings.h"

// Answers printer questions from a copy of g_prnInfoSeams, whose single values are then
// overwritten from the program's settings object if there is one.
PRNINFOSEAMS g_prnInfoSeams{};
BOOL g_fPrnFaxPrint = FALSE;

const PRNINFOSEAMS& PrnPrinterInfo()
{
    // One static object serves every call, so a reference kept from an earlier call shows the
    // newer values.
    static PRNINFOSEAMS s_info;
    s_info = g_prnInfoSeams;
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return s_info;
    char sz[kPrnSettingsText] = {};
    s_info.strName = p->GetPrinterName(sz, sizeof sz) == S_OK ? sz : "";
    s_info.strPort = p->GetPortName(sz, sizeof sz) == S_OK ? sz : "";
    LONG l = 0;
    s_info.fColour = p->GetColorCapable(&l) == S_OK && l != 0;
    s_info.fDuplex = p->GetDuplexCapable(&l) == S_OK && l != 0;
    s_info.lCopies = p->GetCopies(&l) == S_OK ? l : 1;
    s_info.lCopiesBy = p->GetSortOrder(&l) == S_OK ? l : 0;
    return s_info;
}
