// prnseams.cpp: stand-in of the printing state other subsystems read.
#include "print/prnseams.h"

// SEAM: the print front end will set it while an output job runs.
BOOL g_fPrnOutputJobActive = FALSE;
