// printer.cpp: the current printer record.
#include "print/printer.h"

#include "print/pagesetupdlg.h"
#include "print/paper.h"
#include "print/printsettings.h"

// Hands out one static record that callers share, refreshed on each call; without program settings
// it keeps its last values, at first 1200 by 1200.
PRNRECORD* PrnCurrentRecord()
{
    static PRNRECORD s_printer{1200, 1200, 0};
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return &s_printer;
    PrnSettingsDpi(p, &s_printer.lResX, &s_printer.lResY);
    PRNPAGESETUP form{};
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    // If the form query fails, the orientation from the earlier call stays.
    if (p->GetCurrentForm(&form, alValues, &fBooklet) == S_OK)
        s_printer.bOrientation = form.form.lOrientation == kPrnLandscape ? 1 : 0;
    return &s_printer;
}
