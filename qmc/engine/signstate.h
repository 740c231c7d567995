// signstate.h: SIGNSTATE, a document's signature state: what the last signing or verification
// found and which certificate signs the next save. The file layer's signatures make and change
// it (files/signatures.h); the open command and the signature status box read it.
#pragma once

#include "platform/win/crypt/crypt32.h"
#include "platform/win/wintypes.h"

// Status bits: 0 when the signature is good.
enum : DWORD {
    kSigStatusNoMemory = 0x01,        // the digest stream could not be built
    kSigStatusWriteFailed = 0x02,     // the digest stream could not be written
    kSigStatusChanged = 0x04,         // the document changed after it was signed
    kSigStatusRevoked = 0x08,         // a certificate of the chain is revoked
    kSigStatusUnchecked = 0x10,       // the certificate or the signature could not be checked
    kSigStatusTime = 0x20,            // a certificate of the chain is outside its validity period
    kSigStatusCertSignature = 0x40,   // a certificate signature of the chain is not valid
    kSigStatusUntrusted = 0x80,       // the chain is not trusted
    kSigStatusFailed = 0x100,         // the signing or checking failed
    kSigStatusVersion = 0x200,        // the signature packet has an unknown format version
    kSigStatusOnlyUntrusted = 0x400,  // with 0x80: that was a verification's only problem
};

struct SIGNSTATE {
    DWORD valid;                  // 1 after a signature was made or checked; 0 while a certificate is only chosen
    PCCERT_CONTEXT pSigner;       // the signer the last verification found, or a copy of the signing certificate
    PCCERT_CONTEXT pSigning;      // the certificate chosen to sign with; null after a verification
    DWORD status;                 // kSigStatus* bits
};

// A new state with nothing in it, or null when memory runs out.
[[nodiscard]] SIGNSTATE* EngNewSignState();
// Frees the state with its two certificates and clears the pointer (null does nothing).
void EngFreeSignState(SIGNSTATE** ppState);
