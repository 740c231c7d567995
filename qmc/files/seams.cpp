// seams.cpp: stand-ins for the file layer's state whose own work is not built yet.
// SEAM: the answers come from g_filSeams; the full file layer looks for the versioning
// component and reads the current document's file-name record.
#include "files/seams.h"

FILSEAMS g_filSeams{};

BOOL FilVersioningAvailable() { return g_filSeams.fVersioning; }
BOOL FilDocHasFileName() { return g_filSeams.fDocHasName; }

LPCWSTR16 FilPrepareTypedText(LPCWSTR16 pwzText) { return pwzText; }
