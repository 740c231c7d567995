// rvcdesc.cpp: the description driver (the code at a position or reader to its display text and
// flags), the bounded text every description is written into, the name cutter, and the
// conversion of a description's escapes to 16-bit text.
#include "codes/rvcdesc.h"

#include "codes/codedesc.h"
#include "codes/codewords.h"
#include "codes/rvcinternal.h"
#include "codes/styledefs.h"
#include "core/charmap.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/tpi/tpi.h"

#include <algorithm>
#include <cstring>

RVCSTATE g_rvc = {};

namespace {

constexpr BYTE kCodeSpace = 0x80;
constexpr BYTE kCodeExtChar = 0xF0;
constexpr BYTE kCodeHiddenRange = 0xF1;
constexpr BYTE kCodeAttrOn = 0xF2;
constexpr BYTE kCodeAttrOff = 0xF3;
constexpr BYTE kCodeTemplate = 0xE0;
constexpr WORD kRvcWordSelectionEnd = 0x17D4;
constexpr WORD kRvcWordBookmark = 0x25D4;
constexpr UINT kVarMinSize = 7;     // group, subgroup, size, flags, size, group
constexpr BYTE kBookmarkHidden = 0x80;
constexpr BYTE kCodeStyle = 0xDD;
constexpr BYTE kStyleOnSub = 0x04;
constexpr WORD kOpenStyleKey = 0x00DD;
constexpr WORD kParagraphStyleKey = 0x0ADD;

// The bytes of one character of a description at p: an escape, a UTF-8 sequence or one byte.
size_t RvcUnitSize(const char* p)
{
    const BYTE b = BYTE(*p);
    if (b == BYTE(kRvcEscWide) || b == BYTE(kRvcEscWideLowZero))
        return (p[1] != '\0' && p[2] != '\0') ? 3 : 1;
    size_t n = 1;
    if (b >= 0xF0)
        n = 4;
    else if (b >= 0xE0)
        n = 3;
    else if (b >= 0xC0)
        n = 2;
    for (size_t i = 1; i < n; ++i)
        if ((BYTE(p[i]) & 0xC0) != 0x80)
            return i;
    return n;
}

int RvcCharCount(const char* p)
{
    int n = 0;
    while (*p != '\0') {
        p += RvcUnitSize(p);
        ++n;
    }
    return n;
}

int RvcCodeByteAt(const BYTE* p, const CODEREADER* r, LONG lOffset)
{
    if (p != nullptr)
        return p[lOffset];
    return EngReaderPeekByteAt(r, lOffset);
}

UINT RvcCharWidth()
{
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    return (pMap != nullptr && pMap->wWidth == 2) ? 2 : 1;
}

// The total size of the code at p or under the reader; at least 1, so a damaged code is passed
// byte by byte rather than looping.
UINT RvcCodeSize(const BYTE* p, const CODEREADER* r)
{
    const int c = RvcCodeByteAt(p, r, 0);
    if (c < 0)
        return 1;
    if (c == 0 || (c >= 0x80 && c < 0xD0))
        return 1;
    if (c < 0x80)
        return RvcCharWidth();
    if (c >= 0xF0) {
        const UINT cb = CrbctSize(BYTE(c));
        return cb != 0 ? cb : 1;
    }
    const int lo = RvcCodeByteAt(p, r, 2);
    const int hi = RvcCodeByteAt(p, r, 3);
    if (lo < 0 || hi < 0)
        return 1;
    const UINT cb = UINT(lo | (hi << 8));
    return cb >= kVarMinSize ? cb : 1;
}

void RvcMovePast(const BYTE** ppPos, CODEREADER* r, UINT cb)
{
    if (ppPos != nullptr && *ppPos != nullptr) {
        *ppPos += cb;
        return;
    }
    if (r != nullptr)
        EngReaderBack(r, -LONG(cb));
}

// Whether the pane shows a bookmark code: its packet's 4-byte head is readable and bit 0x80 of
// its third byte is clear.
bool RvcBookmarkShown(WORD wPacket)
{
    LONG cb = 0;
    BYTE* pPacket = PfxReadWholePacket(g_eng.pfx.context.pArea, wPacket, &cb);
    if (pPacket == nullptr)
        return false;
    const bool fShown = cb >= 4 && (pPacket[2] & kBookmarkHidden) == 0;
    EngHeapFree(pPacket);
    return fShown;
}

RVCFORMATTER RvcFormatterOf(RVCFMT f)
{
    if (RVCFORMATTER pfn = RvcValueFormatter(f))
        return pfn;
    if (RVCFORMATTER pfn = RvcPairedFormatter(f))
        return pfn;
    return RvcObjectFormatter(f);
}

// The description of the code at *ppPos or under the reader, into t.
// The row whose name a style's on code takes: the kind of the style it names. Every style is
// switched on by the same code (0x04DD), whose row names a character style; an open style and a
// paragraph style (a heading) are named by their own codes' rows. Another code, or a packet that
// is not in the cache, keeps its row.
int StyleNameRow(const RVCCODE& code, int iRow)
{
    if (code.bCode != kCodeStyle || code.bSub != kStyleOnSub || RvcListCount(code) < 1)
        return iRow;
    const long lPacket = RvcWord(code, 6);
    const PFXCACHEENTRY* e = lPacket > 0 ? PfxCacheGet(WORD(lPacket)) : nullptr;
    if (e == nullptr)
        return iRow;
    WORD wKey = 0;
    if (e->bKind == kStyKindOpen)
        wKey = kOpenStyleKey;
    else if (e->bKind == kStyKindParagraph)
        wKey = kParagraphStyleKey;
    const int iKindRow = wKey != 0 ? RvcFindCodeDesc(wKey) : -1;
    return iKindRow >= 0 ? iKindRow : iRow;
}

DWORD RvcDescribe(const BYTE** ppPos, CODEREADER* r, RVCTEXT& t)
{
    const BYTE* p = (ppPos != nullptr) ? *ppPos : nullptr;
    // Step 1: the code byte; the end of the text is not shown.
    const int c = RvcCodeByteAt(p, r, 0);
    if (c < 0)
        return kRvcResultHidden;
    if (c == 0xFF && p == nullptr && RvcCodeByteAt(p, r, 1) < 0) {
        RvcMovePast(ppPos, r, 1);
        return kRvcResultHidden;
    }
    const UINT cbCode = RvcCodeSize(p, r);
    const int s = cbCode > 1 ? RvcCodeByteAt(p, r, 1) : 0;
    WORD w = WORD(c);
    if (c >= 0xD0 && s >= 0)
        w = WORD(c | (s << 8));
    if ((c == kCodeAttrOn || c == kCodeAttrOff) && s >= 0)
        w &= kCodeAttrWordMask;
    // Step 2: skip codes, the selection end without a selection, hidden bookmarks.
    if (c != kCodeHiddenRange) {
        bool fHide = c >= 0x80 && EngIsSkipCode(w) != 0;
        fHide = fHide || c == 0;
        fHide = fHide || (w == kRvcWordSelectionEnd && g_eng.doc.wSelection == 0);
        if (!fHide && w == kRvcWordBookmark) {
            const int lo = RvcCodeByteAt(p, r, 6);
            const int hi = RvcCodeByteAt(p, r, 7);
            fHide = lo < 0 || hi < 0 || 8 > cbCode || !RvcBookmarkShown(WORD(lo | (hi << 8)));
        }
        if (fHide) {
            RvcMovePast(ppPos, r, cbCode);
            return kRvcResultHidden;
        }
    }
    // The codes a style switched on at the cursor ends with, and its off code, go with its on
    // code's button: passed unseen.
    if (p == nullptr && c >= 0xD0 && RvcPassStyleOffRun(r))
        return kRvcResultHidden;
    // Step 3: the hard space.
    if (c == kCodeSpace) {
        RvcAppend(t, " ");
        RvcMovePast(ppPos, r, 1);
        return kRvcResultChar;
    }
    // Step 4: a character, through the document's character map.
    if (c < 0x80) {
        WORD wCode = WORD(c);
        if (cbCode == 2 && s >= 0)
            wCode = WORD(c | (s << 8));
        const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
        RvcAppendWideChar(t, pMap != nullptr ? SysCharMapToChar(pMap, wCode) : WCHAR16(c));
        RvcMovePast(ppPos, r, cbCode);
        return kRvcResultChar;
    }
    // Step 5: an extended character outside the detail mode is shown as the character.
    const int b1 = cbCode > 2 ? RvcCodeByteAt(p, r, 1) : -1;
    const int b2 = cbCode > 2 ? RvcCodeByteAt(p, r, 2) : -1;
    if (c == kCodeExtChar && !g_rvc.fDetail) {
        if (b1 >= 0 && b2 >= 0)
            RvcAppendWideChar(t, WCHAR16(b1 | (b2 << 8)));
        RvcMovePast(ppPos, r, cbCode);
        return kRvcResultChar;
    }
    // Step 6: the row, through the group row for a subgroup.
    RVCCODE code{};
    code.p = p;
    code.r = r;
    code.cbCode = cbCode;
    code.bCode = BYTE(c);
    code.pOut = &t;
    int iRow = RvcFindCodeDesc(WORD(0xFF00 | c));
    WORD wKey = WORD(0xFF00 | c);
    bool fEndHalf = false;
    if (iRow >= 0 && (RvcCodeDescDisplay(iRow) & kRvcShowGroupRow) != 0) {
        const WORD wGroupFlags = RvcCodeDescDisplay(iRow);
        BYTE bSub = BYTE(s < 0 ? 0 : s);
        if ((c == kCodeAttrOn || c == kCodeAttrOff) && (bSub & 0x80) != 0) {
            code.fAuto = true;
            bSub &= 0x7F;
        }
        code.bSub = bSub;
        wKey = WORD(bSub << 8 | c);
        iRow = s < 0 ? -1 : RvcFindCodeDesc(wKey);
        if (iRow < 0 && (wGroupFlags & kRvcShowOddFallback) != 0 && (bSub & 1) != 0) {
            wKey = WORD((bSub & 0xFE) << 8 | c);
            iRow = RvcFindCodeDesc(wKey);
            fEndHalf = iRow >= 0 && (RvcCodeDescDisplay(iRow) & kRvcShowStandsForOdd) != 0;
        }
    } else if (s >= 0) {
        code.bSub = BYTE(s);
    }
    if (iRow < 0) {
        RvcMovePast(ppPos, r, cbCode);
        return kRvcResultHidden;
    }
    code.wKey = wKey;
    code.iRow = iRow;
    // Step 7: the row's flags.
    WORD wFlags = RvcCodeDescDisplay(iRow);
    if ((wFlags & kRvcShowHidden) != 0) {
        RvcMovePast(ppPos, r, cbCode);
        return 0xFFFF0000 | wFlags;
    }
    if (fEndHalf)
        wFlags = WORD((wFlags & ~kRvcShowPairStart) | kRvcShowPairEnd);
    // Step 8: the name into the code's own cutter; the opening bracket.
    RvcLoadCodeName(BYTE(c), StyleNameRow(code, iRow), code.name.sz);
    const bool fBracket = g_rvc.fBrackets && c != kCodeHiddenRange;
    if (fBracket)
        RvcAppendWord(t, kRvcWordOpen);
    // Step 9: the pair shape and the automatic mark of a variable-length code.
    if (c >= 0xD0 && c <= 0xEF) {
        const int b4 = cbCode > 4 ? RvcCodeByteAt(p, r, 4) : 0;
        if (b4 > 0 && (b4 & 7) == 6)
            wFlags |= kRvcShowPairEnd;
        if (b4 > 0 && (b4 & 7) == 7)
            wFlags |= kRvcShowPairStart;
        if (c != kCodeTemplate && b4 > 0 && (b4 & 0x40) != 0)
            code.fAuto = true;
    }
    if (code.fAuto) {
        RvcAppendWord(t, kRvcWordAuto);
        RvcAppendWord(t, kRvcWordSep);
    }
    // Step 10: the name's first part.
    if (c != kCodeTemplate && c != kCodeExtChar && c != kCodeHiddenRange)
        RvcAppend(t, RvcNextPart(code.name));
    // Step 11: the formatter.
    const RVCFMT f = RvcCodeDescFormatter(iRow);
    const bool fRun = g_rvc.fDetail || (RvcCodeDescDisplay(iRow) & kRvcShowDetailOnly) == 0;
    if (f != kRvcFmtNone && fRun) {
        if (RVCFORMATTER pfn = RvcFormatterOf(f))
            wFlags |= pfn(code);
    }
    // Step 12: the closing bracket; past the code unless the formatter took a range.
    if (fBracket)
        RvcAppendWord(t, kRvcWordClose);
    if (!code.fPassed)
        RvcMovePast(ppPos, r, cbCode);
    return DWORD(iRow) << 16 | wFlags;
}

} // namespace

// ---- The bounded text ----

void RvcAppend(RVCTEXT& t, const char* psz)
{
    if (t.fFull || psz == nullptr)
        return;
    const char* pszCut = RvcCodeWord(kRvcWordEllipsis);
    const int nCutChars = RvcCharCount(pszCut);
    const size_t cbCut = std::strlen(pszCut);
    for (const char* q = psz; *q != '\0';) {
        const size_t n = RvcUnitSize(q);
        const bool fRoom = t.nChars + 1 + nCutChars <= kRvcDescChars &&
                           t.str.size() + n + cbCut < kRvcDescBufferSize;
        if (!fRoom) {
            t.str += pszCut;
            t.nChars += nCutChars;
            t.fFull = true;
            return;
        }
        t.str.append(q, n);
        t.nChars += 1;
        q += n;
    }
}

void RvcAppend(RVCTEXT& t, const std::string& s)
{
    RvcAppend(t, s.c_str());
}

void RvcAppendWord(RVCTEXT& t, int nWord)
{
    RvcAppend(t, RvcCodeWord(nWord));
}

void RvcAppendNumber(RVCTEXT& t, long lValue)
{
    RvcAppend(t, std::to_string(lValue));
}

void RvcAppendWideChar(RVCTEXT& t, WCHAR16 wc)
{
    const BYTE lo = BYTE(wc & 0xFF);
    const BYTE hi = BYTE(wc >> 8);
    char sz[4] = {};
    if (hi == 0) {
        // The single-byte set's printable characters stand as themselves; its control bytes
        // (which would read as escapes or end the text) and upper half show as a blank.
        sz[0] = (lo >= 0x20 && lo < 0x7F) ? char(lo) : ' ';
    } else if (lo != 0) {
        sz[0] = kRvcEscWide;
        sz[1] = char(lo);
        sz[2] = char(hi);
    } else {
        sz[0] = kRvcEscWideLowZero;
        sz[1] = 1;
        sz[2] = char(hi);
    }
    RvcAppend(t, sz);
}

void RvcAppendWideText(RVCTEXT& t, const WCHAR16* pw, size_t cch)
{
    for (size_t i = 0; i < cch && pw[i] != 0 && !t.fFull; ++i)
        RvcAppendWideChar(t, pw[i]);
}

void RvcAppendDescription(RVCTEXT& t, const RVCTEXT& inner)
{
    RvcAppend(t, inner.str);
}

void RvcTextClear(RVCTEXT& t)
{
    t = RVCTEXT{};
}

// ---- The name cutter ----

std::string RvcNextPart(RVCNAME& n)
{
    if (n.fDone)
        return {};
    const char* pStart = n.sz + n.iNext;
    const char* pTilde = std::strchr(pStart, '~');
    if (pTilde == nullptr) {
        n.fDone = true;
        return std::string(pStart);
    }
    n.iNext = size_t(pTilde - n.sz) + 1;
    return std::string(pStart, pTilde);
}

void RvcCutParts(RVCNAME& n, std::string* pParts, int nCount)
{
    for (int i = 1; i <= nCount; ++i)
        pParts[i] = RvcNextPart(n);
}

// ---- The code's fields ----

// The bytes a field may lie in: a variable-length code's trailing size and group byte are not
// fields.
UINT RvcFieldLimit(const RVCCODE& c)
{
    if (c.bCode >= 0xD0 && c.bCode <= 0xEF)
        return c.cbCode > kVarTrailerSize ? c.cbCode - kVarTrailerSize : 0;
    return c.cbCode;
}

int RvcByte(const RVCCODE& c, UINT uOffset)
{
    if (uOffset >= RvcFieldLimit(c))
        return -1;
    return RvcCodeByteAt(c.p, c.r, LONG(uOffset));
}

long RvcWord(const RVCCODE& c, UINT uOffset)
{
    if (uOffset + 2 > RvcFieldLimit(c))
        return -1;
    const int lo = RvcCodeByteAt(c.p, c.r, LONG(uOffset));
    const int hi = RvcCodeByteAt(c.p, c.r, LONG(uOffset + 1));
    if (lo < 0 || hi < 0)
        return -1;
    return long(lo | (hi << 8));
}

int RvcListCount(const RVCCODE& c)
{
    if (c.bCode < 0xD0 || c.bCode > 0xEF)
        return 0;
    const int b4 = RvcByte(c, 4);
    if (b4 < 0 || (b4 & 0x80) == 0)
        return 0;
    return std::max(0, RvcByte(c, 5));
}

bool RvcIsSectionStyleCode(const RVCCODE& c)
{
    if (c.bCode != kCodeStyle || c.bSub != 0x0A)
        return false;
    const int b = RvcByte(c, 10 + 2 * UINT(RvcListCount(c)));
    return b >= 33 && b <= 44;
}

std::vector<BYTE> RvcCodeBytes(const RVCCODE& c)
{
    std::vector<BYTE> bytes;
    bytes.reserve(c.cbCode);
    for (UINT i = 0; i < c.cbCode; ++i) {
        const int b = RvcCodeByteAt(c.p, c.r, LONG(i));
        if (b < 0)
            return {};
        bytes.push_back(BYTE(b));
    }
    return bytes;
}

DWORD RvcDescribeInto(RVCTEXT& t, CODEREADER* r)
{
    return RvcDescribe(nullptr, r, t);
}

namespace {

// The style code under the reader, its fields read through the reader.
RVCCODE StyleCodeAtReader(CODEREADER* r)
{
    RVCCODE code{};
    code.r = r;
    code.cbCode = RvcCodeSize(nullptr, r);
    code.bCode = kCodeStyle;
    code.bSub = BYTE(std::max(RvcCodeByteAt(nullptr, r, 1), 0));
    return code;
}

}  // namespace

int RvcNameRowAt(int iRow, CODEREADER* r)
{
    const int c = r != nullptr ? RvcCodeByteAt(nullptr, r, 0) : -1;
    if (c != kCodeStyle)
        return iRow;
    return StyleNameRow(StyleCodeAtReader(r), iRow);
}

// ---- Public routines ----

DWORD RvcFormatCodeTextForPane(char* pszOut, CODEREADER* r)
{
    const int c = r != nullptr ? RvcCodeByteAt(nullptr, r, 0) : -1;
    const bool fSection = c == kCodeStyle && RvcIsSectionStyleCode(StyleCodeAtReader(r));
    const BOOL fSaved = g_rvc.fDetail;
    if (fSection)
        g_rvc.fDetail = TRUE;
    const DWORD dwResult = RvcFormatCodeText(nullptr, pszOut, r);
    g_rvc.fDetail = fSaved;
    return dwResult;
}

DWORD RvcFormatCodeText(const BYTE** ppPos, char* pszOut, CODEREADER* r)
{
    pszOut[0] = '\0';
    RVCTEXT t;
    const BYTE** pp = (ppPos != nullptr && *ppPos != nullptr) ? ppPos : nullptr;
    if (pp == nullptr && r == nullptr)
        return kRvcResultHidden;
    const DWORD dwResult = RvcDescribe(pp, pp != nullptr ? nullptr : r, t);
    const size_t cb = std::min(t.str.size(), kRvcDescBufferSize - 1);
    std::memcpy(pszOut, t.str.data(), cb);
    pszOut[cb] = '\0';
    return dwResult;
}

DWORD RvcFormatCodeTextDetailed(const BYTE** ppPos, char* pszOut, CODEREADER* r)
{
    (void)RvcLoadCodeWords();
    const BOOL fSaved = g_rvc.fDetail;
    g_rvc.fDetail = TRUE;
    const DWORD dwResult = RvcFormatCodeText(ppPos, pszOut, r);
    g_rvc.fDetail = fSaved;
    return dwResult;
}

void RvcSkipCode(const BYTE** ppPos, CODEREADER* r)
{
    const BYTE* p = (ppPos != nullptr) ? *ppPos : nullptr;
    if (p == nullptr && r == nullptr)
        return;
    RvcMovePast(ppPos, r, RvcCodeSize(p, r));
}

int RvcDescriptionToWide(const char* pszDesc, WCHAR16* pwOut, int cchOut)
{
    if (pwOut == nullptr || cchOut <= 0)
        return 0;
    int n = 0;
    const BYTE* q = reinterpret_cast<const BYTE*>(pszDesc);
    while (*q != 0 && n < cchOut - 1) {
        if (*q == BYTE(kRvcEscWide) || *q == BYTE(kRvcEscWideLowZero)) {
            if (q[1] == 0 || q[2] == 0)
                break;
            const BYTE lo = *q == BYTE(kRvcEscWide) ? q[1] : 0;
            pwOut[n++] = WCHAR16(lo | (q[2] << 8));
            q += 3;
            continue;
        }
        const size_t cb = RvcUnitSize(reinterpret_cast<const char*>(q));
        UINT u = *q;
        if (cb == 2)
            u = ((q[0] & 0x1F) << 6) | (q[1] & 0x3F);
        else if (cb == 3)
            u = ((q[0] & 0x0F) << 12) | ((q[1] & 0x3F) << 6) | (q[2] & 0x3F);
        else if (cb == 4)
            u = ((q[0] & 0x07) << 18) | ((q[1] & 0x3F) << 12) | ((q[2] & 0x3F) << 6) | (q[3] & 0x3F);
        const WCHAR16 wc = TpiAnsiToQm(u);
        pwOut[n++] = wc != 0xFFFF ? wc : WCHAR16('?');
        q += cb;
    }
    pwOut[n] = 0;
    return n;
}

namespace {

// The description of the code at text offset lOffset in the detail mode fDetail (the mode put
// back after), as 16-bit text; the characters written.
int DescribeTextCode(LONG lOffset, BOOL fDetail, WCHAR16* pwOut, int cchOut)
{
    if (pwOut == nullptr || cchOut <= 0)
        return 0;
    pwOut[0] = 0;
    CODEREADER r;
    if (EngReaderOpenAt(&r, lOffset) < 0)
        return 0;
    (void)RvcLoadCodeWords();
    const BOOL fSaved = g_rvc.fDetail;
    g_rvc.fDetail = FALSE;
    char szDesc[kRvcDescBufferSize];
    const DWORD dwResult = fDetail ? RvcFormatCodeTextDetailed(nullptr, szDesc, &r) : RvcFormatCodeText(nullptr, szDesc, &r);
    g_rvc.fDetail = fSaved;
    if (dwResult == kRvcResultHidden)
        return 0;
    return RvcDescriptionToWide(szDesc, pwOut, cchOut);
}

} // namespace

int RvcDescribeTextCodeWide(LONG lOffset, WCHAR16* pwOut, int cchOut)
{
    return DescribeTextCode(lOffset, TRUE, pwOut, cchOut);
}

std::string RvcDescribeTextCode(LONG lOffset)
{
    WCHAR16 aw[kRvcDescChars + 1];
    if (DescribeTextCode(lOffset, FALSE, aw, kRvcDescChars + 1) == 0)
        return {};
    char sz[kTpiAnsiBuffMax];
    (void)TpiQmToAnsiBuff(aw, sz, sizeof sz);
    return sz;
}
