// varseams.cpp: stand-in for the printer object's answers to the application variables.
#include "print/varseams.h"

PRNINFOSEAMS g_prnInfoSeams{};
BOOL g_fPrnFaxPrint = FALSE;

// SEAM: answers g_prnInfoSeams.
const PRNINFOSEAMS& PrnPrinterInfo() { return g_prnInfoSeams; }
