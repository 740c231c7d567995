// sigpacket.h: the signature packet (type 58) of a document just loaded: checked, then taken
// out of the document in memory, so that only a save writes one again.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kFmtPktSignature = 58;
inline constexpr BYTE kFmtPktFlagSignatureWritten = 0x08;   // set while the packet is to be written

// What the check needs of the floors above, filled at start-up (core/connect.h).
struct FMTSIGHOOKS {
    // Whether the cryptography library's functions were all found (AppCryptoAvailable).
    BOOL (*pfnCryptoAvailable)();
    // The current document's window record: its document kind (0 an ordinary document) and its
    // signatureHold word; FALSE without a window.
    BOOL (*pfnSignatureWindow)(int* pnKind, DWORD* pdwHold);
    // Verifies the current document's signature against its text and packets and keeps the
    // result in its signature state (FilSigDigestDocument(0)).
    void (*pfnVerifyDocument)();
};
inline FMTSIGHOOKS g_fmtSigHooks{};

// After a document is loaded: while the window's signatureHold word is 0 (no window counts as
// 0), the document's packet 58 is verified (only for an ordinary document with the library
// present) and then deleted, its flag 0x08 cleared first. Nothing without a packet 58 or with
// the hold set.
void FmtDeletePacket58();
// Deletes the first packet 58 of the current document (flag 0x08 cleared first); whether one
// was there.
bool FmtDropSignaturePacket();
