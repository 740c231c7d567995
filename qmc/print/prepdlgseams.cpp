// prepdlgseams.cpp: stand-in of the print front end's progress window.
#include "print/prepdlgseams.h"

#include "engine/seamlog.h"

// SEAM: the print front end keeps its modeless CPrepDocPrintDlg while a document is prepared for
// printing; none is ever shown here, so nothing is closed. The call is recorded.
BOOL CPrepDocPrintDlgCloseShown()
{
    EngSeamRecord("CPrepDocPrintDlgCloseShown");
    return FALSE;
}
