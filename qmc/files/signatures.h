// signatures.h: digital signatures of documents. A detached signed-data message over the digest
// stream (the document's text and its prefix packets) is kept in prefix packet 58: made when a
// signed document is saved, checked when it is loaded (the packet then leaves the document in
// memory), the outcome kept in the document's signature state (engine/signstate.h).
#pragma once

#include "engine/signstate.h"
#include "platform/win/wintypes.h"

// Results of signing and verifying.
enum : int {
    kFilSigResultMemory = 0,    // memory or mapping failure, or nothing to verify
    kFilSigResultWrite = 1,     // the digest stream could not be written (or its file made)
    kFilSigResultNoState = 2,   // no cryptography library, no signature state or no signing certificate
    kFilSigResultChain = 3,     // the signing certificate's chain has problems: nothing signed
    kFilSigResultFormat = 4,    // unknown signature packet version
    kFilSigResultDone = 5,
};

inline constexpr BYTE kFilPktSignature = 58;
inline constexpr DWORD kFilSigVersion = 1;                      // the packet's first u32
inline constexpr DWORD kFilSigDefaultChainFlags = 0x90000000;   // without "Settings"
inline constexpr char kFilSigRegKey[] = "Software\\Tavix\\Quillmark\\10\\Signatures";
// Error messages of a failed signing (error class 4).
inline constexpr int kFilSigErrorClass = 4;
inline constexpr int kFilSigMsgMemory = 2454;
inline constexpr int kFilSigMsgWrite = 2444;
inline constexpr int kFilSigMsgChain = 2434;
inline constexpr int kFilSigMsgOther = 2455;

// A registry blob: a length and a pointer on the C run-time heap (free with std::free).
struct FILSIGBLOB {
    DWORD cbData;
    BYTE* pbData;
};

// Builds the current document's digest stream in a temporary file and signs it (nSign 1) or
// verifies packet 58 against it (0); a result other than kFilSigResultDone is reported
// (FilSigReportFailure). With "Debug" 1 a copy of the stream goes to a new file of the user's
// temporary folder, readable by the user only, never for a password-protected document.
int FilSigDigestDocument(int nSign);
// The save's step for packet 58, run by the body writer before the prefix is saved when a whole
// document is written: with the library, an ordinary document and a signature state, the
// signer found by the last verification becomes the signing certificate when the user's store
// still holds it (else the document loses its signature state), and the document is signed.
void FilSigResignOnSave();
// Status bits of the certificate's chain (kSigStatus*); kSigStatusNoMemory... as the table
// says: 0x10 when no chain can be built; 1 without the library.
[[nodiscard]] DWORD FilSigCheckChain(PCCERT_CONTEXT pCert);
// A new detached signature over the bytes (C run-time heap, its length in *pcbSignature), made
// with SHA-256 and carrying the certificate; null when it cannot be made.
[[nodiscard]] BYTE* FilSigSignData(PCCERT_CONTEXT pCert, const BYTE* pData, DWORD cbData, DWORD* pcbSignature);
// Signs the bytes with the state's signing certificate into a new packet 58; the results above.
int FilSigSignDocument(const BYTE* pData, DWORD cbData);
// Verifies packet 58 against the bytes, keeping the outcome in the state; the results above.
int FilSigVerifyDocument(const BYTE* pData, DWORD cbData);
// Records a failed signing (error message, status 0x100) or a failed verification (status).
void FilSigReportFailure(int nResult, BOOL fSigning);

// The "Signatures" registry values: readers open the key for querying and answer 0 (or the
// default) when it or the value is missing; writers create it.
[[nodiscard]] DWORD FilSigReadDebug();
[[nodiscard]] DWORD FilSigReadChainFlags();
BOOL FilSigWriteChainFlags(DWORD dwFlags);
// A blob reads back only as a binary value of non-zero length; writing null deletes the value.
BOOL FilSigReadLastSerial(FILSIGBLOB* pBlob);
BOOL FilSigWriteLastSerial(const FILSIGBLOB* pBlob);
BOOL FilSigReadLastIssuer(FILSIGBLOB* pBlob);
BOOL FilSigWriteLastIssuer(const FILSIGBLOB* pBlob);

// The current document's signature state, made when there is none (null when memory runs out).
SIGNSTATE* FilSigState(bool bMake);
// Starts the verification of the current document (FilSigDigestDocument(0)); the check after a
// load runs it.
void FilSigVerifyCurrent();
