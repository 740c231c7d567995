// seams.cpp: stand-ins for the print front end's state whose own work is not built yet.
#include "print/seams.h"

PRNSEAMS g_prnSeams{};

// SEAM: the print layer will read both settings from the print environment.
BOOL PrnCheckPrinterAtLoad() { return g_prnSeams.fCheckPrinterAtLoad; }
BOOL PrnKeepCurrentPrinter() { return g_prnSeams.fKeepCurrentPrinter; }
