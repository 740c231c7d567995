// signatures.cpp: the digest stream of a document, signing it into packet 58 on save,
// verifying packet 58 on load, the chain check and the "Signatures" registry values.
#include "files/signatures.h"

#include "engine/engstate.h"
#include "engine/textfollow.h"
#include "engine/textstore.h"
#include "files/apphooks.h"
#include "files/filesave.h"
#include "files/openstate.h"
#include "format/sigpacket.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/filehandle.h"
#include "platform/win/filemap.h"
#include "platform/win/handles.h"
#include "platform/win/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Packet types left out of the digest stream: 35 and 123 may change without breaking the
// signature, 58 is the signature itself.
constexpr BYTE kSigSkippedTypes[] = {35, kFilPktSignature, 123};
constexpr BYTE kSigPktFlagNotSigned = 0x80;
constexpr LONG kSigPacketPiece = 1024;
constexpr DWORD kSigEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

bool SigCryptoAvailable()
{
    return g_fmtSigHooks.pfnCryptoAvailable != nullptr && g_fmtSigHooks.pfnCryptoAvailable() != FALSE;
}

// ---- The digest stream's sinks: the temporary file and the debug dump ----

struct SIGSTREAM {
    HANDLE hFile = INVALID_HANDLE_VALUE;
    HANDLE hDump = INVALID_HANDLE_VALUE;
    DWORD cbWritten = 0;
};

bool SigWriteHandle(HANDLE h, const void* p, DWORD cb)
{
    DWORD cbDone = 0;
    return cb == 0 || (WriteFile(h, p, cb, &cbDone, nullptr) != FALSE && cbDone == cb);
}

void SigDumpText(SIGSTREAM& s, const std::string& str)
{
    if (s.hDump != INVALID_HANDLE_VALUE)
        (void)SigWriteHandle(s.hDump, str.data(), DWORD(str.size()));
}

void SigDumpBytes(SIGSTREAM& s, const BYTE* p, DWORD cb)
{
    if (s.hDump != INVALID_HANDLE_VALUE)
        (void)SigWriteHandle(s.hDump, p, cb);
}

// One piece of the stream; false when the write fails.
bool SigWrite(SIGSTREAM& s, const BYTE* p, DWORD cb)
{
    if (!SigWriteHandle(s.hFile, p, cb))
        return false;
    s.cbWritten += cb;
    return true;
}

std::string SigFormat(const char* pszFormat, int a, int b = 0, int c = 0)
{
    char sz[128];
    (void)std::snprintf(sz, sizeof sz, pszFormat, a, b, c);
    return sz;
}

// Steps 1 to 3 of the stream: the whole text, block by block as the text store holds it.
// kFilSigResultDone, or the failure's result.
int SigWriteText(SIGSTREAM& s)
{
    TEXTBUF* pText = g_eng.pText;
    if (pText == nullptr)
        return kFilSigResultMemory;
    // 1. The blocks before the window, each whole.
    for (DWORD i = 0; i < pText->front.cRecords; ++i) {
        const auto* p = static_cast<const BYTE*>(DAMlock(&pText->front, i));
        if (p == nullptr)
            return kFilSigResultMemory;
        if (!SigWrite(s, p, pText->cbBlock))
            return kFilSigResultWrite;
        SigDumpText(s, SigFormat("blockNum = %d, Bytes written = %d\n", int(i), int(pText->cbBlock)));
        SigDumpBytes(s, p, pText->cbBlock);
        (void)DAMunlock(&pText->front, i, 0);
    }
    // 2. The window: the text before the gap, then after it.
    const DWORD cbBefore = DWORD(pText->pGapStart - pText->pBufStart);
    const DWORD cbAfter = DWORD(pText->pBufEnd - pText->pGapEnd);
    if (!SigWrite(s, pText->pBufStart, cbBefore))
        return kFilSigResultWrite;
    SigDumpText(s, "\n\n*** tspce *** \n\n" + SigFormat("Bytes written = %d\n", int(cbBefore)));
    SigDumpBytes(s, pText->pBufStart, cbBefore);
    if (!SigWrite(s, pText->pGapEnd, cbAfter))
        return kFilSigResultWrite;
    SigDumpText(s, "\n\n*** bspce *** \n\n" + SigFormat("Bytes written = %d\n", int(cbAfter)));
    SigDumpBytes(s, pText->pGapEnd, cbAfter);
    // 3. The blocks after the window, read from the file when not loaded yet.
    SigDumpText(s, "\n\n*** bvcnt *** \n\n");
    const DWORD cFollowing = EngFollowingTextBlockCount();
    const DWORD cbBlock = EngTextBlockBytes();
    for (DWORD i = 0; i < cFollowing; ++i) {
        BYTE* p = nullptr;
        if (EngGetFollowingTextBlock(i, &p) == nullptr)
            return kFilSigResultMemory;
        if (!SigWrite(s, p, cbBlock))
            return kFilSigResultWrite;
        SigDumpBytes(s, p, cbBlock);
        SigDumpText(s, "\n");
    }
    return kFilSigResultDone;
}

bool SigPacketSigned(PFXAREA* pArea, DWORD dwId)
{
    const int nType = getPrefixType(pArea, dwId);
    if (nType == 0)
        return false;   // no packet under this id
    for (BYTE bSkipped : kSigSkippedTypes) {
        if (nType == bSkipped)
            return false;
    }
    if (getPrefixCount(pArea, dwId) == 0 && getHiddenPrefixCount(pArea, dwId) == 0)
        return false;
    return (getPrefixFlags(pArea, dwId) & kSigPktFlagNotSigned) == 0;
}

// Step 4: the packets in id order, each whole, in pieces of up to 1024 bytes.
int SigWritePackets(SIGSTREAM& s)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return kFilSigResultMemory;
    SigDumpText(s, "\n\n*** PREFIX'S *** \n\n");
    const DWORD dwBound = DWORD(getPrefixCount(pArea, 0));
    BYTE abPiece[kSigPacketPiece];
    for (DWORD dwId = 1; dwId < dwBound; ++dwId) {
        if (!SigPacketSigned(pArea, dwId))
            continue;
        const LONG lSize = getPrefixSize(pArea, dwId);
        for (LONG lOffset = 0; lOffset < lSize; lOffset += kSigPacketPiece) {
            const LONG cb = std::min(kSigPacketPiece, lSize - lOffset);
            if (readPrefixData(pArea, dwId, lOffset, abPiece, cb) != cb)
                return kFilSigResultMemory;
            if (!SigWrite(s, abPiece, DWORD(cb)))
                return kFilSigResultWrite;
            SigDumpText(s, SigFormat("pfxID = %d, Type = %d, Bytes written = %d\n", int(dwId),
                                     getPrefixType(pArea, dwId), int(cb)));
            SigDumpBytes(s, abPiece, DWORD(cb));
        }
    }
    return kFilSigResultDone;
}

// Whether the document is kept under a password: its text must never reach a file in the clear.
bool SigDocumentProtected()
{
    return g_filOpenState.cbDocPassword != 0 || g_filOpenState.wDocPasswordKind != 0 ||
           g_filSaveState.cbNewPassword != 0;
}

// A new file in the user's temporary folder (made readable by the user only) opened for
// writing, or INVALID_HANDLE_VALUE; its path in *pstrPath.
HANDLE SigCreateTempFile(const char* pszPrefix, std::string* pstrPath, DWORD dwAccess)
{
    char szFolder[MAX_PATH] = {};
    char szPath[MAX_PATH] = {};
    if (WioGetTempFilesPath(szFolder, sizeof szFolder) == 0 ||
        WioTempFileName(szFolder, pszPrefix, szPath, sizeof szPath) == 0)
        return INVALID_HANDLE_VALUE;
    *pstrPath = szPath;
    return CreateFileA(szPath, dwAccess, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the signing or the verification over the stream's bytes, mapped from its file.
int SigOverFile(HANDLE hFile, DWORD cbData, int nSign)
{
    if (cbData == 0) {
        static const BYTE s_bNothing = 0;
        return nSign != 0 ? FilSigSignDocument(&s_bNothing, 0) : FilSigVerifyDocument(&s_bNothing, 0);
    }
    HANDLE hMap = CreateFileMappingA(hFile, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (hMap == nullptr)
        return kFilSigResultMemory;
    const auto* p = static_cast<const BYTE*>(MapViewOfFile(hMap, FILE_MAP_READ, 0, 0, cbData));
    int nResult = kFilSigResultMemory;
    if (p != nullptr) {
        nResult = nSign != 0 ? FilSigSignDocument(p, cbData) : FilSigVerifyDocument(p, cbData);
        (void)UnmapViewOfFile(p);
    }
    (void)CloseHandle(hMap);
    return nResult;
}

// The registry: a 32-bit value, or dwDefault.
DWORD SigReadDword(const char* pszName, DWORD dwDefault)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kFilSigRegKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return dwDefault;
    DWORD dwType = 0;
    BYTE ab[4] = {};
    DWORD cb = sizeof ab;
    const LSTATUS l = RegQueryValueExA(hKey, pszName, nullptr, &dwType, ab, &cb);
    (void)RegCloseKey(hKey);
    if (l != ERROR_SUCCESS || dwType != REG_DWORD || cb != sizeof ab)
        return dwDefault;
    return DWORD(ab[0]) | (DWORD(ab[1]) << 8) | (DWORD(ab[2]) << 16) | (DWORD(ab[3]) << 24);
}

BOOL SigWriteValue(const char* pszName, DWORD dwType, const BYTE* p, DWORD cb, bool bDelete)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kFilSigRegKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &hKey, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const LSTATUS l = bDelete ? RegDeleteValueA(hKey, pszName) : RegSetValueExA(hKey, pszName, 0, dwType, p, cb);
    (void)RegCloseKey(hKey);
    return l == ERROR_SUCCESS || (bDelete && l == ERROR_FILE_NOT_FOUND);
}

BOOL SigReadBlob(const char* pszName, FILSIGBLOB* pBlob)
{
    if (pBlob == nullptr)
        return FALSE;
    *pBlob = {};
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kFilSigRegKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    DWORD dwType = 0;
    DWORD cb = 0;
    BOOL bRead = FALSE;
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, nullptr, &cb) == ERROR_SUCCESS && dwType == REG_BINARY &&
        cb != 0) {
        auto* p = static_cast<BYTE*>(std::malloc(cb));
        if (p != nullptr && RegQueryValueExA(hKey, pszName, nullptr, &dwType, p, &cb) == ERROR_SUCCESS && cb != 0) {
            *pBlob = {cb, p};
            bRead = TRUE;
        } else {
            std::free(p);
        }
    }
    (void)RegCloseKey(hKey);
    return bRead;
}

BOOL SigWriteBlob(const char* pszName, const FILSIGBLOB* pBlob)
{
    if (pBlob == nullptr || pBlob->pbData == nullptr)
        return SigWriteValue(pszName, REG_BINARY, nullptr, 0, /*bDelete=*/true);
    return SigWriteValue(pszName, REG_BINARY, pBlob->pbData, pBlob->cbData, /*bDelete=*/false);
}

}  // namespace

// ---- The signature state ----

SIGNSTATE* FilSigState(bool bMake)
{
    if (g_eng.doc.pSignState == nullptr && bMake)
        g_eng.doc.pSignState = EngNewSignState();
    return g_eng.doc.pSignState;
}

void FilSigVerifyCurrent()
{
    (void)FilSigDigestDocument(0);
}

// ---- The digest stream ----

int FilSigDigestDocument(int nSign)
{
    // 1. The temporary file and, with "Debug", the dump.
    SIGSTREAM s;
    std::string strPath;
    s.hFile = SigCreateTempFile("sig", &strPath, GENERIC_READ | GENERIC_WRITE);
    int nResult = kFilSigResultDone;
    if (s.hFile == INVALID_HANDLE_VALUE) {
        if (!strPath.empty())
            (void)WioFileDelete(strPath.c_str());
        nResult = kFilSigResultWrite;
    }
    std::string strDump;
    if (nResult == kFilSigResultDone && FilSigReadDebug() == 1 && !SigDocumentProtected()) {
        s.hDump = SigCreateTempFile("sgd", &strDump, GENERIC_WRITE);
        SigDumpText(s, "*** tvcnt *** \n\n");
    }
    // 2. The four parts, each only while nothing failed before it.
    if (nResult == kFilSigResultDone)
        nResult = SigWriteText(s);
    if (nResult == kFilSigResultDone)
        nResult = SigWritePackets(s);
    // 3. Signed or checked over the mapped file.
    if (nResult == kFilSigResultDone)
        nResult = SigOverFile(s.hFile, s.cbWritten, nSign);
    // 4. The temporary file goes; the dump stays for whoever asked for it.
    if (s.hFile != INVALID_HANDLE_VALUE) {
        (void)CloseHandle(s.hFile);
        (void)WioFileDelete(strPath.c_str());
    }
    if (s.hDump != INVALID_HANDLE_VALUE)
        (void)CloseHandle(s.hDump);
    // 5.
    if (nResult != kFilSigResultDone)
        FilSigReportFailure(nResult, nSign != 0 ? TRUE : FALSE);
    return nResult;
}

void FilSigResignOnSave()
{
    // 1. Nothing without the library, for a template or macro, or without a state.
    if (!SigCryptoAvailable())
        return;
    int nKind = 0;
    DWORD dwHold = 0;
    if (g_fmtSigHooks.pfnSignatureWindow != nullptr && g_fmtSigHooks.pfnSignatureWindow(&nKind, &dwHold) != FALSE &&
        nKind != 0)
        return;
    SIGNSTATE* pState = FilSigState(false);
    if (pState == nullptr)
        return;
    // 2. The signer of the loaded document signs again when the user's store still holds it.
    if (pState->pSigning == nullptr) {
        PCCERT_CONTEXT pFound = nullptr;
        if (pState->pSigner != nullptr) {
            if (HCERTSTORE hStore = CertOpenSystemStoreA(0, "MY")) {
                pFound = CertFindCertificateInStore(hStore, kSigEncoding, 0, CERT_FIND_EXISTING, pState->pSigner, nullptr);
                (void)CertCloseStore(hStore, 0);
            }
        }
        if (pFound == nullptr) {
            EngFreeSignState(&g_eng.doc.pSignState);
            return;
        }
        (void)CertFreeCertificateContext(pState->pSigner);
        pState->pSigner = nullptr;
        pState->pSigning = pFound;
        pState->valid = 0;
        pState->status = 0;
    }
    // 3. A fresh signature over the document as it is saved.
    (void)FmtDropSignaturePacket();
    (void)FilSigDigestDocument(1);
}

// ---- Signing and verifying ----

DWORD FilSigCheckChain(PCCERT_CONTEXT pCert)
{
    if (!SigCryptoAvailable())
        return kSigStatusNoMemory;
    CERT_CHAIN_PARA para{};
    para.cbSize = sizeof para;
    PCCERT_CHAIN_CONTEXT pChain = nullptr;
    if (CertGetCertificateChain(nullptr, pCert, nullptr, nullptr, &para, FilSigReadChainFlags(), nullptr, &pChain) ==
            FALSE ||
        pChain == nullptr)
        return kSigStatusUnchecked;
    const DWORD dwError = pChain->TrustStatus.dwErrorStatus;
    DWORD dwStatus = 0;
    if ((dwError & (CERT_TRUST_IS_NOT_TIME_VALID | CERT_TRUST_IS_NOT_TIME_NESTED)) != 0)
        dwStatus |= kSigStatusTime;
    if ((dwError & CERT_TRUST_IS_REVOKED) != 0)
        dwStatus |= kSigStatusRevoked;
    if ((dwError & CERT_TRUST_IS_NOT_SIGNATURE_VALID) != 0)
        dwStatus |= kSigStatusCertSignature;
    // Not valid for the usage, an untrusted root, a cyclic or a partial chain (and the other
    // chain-level problems of the 0xF0000 bits): the chain is not trusted.
    if ((dwError & (CERT_TRUST_IS_NOT_VALID_FOR_USAGE | CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_CYCLIC |
                    0xF0000)) != 0)
        dwStatus |= kSigStatusUntrusted;
    CertFreeCertificateChain(pChain);
    return dwStatus;
}

BYTE* FilSigSignData(PCCERT_CONTEXT pCert, const BYTE* pData, DWORD cbData, DWORD* pcbSignature)
{
    if (pcbSignature != nullptr)
        *pcbSignature = 0;
    if (pCert == nullptr || pcbSignature == nullptr)
        return nullptr;
    // SHA-256 in place of MD5, whose collisions let one document's signature serve another; the
    // message names its hash, so the packet's layout is the same.
    char szHash[] = szOID_NIST_sha256;
    CRYPT_SIGN_MESSAGE_PARA para{};
    para.cbSize = sizeof para;
    para.dwMsgEncodingType = kSigEncoding;
    para.pSigningCert = pCert;
    para.HashAlgorithm.pszObjId = szHash;
    para.cMsgCert = 1;
    para.rgpMsgCert = &pCert;
    const BYTE* apb[1] = {pData};
    DWORD acb[1] = {cbData};
    DWORD cb = 0;
    if (CryptSignMessage(&para, /*fDetachedSignature=*/TRUE, 1, apb, acb, nullptr, &cb) == FALSE || cb == 0)
        return nullptr;
    auto* p = static_cast<BYTE*>(std::malloc(cb));
    if (p == nullptr)
        return nullptr;
    if (CryptSignMessage(&para, TRUE, 1, apb, acb, p, &cb) == FALSE) {
        std::free(p);
        return nullptr;
    }
    *pcbSignature = cb;
    return p;
}

int FilSigSignDocument(const BYTE* pData, DWORD cbData)
{
    // 1.
    SIGNSTATE* pState = FilSigState(false);
    if (!SigCryptoAvailable() || pState == nullptr || pState->pSigning == nullptr)
        return kFilSigResultNoState;
    // 2. A certificate with chain problems signs nothing.
    if (FilSigCheckChain(pState->pSigning) != 0)
        return kFilSigResultChain;
    DWORD cbSignature = 0;
    BYTE* pSignature = FilSigSignData(pState->pSigning, pData, cbData, &cbSignature);
    // 3. The new packet: the version, then the message.
    int nResult = kFilSigResultMemory;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pSignature != nullptr && pArea != nullptr) {
        (void)FmtDropSignaturePacket();
        const DWORD dwId = newPrefix(pArea, kFilPktSignature, kFmtPktFlagSignatureWritten, LONG(cbSignature + 4));
        BYTE abVersion[4];
        WdsPutU32(abVersion, kFilSigVersion);
        if (dwId != 0 && writePrefixData(pArea, dwId, 0, abVersion, 4) == 4 &&
            writePrefixData(pArea, dwId, 4, pSignature, LONG(cbSignature)) == LONG(cbSignature)) {
            (void)CertFreeCertificateContext(pState->pSigner);
            pState->pSigner = CertDuplicateCertificateContext(pState->pSigning);
            pState->status = 0;
            pState->valid = 1;
            nResult = kFilSigResultDone;
        }
    }
    // 4.
    std::free(pSignature);
    return nResult;
}

int FilSigVerifyDocument(const BYTE* pData, DWORD cbData)
{
    // 1. The packet, read within its size.
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwId = pArea != nullptr ? getPrefix(pArea, kFilPktSignature, 0) : 0;
    if (!SigCryptoAvailable() || dwId == 0)
        return kFilSigResultMemory;
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 4)
        return kFilSigResultMemory;
    std::string packet(size_t(lSize), '\0');
    if (readPrefixData(pArea, dwId, 0, packet.data(), lSize) != lSize)
        return kFilSigResultMemory;
    const auto* pPacket = reinterpret_cast<const BYTE*>(packet.data());
    // 2.
    if (WdsGetU32(pPacket) != kFilSigVersion)
        return kFilSigResultFormat;
    // 3.
    SIGNSTATE* pState = FilSigState(true);
    if (pState == nullptr)
        return kFilSigResultMemory;
    CRYPT_VERIFY_MESSAGE_PARA para{};
    para.cbSize = sizeof para;
    para.dwMsgAndCertEncodingType = kSigEncoding;
    const BYTE* apb[1] = {pData};
    DWORD acb[1] = {cbData};
    PCCERT_CONTEXT pSigner = nullptr;
    if (CryptVerifyDetachedMessageSignature(&para, 0, pPacket + 4, DWORD(lSize - 4), 1, apb, acb, &pSigner) != FALSE) {
        DWORD dwStatus = FilSigCheckChain(pSigner);
        if (dwStatus == kSigStatusUntrusted)
            dwStatus |= kSigStatusOnlyUntrusted;
        pState->status = dwStatus;
    } else {
        pState->status = GetLastError() == NTE_BAD_SIGNATURE ? kSigStatusChanged : kSigStatusUnchecked;
    }
    pState->valid = 1;
    (void)CertFreeCertificateContext(pState->pSigner);
    pState->pSigner = pSigner;
    (void)CertFreeCertificateContext(pState->pSigning);
    pState->pSigning = nullptr;
    return kFilSigResultDone;
}

void FilSigReportFailure(int nResult, BOOL fSigning)
{
    if (fSigning != FALSE) {
        int nCode = kFilSigMsgOther;
        if (nResult == kFilSigResultMemory)
            nCode = kFilSigMsgMemory;
        else if (nResult == kFilSigResultWrite)
            nCode = kFilSigMsgWrite;
        else if (nResult == kFilSigResultChain)
            nCode = kFilSigMsgChain;
        if (g_filAppHooks.pfnReportError != nullptr)
            g_filAppHooks.pfnReportError(kFilSigErrorClass, nCode, 0, nullptr);
        if (SIGNSTATE* pState = FilSigState(false))
            pState->status = kSigStatusFailed;
        return;
    }
    // No library or state: nothing was checked and nothing is recorded.
    if (nResult == kFilSigResultNoState)
        return;
    SIGNSTATE* pState = FilSigState(true);
    if (pState == nullptr)
        return;
    pState->valid = 1;
    DWORD dwWhy = 0;
    if (nResult == kFilSigResultMemory)
        dwWhy = kSigStatusNoMemory;
    else if (nResult == kFilSigResultWrite)
        dwWhy = kSigStatusWriteFailed;
    else if (nResult == kFilSigResultChain)
        dwWhy = kSigStatusUnchecked;
    else if (nResult == kFilSigResultFormat)
        dwWhy = kSigStatusVersion;
    pState->status = kSigStatusFailed | dwWhy;
}

// ---- Registry values ----

DWORD FilSigReadDebug()
{
    return SigReadDword("Debug", 0);
}

DWORD FilSigReadChainFlags()
{
    return SigReadDword("Settings", kFilSigDefaultChainFlags);
}

BOOL FilSigWriteChainFlags(DWORD dwFlags)
{
    BYTE ab[4];
    WdsPutU32(ab, dwFlags);
    return SigWriteValue("Settings", REG_DWORD, ab, sizeof ab, /*bDelete=*/false);
}

BOOL FilSigReadLastSerial(FILSIGBLOB* pBlob)
{
    return SigReadBlob("Last Serial Number", pBlob);
}

BOOL FilSigWriteLastSerial(const FILSIGBLOB* pBlob)
{
    return SigWriteBlob("Last Serial Number", pBlob);
}

BOOL FilSigReadLastIssuer(FILSIGBLOB* pBlob)
{
    return SigReadBlob("Last Issuer", pBlob);
}

BOOL FilSigWriteLastIssuer(const FILSIGBLOB* pBlob)
{
    return SigWriteBlob("Last Issuer", pBlob);
}
