// crypt32.h: the certificate and signed-message functions of the cryptography library, over
// OpenSSL. Certificates live in per-user store folders (see README.md beside this file); a
// certificate context is a reference-counted object whose CERT_CONTEXT the caller reads.
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

#include <string>

using HCERTSTORE = void*;
using HCERTCHAINENGINE = void*;
using HCRYPTPROV = ULONG_PTR;
using HCRYPTPROV_LEGACY = ULONG_PTR;
using HCRYPTPROV_OR_NCRYPT_KEY_HANDLE = ULONG_PTR;

// Encodings: X.509 ASN for certificates, PKCS #7 ASN for messages.
#define X509_ASN_ENCODING 0x00000001
#define PKCS_7_ASN_ENCODING 0x00010000

// Find types of CertFindCertificateInStore.
#define CERT_FIND_ANY 0x00000000
#define CERT_FIND_SUBJECT_CERT 0x000B0000
#define CERT_FIND_SUBJECT_STR_A 0x00080007
#define CERT_FIND_EXISTING 0x000D0000

// Name types and the issuer flag of CertGetNameStringA.
#define CERT_NAME_EMAIL_TYPE 1
#define CERT_NAME_RDN_TYPE 2
#define CERT_NAME_ATTR_TYPE 3
#define CERT_NAME_SIMPLE_DISPLAY_TYPE 4
#define CERT_NAME_FRIENDLY_DISPLAY_TYPE 5
#define CERT_NAME_ISSUER_FLAG 0x1

// Chain error bits (CERT_TRUST_STATUS::dwErrorStatus).
#define CERT_TRUST_NO_ERROR 0x00000000
#define CERT_TRUST_IS_NOT_TIME_VALID 0x00000001
#define CERT_TRUST_IS_NOT_TIME_NESTED 0x00000002
#define CERT_TRUST_IS_REVOKED 0x00000004
#define CERT_TRUST_IS_NOT_SIGNATURE_VALID 0x00000008
#define CERT_TRUST_IS_NOT_VALID_FOR_USAGE 0x00000010
#define CERT_TRUST_IS_UNTRUSTED_ROOT 0x00000020
#define CERT_TRUST_REVOCATION_STATUS_UNKNOWN 0x00000040
#define CERT_TRUST_IS_CYCLIC 0x00000080
#define CERT_TRUST_IS_PARTIAL_CHAIN 0x00010000
#define CERT_TRUST_IS_OFFLINE_REVOCATION 0x01000000
// Chain information bits.
#define CERT_TRUST_IS_SELF_SIGNED 0x00000008

// Chain flags: which revocation checks run.
#define CERT_CHAIN_REVOCATION_CHECK_END_CERT 0x10000000
#define CERT_CHAIN_REVOCATION_CHECK_CHAIN 0x20000000
#define CERT_CHAIN_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT 0x40000000
#define CERT_CHAIN_REVOCATION_CHECK_CACHE_ONLY 0x80000000

#define AT_SIGNATURE 2

// Hash algorithms by object identifier.
#define szOID_RSA_MD5 "1.2.840.113549.2.5"
#define szOID_OIWSEC_sha1 "1.3.14.3.2.26"
#define szOID_NIST_sha256 "2.16.840.1.101.3.4.2.1"

// Errors of the signed-message functions.
#define NTE_BAD_SIGNATURE static_cast<DWORD>(0x80090006L)
#define NTE_BAD_ALGID static_cast<DWORD>(0x80090008L)
#define NTE_NO_KEY static_cast<DWORD>(0x8009000DL)
#define CRYPT_E_NO_SIGNER static_cast<DWORD>(0x8009200EL)
#define CRYPT_E_NOT_FOUND static_cast<DWORD>(0x80092004L)
#define CRYPT_E_ASN1_BADTAG static_cast<DWORD>(0x8009310BL)
#define CRYPT_E_INVALID_INDEX static_cast<DWORD>(0x80091008L)

struct CRYPT_INTEGER_BLOB {
    DWORD cbData;
    BYTE* pbData;
};
using CRYPT_DATA_BLOB = CRYPT_INTEGER_BLOB;
using CRYPT_OBJID_BLOB = CRYPT_INTEGER_BLOB;
using CERT_NAME_BLOB = CRYPT_INTEGER_BLOB;
using PCRYPT_INTEGER_BLOB = CRYPT_INTEGER_BLOB*;
using PCERT_NAME_BLOB = CERT_NAME_BLOB*;

struct CRYPT_BIT_BLOB {
    DWORD cbData;
    BYTE* pbData;
    DWORD cUnusedBits;
};

struct CRYPT_ALGORITHM_IDENTIFIER {
    LPSTR pszObjId;
    CRYPT_OBJID_BLOB Parameters;
};

struct CERT_PUBLIC_KEY_INFO {
    CRYPT_ALGORITHM_IDENTIFIER Algorithm;
    CRYPT_BIT_BLOB PublicKey;
};
using PCERT_PUBLIC_KEY_INFO = CERT_PUBLIC_KEY_INFO*;

// The serial number is little-endian, as the library hands it out; names are DER.
struct CERT_INFO {
    DWORD dwVersion;
    CRYPT_INTEGER_BLOB SerialNumber;
    CRYPT_ALGORITHM_IDENTIFIER SignatureAlgorithm;
    CERT_NAME_BLOB Issuer;
    FILETIME NotBefore;
    FILETIME NotAfter;
    CERT_NAME_BLOB Subject;
    CERT_PUBLIC_KEY_INFO SubjectPublicKeyInfo;
    CRYPT_BIT_BLOB IssuerUniqueId;
    CRYPT_BIT_BLOB SubjectUniqueId;
    DWORD cExtension;
    void* rgExtension;   // extensions are not decoded here: always null
};
using PCERT_INFO = CERT_INFO*;

struct CERT_CONTEXT {
    DWORD dwCertEncodingType;
    BYTE* pbCertEncoded;
    DWORD cbCertEncoded;
    PCERT_INFO pCertInfo;
    HCERTSTORE hCertStore;   // the store it was found in, or null; never read back here
};
using PCCERT_CONTEXT = const CERT_CONTEXT*;

struct CERT_TRUST_STATUS {
    DWORD dwErrorStatus;
    DWORD dwInfoStatus;
};

struct CERT_CHAIN_ELEMENT {
    DWORD cbSize;
    PCCERT_CONTEXT pCertContext;
    CERT_TRUST_STATUS TrustStatus;
};

struct CERT_SIMPLE_CHAIN {
    DWORD cbSize;
    CERT_TRUST_STATUS TrustStatus;
    DWORD cElement;
    CERT_CHAIN_ELEMENT** rgpElement;
};

struct CERT_CHAIN_CONTEXT {
    DWORD cbSize;
    CERT_TRUST_STATUS TrustStatus;
    DWORD cChain;
    CERT_SIMPLE_CHAIN** rgpChain;
};
using PCCERT_CHAIN_CONTEXT = const CERT_CHAIN_CONTEXT*;

struct CERT_ENHKEY_USAGE {
    DWORD cUsageIdentifier;
    LPSTR* rgpszUsageIdentifier;
};

struct CERT_USAGE_MATCH {
    DWORD dwType;
    CERT_ENHKEY_USAGE Usage;
};

struct CERT_CHAIN_PARA {
    DWORD cbSize;
    CERT_USAGE_MATCH RequestedUsage;
};

struct CRYPT_SIGN_MESSAGE_PARA {
    DWORD cbSize;
    DWORD dwMsgEncodingType;
    PCCERT_CONTEXT pSigningCert;
    CRYPT_ALGORITHM_IDENTIFIER HashAlgorithm;
    void* pvHashAuxInfo;
    DWORD cMsgCert;             // 1 with rgpMsgCert[0] the signing certificate: it goes in the message
    PCCERT_CONTEXT* rgpMsgCert;
    DWORD cMsgCrl;
    void** rgpMsgCrl;
    DWORD cAuthAttr;            // attributes are not made here: must be 0
    void* rgAuthAttr;
    DWORD cUnauthAttr;
    void* rgUnauthAttr;
    DWORD dwFlags;
    DWORD dwInnerContentType;
};

using PFN_CRYPT_GET_SIGNER_CERTIFICATE = PCCERT_CONTEXT (*)(void* pvGetArg, DWORD dwCertEncodingType,
                                                            PCERT_INFO pSignerId, HCERTSTORE hMsgCertStore);

struct CRYPT_VERIFY_MESSAGE_PARA {
    DWORD cbSize;
    DWORD dwMsgAndCertEncodingType;
    HCRYPTPROV_LEGACY hCryptProv;
    PFN_CRYPT_GET_SIGNER_CERTIFICATE pfnGetSignerCertificate;   // not called: the message's certificate signs
    void* pvGetArg;
};

// ---- Stores and certificate contexts (certstore.cpp) ------------------------------------------

// Opens the user's store of that name ("MY", "ROOT", "CA", ...): the certificates, private keys
// and revocation lists of its folder, read now. Null with ERROR_INVALID_PARAMETER for a null or
// empty name; a store without a folder is empty.
HCERTSTORE WINAPI CertOpenSystemStoreA(HCRYPTPROV_LEGACY hProv, LPCSTR szSubsystemProtocol);
// Drops the store; contexts taken from it stay valid until freed. FALSE for a null handle.
BOOL WINAPI CertCloseStore(HCERTSTORE hCertStore, DWORD dwFlags);
// The certificate after pPrevCertContext (the first for null), which this call frees; null with
// CRYPT_E_NOT_FOUND after the last.
PCCERT_CONTEXT WINAPI CertEnumCertificatesInStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pPrevCertContext);
// The next certificate after pPrevCertContext (which this call frees) that matches: any
// (CERT_FIND_ANY), the same encoded certificate (CERT_FIND_EXISTING, pvFindPara a context), the
// same issuer and serial (CERT_FIND_SUBJECT_CERT, pvFindPara a CERT_INFO), or a subject name
// holding the text (CERT_FIND_SUBJECT_STR_A, case folded). Null with CRYPT_E_NOT_FOUND.
PCCERT_CONTEXT WINAPI CertFindCertificateInStore(HCERTSTORE hCertStore, DWORD dwCertEncodingType, DWORD dwFindFlags,
                                                 DWORD dwFindType, const void* pvFindPara,
                                                 PCCERT_CONTEXT pPrevCertContext);
// One more reference to the context (the same pointer); null for null.
PCCERT_CONTEXT WINAPI CertDuplicateCertificateContext(PCCERT_CONTEXT pCertContext);
// Drops one reference; TRUE (null too).
BOOL WINAPI CertFreeCertificateContext(PCCERT_CONTEXT pCertContext);
// A name of the certificate's subject (or issuer with CERT_NAME_ISSUER_FLAG) into psz, cchNameString
// characters at most with the terminator; answers the characters with the terminator (the size
// needed when psz is null), 1 with an empty text when there is no such name.
DWORD WINAPI CertGetNameStringA(PCCERT_CONTEXT pCertContext, DWORD dwType, DWORD dwFlags, void* pvTypePara,
                                LPSTR pszNameString, DWORD cchNameString);
// The key-usage bits of the certificate whose info this is; FALSE (last error 0) when it has no
// key-usage extension.
BOOL WINAPI CertGetIntendedKeyUsage(DWORD dwCertEncodingType, PCERT_INFO pCertInfo, BYTE* pbKeyUsage,
                                    DWORD cbKeyUsage);
// The extended key usages all the certificates allow: *cNumOIDs -1 when every usage is allowed;
// the identifiers are written as pointers followed by their texts into rghOIDs (size query
// with null).
BOOL WINAPI CertGetValidUsages(DWORD cCerts, PCCERT_CONTEXT* rghCerts, int* cNumOIDs, LPSTR* rghOIDs,
                               DWORD* pcbOIDs);
BOOL WINAPI CertCompareCertificateName(DWORD dwCertEncodingType, PCERT_NAME_BLOB pCertName1,
                                       PCERT_NAME_BLOB pCertName2);
// Equal as integers: leading zero (or 0xFF) bytes of the little-endian forms are ignored.
BOOL WINAPI CertCompareIntegerBlob(PCRYPT_INTEGER_BLOB pInt1, PCRYPT_INTEGER_BLOB pInt2);
// The same issuer and serial number.
BOOL WINAPI CertCompareCertificate(DWORD dwCertEncodingType, PCERT_INFO pCertId1, PCERT_INFO pCertId2);
BOOL WINAPI CertComparePublicKeyInfo(DWORD dwCertEncodingType, PCERT_PUBLIC_KEY_INFO pPublicKey1,
                                     PCERT_PUBLIC_KEY_INFO pPublicKey2);
// The certificate's private key, when its store holds one: a handle the caller never frees
// (*pfCallerFreeProv FALSE), key kind AT_SIGNATURE. FALSE with NTE_NO_KEY otherwise.
BOOL WINAPI CryptAcquireCertificatePrivateKey(PCCERT_CONTEXT pCert, DWORD dwFlags, void* pvParameters,
                                              HCRYPTPROV_OR_NCRYPT_KEY_HANDLE* phCryptProv, DWORD* pdwKeySpec,
                                              BOOL* pfCallerFreeProv);

// ---- Chains (certchain.cpp) -------------------------------------------------------------------

// Builds and checks the certificate's chain at the wall clock's moment: trusted roots are the
// system's and the user's "ROOT" store, intermediates come from the user's "MY" and "CA" stores,
// hAdditionalStore and the certificates a message carried; revocation lists of the user's
// stores are consulted as dwFlags asks. FALSE with ERROR_INVALID_PARAMETER for a missing
// certificate, parameter record or out pointer.
BOOL WINAPI CertGetCertificateChain(HCERTCHAINENGINE hChainEngine, PCCERT_CONTEXT pCertContext, LPFILETIME pTime,
                                    HCERTSTORE hAdditionalStore, const CERT_CHAIN_PARA* pChainPara, DWORD dwFlags,
                                    void* pvReserved, PCCERT_CHAIN_CONTEXT* ppChainContext);
void WINAPI CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT pChainContext);

// ---- Signed messages (cryptmsg.cpp) -----------------------------------------------------------

// A PKCS #7 signed-data message over the buffers, made with the signing certificate's private
// key and the hash the parameters name, carrying the signing certificate, without attributes;
// detached when asked (the signed bytes are not in it). With pbSignedBlob null only the size is
// answered (at least what the message needs); too small a buffer fails with ERROR_MORE_DATA.
BOOL WINAPI CryptSignMessage(const CRYPT_SIGN_MESSAGE_PARA* pSignPara, BOOL fDetachedSignature, DWORD cToBeSigned,
                             const BYTE* rgpbToBeSigned[], DWORD rgcbToBeSigned[], BYTE* pbSignedBlob,
                             DWORD* pcbSignedBlob);
// Checks signer dwSignerIndex of a detached message against the buffers. FALSE with
// NTE_BAD_SIGNATURE when the bytes or the signature do not match, NTE_BAD_ALGID for a broken
// hash (MD2, MD4, MD5, SHA-1), CRYPT_E_ASN1_BADTAG for a message that cannot be read,
// CRYPT_E_NO_SIGNER without the signer's certificate. *ppSignerCert (may be null) receives the
// signer's certificate on success.
BOOL WINAPI CryptVerifyDetachedMessageSignature(const CRYPT_VERIFY_MESSAGE_PARA* pVerifyPara, DWORD dwSignerIndex,
                                                const BYTE* pbDetachedSignBlob, DWORD cbDetachedSignBlob,
                                                DWORD cToBeSigned, const BYTE* rgpbToBeSigned[],
                                                DWORD rgcbToBeSigned[], PCCERT_CONTEXT* ppSignerCert);

// Registers the functions above as the component "CRYPT32.DLL" (done once at start-up by a
// static registration; a test that registered fewer puts them back with it).
void PlatRegisterCrypt32Component();
// The folder of a user store: <configuration folder>/certificates/<name>. Not created.
std::string PlatCertStoreFolder(const char* pszStore);
