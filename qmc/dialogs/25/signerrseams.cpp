// signerrseams.cpp: the stand-in of the signature error dialog.
#include "dialogs/25/signerrseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

// SEAM: the dialog will show which check of the signature failed; the stand-in records the flags
// and answers OK.
INT_PTR CSignatureErrorDlg::DoModal()
{
    EngSeamRecord("CSignatureErrorDlg", LONG(m_dwFlags));
    return IDOK;
}
