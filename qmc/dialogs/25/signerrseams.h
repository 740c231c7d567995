// signerrseams.h: the message shown after an open when a document's signature does not verify.
#pragma once

#include "platform/win/wintypes.h"

// The dialog that tells the user the document's signature did not verify.
class CSignatureErrorDlg {
public:
    explicit CSignatureErrorDlg(DWORD dwFlags) : m_dwFlags(dwFlags) {}
    INT_PTR DoModal();

private:
    DWORD m_dwFlags;
};
