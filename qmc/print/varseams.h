// varseams.h: what the printer and the print settings answer the application variables.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The current printer and the print settings' copies as the application variables read them
// (PrnPrinterInfo). The name lists and the fax answer are stand-ins that tests set; the rest is
// filled from the print settings at each call.
struct PRNINFOSEAMS {
    std::string strName;        // the current printer's name
    std::string strPort;        // its port
    BOOL fColour = FALSE;
    BOOL fDuplex = FALSE;
    LONG lCopies = 1;           // number of copies of the print settings
    LONG lCopiesBy = 0;         // who generates the copies
    BOOL fFax = FALSE;          // the current printer is a fax (the printer object's fax query answers 1)
    std::vector<std::string> printerNames;    // the printer object's first name list: the printers
    std::vector<std::string> printerNames2;   // and its second, one entry per printer
};
extern PRNINFOSEAMS g_prnInfoSeams;

// The current printer's name, port, colour and duplex answers and the copies and copies-by of
// the print settings, from the program's settings object; the name lists and the fax answer
// from g_prnInfoSeams.
// SEAM: the printer name lists and the fax answer come with the printer selection.
[[nodiscard]] const PRNINFOSEAMS& PrnPrinterInfo();

// The fax flag: raised while a print goes to the fax printer (PublishToFaxDlg).
extern BOOL g_fPrnFaxPrint;
