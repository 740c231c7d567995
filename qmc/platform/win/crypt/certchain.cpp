// certchain.cpp: building and checking a certificate's chain with OpenSSL's verifier, every
// problem of every element collected into the library's trust-status bits.
#include "platform/win/crypt/internal.h"

#include "platform/win/clock.h"

#include <openssl/err.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <map>

namespace {

// One chain as the caller sees it: the context record followed by what its pointers reach.
struct CHAINOBJ {
    CERT_CHAIN_CONTEXT ctx{};
    CERT_SIMPLE_CHAIN simple{};
    CERT_SIMPLE_CHAIN* apSimple[1] = {};
    std::vector<CERT_CHAIN_ELEMENT> elements;
    std::vector<CERT_CHAIN_ELEMENT*> pElements;
};

// The trust-status bit of one verifier error.
DWORD ChainErrorBits(int nError)
{
    switch (nError) {
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
    case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
        return CERT_TRUST_IS_NOT_TIME_VALID;
    case X509_V_ERR_CERT_REVOKED:
        return CERT_TRUST_IS_REVOKED;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
    case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
        return CERT_TRUST_IS_NOT_SIGNATURE_VALID;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_CERT_REJECTED:
        return CERT_TRUST_IS_UNTRUSTED_ROOT;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return CERT_TRUST_IS_PARTIAL_CHAIN;
    // A revocation list that is missing, stale or damaged leaves the revocation unknown.
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
    case X509_V_ERR_CRL_NOT_YET_VALID:
    case X509_V_ERR_CRL_HAS_EXPIRED:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CRL_SIGNATURE:
    case X509_V_ERR_CRL_SIGNATURE_FAILURE:
    case X509_V_ERR_ERROR_IN_CRL_LAST_UPDATE_FIELD:
    case X509_V_ERR_ERROR_IN_CRL_NEXT_UPDATE_FIELD:
    case X509_V_ERR_DIFFERENT_CRL_SCOPE:
    case X509_V_ERR_KEYUSAGE_NO_CRL_SIGN:
        return CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;
    default:
        // Usage, constraints, path length and the rest: the certificate may not serve here.
        return CERT_TRUST_IS_NOT_VALID_FOR_USAGE;
    }
}

// The errors found per depth while the verifier runs; it is told to go on after each one, so
// that every problem of the chain is seen, as the library reports them all.
int ChainCollect(int nOk, X509_STORE_CTX* pCtx)
{
    if (nOk != 0)
        return 1;
    auto* pErrors = static_cast<std::map<int, DWORD>*>(X509_STORE_CTX_get_app_data(pCtx));
    if (pErrors != nullptr)
        (*pErrors)[X509_STORE_CTX_get_error_depth(pCtx)] |= ChainErrorBits(X509_STORE_CTX_get_error(pCtx));
    return 1;
}

void ChainAddStore(const char* pszName, X509_STORE* pTrusted, STACK_OF(X509)* pUntrusted)
{
    CERTSTORE* pStore = CryReadStore(pszName);
    for (CERTOBJ* pObj : pStore->certs) {
        if (pTrusted != nullptr)
            (void)X509_STORE_add_cert(pTrusted, pObj->pX509);
        else if (X509_up_ref(pObj->pX509) == 1)
            (void)sk_X509_push(pUntrusted, pObj->pX509);
    }
    CryFreeStore(pStore);
}

void ChainAddCrls(X509_STORE* pTrusted)
{
    for (const char* pszName : {"MY", "CA", "ROOT"}) {
        CERTSTORE* pStore = CryReadStore(pszName);
        for (X509_CRL* pCrl : pStore->crls)
            (void)X509_STORE_add_crl(pTrusted, pCrl);
        CryFreeStore(pStore);
    }
}

}  // namespace

BOOL WINAPI CertGetCertificateChain(HCERTCHAINENGINE /*hChainEngine*/, PCCERT_CONTEXT pCertContext, LPFILETIME pTime,
                                    HCERTSTORE hAdditionalStore, const CERT_CHAIN_PARA* pChainPara, DWORD dwFlags,
                                    void* /*pvReserved*/, PCCERT_CHAIN_CONTEXT* ppChainContext)
{
    CERTOBJ* pLeaf = CryCertFromContext(pCertContext);
    if (pLeaf == nullptr || pChainPara == nullptr || ppChainContext == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *ppChainContext = nullptr;
    X509_STORE* pTrusted = X509_STORE_new();
    STACK_OF(X509)* pUntrusted = sk_X509_new_null();
    X509_STORE_CTX* pCtx = X509_STORE_CTX_new();
    if (pTrusted == nullptr || pUntrusted == nullptr || pCtx == nullptr) {
        X509_STORE_CTX_free(pCtx);
        sk_X509_free(pUntrusted);
        X509_STORE_free(pTrusted);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    (void)X509_STORE_set_default_paths(pTrusted);
    ChainAddStore("ROOT", pTrusted, nullptr);
    ChainAddStore("MY", nullptr, pUntrusted);
    ChainAddStore("CA", nullptr, pUntrusted);
    if (CERTSTORE* pExtra = CryStoreFromHandle(hAdditionalStore)) {
        for (CERTOBJ* pObj : pExtra->certs) {
            if (X509_up_ref(pObj->pX509) == 1)
                (void)sk_X509_push(pUntrusted, pObj->pX509);
        }
    }
    ChainAddCrls(pTrusted);

    std::map<int, DWORD> errors;
    BOOL bBuilt = X509_STORE_CTX_init(pCtx, pTrusted, pLeaf->pX509, pUntrusted) == 1;
    if (bBuilt) {
        X509_VERIFY_PARAM* pParam = X509_STORE_CTX_get0_param(pCtx);
        // The moment checked: the caller's, else the wall clock's (which tests fix).
        std::time_t t = PlatWallClockNow();
        if (pTime != nullptr) {
            const long long ll = (static_cast<long long>(pTime->dwHighDateTime) << 32) | pTime->dwLowDateTime;
            t = std::time_t(ll / 10000000LL - 11644473600LL);
        }
        X509_VERIFY_PARAM_set_time(pParam, t);
        if ((dwFlags & CERT_CHAIN_REVOCATION_CHECK_CHAIN) != 0 ||
            (dwFlags & CERT_CHAIN_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT) != 0)
            X509_VERIFY_PARAM_set_flags(pParam, X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL);
        else if ((dwFlags & CERT_CHAIN_REVOCATION_CHECK_END_CERT) != 0)
            X509_VERIFY_PARAM_set_flags(pParam, X509_V_FLAG_CRL_CHECK);
        X509_STORE_CTX_set_app_data(pCtx, &errors);
        X509_STORE_CTX_set_verify_cb(pCtx, ChainCollect);
        // The verifier's own answer says nothing more: every error went through ChainCollect.
        (void)X509_verify_cert(pCtx);
    }
    STACK_OF(X509)* pChain = bBuilt ? X509_STORE_CTX_get1_chain(pCtx) : nullptr;
    X509_STORE_CTX_free(pCtx);
    sk_X509_pop_free(pUntrusted, X509_free);
    X509_STORE_free(pTrusted);
    ERR_clear_error();
    if (pChain == nullptr || sk_X509_num(pChain) == 0) {
        sk_X509_pop_free(pChain, X509_free);
        SetLastError(CRYPT_E_NOT_FOUND);
        return FALSE;
    }

    auto* pObj = new CHAINOBJ;
    const int cElements = sk_X509_num(pChain);
    pObj->elements.resize(size_t(cElements));
    pObj->pElements.resize(size_t(cElements));
    for (int i = 0; i < cElements; ++i) {
        X509* pCert = sk_X509_value(pChain, i);
        CERT_CHAIN_ELEMENT& e = pObj->elements[size_t(i)];
        e.cbSize = sizeof e;
        e.pCertContext = i == 0 ? CertDuplicateCertificateContext(pCertContext) : &CryCertFromX509(pCert, nullptr)->ctx;
        e.TrustStatus.dwErrorStatus = errors.count(i) != 0 ? errors[i] : 0;
        if (X509_check_issued(pCert, pCert) == X509_V_OK)
            e.TrustStatus.dwInfoStatus |= CERT_TRUST_IS_SELF_SIGNED;
        pObj->pElements[size_t(i)] = &e;
        pObj->simple.TrustStatus.dwErrorStatus |= e.TrustStatus.dwErrorStatus;
    }
    // Errors reported past the chain's last element (the missing issuer) belong to the chain.
    for (const auto& [nDepth, dwBits] : errors) {
        if (nDepth >= cElements)
            pObj->simple.TrustStatus.dwErrorStatus |= dwBits;
    }
    sk_X509_pop_free(pChain, X509_free);
    pObj->simple.cbSize = sizeof pObj->simple;
    pObj->simple.cElement = DWORD(cElements);
    pObj->simple.rgpElement = pObj->pElements.data();
    pObj->apSimple[0] = &pObj->simple;
    pObj->ctx.cbSize = sizeof pObj->ctx;
    pObj->ctx.TrustStatus = pObj->simple.TrustStatus;
    pObj->ctx.cChain = 1;
    pObj->ctx.rgpChain = pObj->apSimple;
    *ppChainContext = &pObj->ctx;
    return TRUE;
}

void WINAPI CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT pChainContext)
{
    if (pChainContext == nullptr)
        return;
    // The context is the first member of its chain object.
    auto* pObj = reinterpret_cast<CHAINOBJ*>(const_cast<CERT_CHAIN_CONTEXT*>(pChainContext));
    for (CERT_CHAIN_ELEMENT& e : pObj->elements)
        (void)CertFreeCertificateContext(e.pCertContext);
    delete pObj;
}
