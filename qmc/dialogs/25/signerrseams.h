// signerrseams.h: the message shown after an open when a document's signature does not verify
// (the open reads the status of the document's signature state, engine/signstate.h), until the
// signature dialogs land.
#pragma once

#include "platform/win/wintypes.h"

// The status bit with which an untrusted chain was a verification's only problem: not shown.
inline constexpr DWORD kDlgSignatureAccepted = 0x400;

// The dialog that tells the user the document's signature did not verify.
class CSignatureErrorDlg {
public:
    explicit CSignatureErrorDlg(DWORD dwFlags) : m_dwFlags(dwFlags) {}
    INT_PTR DoModal();

private:
    DWORD m_dwFlags;
};
