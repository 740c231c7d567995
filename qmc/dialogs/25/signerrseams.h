// signerrseams.h: the message shown after an open when a document's signature does not verify,
// and the document's signature record that the open reads, until digital signatures land.
#pragma once

#include "platform/win/wintypes.h"

// The signature record's verification flags of the current document: 0 without a record.
// Tests set g_dwDlgSignatureFlags.
[[nodiscard]] DWORD DlgDocumentSignatureFlags();
extern DWORD g_dwDlgSignatureFlags;
// The flag of a signature the user has already accepted.
inline constexpr DWORD kDlgSignatureAccepted = 0x400;

// The dialog that tells the user the document's signature did not verify.
class CSignatureErrorDlg {
public:
    explicit CSignatureErrorDlg(DWORD dwFlags) : m_dwFlags(dwFlags) {}
    INT_PTR DoModal();

private:
    DWORD m_dwFlags;
};
