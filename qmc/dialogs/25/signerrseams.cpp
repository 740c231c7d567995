// signerrseams.cpp: stand-ins of the signature error dialog and the document's signature record.
#include "dialogs/25/signerrseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

DWORD g_dwDlgSignatureFlags = 0;

// SEAM: the signature work keeps a record per document with the flags of its verification; none
// is made yet, so the stand-in answers the test's value.
DWORD DlgDocumentSignatureFlags()
{
    return g_dwDlgSignatureFlags;
}

// SEAM: the dialog will show which check of the signature failed; the stand-in records the flags
// and answers OK.
INT_PTR CSignatureErrorDlg::DoModal()
{
    EngSeamRecord("CSignatureErrorDlg", LONG(m_dwFlags));
    return IDOK;
}
