// sigcerts.h: certificates, keys and revocation lists that the signature tests make with
// OpenSSL at run time and put in the user's store folders (below the test's QUILLMARK_HOME).
// No private key is ever checked in.
#pragma once

#include "platform/win/crypt/crypt32.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// One RSA key for every certificate of a test: certificates differ by name, serial and dates.
inline EVP_PKEY* SigTestKey()
{
    static EVP_PKEY* s_pKey = EVP_RSA_gen(2048);
    return s_pKey;
}

// A certificate valid from nFromDays to nToDays around now, issued by pIssuer (null: itself).
inline X509* SigTestCert(const char* pszName, long lSerial, X509* pIssuer, int nFromDays, int nToDays, bool bCa)
{
    X509* p = X509_new();
    (void)X509_set_version(p, 2);
    (void)ASN1_INTEGER_set(X509_get_serialNumber(p), lSerial);
    (void)X509_gmtime_adj(X509_getm_notBefore(p), long(nFromDays) * 86400);
    (void)X509_gmtime_adj(X509_getm_notAfter(p), long(nToDays) * 86400);
    X509_NAME* pName = X509_get_subject_name(p);
    (void)X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(pszName), -1,
                                     -1, 0);
    (void)X509_set_issuer_name(p, pIssuer != nullptr ? X509_get_subject_name(pIssuer) : pName);
    (void)X509_set_pubkey(p, SigTestKey());
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, pIssuer != nullptr ? pIssuer : p, p, nullptr, nullptr, 0);
    X509_EXTENSION* pExt =
        X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, bCa ? "critical,CA:TRUE" : "CA:FALSE");
    (void)X509_add_ext(p, pExt, -1);
    X509_EXTENSION_free(pExt);
    (void)X509_sign(p, SigTestKey(), EVP_sha256());
    return p;
}

// A revocation list of the authority naming the serials.
inline X509_CRL* SigTestCrl(X509* pCa, const std::vector<long>& revoked)
{
    X509_CRL* p = X509_CRL_new();
    (void)X509_CRL_set_version(p, 1);
    (void)X509_CRL_set_issuer_name(p, X509_get_subject_name(pCa));
    ASN1_TIME* pNow = X509_gmtime_adj(nullptr, -86400);
    ASN1_TIME* pNext = X509_gmtime_adj(nullptr, 30L * 86400);
    (void)X509_CRL_set1_lastUpdate(p, pNow);
    (void)X509_CRL_set1_nextUpdate(p, pNext);
    for (long lSerial : revoked) {
        X509_REVOKED* pRev = X509_REVOKED_new();
        ASN1_INTEGER* pSerial = ASN1_INTEGER_new();
        (void)ASN1_INTEGER_set(pSerial, lSerial);
        (void)X509_REVOKED_set_serialNumber(pRev, pSerial);
        (void)X509_REVOKED_set_revocationDate(pRev, pNow);
        (void)X509_CRL_add0_revoked(p, pRev);
        ASN1_INTEGER_free(pSerial);
    }
    ASN1_TIME_free(pNow);
    ASN1_TIME_free(pNext);
    (void)X509_CRL_sort(p);
    (void)X509_CRL_sign(p, SigTestKey(), EVP_sha256());
    return p;
}

// The folder of a store, made.
inline std::string SigTestStore(const char* pszStore)
{
    const std::string str = PlatCertStoreFolder(pszStore);
    std::filesystem::create_directories(str);
    return str;
}

// Writes the certificate (with the private key when asked) as PEM into the store.
inline void SigTestPut(const char* pszStore, const char* pszFile, X509* pCert, bool bKey)
{
    const std::string strPath = SigTestStore(pszStore) + "/" + pszFile;
    BIO* pBio = BIO_new_file(strPath.c_str(), "w");
    ASSERT_NE(pBio, nullptr) << strPath;
    EXPECT_EQ(PEM_write_bio_X509(pBio, pCert), 1);
    if (bKey) {
        EXPECT_EQ(PEM_write_bio_PrivateKey(pBio, SigTestKey(), nullptr, nullptr, 0, nullptr, nullptr), 1);
    }
    BIO_free(pBio);
}

inline void SigTestPutCrl(const char* pszStore, const char* pszFile, X509_CRL* pCrl)
{
    const std::string strPath = SigTestStore(pszStore) + "/" + pszFile;
    BIO* pBio = BIO_new_file(strPath.c_str(), "w");
    ASSERT_NE(pBio, nullptr) << strPath;
    EXPECT_EQ(PEM_write_bio_X509_CRL(pBio, pCrl), 1);
    BIO_free(pBio);
}

// Writes the certificate as DER with one byte of its signature changed.
inline void SigTestPutBroken(const char* pszStore, const char* pszFile, X509* pCert)
{
    std::vector<unsigned char> der(size_t(i2d_X509(pCert, nullptr)));
    unsigned char* p = der.data();
    (void)i2d_X509(pCert, &p);
    der[der.size() - 5] ^= 0x5A;   // inside the signature bits, which end the encoding
    std::ofstream(SigTestStore(pszStore) + "/" + pszFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(der.data()), std::streamsize(der.size()));
}

// Removes every store folder.
inline void SigTestClearStores()
{
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(PlatCertStoreFolder("MY")).parent_path(), ec);
}

// The first certificate of the user's store whose subject holds the text; null when none.
inline PCCERT_CONTEXT SigTestFind(const char* pszStore, const char* pszName)
{
    HCERTSTORE h = CertOpenSystemStoreA(0, pszStore);
    if (h == nullptr)
        return nullptr;
    PCCERT_CONTEXT p =
        CertFindCertificateInStore(h, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, pszName, nullptr);
    (void)CertCloseStore(h, 0);
    return p;
}
