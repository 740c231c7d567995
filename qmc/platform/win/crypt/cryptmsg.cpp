// cryptmsg.cpp: detached signed-data messages made and checked with OpenSSL's CMS, and the
// registration of the whole cryptography component under its file name.
#include "platform/win/crypt/internal.h"

#include "platform/win/library.h"

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>

#include <cstring>

namespace {

// Slack on a size query: the signature's length can vary by a few bytes between two runs with
// some key types, and the caller's second call then still has room.
constexpr DWORD kMsgSizeSlack = 16;

// The buffers joined: the signed bytes are one stream.
std::vector<BYTE> MsgJoin(DWORD cToBeSigned, const BYTE* rgpbToBeSigned[], const DWORD rgcbToBeSigned[])
{
    std::vector<BYTE> v;
    for (DWORD i = 0; i < cToBeSigned; ++i) {
        if (rgpbToBeSigned[i] != nullptr && rgcbToBeSigned[i] != 0)
            v.insert(v.end(), rgpbToBeSigned[i], rgpbToBeSigned[i] + rgcbToBeSigned[i]);
    }
    return v;
}

// Hashes whose collisions can be made: a signature over one of them proves nothing.
bool MsgHashIsBroken(int nid)
{
    return nid == NID_md2 || nid == NID_md4 || nid == NID_md5 || nid == NID_sha1 || nid == NID_md5_sha1;
}

// The DER message, or empty with the last error set.
std::vector<BYTE> MsgSign(const CRYPT_SIGN_MESSAGE_PARA& para, BOOL fDetached, const std::vector<BYTE>& data)
{
    CERTOBJ* pSigner = CryCertFromContext(para.pSigningCert);
    if (pSigner == nullptr || pSigner->pKey == nullptr) {
        SetLastError(pSigner == nullptr ? ERROR_INVALID_PARAMETER : NTE_NO_KEY);
        return {};
    }
    if (para.cAuthAttr != 0 || para.cUnauthAttr != 0 || para.HashAlgorithm.pszObjId == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
    }
    ASN1_OBJECT* pHashObj = OBJ_txt2obj(para.HashAlgorithm.pszObjId, /*no_name=*/1);
    const EVP_MD* pMd = pHashObj != nullptr ? EVP_get_digestbyobj(pHashObj) : nullptr;
    ASN1_OBJECT_free(pHashObj);
    if (pMd == nullptr) {
        SetLastError(NTE_BAD_ALGID);
        return {};
    }
    const unsigned int uFlags =
        CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP | (fDetached ? CMS_DETACHED : 0u) | (para.cMsgCert == 0 ? CMS_NOCERTS : 0u);
    std::vector<BYTE> out;
    CMS_ContentInfo* pCms = CMS_sign(nullptr, nullptr, nullptr, nullptr, uFlags);
    BIO* pData = BIO_new_mem_buf(data.data(), int(data.size()));
    const bool bMade = pCms != nullptr && pData != nullptr &&
                       CMS_add1_signer(pCms, pSigner->pX509, pSigner->pKey, pMd,
                                       CMS_NOATTR | CMS_BINARY | (para.cMsgCert == 0 ? CMS_NOCERTS : 0u)) != nullptr &&
                       CMS_final(pCms, pData, nullptr, uFlags) == 1;
    if (bMade) {
        const int cb = i2d_CMS_ContentInfo(pCms, nullptr);
        if (cb > 0) {
            out.resize(size_t(cb));
            unsigned char* p = out.data();
            (void)i2d_CMS_ContentInfo(pCms, &p);
        }
    }
    BIO_free(pData);
    CMS_ContentInfo_free(pCms);
    ERR_clear_error();
    if (out.empty())
        SetLastError(NTE_BAD_SIGNATURE);
    return out;
}

}  // namespace

BOOL WINAPI CryptSignMessage(const CRYPT_SIGN_MESSAGE_PARA* pSignPara, BOOL fDetachedSignature, DWORD cToBeSigned,
                             const BYTE* rgpbToBeSigned[], DWORD rgcbToBeSigned[], BYTE* pbSignedBlob,
                             DWORD* pcbSignedBlob)
{
    if (pSignPara == nullptr || pcbSignedBlob == nullptr || (cToBeSigned != 0 && (rgpbToBeSigned == nullptr ||
                                                                                 rgcbToBeSigned == nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<BYTE> msg = MsgSign(*pSignPara, fDetachedSignature, MsgJoin(cToBeSigned, rgpbToBeSigned, rgcbToBeSigned));
    if (msg.empty())
        return FALSE;
    if (pbSignedBlob == nullptr) {
        *pcbSignedBlob = DWORD(msg.size()) + kMsgSizeSlack;
        return TRUE;
    }
    if (*pcbSignedBlob < msg.size()) {
        *pcbSignedBlob = DWORD(msg.size()) + kMsgSizeSlack;
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    std::memcpy(pbSignedBlob, msg.data(), msg.size());
    *pcbSignedBlob = DWORD(msg.size());
    return TRUE;
}

BOOL WINAPI CryptVerifyDetachedMessageSignature(const CRYPT_VERIFY_MESSAGE_PARA* pVerifyPara, DWORD dwSignerIndex,
                                                const BYTE* pbDetachedSignBlob, DWORD cbDetachedSignBlob,
                                                DWORD cToBeSigned, const BYTE* rgpbToBeSigned[],
                                                DWORD rgcbToBeSigned[], PCCERT_CONTEXT* ppSignerCert)
{
    if (ppSignerCert != nullptr)
        *ppSignerCert = nullptr;
    if (pVerifyPara == nullptr || pbDetachedSignBlob == nullptr ||
        (cToBeSigned != 0 && (rgpbToBeSigned == nullptr || rgcbToBeSigned == nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const unsigned char* p = pbDetachedSignBlob;
    CMS_ContentInfo* pCms = d2i_CMS_ContentInfo(nullptr, &p, long(cbDetachedSignBlob));
    if (pCms == nullptr || OBJ_obj2nid(CMS_get0_type(pCms)) != NID_pkcs7_signed) {
        CMS_ContentInfo_free(pCms);
        ERR_clear_error();
        SetLastError(CRYPT_E_ASN1_BADTAG);
        return FALSE;
    }
    STACK_OF(CMS_SignerInfo)* pInfos = CMS_get0_SignerInfos(pCms);
    if (pInfos == nullptr || int(dwSignerIndex) >= sk_CMS_SignerInfo_num(pInfos)) {
        CMS_ContentInfo_free(pCms);
        SetLastError(CRYPT_E_INVALID_INDEX);
        return FALSE;
    }
    CMS_SignerInfo* pInfo = sk_CMS_SignerInfo_value(pInfos, int(dwSignerIndex));
    X509_ALGOR* pDigest = nullptr;
    CMS_SignerInfo_get0_algs(pInfo, nullptr, nullptr, &pDigest, nullptr);
    const ASN1_OBJECT* pDigestObj = nullptr;
    if (pDigest != nullptr)
        X509_ALGOR_get0(&pDigestObj, nullptr, nullptr, pDigest);
    if (pDigestObj == nullptr || MsgHashIsBroken(OBJ_obj2nid(pDigestObj))) {
        CMS_ContentInfo_free(pCms);
        SetLastError(NTE_BAD_ALGID);
        return FALSE;
    }
    // The signer's certificate is the one the message carries; its chain is the caller's check.
    STACK_OF(X509)* pCerts = CMS_get1_certs(pCms);
    X509* pSignerX509 = nullptr;
    for (int i = 0; pCerts != nullptr && i < sk_X509_num(pCerts); ++i) {
        if (CMS_SignerInfo_cert_cmp(pInfo, sk_X509_value(pCerts, i)) == 0) {
            pSignerX509 = sk_X509_value(pCerts, i);
            break;
        }
    }
    if (pSignerX509 == nullptr) {
        sk_X509_pop_free(pCerts, X509_free);
        CMS_ContentInfo_free(pCms);
        SetLastError(CRYPT_E_NO_SIGNER);
        return FALSE;
    }
    CMS_SignerInfo_set1_signer_cert(pInfo, pSignerX509);
    const std::vector<BYTE> data = MsgJoin(cToBeSigned, rgpbToBeSigned, rgcbToBeSigned);
    BIO* pData = BIO_new_mem_buf(data.data(), int(data.size()));
    // Only this signer is checked: the others may be of keys this program cannot read.
    bool bGood = false;
    // Signed attributes, when a message has them, carry the signature; the content's digest is
    // then compared with theirs, else the signature is over the content's digest itself.
    if (pData != nullptr && (CMS_signed_get_attr_count(pInfo) < 0 || CMS_SignerInfo_verify(pInfo) == 1)) {
        BIO* pChain = CMS_dataInit(pCms, pData);
        if (pChain != nullptr) {
            unsigned char buf[4096];
            while (BIO_read(pChain, buf, sizeof buf) > 0) {
            }
            bGood = CMS_SignerInfo_verify_content(pInfo, pChain) == 1;
            // CMS_dataInit put digest filters in front of the caller's BIO; only those go.
            while (pChain != nullptr && pChain != pData) {
                BIO* pNext = BIO_pop(pChain);
                BIO_free(pChain);
                pChain = pNext;
            }
        }
    }
    BIO_free(pData);
    ERR_clear_error();
    if (bGood && ppSignerCert != nullptr)
        *ppSignerCert = &CryCertFromX509(pSignerX509, nullptr)->ctx;
    sk_X509_pop_free(pCerts, X509_free);
    CMS_ContentInfo_free(pCms);
    if (!bGood) {
        SetLastError(NTE_BAD_SIGNATURE);
        return FALSE;
    }
    return TRUE;
}

void PlatRegisterCrypt32Component()
{
    // Callers cast each entry back to its own type; going through void (*)() says the
    // signature change is meant.
    const auto fn = [](auto pfn) { return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn)); };
    PlatRegisterComponent("CRYPT32.DLL", {
        {"CertGetNameStringA", fn(&CertGetNameStringA)},
        {"CertGetIntendedKeyUsage", fn(&CertGetIntendedKeyUsage)},
        {"CertGetValidUsages", fn(&CertGetValidUsages)},
        {"CertOpenSystemStoreA", fn(&CertOpenSystemStoreA)},
        {"CertCloseStore", fn(&CertCloseStore)},
        {"CertEnumCertificatesInStore", fn(&CertEnumCertificatesInStore)},
        {"CertFindCertificateInStore", fn(&CertFindCertificateInStore)},
        {"CertCompareCertificateName", fn(&CertCompareCertificateName)},
        {"CertCompareIntegerBlob", fn(&CertCompareIntegerBlob)},
        {"CertCompareCertificate", fn(&CertCompareCertificate)},
        {"CertComparePublicKeyInfo", fn(&CertComparePublicKeyInfo)},
        {"CertGetCertificateChain", fn(&CertGetCertificateChain)},
        {"CertFreeCertificateChain", fn(&CertFreeCertificateChain)},
        {"CryptAcquireCertificatePrivateKey", fn(&CryptAcquireCertificatePrivateKey)},
        {"CertDuplicateCertificateContext", fn(&CertDuplicateCertificateContext)},
        {"CertFreeCertificateContext", fn(&CertFreeCertificateContext)},
        {"CryptSignMessage", fn(&CryptSignMessage)},
        {"CryptVerifyDetachedMessageSignature", fn(&CryptVerifyDetachedMessageSignature)},
    });
}

namespace {
[[maybe_unused]] const bool s_bCrypt32Registered = (PlatRegisterCrypt32Component(), true);
}  // namespace
