// actualfont.cpp: actual-font records from the library's metrics, their registration and
// signatures, their variants, and the default faces of the two font channels.
#include "format/fonts/actualfont.h"

#include "engine/engstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"

#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr WORD kFntUnitsPerInch = 1200;
constexpr int kFntSmallCapsAttr = 15;
// As the second request byte, this code makes FntRequestAFCFont mark the new record private. In
// the attribute table below it belongs to attributes 7 and 15; the orientation, script and set
// requests leave that byte 0.
constexpr BYTE kFntPrivateCode = 32;

COFTDocument* CurDoc()
{
    return g_eng.fontSel.curFontDoc;
}

// Narrows by keeping the low 16 bits, so a negative value wraps: -1 is stored as 65535.
WORD Q(int v)
{
    return static_cast<WORD>(v);
}

// The request kind and code of each attribute, 0 to 15.
struct ATTRREQ {
    BYTE kind, code;
};
// The index is the attribute number, which is also its bit in the masks of
// FntApplyAttributeVariants and its slot in attrVariant, so the order of the entries can't change
// on its own.
constexpr ATTRREQ kAttrRequests[kFntAttrCount] = {
    {8, 0x10},  {8, 0x08},  {8, 0x04},  {8, 0x02},  {8, 0x01},  {8, 0x40},  {8, 0x80},  {16, 0x20},
    {16, 0x02}, {16, 0x40}, {16, 0x10}, {16, 0x08}, {16, 0x01}, {16, 0x80}, {16, 0x04}, {8, 0x20},
};

bool ReadRec(FONTCACHE* pCache, WORD w, AFONTREC* pRec)
{
    return w < pCache->actualList->cRecords && DAMcopy(pCache->actualList, w, pRec);
}

// Asks a variant once and stores it in the table entry of the current record.
template <size_t N>
WORD AskVariant(FONTCACHE* pCache, WORD wFont, WORD (AFONTREC::*pTable)[N], int i, const QMFMAFC& req)
{
    // Starting from wFont makes "no variant" an ordinary answer: when the request fails, or the
    // library gives back the same font, the font's own number is stored and later lookups don't
    // ask again.
    WORD w = wFont;
    int nResult = 0;
    if (FntRequestAFCFont(req, nullptr, pCache, &w, -1, &nResult) == 0 || nResult != 1)
        w = wFont;
    // Read after the request, not before it, because the request may have added records to the
    // same list and the whole record is written back here.
    AFONTREC rec{};
    if (ReadRec(pCache, wFont, &rec)) {
        (rec.*pTable)[i] = w;
        (void)DAMreplace(pCache->actualList, wFont, &rec);
    }
    return w;
}

std::string FromCodePage(const std::string& bytes, const char* pszCodePage)
{
    iconv_t cd = iconv_open("UTF-8", pszCodePage);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string in = bytes;
    // Four output bytes for each input byte, plus four to spare. iconv counts cbOut down as it
    // writes: 4 bytes in give a buffer of 20, and if 14 are left the result is cut to 6.
    std::string out(bytes.size() * 4 + 4, '\0');
    char* pIn = in.data();
    char* pOut = out.data();
    size_t cbIn = in.size();
    size_t cbOut = out.size();
    const size_t r = iconv(cd, &pIn, &cbIn, &pOut, &cbOut);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return std::string();
    out.resize(out.size() - cbOut);
    return out;
}

}  // namespace

// Answers 0 with pRec untouched when there is no font, no font document or no metrics. The record
// keeps pFont without adding a use, so on failure the caller still has its use to release. With
// fVariants FALSE the centring is skipped and the variant tables and flags are left as the caller
// set them.
int FntFillActualFont(AFONTREC* pRec, CActualFont* pFont, BOOL fVariants)
{
    COFTDocument* pDoc = CurDoc();
    if (pFont == nullptr || pDoc == nullptr)
        return 0;
    OFTMETRICS m{};
    QMFM q{};
    if (!pDoc->GetFontMetrics(pFont, &m, &q, 0))
        return 0;
    int aw[256] = {};
    pDoc->GetFontWidths(pFont, aw, 256);
    OFTConvert cv;
    cv.Initialize(pDoc, pFont);
    int nAscent = m.nAscent;
    int nDescent = m.nDescent;
    if (fVariants && (g_eng.bDisplayOptions & kEngDisplayCentreFonts) != 0) {
        // Centred on the font's height: the cap height stands in the middle of the cell.
        nAscent = (m.nCapHeight - m.nDescent + q.nHeight) / 2;
        // Takes the rest of the height, so the two add up to q.nHeight. With cap height 700,
        // descent 200 and height 1000 the ascent is 750 and the descent 250, which leaves 50 above
        // the capitals and 50 below the descent.
        nDescent = q.nHeight - nAscent;
    } else if (cv.DeviceType() == 2) {
        nAscent += q.nExternalLeading;
    }
    pRec->font = pFont;
    pRec->ascent = Q(cv.ToVertQMUs(nAscent));
    pRec->descent = Q(cv.ToVertQMUs(nDescent));
    pRec->vert3 = Q(cv.ToVertQMUs(m.nInternalLeading));
    pRec->vert4 = Q(cv.ToVertQMUs(m.nExternalLeading));
    pRec->vert5 = Q(cv.ToVertQMUs(m.nCapHeight));
    pRec->avgWidth = Q(cv.ToHorzQMUs((q.bFlags & kQmfmFixedPitch) != 0 ? q.nFixedWidth : m.nAvgWidth));
    pRec->avgWidth2 = pRec->avgWidth;
    pRec->spaceWidth = Q(cv.ToHorzQMUs(aw[' ']));
    pRec->spaceWidth2 = pRec->spaceWidth;
    pRec->rawMetric = Q(m.nUnitsPerEm);
    pRec->unitsH = kFntUnitsPerInch;
    pRec->pixelH = Q(cv.ToHorzQMUs(1));
    pRec->unitsV = kFntUnitsPerInch;
    pRec->pixelV = Q(cv.ToVertQMUs(1));
    pRec->size = Q(m.nSize * 3);
    // The low four bits name the double-byte script, one bit each, and
    // FntApplyOrientAndSetVariants tests them to see whether the font already covers a class. 0x40
    // and 0x20 lie outside that group, so they don't affect the test or dbcsWidth.
    WORD wClass = 0;
    switch (q.bCharSet) {
    case 128: wClass = (q.bFlags2 & 0x01) == 0 ? 0x41 : 0x01; break;
    case 129: wClass = 0x02; break;
    case 134: wClass = 0x04; break;
    case 136: wClass = 0x08; break;
    default: break;
    }
    if (q.bPitchCode == 3)
        wClass |= 0x20;
    pRec->setClass = wClass;
    pRec->dbcsWidth = (wClass & 0x0F) != 0 ? Q(cv.ToHorzQMUs(q.nDbcsWidth)) : 0;
    pRec->widthRecIndex = kFntNotBuilt;
    pRec->mapRecIndex = kFntNotBuilt;
    if (!fVariants)
        return 1;
    // "Not asked" makes the first lookup of a slot go to the library. Zero would not do, since it
    // is a valid record number.
    std::fill(std::begin(pRec->attrVariant), std::end(pRec->attrVariant), kFntNotAsked);
    std::fill(std::begin(pRec->setVariant), std::end(pRec->setVariant), kFntNotAsked);
    std::fill(std::begin(pRec->orientVariant), std::end(pRec->orientVariant), kFntNotAsked);
    std::fill(std::begin(pRec->orientVariant1), std::end(pRec->orientVariant1), kFntNotAsked);
    std::fill(std::begin(pRec->scriptVariant), std::end(pRec->scriptVariant), kFntNotAsked);
    std::fill(std::begin(pRec->extVariant), std::end(pRec->extVariant), kFntNotBuilt);
    pRec->recFlags = 0;
    pRec->failedAttrs = 0;
    return 1;
}

// The display font's metrics come from a second fill into a zeroed record, so they stay 0 when
// there is no display font or its fill fails. The use that comes with the display font is released
// by FntAddNewActualFont if the record isn't kept.
void FntMakeScreenRecord(const AFONTREC& rec, AFONTSCREEN* pScreen)
{
    *pScreen = AFONTSCREEN{};
    COFTDocument* pDoc = CurDoc();
    CActualFont* pDisplay = pDoc != nullptr ? pDoc->GetDisplayFont(rec.font) : nullptr;
    AFONTREC d{};
    if (pDisplay != nullptr)
        FntFillActualFont(&d, pDisplay, FALSE);
    pScreen->font = pDisplay;
    pScreen->ascent = d.ascent;
    pScreen->descent = d.descent;
    pScreen->vert3 = d.vert3;
    pScreen->vert4 = d.vert4;
    pScreen->vert5 = d.vert5;
    pScreen->rawMetric = d.rawMetric;
    pScreen->size = d.size;
    pScreen->setClass = d.setClass;
    // Widths and units stay the printer's: the display places characters where they print.
    pScreen->avgWidth = rec.avgWidth;
    pScreen->dbcsWidth = rec.dbcsWidth;
    pScreen->avgWidth2 = rec.avgWidth2;
    pScreen->spaceWidth = rec.spaceWidth;
    pScreen->spaceWidth2 = rec.spaceWidth2;
    pScreen->unitsH = rec.unitsH;
    pScreen->pixelH = rec.pixelH;
    pScreen->unitsV = rec.unitsV;
    pScreen->pixelV = rec.pixelV;
    pScreen->widthRecIndex = rec.widthRecIndex;
    pScreen->mapRecIndex = rec.mapRecIndex;
    pScreen->bZoom = 0;
    pScreen->wZoomPercent = 100;
}

// Two records are the same when they share the library font and the size. Private records are
// passed over, so a normal request never lands on one. "Not found" is the record count, which the
// caller must compare before using the answer as an index.
WORD FntFindSameActualFont(const AFONTREC& rec, DAMLIST* pList)
{
    for (DWORD i = 0; i < pList->cRecords; ++i) {
        AFONTREC other{};
        if (!DAMcopy(pList, i, &other))
            continue;
        if (other.font == rec.font && other.size == rec.size && (other.recFlags & kFntRecPrivate) == 0)
            return static_cast<WORD>(i);
    }
    return static_cast<WORD>(pList->cRecords);
}

// Rotates the sum left by one bit, then XORs in the next byte, so the order of the bytes counts.
// From 0x8001 with byte 0x10: the rotation gives 0x0003, the XOR 0x0013.
WORD FntSignatureFold(WORD h, const void* p, size_t cb)
{
    const auto* pb = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < cb; ++i)
        h = static_cast<WORD>(((h << 1) | (h >> 15)) ^ pb[i]);
    return h;
}

// The id and the characters are split low byte first, so the result doesn't depend on the
// machine's byte order. pDesc must hold kOftDescBytes bytes. The device goes in last by XOR, so
// signatures of one font on two devices differ by just the XOR of the device values.
WORD FntDescSignature(WORD wPacketId, const BYTE* pDesc, const std::u16string& names, WORD wDevice)
{
    const BYTE abId[2] = {static_cast<BYTE>(wPacketId), static_cast<BYTE>(wPacketId >> 8)};
    WORD h = FntSignatureFold(0, abId, sizeof abId);
    h = FntSignatureFold(h, pDesc, kOftDescBytes);
    for (char16_t c : names) {
        const BYTE ab[2] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8)};
        h = FntSignatureFold(h, ab, sizeof ab);
    }
    return static_cast<WORD>(h ^ wDevice);
}

// Answers 0 both for a new record and for an equal one already listed; the caller tells them apart
// by the number. The signature folds raw memory from font through setClass, so moving a field of
// AFONTREC into or out of that span changes it.
int FntAddActualFont(AFONTREC* pRec, AFONTSCREEN* pScreen, WORD* pwNumber, FONTCACHE* pCache)
{
    if ((pRec->recFlags & kFntRecPrivate) == 0) {
        const WORD w = FntFindSameActualFont(*pRec, pCache->actualList);
        if (w < pCache->actualList->cRecords) {
            *pwNumber = w;
            return 0;
        }
    }
    // The record's own fields from the library pointer through the set class, in memory order.
    pRec->signature = FntSignatureFold(pRec->signature, &pRec->font,
                                       offsetof(AFONTREC, setClass) + sizeof pRec->setClass - offsetof(AFONTREC, font));
    const WORD wNew = static_cast<WORD>(pCache->actualList->cRecords);
    if (DAMadd(pCache->actualList, pRec) == nullptr)
        return 1;
    // The two lists run in step, one number naming the same font in both. If the screen record
    // can't be added, the actual record is taken off again to keep them level.
    if (pCache->screenList != pCache->actualList && pScreen != nullptr && DAMadd(pCache->screenList, pScreen) == nullptr) {
        (void)DAMtrunc(pCache->actualList, wNew);
        return 1;
    }
    *pwNumber = wNew;
    return 0;
}

int FntAddNewActualFont(AFONTREC* pRec, WORD* pwNumber, FONTCACHE* pCache)
{
    COFTDocument* pDoc = CurDoc();
    AFONTSCREEN screen{};
    FntMakeScreenRecord(*pRec, &screen);
    // Counted before the add, to tell a new record from a found one: with 5 records a new one gets
    // number 5, while an equal one found at 2 is below the count and the extra uses are released.
    const WORD cBefore = static_cast<WORD>(pCache->actualList->cRecords);
    const int nFailed = FntAddActualFont(pRec, &screen, pwNumber, pCache);
    // Not added, or an equal record already holds the font: drop the uses this font added.
    if ((nFailed != 0 || *pwNumber < cBefore) && pDoc != nullptr) {
        pDoc->DeleteActualFont(pRec->font);
        if (screen.font != nullptr)
            pDoc->DeleteActualFont(screen.font);
    }
    return nFailed;
}

// The base is pRec, or record *pwFont when pRec is null. Answers 1 with *pnResult 1 for a
// different font, now registered and numbered in *pwFont, or 2 when the library gave the base font
// back. On 0 neither output has been changed.
int FntRequestAFCFont(const QMFMAFC& req, const AFONTREC* pRec, FONTCACHE* pCache, WORD* pwFont, int /*nAttr*/,
                      int* pnResult)
{
    COFTDocument* pDoc = CurDoc();
    AFONTREC base{};
    if (pRec != nullptr)
        base = *pRec;
    else if (!ReadRec(pCache, *pwFont, &base))
        return 0;
    if (pDoc == nullptr || base.font == nullptr)
        return 0;
    CActualFont* pVariant = pDoc->GetAFCFont(base.font, req);
    if (pVariant == nullptr)
        return 0;
    if (pVariant == base.font) {
        pDoc->DeleteActualFont(pVariant);   // the use the answer added
        *pnResult = 2;
        return 1;
    }
    AFONTREC rec{};
    if (FntFillActualFont(&rec, pVariant, TRUE) == 0) {
        pDoc->DeleteActualFont(pVariant);
        return 0;
    }
    if (req.b[1] == kFntPrivateCode)
        rec.recFlags |= kFntRecPrivate;
    WORD w = 0;
    // No release here: FntAddNewActualFont has already dropped the variant's use when it fails.
    if (FntAddNewActualFont(&rec, &w, pCache) != 0)
        return 0;
    *pwFont = w;
    *pnResult = 1;
    return 1;
}

// Answers 0 when there is no such attribute or the request failed, 1 when *pwFont now names the
// attribute's font, and 2 when the library answered with the same font.
int EngAttributeFont(int nAttr, WORD* pwFont, FONTCACHE* pCache)
{
    if (nAttr < 0 || nAttr >= kFntAttrCount)
        return 0;
    QMFMAFC req{};
    req.b[0] = kAttrRequests[nAttr].kind;
    req.b[1] = kAttrRequests[nAttr].code;
    req.b[17] = 1;
    int nResult = 0;
    // Kept because the request overwrites *pwFont, and the small capitals pairing needs both
    // numbers.
    const WORD wBase = *pwFont;
    if (FntRequestAFCFont(req, nullptr, pCache, pwFont, nAttr, &nResult) == 0)
        return 0;
    // Small capitals: a font without a partner yet is paired with the reduced font the library
    // gave, so that its lowercase letters show through it.
    AFONTREC base{};
    if (nAttr == kFntSmallCapsAttr && nResult == 1 && *pwFont != wBase && ReadRec(pCache, wBase, &base) &&
        (base.pairFlags & kFntPairFull) == 0)
        (void)FntPairSmallCaps(wBase, *pwFont, pCache, g_eng.pfx.context.pCharMap);
    return nResult;
}

// Each attribute starts from the font that the one before it gave, so the variants form a chain.
// On return *pwFont is the end of the chain, *pwMask has lost the excluded attributes, and the
// answer holds the bits that changed the font. Without fAsk, slots not yet asked are passed over.
WORD FntApplyAttributeVariants(WORD* pwFont, WORD* pwMask, BOOL fAsk, FONTCACHE* pCache)
{
    WORD wRealised = 0;
    // Going upwards lets the lower-numbered of two exclusive attributes win, as it clears the
    // other's bit before the loop gets there. Mask 0x0003 handles attribute 0, becomes 0x0001, and
    // attribute 1 is skipped.
    for (int i = 0; i < kFntAttrCount; ++i) {
        const WORD bit = static_cast<WORD>(1u << i);
        if ((*pwMask & bit) == 0)
            continue;
        AFONTREC cur{};
        if (!ReadRec(pCache, *pwFont, &cur))
            break;
        WORD v = cur.attrVariant[i];
        if (v == kFntNotAsked && fAsk) {
            WORD w = *pwFont;
            // The request can work on this same record, for instance to pair small capitals, so
            // cur is read again afterwards; storing the earlier copy could undo what was written
            // meanwhile.
            const int r = EngAttributeFont(i, &w, pCache);
            (void)ReadRec(pCache, *pwFont, &cur);
            if (r == 2)
                cur.failedAttrs |= bit;
            // Any answer but 1 stores the font's own number, which later calls read as "no change"
            // without asking again.
            v = r == 1 ? w : *pwFont;
            cur.attrVariant[i] = v;
            (void)DAMreplace(pCache->actualList, *pwFont, &cur);
        }
        if (v != kFntNotAsked && v != *pwFont) {
            *pwFont = v;
            if ((cur.failedAttrs & bit) == 0 || i == kFntSmallCapsAttr)
                wRealised |= bit;
        }
        // What the attribute excludes: one size of the five, one position of two, one underline.
        if (i <= 4)
            *pwMask &= static_cast<WORD>(~0x1Fu | bit);
        else if (i == 5)
            *pwMask &= static_cast<WORD>(~0x40u);
        else if (i == 6)
            *pwMask &= static_cast<WORD>(~0x20u);
        else if (i == 11)
            *pwMask &= static_cast<WORD>(~0x4000u);
        else if (i == 14)
            *pwMask &= static_cast<WORD>(~0x0800u);
    }
    return wRealised;
}

// Orientation is settled first, and the character class is then looked up in the record of the
// turned font, so its variants are stored there and not in the upright font's record.
WORD FntApplyOrientAndSetVariants(WORD wFont, int nClass, int nOrientation, FONTCACHE* pCache)
{
    AFONTREC rec{};
    if (!ReadRec(pCache, wFont, &rec))
        return wFont;
    // 1. Orientation, in the table of the font document's orientation.
    const int o = nOrientation & 3;
    COFTDocument* pDoc = CurDoc();
    const bool fSecond = pDoc != nullptr && pDoc->Orientation() == 1;
    WORD v = fSecond ? rec.orientVariant1[o] : rec.orientVariant[o];
    // kFntRecAskOrient forces a new request on each call, even when the slot already holds an
    // answer.
    if (v == kFntNotAsked || (rec.recFlags & kFntRecAskOrient) != 0) {
        const DWORD dwCode = nOrientation == 1 ? 2 : nOrientation == 2 ? 1 : nOrientation == 3 ? 3 : 0;
        QMFMAFC req{};
        req.b[0] = kAfcOrient;
        // Copied bytewise because offset 21 is not aligned for a DWORD.
        std::memcpy(&req.b[21], &dwCode, 4);
        v = fSecond ? AskVariant(pCache, wFont, &AFONTREC::orientVariant1, o, req)
                    : AskVariant(pCache, wFont, &AFONTREC::orientVariant, o, req);
    }
    // Reloads rec for the steps below; if the variant's record can't be read, the original font
    // stays.
    if (v != wFont && ReadRec(pCache, v, &rec))
        wFont = v;
    const WORD wClass = rec.setClass;
    // 2 to 4. No particular set, kana in a Japanese font, and class 255 keep the font.
    if (nClass == 0 || nClass == 255 || nClass == 15 || (nClass >= 16 && nClass <= 35))
        return wFont;
    if (nClass == 11 && (wClass & 0x01) != 0)
        return wFont;
    // 5. Double-byte scripts: the font when it has the script, else its script variant.
    if (nClass >= 36) {
        // The variant index doesn't follow the bit order: bit 0x04 uses slot 3 and bit 0x08 slot
        // 2. Class 140, for example, tests bit 0x04, uses slot 3 and asks with 130.
        struct SCRIPT { int first; WORD bit; int index; };
        const SCRIPT sc = nClass <= 82 ? SCRIPT{36, 0x01, 0} : nClass <= 129 ? SCRIPT{83, 0x02, 1}
                          : nClass <= 164 ? SCRIPT{130, 0x04, 3} : SCRIPT{165, 0x08, 2};
        if ((wClass & sc.bit) != 0)
            return wFont;
        WORD s = rec.scriptVariant[sc.index];
        if (s == kFntNotAsked) {
            QMFMAFC req{};
            req.b[0] = kAfcScript;
            // Sends the first class of the range, not nClass, so one stored variant serves the
            // whole script.
            req.b[2] = static_cast<BYTE>(sc.first);
            s = AskVariant(pCache, wFont, &AFONTREC::scriptVariant, sc.index, req);
        }
        return s;
    }
    // 7. Sets 0 to 14: the set variant, asked once.
    WORD s = rec.setVariant[nClass];
    if (s == kFntNotAsked) {
        QMFMAFC req{};
        req.b[0] = kAfcSet;
        req.b[2] = static_cast<BYTE>(nClass);
        s = AskVariant(pCache, wFont, &AFONTREC::setVariant, nClass, req);
    }
    return s == kFntNotAsked || s == kFntNotBuilt ? wFont : s;
}

// The first record in list order that has the character wins. Without a font document, or when no
// font has it, the answer is kFntNotAsked, which must be tested before it is used as a record
// number.
WORD FntDocFontForChar(FONTCACHE* pCache, WCHAR16 ch)
{
    COFTDocument* pDoc = CurDoc();
    for (DWORD i = 0; i < pCache->actualList->cRecords && pDoc != nullptr; ++i) {
        AFONTREC rec{};
        if (DAMcopy(pCache->actualList, i, &rec) && pDoc->HasCharacter(rec.font, ch))
            return static_cast<WORD>(i);
    }
    return kFntNotAsked;
}

// The answers are the first classes of the script ranges in FntApplyOrientAndSetVariants; 0 is a
// class for which that function leaves the set alone.
int FntCountryScriptSet(int nCountry)
{
    switch (nCountry) {
    case 1: return 36;
    case 2: return 83;
    case 3: return 165;
    case 4: return 130;
    default: return 0;
    }
}

namespace {
// The code pages of the countries' faces, by country id 0 to 5 (empty: the bytes are ASCII).
const char* const kFntCountryCodePages[6] = {"", "SHIFT_JIS", "CP949", "BIG5", "GBK", ""};
}  // namespace

// The country faces are byte strings of the country's code page, converted once to UTF-8; the
// leading "@" of the vertical-writing names is skipped.
std::string FntCountryFaceName(int nCountry)
{
    // Indexed by country id in step with kFntCountryCodePages, so an entry must be in the code
    // page at the same index. Each needs its leading "@", because one byte is skipped without a
    // test.
    static const char* const kCountryFaces[6] = {
        "@MS Sans Serif",
        "@\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E",
        "@\xB9\xD9\xC5\xC1\xC3\xBC",
        "@\xB2\xD3\xA9\xFA\xC5\xE9",
        "@\xCB\xCE\xCC\xE5",
        "@System",
    };
    const int c = std::clamp(nCountry, 0, 5);
    const std::string strBytes = kCountryFaces[c] + 1;
    if (kFntCountryCodePages[c][0] == 0)
        return strBytes;
    return FromCodePage(strBytes, kFntCountryCodePages[c]);
}

// Country 0 gives an empty name with size and weight 0. Any other country gets 10.5 points and
// weight 400, and for kind 0 the same Latin face whatever the language.
std::string FntDefaultFaceName(int nKind, int nCountry, const char* pszLanguage, DWORD dwCompat, float* pfPoints,
                               int* pnWeight)
{
    *pfPoints = 0;
    *pnWeight = 0;
    if (nCountry == 0)
        return std::string();
    static const char* const kOwnLanguage[5] = {"", "JP", "KR", "CT", "CS"};
    *pnWeight = 400;
    *pfPoints = 10.5f;
    if (nKind == 0)
        return "Times New Roman";
    const int c = std::clamp(nCountry, 0, 5);
    // The comparison is exact, so "jp" doesn't count as Japan's own language, and neither does a
    // null pointer.
    const bool fOwn = c >= 1 && c <= 4 && pszLanguage != nullptr && std::strcmp(pszLanguage, kOwnLanguage[c]) == 0;
    std::string strBytes;
    if (!fOwn && c == 1)
        strBytes = "\x82\x6C\x82\x72\x20\x82\x6F\x96\xBE\x92\xA9";
    if (!fOwn && c == 3) {
        // Bit 0x2000 is tested first and wins when both are set. With neither, strBytes stays
        // empty and the country's usual face is taken below.
        if ((dwCompat & 0x2000) != 0)
            strBytes = "\xA7\xBA\xC5\xE9";
        else if ((dwCompat & 0x4000) != 0)
            strBytes = "\xA7\xBA\xCA\x5E\xC1\x63\xCA\x5E";
    }
    if (strBytes.empty())
        return FntCountryFaceName(c);
    return FromCodePage(strBytes, kFntCountryCodePages[c]);
}
