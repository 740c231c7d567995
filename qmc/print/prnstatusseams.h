// prnstatusseams.h: the print-status object's spooler access as the print client reaches it,
// until the spool process's spooler access lands: printers and their jobs set by a test.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/win/wintypes.h"

#include <map>
#include <string>
#include <vector>

// One job of a printer, as the level-1 enumeration reports it.
struct PRNSEAMJOB {
    DWORD dwJobId = 0;
    std::string strDocument;
    DWORD dwStatus = 0;
    DWORD dwPosition = 0;
    DWORD dwTotalPages = 0;
    DWORD dwPagesPrinted = 0;
    SYSTEMTIME stSubmitted{};
};

// Replaces the printers the stand-in knows (none at first: every open fails), by name.
void PrnStatusSeamSetPrinters(const std::map<std::string, std::vector<PRNSEAMJOB>>& printers);
// Printers opened and not closed yet; for tests that check every handle is closed.
[[nodiscard]] int PrnStatusSeamOpenCount();

// Makes a print-status object (the interface riid of it), for the class table.
HRESULT PrnStatusObjectCreate(const IID& riid, void** ppv);
