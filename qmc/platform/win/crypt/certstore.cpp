// certstore.cpp: certificate stores read from the user's store folders, certificate contexts
// and what callers read of them (names, key usages, comparisons, the private key).
#include "platform/win/crypt/internal.h"

#include "platform/userdirs.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>

namespace {

// Tags tested after the lookup in the live set, which certificates and opened stores share.
// Closing a store or freeing a certificate sets its tag to 0.
constexpr DWORD kCertMagic = 0x43455254;    // "CERT"
constexpr DWORD kStoreMagic = 0x53544F52;   // "STOR"
// A store file larger than this is no certificate, key or list of ours: it is skipped.
constexpr std::uintmax_t kCryStoreFileMax = 1u << 20;
// Seconds from 1601-01-01 (FILETIME's origin) to 1970-01-01.
constexpr long long kCryFileTimeEpoch = 11644473600LL;

// Guards the live set and the reference counts. It is not recursive, so a function must release it
// before calling another that takes it, such as CryCertFromContext or CertFreeCertificateContext.
std::mutex& CryLock()
{
    static std::mutex s_lock;
    return s_lock;
}
// Addresses of the certificates and opened stores still in use. Handles come back from callers as
// bare pointers, so an address is looked up here before it is dereferenced.
std::set<const void*>& CryLive()
{
    static std::set<const void*> s_live;
    return s_live;
}

// Second half of OpenSSL's two-pass i2d writing: the caller has asked for the length with a null
// output, and fnWrite now fills a buffer of that size. It gets a copy of the pointer because i2d
// moves it past the bytes written. A length of zero or less gives an empty vector.
std::vector<BYTE> CryDer(int cb, const std::function<int(unsigned char**)>& fnWrite)
{
    std::vector<BYTE> v(cb > 0 ? size_t(cb) : 0);
    if (cb > 0) {
        unsigned char* p = v.data();
        (void)fnWrite(&p);
    }
    return v;
}

std::vector<BYTE> CryNameDer(const X509_NAME* pName)
{
    return CryDer(i2d_X509_NAME(pName, nullptr), [&](unsigned char** pp) { return i2d_X509_NAME(pName, pp); });
}

// Gives 100-nanosecond ticks since 1601 in two 32-bit halves. For 1970-01-01 00:00:00 UTC timegm
// gives 0, so t is 11644473600 * 10000000 = 0x019DB1DED53E8000: high 0x019DB1DE, low 0xD53E8000. A
// null or unreadable time gives a zero FILETIME.
FILETIME CryFileTime(const ASN1_TIME* pTime)
{
    FILETIME ft{};
    std::tm tm{};
    if (pTime == nullptr || ASN1_TIME_to_tm(pTime, &tm) != 1)
        return ft;
    const long long t = (static_cast<long long>(timegm(&tm)) + kCryFileTimeEpoch) * 10000000LL;
    ft.dwLowDateTime = DWORD(t & 0xFFFFFFFF);
    ft.dwHighDateTime = DWORD(t >> 32);
    return ft;
}

std::string CryOidText(const ASN1_OBJECT* pObj)
{
    char sz[128] = {};
    if (pObj == nullptr || OBJ_obj2txt(sz, sizeof sz, pObj, /*no_name=*/1) <= 0)
        return {};
    return sz;
}

// Fills the context and its info from the certificate.
void CryFillContext(CERTOBJ& c)
{
    c.der = CryDer(i2d_X509(c.pX509, nullptr), [&](unsigned char** pp) { return i2d_X509(c.pX509, pp); });
    // The serial number as the library hands it out: little-endian.
    if (BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(c.pX509), nullptr)) {
        // Zero has no bytes in OpenSSL's count, so at least one is kept. Serial 0x0102 is stored
        // as 02 01.
        c.serial.resize(std::max(1, BN_num_bytes(bn)));
        (void)BN_bn2lebinpad(bn, c.serial.data(), int(c.serial.size()));
        BN_free(bn);
    }
    c.issuer = CryNameDer(X509_get_issuer_name(c.pX509));
    c.subject = CryNameDer(X509_get_subject_name(c.pX509));
    const X509_ALGOR* pSigAlg = nullptr;
    X509_get0_signature(nullptr, &pSigAlg, c.pX509);
    if (pSigAlg != nullptr) {
        const ASN1_OBJECT* pObj = nullptr;
        X509_ALGOR_get0(&pObj, nullptr, nullptr, pSigAlg);
        c.strSigOid = CryOidText(pObj);
    }
    if (X509_PUBKEY* pPub = X509_get_X509_PUBKEY(c.pX509)) {
        const unsigned char* pKey = nullptr;
        int cbKey = 0;
        ASN1_OBJECT* pObj = nullptr;
        if (X509_PUBKEY_get0_param(&pObj, &pKey, &cbKey, nullptr, pPub) == 1) {
            c.publicKey.assign(pKey, pKey + cbKey);
            c.strKeyOid = CryOidText(pObj);
        }
    }
    // The records below point into the buffers filled above. From here on those must not be
    // resized, nor the object copied or moved: a short string keeps its characters inside itself,
    // so pszObjId would point into the old object.
    CERT_INFO& i = c.info;
    i.dwVersion = DWORD(X509_get_version(c.pX509));
    i.SerialNumber = {DWORD(c.serial.size()), c.serial.data()};
    i.SignatureAlgorithm.pszObjId = c.strSigOid.data();
    i.Issuer = {DWORD(c.issuer.size()), c.issuer.data()};
    i.NotBefore = CryFileTime(X509_get0_notBefore(c.pX509));
    i.NotAfter = CryFileTime(X509_get0_notAfter(c.pX509));
    i.Subject = {DWORD(c.subject.size()), c.subject.data()};
    i.SubjectPublicKeyInfo.Algorithm.pszObjId = c.strKeyOid.data();
    i.SubjectPublicKeyInfo.PublicKey = {DWORD(c.publicKey.size()), c.publicKey.data(), 0};
    c.ctx.dwCertEncodingType = X509_ASN_ENCODING;
    c.ctx.pbCertEncoded = c.der.data();
    c.ctx.cbCertEncoded = DWORD(c.der.size());
    c.ctx.pCertInfo = &c.info;
}

// Everything one store file holds: PEM (certificates, keys and lists in any mix), PKCS #12
// without a password, or a single DER certificate or list.
void CryReadStoreFile(const std::filesystem::path& path, std::vector<X509*>* pCerts, std::vector<EVP_PKEY*>* pKeys,
                      std::vector<X509_CRL*>* pCrls)
{
    std::error_code ec;
    const std::uintmax_t cb = std::filesystem::file_size(path, ec);
    // An unreadable size, an empty file or one over 1 MiB adds nothing to the store, and the other
    // files are still read. The cap also keeps the sizes passed to OpenSSL within int and long.
    if (ec || cb == 0 || cb > kCryStoreFileMax)
        return;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(cb));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(cb)))
        return;
    std::string strExt = path.extension().string();
    std::transform(strExt.begin(), strExt.end(), strExt.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (strExt == ".p12" || strExt == ".pfx") {
        const unsigned char* p = bytes.data();
        PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
        if (p12 == nullptr)
            return;
        EVP_PKEY* pKey = nullptr;
        X509* pCert = nullptr;
        STACK_OF(X509)* pCa = nullptr;
        if (PKCS12_parse(p12, "", &pKey, &pCert, &pCa) == 1) {
            if (pKey != nullptr)
                pKeys->push_back(pKey);
            if (pCert != nullptr)
                pCerts->push_back(pCert);
            // Shifting empties the stack, so the sk_X509_free below releases just the container
            // and not the certificates handed on.
            while (pCa != nullptr && sk_X509_num(pCa) > 0)
                pCerts->push_back(sk_X509_shift(pCa));
        }
        sk_X509_free(pCa);
        PKCS12_free(p12);
        return;
    }
    BIO* pBio = BIO_new_mem_buf(bytes.data(), int(bytes.size()));
    STACK_OF(X509_INFO)* pInfos = PEM_X509_INFO_read_bio(pBio, nullptr, nullptr, nullptr);
    BIO_free(pBio);
    bool bAny = false;
    for (int k = 0; pInfos != nullptr && k < sk_X509_INFO_num(pInfos); ++k) {
        X509_INFO* pInfo = sk_X509_INFO_value(pInfos, k);
        if (pInfo->x509 != nullptr) {
            pCerts->push_back(pInfo->x509);
            // Nulled because sk_X509_INFO_pop_free releases whatever the records still hold;
            // otherwise the certificate would be freed while pCerts points to it. The list and the
            // key below follow the same rule.
            pInfo->x509 = nullptr;
            bAny = true;
        }
        if (pInfo->crl != nullptr) {
            pCrls->push_back(pInfo->crl);
            pInfo->crl = nullptr;
            bAny = true;
        }
        if (pInfo->x_pkey != nullptr && pInfo->x_pkey->dec_pkey != nullptr) {
            pKeys->push_back(pInfo->x_pkey->dec_pkey);
            pInfo->x_pkey->dec_pkey = nullptr;
            bAny = true;
        }
    }
    sk_X509_INFO_pop_free(pInfos, X509_INFO_free);
    if (bAny)
        return;
    // PEM private keys that X509_INFO does not take (PKCS #8 "PRIVATE KEY").
    pBio = BIO_new_mem_buf(bytes.data(), int(bytes.size()));
    // The loop ends when no further PEM key is found. That failure leaves an entry in OpenSSL's
    // error queue, which is cleared below so that it is not taken for a later call's error.
    while (EVP_PKEY* pKey = PEM_read_bio_PrivateKey(pBio, nullptr, nullptr, nullptr)) {
        pKeys->push_back(pKey);
        bAny = true;
    }
    BIO_free(pBio);
    ERR_clear_error();
    if (bAny)
        return;
    const unsigned char* p = bytes.data();
    if (X509* pCert = d2i_X509(nullptr, &p, long(bytes.size()))) {
        pCerts->push_back(pCert);
        return;
    }
    p = bytes.data();
    if (X509_CRL* pCrl = d2i_X509_CRL(nullptr, &p, long(bytes.size())))
        pCrls->push_back(pCrl);
    ERR_clear_error();
}

// Case-blind substring search in the one-line form of the whole name, such as /O=Example/CN=Test
// User. Labels count too, so both test us and cn=test find this name. At most 1023 characters of
// the name are searched.
bool CryNameHolds(const X509_NAME* pName, const char* pszText)
{
    char sz[1024] = {};
    (void)X509_NAME_oneline(pName, sz, sizeof sz);
    std::string strName(sz);
    std::string strText(pszText);
    const auto fold = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    };
    fold(strName);
    fold(strText);
    return strName.find(strText) != std::string::npos;
}

bool CryMatches(const CERTOBJ& c, DWORD dwFindType, const void* pvFindPara)
{
    switch (dwFindType) {
    case CERT_FIND_ANY:
        return true;
    case CERT_FIND_EXISTING: {
        const CERTOBJ* pOther = CryCertFromContext(static_cast<PCCERT_CONTEXT>(pvFindPara));
        return pOther != nullptr && pOther->der == c.der;
    }
    case CERT_FIND_SUBJECT_CERT: {
        const auto* pId = static_cast<const CERT_INFO*>(pvFindPara);
        return pId != nullptr &&
               CertCompareCertificate(X509_ASN_ENCODING, const_cast<PCERT_INFO>(pId), const_cast<PCERT_INFO>(&c.info));
    }
    case CERT_FIND_SUBJECT_STR_A:
        return pvFindPara != nullptr && CryNameHolds(X509_get_subject_name(c.pX509), static_cast<const char*>(pvFindPara));
    default:
        return false;
    }
}

// The first entry of this kind, converted to UTF-8. A missing or unconvertible entry gives an
// empty string, on which the display name lookup moves to its next attribute.
std::string CryNameEntry(const X509_NAME* pName, int nid)
{
    const int i = X509_NAME_get_index_by_NID(pName, nid, -1);
    if (i < 0)
        return {};
    const ASN1_STRING* pData = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(pName, i));
    unsigned char* pUtf8 = nullptr;
    const int cb = ASN1_STRING_to_UTF8(&pUtf8, pData);
    if (cb < 0)
        return {};
    std::string s(reinterpret_cast<char*>(pUtf8), size_t(cb));
    OPENSSL_free(pUtf8);
    return s;
}

std::string CryEmail(X509* pCert)
{
    std::string s;
    STACK_OF(OPENSSL_STRING)* pEmails = X509_get1_email(pCert);
    if (pEmails != nullptr && sk_OPENSSL_STRING_num(pEmails) > 0)
        s = sk_OPENSSL_STRING_value(pEmails, 0);
    X509_email_free(pEmails);
    return s;
}

}  // namespace

std::string PlatCertStoreFolder(const char* pszStore)
{
    return PlatUserConfigDir() + "/certificates/" + pszStore;
}

// Takes its own references to the certificate and key, so the caller must still release its own,
// as CryReadStore does. The object joins the live set last, once its fields are filled; from then
// on CertFreeCertificateContext ends it. A null key means a certificate without one.
CERTOBJ* CryCertFromX509(X509* pX509, EVP_PKEY* pKey)
{
    if (pX509 == nullptr)
        return nullptr;
    auto* pObj = new CERTOBJ;
    X509_up_ref(pX509);
    pObj->pX509 = pX509;
    if (pKey != nullptr) {
        EVP_PKEY_up_ref(pKey);
        pObj->pKey = pKey;
    }
    CryFillContext(*pObj);
    pObj->dwMagic = kCertMagic;
    std::lock_guard<std::mutex> guard(CryLock());
    CryLive().insert(pObj);
    return pObj;
}

// Maps a caller's context back to its object, or null. The set holds CERTOBJ addresses but is
// searched for a context's, so ctx must stay the first member of CERTOBJ.
CERTOBJ* CryCertFromContext(PCCERT_CONTEXT p)
{
    std::lock_guard<std::mutex> guard(CryLock());
    if (p == nullptr || CryLive().count(p) == 0)
        return nullptr;
    auto* pObj = reinterpret_cast<CERTOBJ*>(const_cast<CERT_CONTEXT*>(p));
    return pObj->dwMagic == kCertMagic ? pObj : nullptr;
}

CERTSTORE* CryStoreFromHandle(HCERTSTORE h)
{
    std::lock_guard<std::mutex> guard(CryLock());
    if (h == nullptr || CryLive().count(h) == 0)
        return nullptr;
    auto* pStore = static_cast<CERTSTORE*>(h);
    return pStore->dwMagic == kStoreMagic ? pStore : nullptr;
}

// Loads a folder into an object that is not yet a valid handle: CertOpenSystemStoreA registers it,
// other callers end it with CryFreeStore. All files are read before pairing, so a certificate and
// its key may sit in different files.
CERTSTORE* CryReadStore(const char* pszName)
{
    auto* pStore = new CERTSTORE;
    pStore->strName = pszName;
    std::vector<X509*> certs;
    std::vector<EVP_PKEY*> keys;
    std::error_code ec;
    const std::filesystem::path folder(PlatCertStoreFolder(pszName));
    std::vector<std::filesystem::path> files;
    // A folder that does not exist sets ec and yields no entries, so the store is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    // Name order, so that a store lists its certificates the same way every time.
    std::sort(files.begin(), files.end());
    for (const auto& path : files)
        CryReadStoreFile(path, &certs, &keys, &pStore->crls);
    for (X509* pCert : certs) {
        EVP_PKEY* pMatch = nullptr;
        for (EVP_PKEY* pKey : keys) {
            // The first key that fits wins. A key that does not fit leaves an error in OpenSSL's
            // queue, hence the clear after the loop.
            if (X509_check_private_key(pCert, pKey) == 1) {
                pMatch = pKey;
                break;
            }
        }
        ERR_clear_error();
        CERTOBJ* pObj = CryCertFromX509(pCert, pMatch);
        // The object holds its own reference, so the one from reading is dropped. The keys wait
        // until after the loop, since one key may serve several certificates.
        X509_free(pCert);
        pStore->certs.push_back(pObj);
    }
    for (EVP_PKEY* pKey : keys)
        EVP_PKEY_free(pKey);
    return pStore;
}

void CryFreeStore(CERTSTORE* pStore)
{
    if (pStore == nullptr)
        return;
    for (CERTOBJ* pObj : pStore->certs)
        (void)CertFreeCertificateContext(&pObj->ctx);
    for (X509_CRL* pCrl : pStore->crls)
        X509_CRL_free(pCrl);
    delete pStore;
}

HCERTSTORE WINAPI CertOpenSystemStoreA(HCRYPTPROV_LEGACY /*hProv*/, LPCSTR szSubsystemProtocol)
{
    // A name is one folder below the stores' folder: nothing that could climb out of it.
    if (szSubsystemProtocol == nullptr || *szSubsystemProtocol == '\0' ||
        std::strpbrk(szSubsystemProtocol, "/\\") != nullptr || std::strcmp(szSubsystemProtocol, "..") == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CERTSTORE* pStore = CryReadStore(szSubsystemProtocol);
    for (CERTOBJ* pObj : pStore->certs)
        pObj->ctx.hCertStore = pStore;
    pStore->dwMagic = kStoreMagic;
    std::lock_guard<std::mutex> guard(CryLock());
    CryLive().insert(pStore);
    return pStore;
}

BOOL WINAPI CertCloseStore(HCERTSTORE hCertStore, DWORD /*dwFlags*/)
{
    CERTSTORE* pStore = CryStoreFromHandle(hCertStore);
    if (pStore == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        // The handle is withdrawn first, so a second close fails with ERROR_INVALID_HANDLE. The
        // lock's scope must end before CryFreeStore, which releases certificates through a
        // function that takes the same lock. A certificate the caller has duplicated outlives the
        // store.
        std::lock_guard<std::mutex> guard(CryLock());
        CryLive().erase(pStore);
        pStore->dwMagic = 0;
    }
    CryFreeStore(pStore);
    return TRUE;
}

// Finds the next match after pPrevCertContext, or the first when that is null. The previous
// context's reference is consumed even on failure, and a result carries a new one. A loop that
// feeds each result back in needs no free of its own, but one that stops early must free its last
// result.
PCCERT_CONTEXT WINAPI CertFindCertificateInStore(HCERTSTORE hCertStore, DWORD /*dwCertEncodingType*/,
                                                 DWORD /*dwFindFlags*/, DWORD dwFindType, const void* pvFindPara,
                                                 PCCERT_CONTEXT pPrevCertContext)
{
    CERTSTORE* pStore = CryStoreFromHandle(hCertStore);
    if (pStore == nullptr) {
        (void)CertFreeCertificateContext(pPrevCertContext);
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    size_t i = 0;
    if (pPrevCertContext != nullptr) {
        const auto it = std::find_if(pStore->certs.begin(), pStore->certs.end(),
                                     [&](const CERTOBJ* p) { return &p->ctx == pPrevCertContext; });
        // Resumes one past the previous certificate: after index 0 at 1, after the last of three
        // at 3, which ends the search. A context not of this store also gives the end, so a loop
        // cannot start over.
        i = it == pStore->certs.end() ? pStore->certs.size() : size_t(it - pStore->certs.begin()) + 1;
        (void)CertFreeCertificateContext(pPrevCertContext);
    }
    for (; i < pStore->certs.size(); ++i) {
        if (CryMatches(*pStore->certs[i], dwFindType, pvFindPara))
            return CertDuplicateCertificateContext(&pStore->certs[i]->ctx);
    }
    SetLastError(CRYPT_E_NOT_FOUND);
    return nullptr;
}

PCCERT_CONTEXT WINAPI CertEnumCertificatesInStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pPrevCertContext)
{
    return CertFindCertificateInStore(hCertStore, X509_ASN_ENCODING, 0, CERT_FIND_ANY, nullptr, pPrevCertContext);
}

PCCERT_CONTEXT WINAPI CertDuplicateCertificateContext(PCCERT_CONTEXT pCertContext)
{
    CERTOBJ* pObj = CryCertFromContext(pCertContext);
    if (pObj == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(CryLock());
    ++pObj->cRefs;
    return pCertContext;
}

// Drops one reference and destroys the object with the last. Null and contexts no longer live are
// answered with TRUE, so a search may pass on a null previous context untested.
BOOL WINAPI CertFreeCertificateContext(PCCERT_CONTEXT pCertContext)
{
    CERTOBJ* pObj = CryCertFromContext(pCertContext);
    if (pObj == nullptr)
        return TRUE;
    {
        std::lock_guard<std::mutex> guard(CryLock());
        if (--pObj->cRefs > 0)
            return TRUE;
        // Removed under the same lock that saw the count reach zero, so no later lookup can hand
        // the object out while it is being freed.
        CryLive().erase(pObj);
        pObj->dwMagic = 0;
    }
    X509_free(pObj->pX509);
    EVP_PKEY_free(pObj->pKey);
    delete pObj;
    return TRUE;
}

// Collects the chosen name into s, then copies it out in one place. An unknown context or type, or
// a missing attribute, leaves s empty, and the result is then 1, the terminator alone.
DWORD WINAPI CertGetNameStringA(PCCERT_CONTEXT pCertContext, DWORD dwType, DWORD dwFlags, void* pvTypePara,
                                LPSTR pszNameString, DWORD cchNameString)
{
    std::string s;
    if (CERTOBJ* pObj = CryCertFromContext(pCertContext)) {
        const bool bIssuer = (dwFlags & CERT_NAME_ISSUER_FLAG) != 0;
        const X509_NAME* pName = bIssuer ? X509_get_issuer_name(pObj->pX509) : X509_get_subject_name(pObj->pX509);
        switch (dwType) {
        case CERT_NAME_EMAIL_TYPE:
            s = bIssuer ? CryNameEntry(pName, NID_pkcs9_emailAddress) : CryEmail(pObj->pX509);
            break;
        case CERT_NAME_RDN_TYPE: {
            BIO* pBio = BIO_new(BIO_s_mem());
            (void)X509_NAME_print_ex(pBio, pName, 0, XN_FLAG_RFC2253);
            char* p = nullptr;
            const long cb = BIO_get_mem_data(pBio, &p);
            s.assign(p, size_t(cb));
            BIO_free(pBio);
            break;
        }
        case CERT_NAME_ATTR_TYPE: {
            const ASN1_OBJECT* pObjId =
                pvTypePara != nullptr ? OBJ_txt2obj(static_cast<const char*>(pvTypePara), /*no_name=*/1) : nullptr;
            if (pObjId != nullptr)
                s = CryNameEntry(pName, OBJ_obj2nid(pObjId));
            ASN1_OBJECT_free(const_cast<ASN1_OBJECT*>(pObjId));
            break;
        }
        case CERT_NAME_SIMPLE_DISPLAY_TYPE:
        case CERT_NAME_FRIENDLY_DISPLAY_TYPE:
            // The common name, else the organisational unit, else the organisation, else the mail.
            for (int nid : {NID_commonName, NID_organizationalUnitName, NID_organizationName, NID_pkcs9_emailAddress}) {
                s = CryNameEntry(pName, nid);
                if (!s.empty())
                    break;
            }
            break;
        default:
            break;
        }
    }
    const DWORD cchNeed = DWORD(s.size() + 1);
    if (pszNameString == nullptr || cchNameString == 0)
        return cchNeed;
    // Counts include the terminator. The name Test needs 5; with room for 3, Te and a zero are
    // written and 3 is returned.
    const DWORD cch = std::min(cchNeed, cchNameString);
    std::memcpy(pszNameString, s.data(), cch - 1);
    pszNameString[cch - 1] = '\0';
    return cch;
}

BOOL WINAPI CertGetIntendedKeyUsage(DWORD /*dwCertEncodingType*/, PCERT_INFO pCertInfo, BYTE* pbKeyUsage,
                                    DWORD cbKeyUsage)
{
    // The info lives inside its certificate object, right after the context.
    const CERTOBJ* pObj = nullptr;
    if (pCertInfo != nullptr) {
        // Steps back from the info to the object it would belong to. CryCertFromContext looks this
        // address up before reading it, so a CERT_INFO the caller built itself gives null.
        auto* pCandidate = reinterpret_cast<CERTOBJ*>(reinterpret_cast<BYTE*>(pCertInfo) - offsetof(CERTOBJ, info));
        pObj = CryCertFromContext(&pCandidate->ctx);
    }
    SetLastError(0);
    if (pObj == nullptr || (X509_get_extension_flags(pObj->pX509) & EXFLAG_KUSAGE) == 0)
        return FALSE;
    const uint32_t u = X509_get_key_usage(pObj->pX509);
    // OpenSSL keeps the first octet of the key usage in the low byte. Digital signature with key
    // encipherment is 0x00A0 and gives A0 00; bytes past the second are zeroed.
    for (DWORD i = 0; i < cbKeyUsage; ++i)
        pbKeyUsage[i] = i < 2 ? BYTE(u >> (8 * i)) : 0;
    return TRUE;
}

// Intersects the certificates' extended usages. A count of -1 means none of them states a limit,
// while 0 means the lists share nothing. Callers ask for the size with a null rghOIDs, then call
// again with a buffer of that size.
BOOL WINAPI CertGetValidUsages(DWORD cCerts, PCCERT_CONTEXT* rghCerts, int* cNumOIDs, LPSTR* rghOIDs, DWORD* pcbOIDs)
{
    if (cNumOIDs == nullptr || pcbOIDs == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool bAll = true;
    std::vector<std::string> usages;
    for (DWORD k = 0; k < cCerts; ++k) {
        CERTOBJ* pObj = CryCertFromContext(rghCerts[k]);
        if (pObj == nullptr)
            continue;
        auto* pEku = static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(pObj->pX509, NID_ext_key_usage, nullptr, nullptr));
        if (pEku == nullptr)
            continue;   // no extended usage: this one allows all
        std::vector<std::string> mine;
        for (int i = 0; i < sk_ASN1_OBJECT_num(pEku); ++i)
            mine.push_back(CryOidText(sk_ASN1_OBJECT_value(pEku, i)));
        sk_ASN1_OBJECT_pop_free(pEku, ASN1_OBJECT_free);
        // The first certificate with a list supplies the starting set and later ones can only
        // remove from it: {A, B} and {B, C} give {B}.
        if (bAll) {
            usages = mine;
            bAll = false;
            continue;
        }
        std::erase_if(usages, [&](const std::string& s) { return std::find(mine.begin(), mine.end(), s) == mine.end(); });
    }
    if (bAll) {
        *cNumOIDs = -1;
        *pcbOIDs = 0;
        return TRUE;
    }
    // One block holds the pointers and then their texts. Two 17-character identifiers with 8-byte
    // pointers need 2 * 8 + 2 * 18 = 52 bytes.
    DWORD cbNeed = DWORD(usages.size() * sizeof(LPSTR));
    for (const std::string& s : usages)
        cbNeed += DWORD(s.size() + 1);
    *cNumOIDs = int(usages.size());
    if (rghOIDs == nullptr) {
        *pcbOIDs = cbNeed;
        return TRUE;
    }
    if (*pcbOIDs < cbNeed) {
        *pcbOIDs = cbNeed;
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    char* pText = reinterpret_cast<char*>(rghOIDs + usages.size());
    for (size_t i = 0; i < usages.size(); ++i) {
        rghOIDs[i] = pText;
        std::memcpy(pText, usages[i].c_str(), usages[i].size() + 1);
        pText += usages[i].size() + 1;
    }
    *pcbOIDs = cbNeed;
    return TRUE;
}

BOOL WINAPI CertCompareCertificateName(DWORD /*dwCertEncodingType*/, PCERT_NAME_BLOB pCertName1,
                                       PCERT_NAME_BLOB pCertName2)
{
    if (pCertName1 == nullptr || pCertName2 == nullptr)
        return FALSE;
    // Names are compared by their encoded bytes, so a difference in case or string type makes them
    // unequal. Two empty blobs are equal without their pointers being read.
    return pCertName1->cbData == pCertName2->cbData &&
           (pCertName1->cbData == 0 || std::memcmp(pCertName1->pbData, pCertName2->pbData, pCertName1->cbData) == 0);
}

BOOL WINAPI CertCompareIntegerBlob(PCRYPT_INTEGER_BLOB pInt1, PCRYPT_INTEGER_BLOB pInt2)
{
    if (pInt1 == nullptr || pInt2 == nullptr)
        return FALSE;
    // Little-endian: the insignificant bytes are the high ones at the end, 0x00 above a positive
    // number and 0xFF above a negative one.
    const auto significant = [](const CRYPT_INTEGER_BLOB& b) {
        DWORD cb = b.cbData;
        // 05 00 shrinks to 05, but 80 00 keeps both bytes: without the 00 the top bit would make
        // it negative. At least one byte stays, so 00 00 becomes 00.
        while (cb > 1) {
            const BYTE bTop = b.pbData[cb - 1];
            const BYTE bNext = b.pbData[cb - 2];
            if ((bTop == 0x00 && (bNext & 0x80) == 0) || (bTop == 0xFF && (bNext & 0x80) != 0))
                --cb;
            else
                break;
        }
        return cb;
    };
    const DWORD cb1 = significant(*pInt1);
    const DWORD cb2 = significant(*pInt2);
    return cb1 == cb2 && (cb1 == 0 || std::memcmp(pInt1->pbData, pInt2->pbData, cb1) == 0);
}

BOOL WINAPI CertCompareCertificate(DWORD dwCertEncodingType, PCERT_INFO pCertId1, PCERT_INFO pCertId2)
{
    if (pCertId1 == nullptr || pCertId2 == nullptr)
        return FALSE;
    return CertCompareCertificateName(dwCertEncodingType, &pCertId1->Issuer, &pCertId2->Issuer) &&
           CertCompareIntegerBlob(&pCertId1->SerialNumber, &pCertId2->SerialNumber);
}

BOOL WINAPI CertComparePublicKeyInfo(DWORD /*dwCertEncodingType*/, PCERT_PUBLIC_KEY_INFO pPublicKey1,
                                     PCERT_PUBLIC_KEY_INFO pPublicKey2)
{
    if (pPublicKey1 == nullptr || pPublicKey2 == nullptr)
        return FALSE;
    const CRYPT_BIT_BLOB& a = pPublicKey1->PublicKey;
    const CRYPT_BIT_BLOB& b = pPublicKey2->PublicKey;
    return a.cbData == b.cbData && a.cUnusedBits == b.cUnusedBits &&
           (a.cbData == 0 || std::memcmp(a.pbData, b.pbData, a.cbData) == 0);
}

// Hands out the certificate's own EVP_PKEY as the handle, without a new reference. The FALSE in
// pfCallerFreeProv tells the caller not to release it; the caller must keep the certificate
// context for as long as it uses the key.
BOOL WINAPI CryptAcquireCertificatePrivateKey(PCCERT_CONTEXT pCert, DWORD /*dwFlags*/, void* /*pvParameters*/,
                                              HCRYPTPROV_OR_NCRYPT_KEY_HANDLE* phCryptProv, DWORD* pdwKeySpec,
                                              BOOL* pfCallerFreeProv)
{
    CERTOBJ* pObj = CryCertFromContext(pCert);
    if (pObj == nullptr || pObj->pKey == nullptr) {
        SetLastError(NTE_NO_KEY);
        return FALSE;
    }
    if (phCryptProv != nullptr)
        *phCryptProv = reinterpret_cast<HCRYPTPROV_OR_NCRYPT_KEY_HANDLE>(pObj->pKey);
    if (pdwKeySpec != nullptr)
        *pdwKeySpec = AT_SIGNATURE;
    if (pfCallerFreeProv != nullptr)
        *pfCallerFreeProv = FALSE;
    return TRUE;
}
