// internal.h: the certificate objects behind the contexts, shared by the files of this folder.
#pragma once

#include "platform/win/crypt/crypt32.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

// certstore.cpp: one certificate. The CERT_CONTEXT comes first, so a context pointer is the
// object's address; everything the context points at lives in the object.
struct CERTOBJ {
    CERT_CONTEXT ctx{};
    CERT_INFO info{};
    DWORD dwMagic = 0;          // kCertMagic while alive
    int cRefs = 1;
    X509* pX509 = nullptr;      // owned
    EVP_PKEY* pKey = nullptr;   // the private key found beside it in its store, owned; or null
    std::vector<BYTE> der, serial, issuer, subject, publicKey;
    std::string strSigOid, strKeyOid;
};

// certstore.cpp: a store read from its folder.
struct CERTSTORE {
    DWORD dwMagic = 0;                 // kStoreMagic while open
    std::string strName;
    std::vector<CERTOBJ*> certs;       // one reference each
    std::vector<X509_CRL*> crls;       // owned
};

// A new context for the certificate (a reference to pX509 is taken; pKey, when given, too).
CERTOBJ* CryCertFromX509(X509* pX509, EVP_PKEY* pKey);
// The object behind a context, or null when it is not a live one.
CERTOBJ* CryCertFromContext(PCCERT_CONTEXT p);
// The store behind a handle, or null.
CERTSTORE* CryStoreFromHandle(HCERTSTORE h);
// Reads the store folder of that name (no handle is made): certificates and revocation lists.
CERTSTORE* CryReadStore(const char* pszName);
void CryFreeStore(CERTSTORE* pStore);
