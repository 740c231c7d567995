// cipher.cpp: the document password cipher (see cipher.h): the password digest and the records
// of modes 512 and 768, the data encipherment and the running check value. The block transform
// is DES from libcrypto; everything around it is ours, with its constants in ciphertables.cpp.
#include "files/cipher.h"

#include "files/ciphertables.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/clock.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>
#include <ctime>

static_assert(sizeof(DES_key_schedule) <= sizeof(FILDESKEYS::ab), "the key schedule must fit its record");

namespace {

constexpr UINT kFilGenWords = 55;
constexpr UINT kFilGenLag = 31;        // x(n) = x(n - 55) - x(n - 24)
constexpr UINT kFilGenWarmUp = 220;
constexpr UINT kFilRecordWords = 32;
constexpr UINT kFil768ContentWords = 26;
constexpr UINT kFil512ContentWords = 30;
constexpr UINT kFil768CheckAt = 6;     // content words 6 to 21: the 64-byte check value
constexpr UINT kFil512CheckAt = 20;    // content words 20 to 23: the 16-byte check value
constexpr UINT kFil512BlocksAt = 4;    // content words 4 to 19: eight enciphered password blocks
constexpr UINT kFil512Blocks = 8;
constexpr UINT kFilCheck768Bytes = 64;
constexpr UINT kFilCheck512Bytes = 16;
constexpr UINT kFilDigestBytes = 32;
constexpr UINT kFilDigestRounds = 128;
constexpr UINT kFilKeyStateRounds = 32;
constexpr UINT kFilWrongPasswordRounds = 256;
constexpr DWORD kFilMaxDays = 366;
constexpr DWORD kFilMaxHours = 23;
constexpr DWORD kFilMaxMinutes = 59;

// A subtractive generator: 55 words and the two indices that walk them.
struct FILGEN {
    DWORD a[kFilGenWords];
    UINT i;
    UINT j;
};

struct FILCIPHERCTX {
    DWORD dwMode;
    bool bReady;                        // a record was made or opened with the right password
    DWORD dwStamp;                      // the record's time stamp
    WORD wFlags;
    DWORD cbBlock;
    DWORD dwOptions;
    DWORD adwKey[2];                    // the data key words
    BYTE abKeyState[kFilDigestBytes];   // mode 768: the data key state
    DWORD adwContent[kFil512ContentWords];  // the record's content, to store the check value later
    BYTE abCheck[kFilCheck768Bytes];    // the running check value (16 bytes in mode 512)
    DWORD dwCheckCount;                 // bytes (768) or words (512) added so far
};

DWORD CipherRotl(DWORD dw, UINT n) { return (dw << n) | (dw >> ((32 - n) & 31)); }

DWORD CipherGetLE(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }
void CipherPutLE(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(dw >> (8 * i));
}

void CipherWipe(void* p, size_t cb) { OPENSSL_cleanse(p, cb); }

bool CipherModeKnown(DWORD dwMode) { return dwMode == kFilCipherModeCase || dwMode == kFilCipherModeExact; }

void CipherGenSeed(FILGEN& g, DWORD dwSeed, const FILGENCONSTS& c)
{
    DWORD x = dwSeed ^ c.dwSeedMix;
    for (UINT t = 0; t < kFilGenWords; ++t) {
        if (c.dwMod != 0)
            x = DWORD((unsigned long long)x * c.dwMul + c.dwAdd) % c.dwMod;
        else
            x = x * c.dwMul + c.dwAdd;
        g.a[t] = x ^ CipherRotl(x, 16);
    }
    g.i = 0;
    g.j = kFilGenLag;
    for (UINT t = 0; t < kFilGenWarmUp; ++t) {
        g.i = (g.i + 1) % kFilGenWords;
        g.j = (g.j + 1) % kFilGenWords;
        g.a[g.i] -= g.a[g.j];
    }
}

DWORD CipherGenNext(FILGEN& g)
{
    g.i = (g.i + 1) % kFilGenWords;
    g.j = (g.j + 1) % kFilGenWords;
    g.a[g.i] -= g.a[g.j];
    return g.a[g.i];
}

// A permutation of 0 to n - 1 drawn from a seed (a shuffle driven by a congruential step).
void CipherDerivePermutation(BYTE* pOrder, UINT n, DWORD dwSeed)
{
    for (UINT i = 0; i < n; ++i)
        pOrder[i] = BYTE(i);
    DWORD x = dwSeed;
    for (UINT i = n - 1; i > 0; --i) {
        x = x * 1664525u + 1013904223u;
        const UINT j = (x >> 8) % (i + 1);
        std::swap(pOrder[i], pOrder[j]);
    }
}

// One step of the password digest: the XOR of the even-indexed and of the odd-indexed state
// bytes, each looked up in one half of the substitution table, XOR the input byte, becomes the
// new first byte while every other byte moves one place towards the end.
void CipherMixRound(BYTE* pState, BYTE bIn)
{
    BYTE bEven = 0;
    BYTE bOdd = 0;
    for (UINT k = 0; k < kFilDigestBytes; k += 2) {
        bEven ^= pState[k];
        bOdd ^= pState[k + 1];
    }
    const BYTE b = BYTE(kFilDigestSubst[256 + bEven] ^ kFilDigestSubst[bOdd] ^ bIn);
    std::memmove(pState + 1, pState, kFilDigestBytes - 1);
    pState[0] = b;
}

void CipherMixWord(BYTE* pState, DWORD dw, UINT nRoundsPerByte)
{
    for (UINT b = 0; b < 4; ++b)
        for (UINT r = 0; r < nRoundsPerByte; ++r)
            CipherMixRound(pState, BYTE(dw >> (8 * b)));
}

void FilCipherMixDigest(const BYTE* pPassword, UINT cbPassword, BYTE* pDigest)
{
    std::memcpy(pDigest, kFilDigestInit, kFilDigestBytes);
    for (UINT r = 0; r < kFilDigestRounds; ++r)
        CipherMixRound(pDigest, r < cbPassword ? pPassword[r] : 0);
}

// The DES key a digest gives: bytes 4 to 7 as w0, bytes 0 to 3 as w1.
void CipherDigestKey(const BYTE* pDigest, DWORD* pdwKey)
{
    pdwKey[0] = CipherGetLE(pDigest + 4);
    pdwKey[1] = CipherGetLE(pDigest);
}

// The data key state of mode 768: the digest mixed once more over the time stamp.
void CipherMakeKeyState(FILCIPHERCTX* pCtx, const BYTE* pDigest)
{
    std::memcpy(pCtx->abKeyState, pDigest, kFilDigestBytes);
    for (UINT r = 0; r < kFilKeyStateRounds; ++r)
        CipherMixRound(pCtx->abKeyState, BYTE(pCtx->dwStamp >> (8 * (r % 4))));
    CipherDigestKey(pCtx->abKeyState, pCtx->adwKey);
}

void CipherDesWords(DWORD* pdwBlock, const DWORD* pdwKey, bool bEncipher)
{
    FILDESKEYS keys;
    FilCipherDesBlock(pdwBlock, pdwKey, (bEncipher ? kFilDesEncipher : 0u) | kFilDesMakeSchedule, &keys);
    CipherWipe(&keys, sizeof keys);
}

DWORD CipherStampNow() { return DWORD(PlatWallClockNow()); }

void CipherStoreWords(const DWORD* pdw, BYTE* pRecord)
{
    for (UINT k = 0; k < kFilRecordWords; ++k)
        CipherPutLE(pRecord + 4 * k, pdw[k]);
}

// ---- Mode 768 records ----------------------------------------------------------------------

// Words 0 to 25 hold the content in an order derived from the time stamp and the first DES word,
// masked by two generator runs seeded from the time stamp XOR each DES word; 26 and 27 the DES
// value under fixed masks; 28 the masked time stamp; 29 and 30 more output of the two runs;
// 31 the check word.
DWORD CheckWord768(const DWORD* r)
{
    DWORD x = 0;
    for (UINT k = 0; k < kFilRecordWords - 1; ++k)
        if (k != 28)
            x ^= r[k];
    return ~x ^ r[28];
}

DWORD StampMask768(DWORD d0, DWORD d1)
{
    FILGEN g;
    CipherGenSeed(g, d0 ^ d1 ^ kFilCipherMasks[4], kFilGen768);
    return CipherGenNext(g);
}

void FilCipherWriteRecord768(const DWORD* c, BYTE* pRecord)
{
    const DWORD dwStamp = c[0], d0 = c[4], d1 = c[5];
    BYTE order[kFil768ContentWords];
    CipherDerivePermutation(order, kFil768ContentWords, dwStamp ^ CipherRotl(d0, 13) ^ kFilCipherMasks[1]);
    FILGEN a, b;
    CipherGenSeed(a, dwStamp ^ d0, kFilGen768);
    CipherGenSeed(b, dwStamp ^ d1, kFilGen768);
    DWORD r[kFilRecordWords];
    for (UINT k = 0; k < kFil768ContentWords; ++k) {
        const DWORD dwA = CipherGenNext(a);
        r[k] = (c[order[k]] ^ dwA) + CipherGenNext(b);
    }
    r[26] = d0 ^ kFilCipherMasks[2];
    r[27] = d1 ^ kFilCipherMasks[3];
    r[28] = dwStamp ^ StampMask768(d0, d1);
    r[29] = CipherGenNext(a);
    r[30] = CipherGenNext(b);
    r[31] = CheckWord768(r);
    CipherStoreWords(r, pRecord);
    CipherWipe(r, sizeof r);
}

DWORD FilCipherReadRecord768(const BYTE* pRecord, DWORD* c)
{
    DWORD r[kFilRecordWords];
    for (UINT k = 0; k < kFilRecordWords; ++k)
        r[k] = CipherGetLE(pRecord + 4 * k);
    if (r[31] != CheckWord768(r))
        return kFilCipherDamaged;
    const DWORD d0 = r[26] ^ kFilCipherMasks[2];
    const DWORD d1 = r[27] ^ kFilCipherMasks[3];
    const DWORD dwStamp = r[28] ^ StampMask768(d0, d1);
    BYTE order[kFil768ContentWords];
    CipherDerivePermutation(order, kFil768ContentWords, dwStamp ^ CipherRotl(d0, 13) ^ kFilCipherMasks[1]);
    FILGEN a, b;
    CipherGenSeed(a, dwStamp ^ d0, kFilGen768);
    CipherGenSeed(b, dwStamp ^ d1, kFilGen768);
    for (UINT k = 0; k < kFil768ContentWords; ++k) {
        const DWORD dwA = CipherGenNext(a);
        c[order[k]] = (r[k] - CipherGenNext(b)) ^ dwA;
    }
    const bool bTailFits = r[29] == CipherGenNext(a) && r[30] == CipherGenNext(b);
    if (!bTailFits || c[0] != dwStamp || c[4] != d0 || c[5] != d1)
        return kFilCipherDamaged;
    return 0;
}

DWORD FilCipher768Create(FILCIPHERCTX* pCtx, UINT cbPassword, const BYTE* pPassword, BYTE* pRecord)
{
    BYTE digest[kFilDigestBytes];
    FilCipherMixDigest(pPassword, cbPassword, digest);
    DWORD key[2];
    CipherDigestKey(digest, key);
    DWORD des[2] = {pCtx->dwStamp, 0};
    CipherDesWords(des, key, true);
    DWORD* c = pCtx->adwContent;
    std::memset(c, 0, sizeof pCtx->adwContent);
    c[0] = pCtx->dwStamp;
    c[1] = pCtx->wFlags;
    c[2] = pCtx->cbBlock;
    c[3] = pCtx->dwOptions;
    c[4] = des[0];
    c[5] = des[1];
    FILGEN pad;
    CipherGenSeed(pad, pCtx->dwStamp ^ kFilCipherMasks[6], kFilGen768);
    for (UINT k = kFil768CheckAt + 16; k < kFil768ContentWords; ++k)
        c[k] = CipherGenNext(pad);
    FilCipherWriteRecord768(c, pRecord);
    CipherMakeKeyState(pCtx, digest);
    CipherWipe(digest, sizeof digest);
    CipherWipe(key, sizeof key);
    return 0;
}

DWORD FilCipher768Open(FILCIPHERCTX* pCtx, UINT cbPassword, const BYTE* pPassword, const BYTE* pRecord)
{
    DWORD c[kFil512ContentWords] = {};
    const DWORD dwRead = FilCipherReadRecord768(pRecord, c);
    if (dwRead != 0)
        return dwRead;
    BYTE digest[kFilDigestBytes];
    FilCipherMixDigest(pPassword, cbPassword, digest);
    DWORD key[2];
    CipherDigestKey(digest, key);
    DWORD des[2] = {c[4], c[5]};
    CipherDesWords(des, key, false);
    if (des[0] != c[0] || des[1] != 0) {
        // A wrong password costs the same work again and leaves nothing of the digest behind.
        for (int n = 0; n < 4; ++n)
            CipherDesWords(des, key, n % 2 == 0);
        for (UINT r = 0; r < kFilWrongPasswordRounds; ++r)
            CipherMixRound(digest, BYTE(r));
        CipherWipe(digest, sizeof digest);
        CipherWipe(key, sizeof key);
        CipherWipe(c, sizeof c);
        return kFilCipherMismatch;
    }
    pCtx->dwStamp = c[0];
    pCtx->wFlags = WORD(c[1]);
    pCtx->cbBlock = c[2];
    pCtx->dwOptions = c[3];
    std::memcpy(pCtx->adwContent, c, sizeof c);
    CipherMakeKeyState(pCtx, digest);
    CipherWipe(digest, sizeof digest);
    CipherWipe(key, sizeof key);
    CipherWipe(c, sizeof c);
    return 0;
}

// ---- Mode 512 records ----------------------------------------------------------------------

// Words 0 to 29 hold the content in one of six fixed orders (by the time stamp modulo 6),
// masked by the generator seeded from the time stamp; word 30 is the time stamp XOR word 0;
// word 31 is word 30 XOR (its complement plus the sum of words 0 to 29).
DWORD CheckWord512(const DWORD* r)
{
    DWORD dwSum = 0;
    for (UINT k = 0; k < kFil512ContentWords; ++k)
        dwSum += r[k];
    return r[30] ^ (~r[30] + dwSum);
}

void FilCipherWriteRecord512(const DWORD* c, BYTE* pRecord)
{
    const DWORD dwStamp = c[0];
    const BYTE* pOrder = kFilRecord512Order[dwStamp % 6];
    FILGEN g;
    CipherGenSeed(g, dwStamp ^ kFilCipherMasks[5], kFilGen512);
    DWORD r[kFilRecordWords];
    for (UINT k = 0; k < kFil512ContentWords; ++k)
        r[k] = c[pOrder[k]] ^ CipherGenNext(g);
    r[30] = dwStamp ^ r[0];
    r[31] = CheckWord512(r);
    CipherStoreWords(r, pRecord);
    CipherWipe(r, sizeof r);
}

DWORD FilCipherReadRecord512(const BYTE* pRecord, DWORD* c)
{
    DWORD r[kFilRecordWords];
    for (UINT k = 0; k < kFilRecordWords; ++k)
        r[k] = CipherGetLE(pRecord + 4 * k);
    if (r[31] != CheckWord512(r))
        return kFilCipherDamaged;
    const DWORD dwStamp = r[30] ^ r[0];
    const BYTE* pOrder = kFilRecord512Order[dwStamp % 6];
    FILGEN g;
    CipherGenSeed(g, dwStamp ^ kFilCipherMasks[5], kFilGen512);
    for (UINT k = 0; k < kFil512ContentWords; ++k)
        c[pOrder[k]] = r[k] ^ CipherGenNext(g);
    return c[0] == dwStamp ? 0 : kFilCipherDamaged;
}

// The password's eight enciphered blocks and the data key: the generator seeded from the time
// stamp gives the key's base, which the password's blocks (zero-padded to 8 bytes) change; each
// block, its first word raised by its index, is enciphered under that key; missing blocks are
// generator output.
void FilCipherSeed512(FILGEN& g, DWORD dwStamp) { CipherGenSeed(g, dwStamp, kFilGen512); }

// The 64-bit key: two generator words with every block's words rotated in.
void FilCipherKey512(FILGEN& g, const BYTE* pPadded, UINT nBlocks, DWORD* pdwKey)
{
    pdwKey[0] = CipherGenNext(g);
    pdwKey[1] = CipherGenNext(g);
    for (UINT i = 0; i < nBlocks; ++i) {
        pdwKey[0] = CipherRotl(pdwKey[0], 5) ^ CipherGetLE(pPadded + 8 * i);
        pdwKey[1] = CipherRotl(pdwKey[1], 11) ^ CipherGetLE(pPadded + 8 * i + 4);
    }
}

void PasswordBlocks512(DWORD dwStamp, const BYTE* pPassword, UINT cbPassword, DWORD* pdwBlocks, DWORD* pdwKey)
{
    FILGEN g;
    FilCipherSeed512(g, dwStamp);
    const UINT nBlocks = (cbPassword + 7) / 8;
    BYTE padded[kFilCipherPasswordMax] = {};
    if (cbPassword != 0)
        std::memcpy(padded, pPassword, cbPassword);
    FilCipherKey512(g, padded, nBlocks, pdwKey);
    FILDESKEYS keys;
    for (UINT i = 0; i < kFil512Blocks; ++i) {
        DWORD* pBlock = pdwBlocks + 2 * i;
        if (i >= nBlocks) {
            pBlock[0] = CipherGenNext(g);
            pBlock[1] = CipherGenNext(g);
            continue;
        }
        pBlock[0] = CipherGetLE(padded + 8 * i) + i;
        pBlock[1] = CipherGetLE(padded + 8 * i + 4);
        FilCipherDesBlock(pBlock, pdwKey, kFilDesEncipher | (i == 0 ? kFilDesMakeSchedule : 0u), &keys);
    }
    CipherWipe(&keys, sizeof keys);
    CipherWipe(padded, sizeof padded);
}

DWORD FilCipher512Create(FILCIPHERCTX* pCtx, UINT cbPassword, const BYTE* pPassword, BYTE* pRecord)
{
    DWORD* c = pCtx->adwContent;
    std::memset(c, 0, sizeof pCtx->adwContent);
    c[0] = pCtx->dwStamp;
    c[1] = DWORD(cbPassword) | (DWORD(pCtx->wFlags) << 16);
    c[2] = pCtx->cbBlock;
    c[3] = pCtx->dwOptions;
    PasswordBlocks512(pCtx->dwStamp, pPassword, cbPassword, c + kFil512BlocksAt, pCtx->adwKey);
    FILGEN pattern;
    CipherGenSeed(pattern, ~pCtx->dwStamp, kFilGen512);
    for (UINT k = kFil512CheckAt + 4; k < kFil512ContentWords; ++k)
        c[k] = CipherGenNext(pattern);
    FilCipherWriteRecord512(c, pRecord);
    return 0;
}

DWORD FilCipher512Open(FILCIPHERCTX* pCtx, UINT cbPassword, const BYTE* pPassword, const BYTE* pRecord)
{
    DWORD c[kFil512ContentWords] = {};
    const DWORD dwRead = FilCipherReadRecord512(pRecord, c);
    if (dwRead != 0)
        return dwRead;
    DWORD blocks[2 * kFil512Blocks];
    DWORD key[2];
    PasswordBlocks512(c[0], pPassword, cbPassword, blocks, key);
    const bool bFits = (c[1] & 0xFFFF) == cbPassword &&
                       std::memcmp(blocks, c + kFil512BlocksAt, sizeof blocks) == 0;
    CipherWipe(blocks, sizeof blocks);
    if (!bFits) {
        CipherWipe(key, sizeof key);
        CipherWipe(c, sizeof c);
        return kFilCipherMismatch;
    }
    pCtx->dwStamp = c[0];
    pCtx->wFlags = WORD(c[1] >> 16);
    pCtx->cbBlock = c[2];
    pCtx->dwOptions = c[3];
    pCtx->adwKey[0] = key[0];
    pCtx->adwKey[1] = key[1];
    std::memcpy(pCtx->adwContent, c, sizeof c);
    CipherWipe(key, sizeof key);
    CipherWipe(c, sizeof c);
    return 0;
}

// ---- Data ------------------------------------------------------------------------------------

// Mode 512: the generator reseeded from the key and the time stamp; the words between the first
// and the last are XORed with its output, each group of four in one of 22 fixed orders; then the
// last word is chained to the first and the first to the (new) last.
void FilCipherCrypt512(FILCIPHERCTX* pCtx, bool bEncipher, DWORD cb, BYTE* pData)
{
    FILGEN g;
    CipherGenSeed(g, pCtx->adwKey[0] ^ CipherRotl(pCtx->adwKey[1], 16) ^ pCtx->dwStamp, kFilGen512);
    const DWORD dwFirstMask = CipherGenNext(g);
    const DWORD dwLastMask = CipherGenNext(g);
    const UINT n = cb / 4;
    const UINT nMiddle = n - 2;
    for (UINT q = 0; 4 * q < nMiddle; ++q) {
        const BYTE* pOrder = kFilQuadOrder[q % 22];
        for (UINT t = 0; t < 4; ++t) {
            const UINT idx = 4 * q + pOrder[t];
            if (idx >= nMiddle)
                continue;
            BYTE* p = pData + 4 * (1 + idx);
            CipherPutLE(p, CipherGetLE(p) ^ CipherGenNext(g));
        }
    }
    BYTE* pFirst = pData;
    BYTE* pLast = pData + 4 * (n - 1);
    if (bEncipher) {
        CipherPutLE(pLast, CipherGetLE(pLast) ^ dwLastMask ^ CipherGetLE(pFirst));
        CipherPutLE(pFirst, CipherGetLE(pFirst) ^ dwFirstMask ^ CipherGetLE(pLast));
    } else {
        CipherPutLE(pFirst, CipherGetLE(pFirst) ^ dwFirstMask ^ CipherGetLE(pLast));
        CipherPutLE(pLast, CipherGetLE(pLast) ^ dwLastMask ^ CipherGetLE(pFirst));
    }
    CipherWipe(&g, sizeof g);
}

// Mode 768, one chunk: its first eight words are reordered (word 0 stays, words 1 to 7 by a
// permutation from the key and the chunk's number) and XORed with a running state that each
// plain word then advances; the generator, reseeded from the first two plain words and the key,
// shuffles and masks the rest in pieces of up to 16 words.
void Crypt768Chunk(FILCIPHERCTX* pCtx, bool bEncipher, BYTE* pChunk, DWORD cbChunk, DWORD dwChunk)
{
    BYTE state[kFilDigestBytes];
    std::memcpy(state, pCtx->abKeyState, sizeof state);
    CipherMixWord(state, dwChunk, 1);
    BYTE perm7[7];
    CipherDerivePermutation(perm7, 7, pCtx->adwKey[0] ^ (dwChunk * 0x9E3779B9u) ^ kFilCipherMasks[7]);
    UINT src[8] = {0};
    for (UINT i = 1; i < 8; ++i)
        src[i] = 1u + perm7[i - 1];
    DWORD in[8], plain[8], out[8];
    for (UINT i = 0; i < 8; ++i)
        in[i] = CipherGetLE(pChunk + 4 * i);
    for (UINT i = 0; i < 8; ++i) {
        const DWORD dwMask = CipherGetLE(state);
        if (bEncipher) {
            plain[src[i]] = in[src[i]];
            out[i] = in[src[i]] ^ dwMask;
        } else {
            plain[src[i]] = in[i] ^ dwMask;
            out[src[i]] = plain[src[i]];
        }
        CipherMixWord(state, plain[src[i]], 4);
    }
    for (UINT i = 0; i < 8; ++i)
        CipherPutLE(pChunk + 4 * i, out[i]);
    FILGEN g;
    CipherGenSeed(g, plain[0] ^ CipherRotl(plain[1], 16) ^ pCtx->adwKey[1], kFilGen768);
    for (DWORD off = 32; off < cbChunk;) {
        const UINT m = UINT(std::min<DWORD>(16, (cbChunk - off) / 4));
        BYTE shuffle[16];
        for (UINT i = 0; i < m; ++i)
            shuffle[i] = BYTE(i);
        for (UINT i = m - 1; i > 0; --i)
            std::swap(shuffle[i], shuffle[CipherGenNext(g) % (i + 1)]);
        DWORD piece[16], result[16];
        for (UINT k = 0; k < m; ++k)
            piece[k] = CipherGetLE(pChunk + off + 4 * k);
        for (UINT k = 0; k < m; ++k) {
            const DWORD dwMask = CipherGenNext(g);
            if (bEncipher)
                result[k] = piece[shuffle[k]] ^ dwMask;
            else
                result[shuffle[k]] = piece[k] ^ dwMask;
        }
        for (UINT k = 0; k < m; ++k)
            CipherPutLE(pChunk + off + 4 * k, result[k]);
        CipherWipe(piece, sizeof piece);
        CipherWipe(result, sizeof result);
        off += 4 * m;
    }
    CipherWipe(state, sizeof state);
    CipherWipe(plain, sizeof plain);
    CipherWipe(in, sizeof in);
    CipherWipe(&g, sizeof g);
}

void FilCipherCrypt768(FILCIPHERCTX* pCtx, bool bEncipher, DWORD cb, BYTE* pData)
{
    const DWORD cbBlock = pCtx->cbBlock;
    const DWORD cbChunk = cbBlock >= 64 && cbBlock % 64 == 0 && cb % cbBlock == 0 ? cbBlock : 64;
    DWORD dwChunk = 0;
    for (DWORD off = 0; off < cb; off += cbChunk, ++dwChunk)
        Crypt768Chunk(pCtx, bEncipher, pData + off, cbChunk, dwChunk);
}

// ---- Check value -----------------------------------------------------------------------------

// Mode 768: each byte goes into the running value at its place in the 64-byte chunk, through
// the first table, with the second table's entry for the running count and the next byte.
void AddToCheck768(FILCIPHERCTX* pCtx, DWORD cb, const BYTE* pData)
{
    BYTE* v = pCtx->abCheck;
    for (DWORD t = 0; t < cb; ++t) {
        const DWORD n = pCtx->dwCheckCount++;
        const UINT k = n % kFilCheck768Bytes;
        const BYTE bNext = v[(k + 1) % kFilCheck768Bytes];
        v[k] = BYTE(kFilCheckSubstA[BYTE(v[k] ^ pData[t])] ^ kFilCheckSubstB[BYTE(n + bNext)]);
    }
}

// Mode 512: four running words, each data word combined in turn with the eight constants and
// the 16-bit table.
void AddToCheck512(FILCIPHERCTX* pCtx, DWORD cb, const BYTE* pData)
{
    for (DWORD off = 0; off < cb; off += 4) {
        const DWORD t = pCtx->dwCheckCount++;
        const DWORD x = CipherGetLE(pData + off) ^ kFilCheck512Const[t % 8];
        BYTE* pH = pCtx->abCheck + 4 * (t % 4);
        const DWORD dwMix = DWORD(kFilCheck512Table[BYTE(x ^ (x >> 8) ^ (x >> 16) ^ (x >> 24))]) *
                            kFilCheck512Const[(t + 3) % 8];
        CipherPutLE(pH, CipherRotl(CipherGetLE(pH) + x, 7) ^ dwMix);
    }
}

UINT CipherCheckBytes(DWORD dwMode) { return dwMode == kFilCipherModeExact ? kFilCheck768Bytes : kFilCheck512Bytes; }

// The running check value enciphered with the context, as the record stores it.
void EncipheredCheck(FILCIPHERCTX* pCtx, BYTE* pOut)
{
    const UINT cb = CipherCheckBytes(pCtx->dwMode);
    std::memcpy(pOut, pCtx->abCheck, cb);
    if (pCtx->dwMode == kFilCipherModeExact) {
        const DWORD cbBlock = pCtx->cbBlock;
        pCtx->cbBlock = 0;                 // the check value is one chunk of its own
        FilCipherCrypt768(pCtx, true, cb, pOut);
        pCtx->cbBlock = cbBlock;
    } else {
        FilCipherCrypt512(pCtx, true, cb, pOut);
    }
}

// The context for a mode, or the code that refuses it.
DWORD CipherContextFor(DWORD dwMode, void* pContext, FILCIPHERCTX** ppCtx)
{
    if (!CipherModeKnown(dwMode))
        return kFilCipherBadMode;
    if (pContext == nullptr)
        return kFilCipherNoArgument;
    auto* pCtx = static_cast<FILCIPHERCTX*>(pContext);
    if (pCtx->dwMode != dwMode)
        return kFilCipherOtherMode;
    *ppCtx = pCtx;
    return 0;
}

DWORD CipherCheckPassword(UINT cbPassword, const BYTE* pPassword)
{
    if (pPassword == nullptr && cbPassword != 0)
        return kFilCipherNoArgument;
    if (cbPassword > kFilCipherPasswordMax)
        return kFilCipherTooLong;
    return 0;
}

}  // namespace

void FilCipherDesBlock(DWORD* pdwBlock, const DWORD* pdwKey, UINT uFlags, FILDESKEYS* pSchedule)
{
    // The standard numbers bits from the most significant bit of the first byte; bit k lives in
    // w1 (k up to 32) or w0 at bit k - 1 or k - 33.
    auto toBytes = [](const DWORD* pdw, DES_cblock& out) {
        std::memset(out, 0, sizeof out);
        for (UINT k = 1; k <= 64; ++k) {
            const DWORD bit = k <= 32 ? (pdw[1] >> (k - 1)) & 1u : (pdw[0] >> (k - 33)) & 1u;
            out[(k - 1) / 8] |= BYTE(bit << (7 - (k - 1) % 8));
        }
    };
    auto * pKeys = reinterpret_cast<DES_key_schedule*>(pSchedule->ab);
    if ((uFlags & kFilDesMakeSchedule) != 0) {
        DES_cblock key;
        toBytes(pdwKey, key);
        DES_set_key_unchecked(&key, pKeys);
        CipherWipe(key, sizeof key);
    }
    DES_cblock in, out;
    toBytes(pdwBlock, in);
    DES_ecb_encrypt(&in, &out, pKeys, (uFlags & kFilDesEncipher) != 0 ? DES_ENCRYPT : DES_DECRYPT);
    pdwBlock[0] = 0;
    pdwBlock[1] = 0;
    for (UINT k = 1; k <= 64; ++k) {
        const DWORD bit = (out[(k - 1) / 8] >> (7 - (k - 1) % 8)) & 1u;
        if (k <= 32)
            pdwBlock[1] |= bit << (k - 1);
        else
            pdwBlock[0] |= bit << (k - 33);
    }
    CipherWipe(in, sizeof in);
    CipherWipe(out, sizeof out);
}

DWORD FilDefaultCipherMode() { return kFilCipherModeExact; }

DWORD FilCipherModeCheck(DWORD dwMode) { return CipherModeKnown(dwMode) ? 0 : kFilCipherBadMode; }

void* FilCipherNewContext(DWORD dwMode)
{
    if (!CipherModeKnown(dwMode))
        return nullptr;
    void* p = wmalloc(sizeof(FILCIPHERCTX));
    if (p == nullptr)
        return nullptr;
    std::memset(p, 0, sizeof(FILCIPHERCTX));
    static_cast<FILCIPHERCTX*>(p)->dwMode = dwMode;
    return p;
}

void FilCipherFreeContext(DWORD dwMode, void* pContext)
{
    if (pContext == nullptr || !CipherModeKnown(dwMode))
        return;
    CipherWipe(pContext, sizeof(FILCIPHERCTX));
    wfree(pContext);
}

DWORD FilCipherCreateRecord(DWORD dwMode, UINT cbPassword, DWORD cbBlock, WORD wFlags, DWORD dwOptions,
                            const BYTE* pPassword, BYTE* pRecord, void* pContext)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (DWORD dw = CipherContextFor(dwMode, pContext, &pCtx); dw != 0)
        return dw;
    if (pRecord == nullptr)
        return kFilCipherNoArgument;
    if (DWORD dw = CipherCheckPassword(cbPassword, pPassword); dw != 0)
        return dw;
    if ((wFlags & kFilCipherFlagBlockSize) != 0) {
        const bool bFits = dwMode == kFilCipherModeExact ? cbBlock >= 64 && cbBlock % 64 == 0
                                                         : cbBlock >= 16 && cbBlock % 4 == 0;
        if (!bFits)
            return kFilCipherBadLength;
    }
    if ((dwOptions & 0xFFFF) > kFilMaxDays || ((dwOptions >> 16) & 0xFF) > kFilMaxHours ||
        (dwOptions >> 24) > kFilMaxMinutes)
        return kFilCipherBadLength;
    CipherWipe(pCtx, sizeof *pCtx);
    pCtx->dwMode = dwMode;
    pCtx->dwStamp = CipherStampNow();
    pCtx->wFlags = WORD(wFlags | kFilCipherFlagRecord);
    pCtx->cbBlock = (wFlags & kFilCipherFlagBlockSize) != 0 ? cbBlock : 0;
    pCtx->dwOptions = dwOptions;
    const DWORD dw = dwMode == kFilCipherModeExact ? FilCipher768Create(pCtx, cbPassword, pPassword, pRecord)
                                                   : FilCipher512Create(pCtx, cbPassword, pPassword, pRecord);
    pCtx->bReady = dw == 0;
    return dw;
}

DWORD FilCipherOpenRecord(DWORD dwMode, UINT cbPassword, DWORD* pcbBlock, WORD* pwFlags, const BYTE* pPassword,
                          const BYTE* pRecord, void* pContext, WORD* pwValid)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (DWORD dw = CipherContextFor(dwMode, pContext, &pCtx); dw != 0)
        return dw;
    if (pRecord == nullptr || pcbBlock == nullptr || pwFlags == nullptr || pwValid == nullptr)
        return kFilCipherNoArgument;
    if (DWORD dw = CipherCheckPassword(cbPassword, pPassword); dw != 0)
        return dw;
    CipherWipe(pCtx, sizeof *pCtx);
    pCtx->dwMode = dwMode;
    const DWORD dw = dwMode == kFilCipherModeExact ? FilCipher768Open(pCtx, cbPassword, pPassword, pRecord)
                                                   : FilCipher512Open(pCtx, cbPassword, pPassword, pRecord);
    if (dw != 0) {
        CipherWipe(pCtx, sizeof *pCtx);
        pCtx->dwMode = dwMode;
        return dw;
    }
    pCtx->bReady = true;
    *pcbBlock = pCtx->cbBlock;
    *pwFlags = pCtx->wFlags;
    *pwValid = FilCipherExpiryCheck(pCtx->dwStamp, pCtx->dwOptions, PlatWallClockNow()) ? 1 : 0;
    return 0;
}

DWORD FilCipherCrypt(DWORD dwMode, int bEncipher, DWORD cb, BYTE* pData, void* pContext)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (DWORD dw = CipherContextFor(dwMode, pContext, &pCtx); dw != 0)
        return dw;
    if (!pCtx->bReady)
        return kFilCipherNoArgument;
    const bool bExact = dwMode == kFilCipherModeExact;
    if (bExact ? cb < 64 || cb % 64 != 0 : cb < 12 || cb % 4 != 0)
        return kFilCipherBadLength;
    if (pData == nullptr)
        return kFilCipherNoArgument;
    if (bExact)
        FilCipherCrypt768(pCtx, bEncipher != 0, cb, pData);
    else
        FilCipherCrypt512(pCtx, bEncipher != 0, cb, pData);
    return 0;
}

DWORD FilCipherAddToCheck(DWORD dwMode, DWORD cb, const BYTE* pData, BYTE* pCheck, void* pContext)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (DWORD dw = CipherContextFor(dwMode, pContext, &pCtx); dw != 0)
        return dw;
    if (pData == nullptr && cb != 0)
        return kFilCipherNoArgument;
    if (cb % (dwMode == kFilCipherModeExact ? kFilCheck768Bytes : 4) != 0)
        return kFilCipherBadLength;
    if (dwMode == kFilCipherModeExact)
        AddToCheck768(pCtx, cb, pData);
    else
        AddToCheck512(pCtx, cb, pData);
    if (pCheck != nullptr)
        std::memcpy(pCheck, pCtx->abCheck, CipherCheckBytes(dwMode));
    return 0;
}

void FilCipherResetCheck(DWORD dwMode, void* pContext)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (CipherContextFor(dwMode, pContext, &pCtx) != 0)
        return;
    std::memset(pCtx->abCheck, 0, sizeof pCtx->abCheck);
    pCtx->dwCheckCount = 0;
}

DWORD FilCipherStoreCheck(DWORD dwMode, BYTE* pRecord, void* pContext)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (DWORD dw = CipherContextFor(dwMode, pContext, &pCtx); dw != 0)
        return dw;
    if (pRecord == nullptr || !pCtx->bReady)
        return kFilCipherNoArgument;
    BYTE check[kFilCheck768Bytes];
    EncipheredCheck(pCtx, check);
    if (dwMode == kFilCipherModeExact) {
        if ((pCtx->wFlags & kFilCipherFlagCheck) == 0)
            return kFilCipherNoArgument;
        for (UINT k = 0; k < kFilCheck768Bytes / 4; ++k)
            pCtx->adwContent[kFil768CheckAt + k] = CipherGetLE(check + 4 * k);
        FilCipherWriteRecord768(pCtx->adwContent, pRecord);
    } else {
        for (UINT k = 0; k < kFilCheck512Bytes / 4; ++k)
            pCtx->adwContent[kFil512CheckAt + k] = CipherGetLE(check + 4 * k);
        FilCipherWriteRecord512(pCtx->adwContent, pRecord);
    }
    return 0;
}

DWORD FilCipherVerifyCheck(DWORD dwMode, const BYTE* pStored, const BYTE* pRecord, void* pContext)
{
    FILCIPHERCTX* pCtx = nullptr;
    if (DWORD dw = CipherContextFor(dwMode, pContext, &pCtx); dw != 0)
        return dw;
    if (!pCtx->bReady)
        return kFilCipherNoArgument;
    const UINT cb = CipherCheckBytes(dwMode);
    BYTE stored[kFilCheck768Bytes] = {};
    if (pStored != nullptr) {
        std::memcpy(stored, pStored, cb);
    } else if (pRecord != nullptr) {
        DWORD c[kFil512ContentWords] = {};
        const DWORD dw = dwMode == kFilCipherModeExact ? FilCipherReadRecord768(pRecord, c) : FilCipherReadRecord512(pRecord, c);
        if (dw != 0)
            return dw;
        if (dwMode == kFilCipherModeExact && (c[1] & kFilCipherFlagCheck) == 0)
            return kFilCipherNoArgument;
        const UINT at = dwMode == kFilCipherModeExact ? kFil768CheckAt : kFil512CheckAt;
        for (UINT k = 0; k < cb / 4; ++k)
            CipherPutLE(stored + 4 * k, c[at + k]);
        CipherWipe(c, sizeof c);
    } else {
        return kFilCipherNoArgument;
    }
    BYTE running[kFilCheck768Bytes];
    EncipheredCheck(pCtx, running);
    return std::memcmp(running, stored, cb) == 0 ? 0 : kFilCipherCheckFailed;
}

bool FilCipherExpiryCheck(DWORD dwStamp, DWORD dwOptions, long long tNow)
{
    if (dwOptions == 0)
        return true;
    const std::time_t tThen = std::time_t(dwStamp);
    const std::time_t tAt = std::time_t(tNow);
    std::tm then {}, now {};
    localtime_r(&tThen, &then);
    localtime_r(&tAt, &now);
    const int nDays = int(dwOptions & 0xFFFF);
    const int nHours = int((dwOptions >> 16) & 0xFF);
    const int nMinutes = int(dwOptions >> 24);
    const bool bSameYear = then.tm_year == now.tm_year;
    const bool bSameDay = bSameYear && then.tm_yday == now.tm_yday;
    if (nMinutes != 0)
        return bSameDay && then.tm_hour == now.tm_hour && now.tm_min - then.tm_min <= nMinutes;
    if (nHours != 0)
        return bSameDay && now.tm_hour - then.tm_hour <= nHours;
    return bSameYear && now.tm_yday - then.tm_yday <= nDays;
}
