// varseams.h: stand-in for what the printer object answers the application variables.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The printer object's answers and the print settings' copies (PrnPrinterInfo); tests set it.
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

// SEAM: the printer object's current printer and the print settings' copies; the print engine
// will answer them from its printer object and its print settings.
[[nodiscard]] const PRNINFOSEAMS& PrnPrinterInfo();

// The fax flag: raised while a print goes to the fax printer (PublishToFaxDlg).
extern BOOL g_fPrnFaxPrint;
