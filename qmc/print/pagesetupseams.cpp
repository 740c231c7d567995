// pagesetupseams.cpp: stand-ins of the page-setup routines the print dialog commands call.
#include "print/pagesetupseams.h"

#include "engine/seamlog.h"

// SEAM: the page setup will read the document's setup at the cursor and hand it to the settings
// (GetCurrentForm, then SetCurrentForm); the stand-in records the call and answers the test's value.
BOOL PrnApplyDocumentForm(IPrintJobSettings* /*pSettings*/)
{
    EngSeamRecord("PrnApplyDocumentForm");
    return g_prnPageSetupSeams.fApplyFormResult;
}

// SEAM: the page setup will run the settings' page-setup dialog and send the formatting commands
// of a confirmed setup; the stand-in records the call and answers the test's value.
int FormatMarginsDlg(CQMToken* /*pToken*/)
{
    EngSeamRecord("FormatMarginsDlg");
    return g_prnPageSetupSeams.nDialogResult;
}
