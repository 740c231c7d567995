// rvcpaired.cpp: the descriptions of paired codes: passing a range (to its end code, over
// hidden ranges), describing the codes of a range up to a limit, and the formatters of paired
// codes and styles.
#include "codes/rvcinternal.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/readers.h"
#include "platform/maker/wres/wres.h"

namespace {

constexpr BYTE kRvcHiddenRange = 0xF1;
constexpr BYTE kRvcGroupStyle = 0xDD;
constexpr UINT kStrStyleMarked = 6084;
constexpr UINT kStrDocVariable = 6382;
constexpr int kPairedLimit = 200;
constexpr int kNoteLimit = 100;
constexpr int kOutlineLimit = 50;
constexpr int kStyleLimit = 199;
constexpr BYTE kStyleDocVariable = 0x80;   // entry-descriptor flag of a document variable
constexpr BYTE kRvcOptionRangesClosed = 0x02;   // engine option A: 0x42D4 ranges shown as one

// The key of the code under the reader: its first byte and, from 0xD0 up, its second byte.
WORD ReaderKey(const CODEREADER* r)
{
    const int c = EngReaderPeekByteAt(r, 0);
    if (c < 0)
        return 0;
    if (c < 0xD0)
        return WORD(c);
    const int s = EngReaderPeekByteAt(r, 1);
    return WORD(c | ((s < 0 ? 0 : s) << 8));
}

bool ReaderAtEnd(const CODEREADER* r)
{
    return EngReaderPeekByteAt(r, 0) < 0;
}

// Passes the code under the reader; a hidden range's start takes its whole range.
void PassOne(CODEREADER* r)
{
    if (EngReaderPeekByteAt(r, 0) == kRvcHiddenRange && EngReaderPeekByteAt(r, 1) == 0) {
        RvcSkipHiddenRange(r);
        return;
    }
    RvcSkipCode(nullptr, r);
}

// The range after the start code up to its end key: detail off and, when asked, brackets on.
WORD Range(RVCCODE& c, WORD wEnd, int nLimit, bool fBrackets)
{
    if (c.r == nullptr)
        return 0;
    RvcFormatNestedCodes(c, wEnd, nLimit, fBrackets);
    RvcSkipCode(nullptr, c.r);      // the end code
    c.fPassed = true;
    return 0;
}

// Outside the detail mode a paired code stands for its whole range.
WORD SkipRange(RVCCODE& c, WORD wEnd)
{
    if (c.r == nullptr)
        return 0;
    RvcSkipCode(nullptr, c.r);
    if (RvcSkipToCode(c.r, BYTE(wEnd & 0xFF), BYTE(wEnd >> 8)) != 0)
        RvcSkipCode(nullptr, c.r);
    c.fPassed = true;
    return 0;
}

WORD OwnEnd(const RVCCODE& c)
{
    return WORD(c.wKey + 0x100);
}

// The common shape of the P family: a lead-in, then the range in the detail mode; the range is
// passed whole outside it.
WORD Paired(RVCCODE& c, int nLeadWord, WORD wEnd, int nLimit, bool fBrackets)
{
    if (!g_rvc.fDetail)
        return SkipRange(c, wEnd);
    if (c.r == nullptr)
        return 0;
    RvcAppendWord(*c.pOut, nLeadWord);
    if (nLeadWord == kRvcWordPair)
        RvcAppend(*c.pOut, " ");
    return Range(c, wEnd, nLimit, fBrackets);
}

WORD FmtP1(RVCCODE& c) { return Paired(c, kRvcWordPair, OwnEnd(c), kPairedLimit, true); }
WORD FmtP2(RVCCODE& c)
{
    // Documents that keep these ranges open show the start alone and its codes one by one.
    if ((g_eng.bOptionA & kRvcOptionRangesClosed) == 0)
        return kRvcShowPairStart;
    return Paired(c, kRvcWordSep, 0x43D4, kPairedLimit, true);
}
WORD FmtP3(RVCCODE& c) { return Paired(c, kRvcWordSep, 0x21D4, kPairedLimit, true); }
WORD FmtP4(RVCCODE& c) { return Paired(c, kRvcWordSep, 0x17D1, kPairedLimit, true); }
WORD FmtP5(RVCCODE& c)
{
    if (!g_rvc.fDetail)
        return SkipRange(c, OwnEnd(c));
    if (c.r == nullptr || RvcListCount(c) == 0)
        return 0;
    if (RvcListCount(c) >= 2)
        RvcAppendLinkedName(c, 2, kRvcWordList);
    RvcAppendWord(*c.pOut, kRvcWordSep);
    return Range(c, OwnEnd(c), kNoteLimit, true);
}
WORD FmtP6(RVCCODE& c) { return Paired(c, kRvcWordSep, OwnEnd(c), kNoteLimit, false); }
WORD FmtP7(RVCCODE& c) { return Paired(c, kRvcWordSep, 0x3FD4, kPairedLimit, false); }
WORD FmtP8(RVCCODE& c) { return Paired(c, kRvcWordSep, 0x41D4, kPairedLimit, true); }
WORD FmtP9(RVCCODE& c)
{
    if (!g_rvc.fDetail)
        return SkipRange(c, 0x33D4);
    const int b9 = RvcByte(c, 9);
    if (c.r == nullptr || b9 < 0)
        return 0;
    RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcAppendNumber(*c.pOut, b9 + 1);
    RvcAppendWord(*c.pOut, kRvcWordPair);
    return Range(c, 0x33D4, kOutlineLimit, true);
}
WORD FmtP10(RVCCODE& c) { return Paired(c, kRvcWordPair, OwnEnd(c), kPairedLimit, true); }

// An entity reference: its number and the codes it stands for, or its whole range outside the
// detail mode.
WORD FmtG3(RVCCODE& c)
{
    constexpr WORD kEntityEnd = 0x25E1;
    if (!g_rvc.fDetail)
        return SkipRange(c, kEntityEnd);
    const int b7 = RvcByte(c, 7);
    if (b7 < 0)
        return 0;
    RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcAppendNumber(*c.pOut, b7);
    RvcAppendWord(*c.pOut, kRvcWordSep);
    return Range(c, kEntityEnd, kNoteLimit, false);
}

// A hidden run: the name only, the run passed in both modes.
WORD FmtH1(RVCCODE& c) { return SkipRange(c, 0x3DD4); }

// A hidden range code never shows; its start takes the reader past the whole range.
WORD FmtH2(RVCCODE& c)
{
    if (c.r != nullptr && c.bSub == 0) {
        RvcSkipHiddenRange(c.r);
        c.fPassed = true;
    }
    return kRvcShowHidden;
}

// The name of the style a style code names: the marked lead-in, then its wide name.
void StyleName(RVCCODE& c, WORD wPacket, const STYRECORD& rec)
{
    if (PfxPacketHasFlag40(wPacket) != 0)
        RvcAppend(*c.pOut, WresLoadText(kWresModuleLanguage, kStrStyleMarked));
    const size_t cbName = std::min<size_t>(rec.cbName, kStyRecordNameText);
    std::u16string strName;
    for (size_t i = 0; i + 1 < cbName; i += 2) {
        const WCHAR16 wc = WCHAR16(rec.abNameText[i] | (rec.abNameText[i + 1] << 8));
        if (wc == 0)
            break;
        strName += char16_t(wc);
    }
    RvcAppendWideText(*c.pOut, reinterpret_cast<const WCHAR16*>(strName.c_str()), strName.size());
}

WORD FmtX26(RVCCODE& c)
{
    // A style inside a style's range is passed with its range, as one button.
    if (g_rvc.fStyleGuard) {
        if (c.r != nullptr) {
            RvcSkipCode(nullptr, c.r);
            while (!ReaderAtEnd(c.r) && EngReaderPeekByteAt(c.r, 0) != kRvcGroupStyle)
                PassOne(c.r);
            RvcSkipCode(nullptr, c.r);
            c.fPassed = true;
        }
        return 0;
    }
    if (c.r == nullptr)
        return 0;
    g_rvc.fStyleGuard = TRUE;
    WORD wResult = 0;
    const BYTE bSub = c.bSub;
    const long wPacket = RvcListCount(c) > 0 ? RvcWord(c, 6) : -1;
    STYRECORD rec{};
    const bool fRecord = wPacket > 0 && PfxReadEntryDescriptor(DWORD(wPacket), &rec) == 0;
    if (fRecord && (rec.bFlags & kStyleDocVariable) != 0) {
        RvcTextClear(*c.pOut);
        if (g_rvc.fBrackets)
            RvcAppendWord(*c.pOut, kRvcWordOpen);
        RvcAppend(*c.pOut, WresLoadText(kWresModuleLanguage, kStrDocVariable));
        if (bSub == 0x00) {
            RvcAppendWord(*c.pOut, kRvcWordSep);
            StyleName(c, WORD(wPacket), rec);
        }
    } else if (fRecord && bSub != 0x06) {
        RvcAppendWord(*c.pOut, kRvcWordSep);
        StyleName(c, WORD(wPacket), rec);
    }
    const WORD wEnd = OwnEnd(c);
    if (bSub == 0x0A) {
        const int n = RvcListCount(c);
        const int b = RvcByte(c, 10 + 2 * UINT(n));
        if (b >= 33 && b <= 44)
            wResult |= kRvcShowPlaceOnly;
    }
    if (g_rvc.fDetail && bSub != 0x02) {
        RVCTEXT& t = *c.pOut;
        if (bSub == 0x06)
            RvcTextClear(t);
        else
            RvcAppendWord(t, kRvcWordPair);
        const size_t cbBefore = t.str.size();
        RvcFormatNestedCodes(c, wEnd, kStyleLimit, true);
        if (t.str.size() == cbBefore)
            RvcAppend(t, RvcNextPart(c.name));
        RvcSkipCode(nullptr, c.r);
        c.fPassed = true;
    } else {
        RvcSkipCode(nullptr, c.r);
        if (RvcSkipToCode(c.r, kRvcGroupStyle, BYTE(wEnd >> 8)) != 0)
            RvcSkipCode(nullptr, c.r);
        c.fPassed = true;
    }
    g_rvc.fStyleGuard = FALSE;
    return wResult;
}

} // namespace

int RvcSkipToCode(CODEREADER* r, BYTE bGroup, BYTE bSub)
{
    while (!ReaderAtEnd(r)) {
        const int c = EngReaderPeekByteAt(r, 0);
        if (c == bGroup) {
            if (c < 0xD0 || c > 0xEF || EngReaderPeekByteAt(r, 1) == bSub)
                return 1;
        }
        PassOne(r);
    }
    return 0;
}

void RvcSkipHiddenRange(CODEREADER* r)
{
    const UINT uNumber = EngReaderPeekWordAt(r, 2);
    RvcSkipCode(nullptr, r);
    while (!ReaderAtEnd(r)) {
        const bool fEnd = EngReaderPeekByteAt(r, 0) == kRvcHiddenRange && EngReaderPeekByteAt(r, 1) == 1 &&
                          EngReaderPeekWordAt(r, 2) == uNumber;
        RvcSkipCode(nullptr, r);
        if (fEnd)
            return;
    }
}

void RvcFormatNestedCodes(RVCCODE& c, WORD wEnd, int nLimit, bool fBrackets)
{
    if (c.r == nullptr)
        return;
    const RVCSTATE saved = g_rvc;
    if (fBrackets)
        g_rvc.fBrackets = TRUE;
    g_rvc.fDetail = FALSE;
    RVCTEXT& t = *c.pOut;
    if (!c.fPassed)
        RvcSkipCode(nullptr, c.r);
    c.fPassed = true;
    bool fCut = false;
    while (!ReaderAtEnd(c.r) && ReaderKey(c.r) != wEnd) {
        if (t.nChars >= nLimit) {
            // Past the limit the rest of the range is only passed.
            if (!fCut)
                RvcAppendWord(t, kRvcWordEllipsis);
            fCut = true;
            PassOne(c.r);
            continue;
        }
        RVCTEXT inner;
        (void)RvcDescribeInto(inner, c.r);
        RvcAppendDescription(t, inner);
    }
    g_rvc.fDetail = saved.fDetail;
    g_rvc.fBrackets = saved.fBrackets;
}

RVCFORMATTER RvcPairedFormatter(RVCFMT f)
{
    switch (f) {
    case kRvcFmtP1: return FmtP1;
    case kRvcFmtP2: return FmtP2;
    case kRvcFmtP3: return FmtP3;
    case kRvcFmtP4: return FmtP4;
    case kRvcFmtP5: return FmtP5;
    case kRvcFmtP6: return FmtP6;
    case kRvcFmtP7: return FmtP7;
    case kRvcFmtP8: return FmtP8;
    case kRvcFmtP9: return FmtP9;
    case kRvcFmtP10: return FmtP10;
    case kRvcFmtH1: return FmtH1;
    case kRvcFmtH2: return FmtH2;
    case kRvcFmtX26: return FmtX26;
    case kRvcFmtG3: return FmtG3;
    default: return nullptr;
    }
}
