// signatures_test.cpp: document signatures: the digest stream against a hand-built stream, the
// chain's status bits by certificate, signing and verifying in memory by (change, certificate),
// the round trip through a saved file, the failures' reports and the registry values.
#include "engine/doctest.h"
#include "platform/filetest.h"

#include "core/settings.h"
#include "core/token.h"
#include "engine/deletion.h"
#include "engine/signstate.h"
#include "engine/textstore.h"
#include "files/apphooks.h"
#include "files/filesave.h"
#include "files/loadcmds.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "files/sigcerts.h"
#include "files/signatures.h"
#include "files/textexport.h"
#include "format/sigpacket.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/path.h"
#include "platform/win/clock.h"
#include "platform/win/library.h"
#include "platform/win/registry.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// State of the window that the hooks stand for. The hooks are lambdas without captures, so what
// they share must live at namespace scope instead of in the fixture; SetUp and TearDown both reset
// it, so that nothing passes from one test to the next.
struct SIGWINDOW {
    // Owned here while it is set: OpenIntoWindow closes it before opening another file, and
    // TearDown closes what is left.
    WFILE* pOpenFile = nullptr;
    // The path a save without a path of its own falls back to, because pfnSaveWindowInfo hands it
    // out.
    std::string strPath;
    int nKind = 0;
    DWORD dwHold = 0;
};
SIGWINDOW s_sigWin;
// Codes passed to pfnReportError, in the order they were reported.
std::vector<int> s_sigReported;

// Serials of the test certificates.
enum : long { kSigCaSerial = 1, kSigGoodSerial = 2, kSigExpiredSerial = 3, kSigFutureSerial = 4,
              // The revoked serial is the one MakeStores names in its revocation list. The good
              // serial must stay below 256, since the last test writes it into a single byte.
              kSigRevokedSerial = 5, kSigBrokenSerial = 6, kSigOrphanSerial = 7 };

// Fixture that puts a pretend window behind the application's hooks and fills the certificate
// stores anew for each test. Hooks, open and save state, clock, stores and registry key are shared
// by the whole program, so whatever SetUp changes TearDown has to put back.
class Signatures : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Both hook tables are copied before the first hook is replaced; TearDown restores these
        // copies.
        m_savedHooks = g_filAppHooks;
        m_savedSig = g_fmtSigHooks;
        s_sigWin = SIGWINDOW{};
        s_sigReported.clear();
        g_fmtSigHooks.pfnCryptoAvailable = [] { return BOOL(TRUE); };
        // Reports the kind and hold that a test has set in s_sigWin, which lets
        // PacketAfterLoadByWindow play a template or a held window without a real one.
        g_fmtSigHooks.pfnSignatureWindow = [](int* pnKind, DWORD* pdwHold) -> BOOL {
            *pnKind = s_sigWin.nKind;
            *pdwHold = s_sigWin.dwHold;
            return TRUE;
        };
        // The real verification stays behind the hook, so loading a file and FmtDeletePacket58 can
        // reach it.
        g_fmtSigHooks.pfnVerifyDocument = FilSigVerifyCurrent;
        g_filAppHooks.pfnWindowFile = [] { return s_sigWin.pOpenFile; };
        g_filAppHooks.pfnSetWindowFile = [](WFILE* pFile) -> BOOL {
            s_sigWin.pOpenFile = pFile;
            return TRUE;
        };
        g_filAppHooks.pfnWindowKeptFile = [] { return static_cast<WFILE*>(nullptr); };
        g_filAppHooks.pfnSetWindowKeptFile = [](WFILE*) {};
        g_filAppHooks.pfnSaveWindowInfo = [](FILSAVEWINDOW* p) -> BOOL {
            // snprintf ends the path with a null even when it has to cut it to the size of szPath.
            std::snprintf(p->szPath, sizeof p->szPath, "%s", s_sigWin.strPath.c_str());
            p->wFileFormat = 4;
            p->wDocumentNumber = 1;
            return TRUE;
        };
        g_filAppHooks.pfnSetWindowPath = [](LPCSTR psz) { s_sigWin.strPath = psz; };
        // Answers yes to every question, so no save waits for a user.
        g_filAppHooks.pfnAskSaveMessage = [](UINT, UINT, const char*, UINT) { return IDYES; };
        g_filAppHooks.pfnReportError = [](int, int nCode, DWORD, const char*) { s_sigReported.push_back(nCode); };
        g_filAppHooks.pfnOriginalBackup = [] { return BOOL(FALSE); };
        g_filAppHooks.pfnAskMessage = nullptr;
        // The call returns the reader that was set before, which TearDown hands back.
        m_pfnReader = WcvtSetNativeTextReader(FilReadNativeText);
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
        (void)RegDeleteKeyA(HKEY_CURRENT_USER, kFilSigRegKey);
        MakeStores();
        ASSERT_NE(Create(), nullptr);
    }
    void TearDown() override
    {
        // The file is closed before s_sigWin is reset, because the reset drops the only pointer
        // this fixture has to it.
        if (s_sigWin.pOpenFile != nullptr)
            (void)wclose(s_sigWin.pOpenFile);
        s_sigWin = SIGWINDOW{};
        // The name is freed first; overwriting the state on the next line would lose the pointer.
        wfreeQMFNAME(g_filOpenState.pCurrentName);
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
        (void)WcvtSetNativeTextReader(m_pfnReader);
        g_filAppHooks = m_savedHooks;
        g_fmtSigHooks = m_savedSig;
        // Ends any clock a test has set, so later tests see certificates against the present time
        // again.
        PlatWallClockSet(0);
        SigTestClearStores();
        (void)RegDeleteKeyA(HKEY_CURRENT_USER, kFilSigRegKey);
        DocTest::TearDown();
    }

    // A small authority in the user's trusted roots, and signers of every kind in "MY".
    void MakeStores()
    {
        // Tests call this again for each row. Starting from empty folders removes what the row
        // before left behind, such as an authority moved to "CA" or a list that revokes Alice.
        SigTestClearStores();
        m_pCa = SigTestCert("Test Authority", kSigCaSerial, nullptr, -10, 3650, true);
        SigTestPut("ROOT", "ca.pem", m_pCa, false);
        X509* pGood = SigTestCert("Alice Good", kSigGoodSerial, m_pCa, -1, 365, false);
        // Valid from thirty days ago until yesterday, so only the time is wrong with it.
        X509* pExpired = SigTestCert("Bob Expired", kSigExpiredSerial, m_pCa, -30, -1, false);
        X509* pFuture = SigTestCert("Carol Future", kSigFutureSerial, m_pCa, 10, 365, false);
        X509* pRevoked = SigTestCert("Dave Revoked", kSigRevokedSerial, m_pCa, -1, 365, false);
        X509* pBroken = SigTestCert("Erin Broken", kSigBrokenSerial, m_pCa, -1, 365, false);
        // This authority goes into no store, so the chain of Frank's certificate stops at the
        // certificate itself.
        X509* pOrphanCa = SigTestCert("Unknown Authority", 99, nullptr, -10, 3650, true);
        X509* pOrphan = SigTestCert("Frank Orphan", kSigOrphanSerial, pOrphanCa, -1, 365, false);
        SigTestPut("MY", "good.pem", pGood, true);
        SigTestPut("MY", "expired.pem", pExpired, true);
        SigTestPut("MY", "future.pem", pFuture, true);
        SigTestPut("MY", "revoked.pem", pRevoked, true);
        // Written without a private key: this certificate can be found and its chain checked, but
        // it is no use as a signer.
        SigTestPutBroken("MY", "broken.cer", pBroken);
        SigTestPut("MY", "orphan.pem", pOrphan, true);
        // Only Dave's serial is listed. The list is signed by the authority that issued the
        // certificate, and goes to "CA", under the file name that a later test overwrites to
        // revoke Alice instead.
        X509_CRL* pCrl = SigTestCrl(m_pCa, {kSigRevokedSerial});
        SigTestPutCrl("CA", "ca.crl", pCrl);
        X509_CRL_free(pCrl);
        // m_pCa is not in this list, because tests still need it to issue another revocation list
        // or to move the root.
        for (X509* p : {pGood, pExpired, pFuture, pRevoked, pBroken, pOrphanCa, pOrphan})
            X509_free(p);
    }

    static void Type(const std::string& str)
    {
        // Inserts at the cursor in pieces of at most 4096 bytes and steps over each one, so that
        // the next piece lands behind it. For 30000 bytes that makes seven full pieces (28672) and
        // a last one of 1328.
        for (size_t i = 0; i < str.size(); i += 4096) {
            const DWORD cb = DWORD(std::min<size_t>(4096, str.size() - i));
            EngInsertBytes(reinterpret_cast<const BYTE*>(str.data() + i), cb, 0);
            EngTextMoveForward(cb);
        }
    }
    // The signing certificate of the current document becomes the named one of "MY".
    static SIGNSTATE* ChooseSigner(const char* pszName)
    {
        // True asks for the state to be made when the document has none yet.
        SIGNSTATE* pState = FilSigState(true);
        EXPECT_NE(pState, nullptr);
        if (pState == nullptr)
            return nullptr;
        (void)CertFreeCertificateContext(pState->pSigning);
        // The state takes over the context that SigTestFind returns; the one it held before was
        // released just above.
        pState->pSigning = SigTestFind("MY", pszName);
        EXPECT_NE(pState->pSigning, nullptr) << pszName;
        return pState;
    }
    // A document without a state gives 0xFFFFFFFF and not 0, since 0 means a valid signature and a
    // missing check would otherwise pass for one.
    static DWORD Status() { return g_eng.doc.pSignState != nullptr ? g_eng.doc.pSignState->status : 0xFFFFFFFF; }
    static std::vector<BYTE> Packet(DWORD dwId)
    {
        // A negative size counts as zero, so the result is then an empty vector and nothing is
        // read.
        std::vector<BYTE> v(size_t(std::max<LONG>(0, getPrefixSize(g_eng.pfx.pArea, dwId))));
        if (!v.empty())
            (void)readPrefixData(g_eng.pfx.pArea, dwId, 0, v.data(), LONG(v.size()));
        return v;
    }
    // Id of the document's signature packet, or 0 when it has none.
    static DWORD Packet58() { return getPrefix(g_eng.pfx.pArea, kFilPktSignature, 0); }
    // Removes every packet of the current document, so that a test knows the whole prefix.
    static void ClearPackets()
    {
        PFXAREA* pArea = g_eng.pfx.pArea;
        // The count kept under id 0 is the bound of the ids, so packets run from 1 to dwBound - 1.
        // Each gets one use and no hidden use before the delete, so that a single delete is enough
        // whatever its counts were.
        const DWORD dwBound = DWORD(getPrefixCount(pArea, 0));
        for (DWORD dwId = 1; dwId < dwBound; ++dwId) {
            (void)setPrefixCount(pArea, dwId, 1);
            (void)setHiddenPrefixCount(pArea, dwId, 0);
            (void)deletePrefix(pArea, dwId);
        }
    }
    // Makes a packet with the given data and use counts and returns its id. The counts are set
    // after the data, so a test can also have a packet with no use at all, or with only a hidden
    // one.
    static DWORD AddPacket(BYTE bType, BYTE bFlags, const std::vector<BYTE>& data, LONG lUses = 1, LONG lHidden = 0)
    {
        PFXAREA* pArea = g_eng.pfx.pArea;
        const DWORD dwId = newPrefix(pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        (void)setPrefixCount(pArea, dwId, lUses);
        (void)setHiddenPrefixCount(pArea, dwId, lHidden);
        return dwId;
    }
    // Puts a detached message over the bytes, made with the named signer and hash, into a new
    // packet 58 of the given version.
    static void PutSignatureOver(const std::vector<BYTE>& stream, const char* pszSigner, const char* pszHash,
                                 DWORD dwVersion = kFilSigVersion)
    {
        PCCERT_CONTEXT pCert = SigTestFind("MY", pszSigner);
        ASSERT_NE(pCert, nullptr);
        // pszObjId is a pointer to writable characters, so the hash name is copied into a string
        // that outlives both calls.
        std::string strHash(pszHash);
        CRYPT_SIGN_MESSAGE_PARA para{};
        para.cbSize = sizeof para;
        para.dwMsgEncodingType = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
        para.pSigningCert = pCert;
        para.HashAlgorithm.pszObjId = strHash.data();
        // The signer's certificate travels inside the message, where a verification can find it.
        para.cMsgCert = 1;
        para.rgpMsgCert = &pCert;
        const BYTE* apb[1] = {stream.data()};
        DWORD acb[1] = {DWORD(stream.size())};
        DWORD cb = 0;
        // The first call has no buffer and only asks for the size; TRUE makes the message
        // detached, so the signed bytes themselves are not in it.
        ASSERT_TRUE(CryptSignMessage(&para, TRUE, 1, apb, acb, nullptr, &cb));
        // Four bytes are kept free in front of the message for the version word.
        std::vector<BYTE> msg(cb + 4);
        ASSERT_TRUE(CryptSignMessage(&para, TRUE, 1, apb, acb, msg.data() + 4, &cb));
        // The second call sets cb to the length really written, which may be less than the size
        // first given, so the tail is cut off.
        msg.resize(cb + 4);
        WdsPutU32(msg.data(), dwVersion);
        (void)FmtDropSignaturePacket();
        // The old signature packet was dropped just before, so the document never holds two and
        // Packet58 finds this one.
        AddPacket(kFilPktSignature, kFmtPktFlagSignatureWritten, msg);
        (void)CertFreeCertificateContext(pCert);
    }
    static WORD SaveAs(const std::string& strPath)
    {
        // Without a path the document is saved under its own name.
        CQMToken tok(kFilCmdSaveAs);
        const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        if (!strPath.empty()) {
            EXPECT_EQ(tok.SetParamCount(1), 1);
            EXPECT_EQ(tok.SetParamFileName(0, &name), 1);
        }
        (void)FilSaveDocument(&tok);
        // 0 means the save went through.
        return g_filSaveState.wSaveError;
    }
    void OpenIntoWindow(const std::string& strPath)
    {
        // The file is closed first because the tests reopen the path they have just saved.
        if (s_sigWin.pOpenFile != nullptr) {
            (void)wclose(s_sigWin.pOpenFile);
            s_sigWin.pOpenFile = nullptr;
        }
        CQMToken tok(0x00ED);
        (void)tok.SetParamCount(1);
        const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        (void)tok.SetParamFileName(0, &name);
        ASSERT_EQ(FilOpenFileCommand(&tok), 0);
        m_docs.push_back(g_eng.hDocCurrent);
        // From here on SaveAs with an empty path writes back to this file.
        s_sigWin.strPath = strPath;
    }

    X509* m_pCa = nullptr;
    FILAPPHOOKS m_savedHooks{};
    FMTSIGHOOKS m_savedSig{};
    WCVTNATIVETEXTREADER m_pfnReader = nullptr;

public:
    ~Signatures() override { X509_free(m_pCa); }
};

// The stream is the whole text, block by block wherever the cursor stands, then the packets in
// id order without types 35, 58 and 123, unused packets and packets flagged 0x80, each whole.
TEST_F(Signatures, DigestStreamIsTheTextThenTheSignedPacketsInIdOrder)
{
    std::string strText;
    // With 30000 letters the text is longer than one block, so the digest has to walk several.
    for (int i = 0; i < 30000; ++i)
        strText += char('a' + i % 26);
    Type(strText);
    CursorTo(13001);   // blocks before the window, the gap inside it, blocks after it
    ClearPackets();
    std::vector<BYTE> big(2500);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7);
    const std::vector<BYTE> used{1, 2, 3};
    const std::vector<BYTE> hidden{4, 5};
    AddPacket(7, 0, used);
    AddPacket(35, 0, {9, 9});
    AddPacket(123, 0, {8, 8});
    AddPacket(40, 0, {7, 7}, /*lUses=*/0, /*lHidden=*/0);   // unused
    AddPacket(41, 0x80, {6, 6});                            // never signed
    AddPacket(42, 0, hidden, /*lUses=*/0, /*lHidden=*/1);   // a hidden use counts
    AddPacket(43, 0, big);                                  // read in pieces
    // The expected stream is built by hand: 30000 bytes of text, then 3, 2 and 2500 bytes from
    // packets 7, 42 and 43, which is 32505 in all. The other packets added above must leave no
    // trace in it.
    std::vector<BYTE> stream = AllText();
    ASSERT_EQ(stream.size(), strText.size());
    // The cast gives all three pointers one type, which the braced list needs; big is not const,
    // the other two are.
    for (const std::vector<BYTE>* p : {&used, &hidden, static_cast<const std::vector<BYTE>*>(&big)})
        stream.insert(stream.end(), p->begin(), p->end());

    // This adds packet 58 to the document after the stream was built, so the check also shows that
    // the signature leaves itself out.
    PutSignatureOver(stream, "Alice", szOID_NIST_sha256);
    // Argument 0 verifies the packet in the document and 1 makes a new signature. The result only
    // says that the check ran; what it found is in the status.
    EXPECT_EQ(FilSigDigestDocument(0), kFilSigResultDone);
    EXPECT_EQ(Status(), 0u) << "the document's stream is the hand-built one";

    // One byte more at the end of the hand-built stream: the document's is another.
    stream.push_back(0);
    // Proves that the first check could have failed: the message is sound and its signer good, but
    // it covers 32506 bytes.
    PutSignatureOver(stream, "Alice", szOID_NIST_sha256);
    EXPECT_EQ(FilSigDigestDocument(0), kFilSigResultDone);
    EXPECT_EQ(Status(), DWORD(kSigStatusChanged));
}

// The chain's problems by certificate, with the default chain flags (revocation of the signer
// checked) and without any.
TEST_F(Signatures, ChainStatusByCertificate)
{
    struct ROW {
        const char* name;
        const char* pszSigner;
        bool bCaTrusted;
        DWORD dwSettings;   // 0xFFFFFFFF: absent
        DWORD dwStatus;
    } rows[] = {
        {"good", "Alice", true, 0xFFFFFFFF, 0},
        {"expired", "Bob", true, 0xFFFFFFFF, kSigStatusTime},
        {"not yet valid", "Carol", true, 0xFFFFFFFF, kSigStatusTime},
        {"revoked", "Dave", true, 0xFFFFFFFF, kSigStatusRevoked},
        {"revoked, no revocation check", "Dave", true, 0, 0},
        {"bad certificate signature", "Erin", true, 0xFFFFFFFF, kSigStatusCertSignature},
        {"issuer unknown: partial chain", "Frank", true, 0xFFFFFFFF, kSigStatusUntrusted},
        {"root not trusted", "Alice", false, 0xFFFFFFFF, kSigStatusUntrusted},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Rows move the root or change the stores, so each one starts from a fresh set.
        MakeStores();
        if (!r.bCaTrusted) {
            // The authority moves from "ROOT" to "CA": the issuer can still be found and the chain
            // completed, but it ends in a root that is not trusted. Frank's row gets the same
            // status from a chain that has no issuer.
            std::filesystem::remove(PlatCertStoreFolder("ROOT") + "/ca.pem");
            SigTestPut("CA", "ca.pem", m_pCa, false);
        }
        (void)RegDeleteKeyA(HKEY_CURRENT_USER, kFilSigRegKey);
        // With the key just deleted, an absent setting leaves the default flags in force; any
        // other value is written, 0 included.
        if (r.dwSettings != 0xFFFFFFFF) {
            ASSERT_TRUE(FilSigWriteChainFlags(r.dwSettings));
        }
        PCCERT_CONTEXT pCert = SigTestFind("MY", r.pszSigner);
        ASSERT_NE(pCert, nullptr);
        EXPECT_EQ(FilSigCheckChain(pCert), r.dwStatus);
        (void)CertFreeCertificateContext(pCert);
    }
    EXPECT_EQ(FilSigCheckChain(nullptr), DWORD(kSigStatusUnchecked)) << "no chain can be built";
    (void)RegDeleteKeyA(HKEY_CURRENT_USER, kFilSigRegKey);
    // The default once the key is gone. Under it Dave's certificate counts as revoked, while the
    // row that writes 0 lets the same certificate pass.
    EXPECT_EQ(FilSigReadChainFlags(), 0x90000000u);
}

// Signed in memory, changed, verified: the status by (change, certificate).
TEST_F(Signatures, SignThenVerifyByChangeAndCertificate)
{
    enum CHANGE { kNone, kTextChar, kPacket35, kPacket123, kOtherPacket, kClockPastExpiry, kRevokedLater,
                  kRootRemoved, kVersion2 };
    struct ROW {
        const char* name;
        CHANGE change;
        DWORD dwStatus;
    } rows[] = {
        {"unchanged", kNone, 0},
        {"one character of the text", kTextChar, kSigStatusChanged},
        {"packet 35", kPacket35, 0},
        {"packet 123", kPacket123, 0},
        {"another packet", kOtherPacket, kSigStatusChanged},
        {"the certificate expired since", kClockPastExpiry, kSigStatusTime},
        {"the certificate was revoked since", kRevokedLater, kSigStatusRevoked},
        {"its root is no longer trusted", kRootRemoved, kSigStatusUntrusted | kSigStatusOnlyUntrusted},
        {"a version word of 2", kVersion2, kSigStatusFailed | kSigStatusVersion},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeStores();
        // Drops the signer and status of the row before, so the new signing starts without them.
        EngFreeSignState(&g_eng.doc.pSignState);
        CursorTo(0);
        // The delete runs forward from the cursor, which is why it was moved to 0 first.
        EngDeleteBytesChunked(EngTextLength());
        Type("The quick brown fox.");
        ClearPackets();
        const DWORD dw35 = AddPacket(35, 0, {1, 2});
        const DWORD dw123 = AddPacket(123, 0, {3, 4});
        const DWORD dwOther = AddPacket(7, 0, {5, 6});
        ChooseSigner("Alice");
        // Signs the document as it stands; each change below comes after this, so a differing
        // status can only come from that change.
        ASSERT_EQ(FilSigDigestDocument(1), kFilSigResultDone);
        ASSERT_NE(Packet58(), 0u);
        EXPECT_EQ(WdsGetU32(Packet(Packet58()).data()), kFilSigVersion);
        EXPECT_EQ(g_eng.doc.pSignState->valid, 1u);
        EXPECT_NE(g_eng.doc.pSignState->pSigner, nullptr) << "the signer is kept";
        const BYTE bOne = 9;
        switch (r.change) {
        case kNone:
            break;
        case kTextChar:
            // One byte goes in at offset 4, which turns "The quick" into "The Qquick".
            CursorTo(4);
            EngInsertBytes(reinterpret_cast<const BYTE*>("Q"), 1, 0);
            break;
        // The packet cases overwrite the first byte and keep the size, here {1, 2} to {9, 2}. Only
        // the type of the packet decides whether the signature notices.
        case kPacket35:
            (void)writePrefixData(g_eng.pfx.pArea, dw35, 0, &bOne, 1);
            break;
        case kPacket123:
            (void)writePrefixData(g_eng.pfx.pArea, dw123, 0, &bOne, 1);
            break;
        case kOtherPacket:
            (void)writePrefixData(g_eng.pfx.pArea, dwOther, 0, &bOne, 1);
            break;
        case kClockPastExpiry:
            // 400 days ahead is past the 365 for which Alice's certificate is valid.
            PlatWallClockSet(std::time(nullptr) + 400L * 86400);
            break;
        // The new list replaces ca.crl, so Alice's serial is now the one revoked. MakeStores puts
        // the first list back for the next row.
        case kRevokedLater: {
            X509_CRL* pCrl = SigTestCrl(m_pCa, {kSigGoodSerial});
            SigTestPutCrl("CA", "ca.crl", pCrl);
            X509_CRL_free(pCrl);
            break;
        }
        // The same move as in the chain test, but the status also carries kSigStatusOnlyUntrusted,
        // a bit that FilSigCheckChain alone did not return there.
        case kRootRemoved:
            std::filesystem::remove(PlatCertStoreFolder("ROOT") + "/ca.pem");
            SigTestPut("CA", "ca.pem", m_pCa, false);
            break;
        case kVersion2: {
            // The version word stands in front of the message, lowest byte first, so these bytes
            // read as 2 while the message behind them stays as it was signed.
            const BYTE ab2[4] = {2, 0, 0, 0};
            (void)writePrefixData(g_eng.pfx.pArea, Packet58(), 0, ab2, 4);
            break;
        }
        }
        EXPECT_EQ(FilSigDigestDocument(0), r.change == kVersion2 ? kFilSigResultFormat : kFilSigResultDone);
        EXPECT_EQ(Status(), r.dwStatus);
        if (r.change != kVersion2) {
            EXPECT_EQ(g_eng.doc.pSignState->pSigning, nullptr) << "a verification leaves no signing certificate";
        }
        // The next row signs with Alice again, which needs the present time.
        PlatWallClockSet(0);
    }
}

// A signature over a broken hash proves nothing and cannot be checked.
TEST_F(Signatures, AnMd5SignatureIsNotTrusted)
{
    Type("text");
    ClearPackets();
    // Text and signer are both in order, so the hash alone accounts for the status.
    PutSignatureOver(AllText(), "Alice", szOID_RSA_MD5);
    EXPECT_EQ(FilSigDigestDocument(0), kFilSigResultDone);
    EXPECT_EQ(Status(), DWORD(kSigStatusUnchecked));
}

// Failed signings: the message by result, status 0x100, and nothing signed.
TEST_F(Signatures, SigningFailuresReportAndSignNothing)
{
    struct ROW {
        const char* name;
        const char* pszSigner;   // null: no signing certificate
        int nResult;
        int nMessage;
    } rows[] = {
        {"no signing certificate", nullptr, kFilSigResultNoState, kFilSigMsgOther},
        {"an expired certificate", "Bob", kFilSigResultChain, kFilSigMsgChain},
        {"a revoked certificate", "Dave", kFilSigResultChain, kFilSigMsgChain},
    };
    Type("text");
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied per row, so the comparison below demands exactly one report from this signing.
        s_sigReported.clear();
        EngFreeSignState(&g_eng.doc.pSignState);
        // Without a signer the state is still made, only with no certificate in it, so Status has
        // a state to read after the failure.
        if (r.pszSigner != nullptr)
            ChooseSigner(r.pszSigner);
        else
            (void)FilSigState(true);
        EXPECT_EQ(FilSigDigestDocument(1), r.nResult);
        EXPECT_EQ(s_sigReported, std::vector<int>{r.nMessage});
        EXPECT_EQ(Status(), DWORD(kSigStatusFailed));
        EXPECT_EQ(Packet58(), 0u);
    }
}

// Saved with a signer, opened again: valid, and the packet leaves the document in memory. The
// file changed outside the program reports a change; a save after an edit signs again; a signer
// no longer in the store saves without a signature.
TEST_F(Signatures, RoundTripThroughTheFile)
{
    const std::string strPath = PathJoin(TestFolder(), "signed.qmd");
    Type("Signed words.");
    ChooseSigner("Alice");
    ASSERT_EQ(SaveAs(strPath), 0);
    EXPECT_EQ(Packet58(), 0u) << "the save writes the packet and takes it out again";
    EXPECT_EQ(Status(), 0u);

    OpenIntoWindow(strPath);
    ASSERT_NE(g_eng.doc.pSignState, nullptr) << "the load checked the signature";
    EXPECT_EQ(Status(), 0u);
    EXPECT_EQ(g_eng.doc.pSignState->valid, 1u);
    EXPECT_EQ(Packet58(), 0u) << "the packet is gone in memory";

    // An edit, saved: the signer of the loaded document signs again.
    CursorTo(0);
    // The text is now "XSigned words.", and the comparison and search below rely on that start.
    Type("X");
    ASSERT_EQ(SaveAs(std::string()), 0);
    OpenIntoWindow(strPath);
    EXPECT_EQ(Status(), 0u) << "the new signature is valid";
    EXPECT_EQ(LfNativeText(strPath).substr(0, 7), "XSigned") << "the edit was saved";

    // One character of the file's text changed outside the program.
    if (s_sigWin.pOpenFile != nullptr) {
        (void)wclose(s_sigWin.pOpenFile);
        // Cleared so that OpenIntoWindow does not close the same file a second time.
        s_sigWin.pOpenFile = nullptr;
    }
    std::string strFile = TestReadFile(strPath);
    const size_t iText = strFile.rfind("XSigned");
    ASSERT_NE(iText, std::string::npos);
    // Turns "XSigned" into "Xsigned". The length stays the same, so nothing else in the file moves
    // and only the signed text differs.
    strFile[iText + 1] = 's';
    {
        // The inner block closes the stream, which writes everything out before the file is opened
        // again.
        std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
        out.write(strFile.data(), std::streamsize(strFile.size()));
    }
    OpenIntoWindow(strPath);
    EXPECT_EQ(Status(), DWORD(kSigStatusChanged));

    // The signer's certificate left the store: the save goes on without a signature.
    std::filesystem::remove(PlatCertStoreFolder("MY") + "/good.pem");
    // The loaded document still names Alice as its signer, but her certificate can no longer be
    // found in "MY".
    ASSERT_EQ(SaveAs(std::string()), 0);
    EXPECT_EQ(g_eng.doc.pSignState, nullptr) << "the document lost its signature";
    OpenIntoWindow(strPath);
    EXPECT_EQ(g_eng.doc.pSignState, nullptr) << "no packet 58 was written";
}

// The check after a load: a template or a hold keeps its hands off; without the library the
// packet goes unchecked.
TEST_F(Signatures, PacketAfterLoadByWindow)
{
    // bChecked expects a sign state after the call, bDropped expects packet 58 to be gone. The two
    // are separate: a template loses its packet unchecked, and a held window keeps it.
    struct ROW {
        const char* name;
        int nKind;
        DWORD dwHold;
        BOOL bCrypto;
        bool bChecked, bDropped;
    } rows[] = {
        {"an ordinary document", 0, 0, TRUE, true, true},
        {"a template", 1, 0, TRUE, false, true},
        {"held", 0, 1, TRUE, false, false},
        {"no library", 0, 0, FALSE, false, true},
    };
    // Static, because the hook is a lambda without captures and can reach no ordinary local.
    static BOOL s_bCrypto = TRUE;
    g_fmtSigHooks.pfnCryptoAvailable = [] { return s_bCrypto; };
    Type("text");
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ClearPackets();
        // With no state before the call, finding one afterwards shows that the check ran.
        EngFreeSignState(&g_eng.doc.pSignState);
        PutSignatureOver(AllText(), "Alice", szOID_NIST_sha256);
        s_sigWin.nKind = r.nKind;
        s_sigWin.dwHold = r.dwHold;
        s_bCrypto = r.bCrypto;
        FmtDeletePacket58();
        EXPECT_EQ(g_eng.doc.pSignState != nullptr, r.bChecked);
        EXPECT_EQ(Packet58() == 0, r.bDropped);
    }
}

TEST_F(Signatures, RegistryBlobsReadOnlyAsNonEmptyBinary)
{
    FILSIGBLOB blob{};
    EXPECT_FALSE(FilSigReadLastSerial(&blob)) << "no key";
    BYTE abSerial[] = {0x02, 0x01};
    // The blob only points at the array and owns nothing, unlike the one a read fills.
    const FILSIGBLOB serial{sizeof abSerial, abSerial};
    ASSERT_TRUE(FilSigWriteLastSerial(&serial));
    ASSERT_TRUE(FilSigReadLastSerial(&blob));
    EXPECT_EQ(std::vector<BYTE>(blob.pbData, blob.pbData + blob.cbData), (std::vector<BYTE>{0x02, 0x01}));
    // A successful read allocates the data and leaves it to the caller to free.
    std::free(blob.pbData);
    EXPECT_FALSE(FilSigReadLastIssuer(&blob)) << "the other value is not there";

    // A value of another type or of no length does not read back.
    HKEY hKey = nullptr;
    // The key is there already from the write above, so this call opens it.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kFilSigRegKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const BYTE abDword[4] = {1, 0, 0, 0};
    ASSERT_EQ(RegSetValueExA(hKey, "Last Issuer", 0, REG_DWORD, abDword, 4), ERROR_SUCCESS);
    EXPECT_FALSE(FilSigReadLastIssuer(&blob));
    // The type is right this time, but the length is 0.
    ASSERT_EQ(RegSetValueExA(hKey, "Last Issuer", 0, REG_BINARY, abDword, 0), ERROR_SUCCESS);
    EXPECT_FALSE(FilSigReadLastIssuer(&blob));
    (void)RegCloseKey(hKey);

    // Writing null deletes.
    ASSERT_TRUE(FilSigWriteLastSerial(nullptr));
    EXPECT_FALSE(FilSigReadLastSerial(&blob));
    EXPECT_EQ(FilSigReadDebug(), 0u);
}

// The component is there under its file name with every entry point the start-up resolves.
TEST_F(Signatures, CryptoComponentHasAllItsEntryPoints)
{
    const HMODULE h = LoadLibraryA("CRYPT32.DLL");
    ASSERT_NE(h, nullptr);
    for (const char* psz : {"CertGetNameStringA", "CertGetIntendedKeyUsage", "CertGetValidUsages", "CertOpenSystemStoreA",
                            "CertCloseStore", "CertEnumCertificatesInStore", "CertFindCertificateInStore",
                            "CertCompareCertificateName", "CertCompareIntegerBlob", "CertCompareCertificate",
                            "CertComparePublicKeyInfo", "CertGetCertificateChain", "CertFreeCertificateChain",
                            "CryptAcquireCertificatePrivateKey", "CertDuplicateCertificateContext",
                            "CertFreeCertificateContext", "CryptSignMessage", "CryptVerifyDetachedMessageSignature"}) {
        EXPECT_NE(GetProcAddress(h, psz), nullptr) << psz;
    }
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_TRUE(AppLoadCryptoFunctions());
    EXPECT_TRUE(AppCryptoAvailable());

    // The store lists its certificates; the signer's key is found beside its certificate, and the
    // names read as the dialogs show them.
    PCCERT_CONTEXT pAlice = SigTestFind("MY", "Alice");
    ASSERT_NE(pAlice, nullptr);
    char sz[64] = {};
    // The count includes the closing null: ten characters and one make 11, and for the issuer
    // fourteen and one make 15.
    EXPECT_EQ(CertGetNameStringA(pAlice, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, sz, sizeof sz), 11u);
    EXPECT_STREQ(sz, "Alice Good");
    EXPECT_EQ(CertGetNameStringA(pAlice, CERT_NAME_SIMPLE_DISPLAY_TYPE, CERT_NAME_ISSUER_FLAG, nullptr, sz, sizeof sz),
              15u);
    EXPECT_STREQ(sz, "Test Authority");
    HCRYPTPROV_OR_NCRYPT_KEY_HANDLE hKey = 0;
    DWORD dwSpec = 0;
    BOOL bFree = TRUE;
    EXPECT_TRUE(CryptAcquireCertificatePrivateKey(pAlice, 0, nullptr, &hKey, &dwSpec, &bFree));
    EXPECT_EQ(dwSpec, DWORD(AT_SIGNATURE));
    // False means that the caller must not release the key handle, so the test does not.
    EXPECT_FALSE(bFree);
    // Serial numbers are stored lowest byte first, so the zeros at the end of the array are the
    // leading ones: 02 00 00 is the same number as 02.
    BYTE abSerial[] = {kSigGoodSerial, 0x00, 0x00};
    CRYPT_INTEGER_BLOB serial{sizeof abSerial, abSerial};
    EXPECT_TRUE(CertCompareIntegerBlob(&serial, &pAlice->pCertInfo->SerialNumber)) << "leading zero bytes do not count";
    HCERTSTORE hStore = CertOpenSystemStoreA(0, "MY");
    ASSERT_NE(hStore, nullptr);
    int cCerts = 0;
    // Each call releases the context passed in and returns the next, so a loop that runs to null
    // leaves nothing to free.
    for (PCCERT_CONTEXT p = CertEnumCertificatesInStore(hStore, nullptr); p != nullptr;
         p = CertEnumCertificatesInStore(hStore, p))
        ++cCerts;
    // Six signers were put into "MY": good, expired, future, revoked, broken and orphan. The
    // broken one is listed too, since its encoding still parses.
    EXPECT_EQ(cCerts, 6);
    EXPECT_TRUE(CertCloseStore(hStore, 0));
    EXPECT_EQ(CertOpenSystemStoreA(0, "../MY"), nullptr) << "a store name never leaves the stores' folder";
    (void)CertFreeCertificateContext(pAlice);
}

}  // namespace
