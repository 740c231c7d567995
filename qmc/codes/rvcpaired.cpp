// rvcpaired.cpp: the descriptions of paired codes: passing a range (to its end code, over
// hidden ranges), describing the codes of a range up to a limit, and the formatters of paired
// codes and styles.
#include "codes/rvcinternal.h"

#include "codes/styledefs.h"
#include "codes/styledlg.h"
#include "codes/stylerecord.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "engine/styleonoff.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "sgml/seams.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/breaks.h"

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
    // Documents that keep these ranges open, and SGML documents, show the start alone and its
    // codes one by one.
    if ((g_eng.bOptionA & kRvcOptionRangesClosed) == 0 || SgcIsSgmlDocument())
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

// ---- SGML markup ----

constexpr BYTE kSgmlGroup = 0xE1;
constexpr WORD kSgmlStartTag = 0x20E1;
constexpr WORD kSgmlStartTagEnd = 0x21E1;
constexpr WORD kSgmlEndTag = 0x22E1;
constexpr BYTE kSgmlEndTagEnd = 0x23;
constexpr WORD kSgmlMarkedStart = 0x2AE1;
constexpr WORD kSgmlMarkedEnd = 0x2BE1;
constexpr WORD kSgmlRangeStart = 0x26E1;
constexpr WORD kSgmlRangeEnd = 0x27E1;
constexpr WORD kSgmlInstructionEnd = 0x2DE1;
constexpr int kSgmlNameLimit = 100;
constexpr int kSgmlListLimit = 150;
constexpr BYTE kSgmlOwnEnd = 0x01;       // an element's flags: its end is found by nesting
constexpr BYTE kSgmlHasContent = 0x01;   // a section's or instruction's state: it holds content

// The first data byte of a variable-length code: after the list and the data size word.
UINT DataStart(const RVCCODE& c)
{
    const int n = RvcListCount(c);
    return n > 0 ? 2 * UINT(n) + 8 : 7;
}

// Whether the code under the reader opens or closes a range of SGML kind nKind (0 elements,
// 1 marked sections, 2 the 0x26E1 ranges).
bool SgmlOpens(const CODEREADER* r, int nKind)
{
    const WORD w = ReaderKey(r);
    const int b4 = EngReaderPeekByteAt(r, 4);
    switch (nKind) {
    case 0: return w == kSgmlStartTag && (b4 & 0x07) == 2;
    case 1: return w == kSgmlMarkedStart;
    default: return w == kSgmlRangeStart && (b4 & 0x03) == 0x03;
    }
}
bool SgmlCloses(const CODEREADER* r, int nKind)
{
    const WORD w = ReaderKey(r);
    return w == (nKind == 0 ? kSgmlEndTag : nKind == 1 ? kSgmlMarkedEnd : kSgmlRangeEnd);
}

// Past the matching end of a range of kind nKind: the end tag of an element takes its own
// closing code with it.
void PassSgmlEnd(CODEREADER* r, int nKind)
{
    if (ReaderAtEnd(r))
        return;
    RvcSkipCode(nullptr, r);
    if (nKind == 0 && RvcSkipToCode(r, kSgmlGroup, kSgmlEndTagEnd) != 0)
        RvcSkipCode(nullptr, r);
}

// The walk over a range after its start code: fnEnd(reader) says whether the code under the
// reader ends the range (it stays under the reader); fnAfter(fOne) hears of each code walked,
// fOne when the walk took the code alone (a described code may take its own range with it).
// With fDescribe the codes are described, detail off and, when asked, brackets on, until the
// text holds nLimit characters: word 11 then ends it and the rest is passed; both flags are
// restored.
template <typename END, typename AFTER>
void WalkRange(RVCCODE& c, int nLimit, bool fDescribe, bool fBrackets, END fnEnd, AFTER fnAfter)
{
    const RVCSTATE saved = g_rvc;
    if (fBrackets)
        g_rvc.fBrackets = TRUE;
    g_rvc.fDetail = FALSE;
    if (!c.fPassed)
        RvcSkipCode(nullptr, c.r);
    c.fPassed = true;
    RVCTEXT& t = *c.pOut;
    bool fCut = !fDescribe;
    while (!ReaderAtEnd(c.r) && !fnEnd(c.r)) {
        if (!fCut && t.nChars >= nLimit) {
            // Past the limit the rest of the range is only passed.
            RvcAppendWord(t, kRvcWordEllipsis);
            fCut = true;
        }
        if (fCut) {
            PassOne(c.r);
            fnAfter(true);
            continue;
        }
        const DWORD dwBefore = EngReaderOffset(c.r);
        const long cbCode = EngReaderPeekWordAt(c.r, 2);
        RVCTEXT inner;
        (void)RvcDescribeInto(inner, c.r);
        RvcAppendDescription(t, inner);
        fnAfter(EngReaderOffset(c.r) - dwBefore <= DWORD(std::max(cbCode, 0L)));
    }
    g_rvc.fDetail = saved.fDetail;
    g_rvc.fBrackets = saved.fBrackets;
}

// Describes (fDescribe) or passes the codes after a range's start up to its matching end,
// nesting counted, and passes the end: an inner range described as one button takes its own
// end with it, one that shows its start alone leaves its end to close here.
void SgmlNested(RVCCODE& c, int nKind, int nLimit, bool fDescribe)
{
    int nDepth = 1;
    bool fOpens = false;
    WalkRange(
        c, nLimit, fDescribe, true,
        [&](const CODEREADER* r) {
            if (SgmlCloses(r, nKind) && --nDepth == 0)
                return true;
            fOpens = SgmlOpens(r, nKind);
            return false;
        },
        [&](bool fOne) {
            if (fOpens && fOne)
                ++nDepth;
        });
    PassSgmlEnd(c.r, nKind);
}

// An element without its own end: its content runs to the next closing code of its tag, which
// is passed.
void SgmlToTagEnd(RVCCODE& c, int nLimit, bool fDescribe)
{
    WalkRange(
        c, nLimit, fDescribe, true,
        [](const CODEREADER* r) {
            const WORD w = ReaderKey(r);
            return w == kSgmlStartTagEnd || w == WORD(kSgmlEndTagEnd << 8 | kSgmlGroup);
        },
        [](bool) {});
    if (!ReaderAtEnd(c.r))
        RvcSkipCode(nullptr, c.r);
}

// ---- An element's attributes ----

constexpr int kSgmlValueLimit = 40;
constexpr LONG kSgmlAttrHeader = 6;
constexpr LONG kSgmlAttrRecord = 16;
constexpr DWORD kSgmlQuoteSingle = 1;

DWORD PacketDword(const BYTE* p, LONG cb, LONG at)
{
    if (at < 0 || at + 4 > cb)
        return 0xFFFFFFFF;
    return DWORD(p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (DWORD(p[at + 3]) << 24));
}

// Wide text of a packet copy from byte at: up to cbMax bytes, or to a 0 when cbMax is negative;
// at most nLimit characters (then word 11 when more was there). False when the text does not lie
// inside the packet.
bool PacketWideText(RVCTEXT& t, const BYTE* p, LONG cb, LONG at, LONG cbMax, int nLimit)
{
    if (at < 0 || at > cb)
        return false;
    const LONG end = cbMax < 0 ? cb : std::min<LONG>(cb, at + cbMax);
    int n = 0;
    for (LONG i = at; i + 1 < end; i += 2) {
        const WCHAR16 wc = WCHAR16(p[i] | (p[i + 1] << 8));
        if (wc == 0 && cbMax < 0)
            return true;
        if (n == nLimit) {
            RvcAppendWord(t, kRvcWordEllipsis);
            return true;
        }
        RvcAppendWideChar(t, wc);
        ++n;
    }
    return true;
}

void AppendQuote(RVCTEXT& t, DWORD dwQuote, bool fOpen)
{
    const char* psz = dwQuote == kSgmlQuoteSingle ? (fOpen ? "='" : "'") : (fOpen ? "=\"" : "\"");
    RvcAppend(t, psz);
}

}  // namespace

void RvcFormatSgmlAttributes(RVCTEXT& t, long wPacket)
{
    if (wPacket <= 0)
        return;
    LONG cb = 0;
    BYTE* p = RvcReadPacket(WORD(wPacket), &cb);
    if (p == nullptr)
        return;
    const int nStart = t.nChars;
    const int nFlags = getPrefixFlags(g_eng.pfx.context.pArea, DWORD(wPacket));
    if (nFlags > 0 && (nFlags & 0x01) != 0) {
        // With an index: the child list names each attribute's value packet; the text after it
        // holds, per attribute, its quote kind word and its zero-ended wide name.
        const LONG nValues = cb >= 2 ? LONG(p[0] | (p[1] << 8)) : 0;
        LONG at = 2 + 2 * nValues;
        for (LONG i = 0; i < nValues && at + 2 <= cb && !t.fFull; ++i) {
            if (t.nChars - nStart >= kSgmlListLimit) {
                RvcAppendWord(t, kRvcWordEllipsis);
                break;
            }
            const DWORD dwQuote = DWORD(p[at] | (p[at + 1] << 8));
            at += 2;
            RvcAppend(t, " ");
            const LONG atName = at;
            while (at + 1 < cb && (p[at] | p[at + 1]) != 0)
                at += 2;
            (void)PacketWideText(t, p, cb, atName, at - atName, kRvcDescChars);
            at += 2;
            AppendQuote(t, dwQuote, true);
            // The value: the codes of its packet, each in brackets, 40 characters at most.
            RvcFormatPacketCodes(t, WORD(p[2 + 2 * i] | (p[3 + 2 * i] << 8)), kSgmlValueLimit);
            AppendQuote(t, dwQuote, false);
        }
    } else {
        // Without an index: a 6-byte header with the count, then 16-byte records of the name's
        // offset, the value's offset and byte length and the quote kind; names are zero-ended
        // wide texts, values wide texts of their length, every offset inside the packet.
        const LONG nAttrs = cb >= 2 ? LONG(p[0] | (p[1] << 8)) : 0;
        for (LONG i = 0; i < nAttrs && !t.fFull; ++i) {
            const LONG atRecord = kSgmlAttrHeader + i * kSgmlAttrRecord;
            if (atRecord + kSgmlAttrRecord > cb)
                break;
            if (t.nChars - nStart >= kSgmlListLimit) {
                RvcAppendWord(t, kRvcWordEllipsis);
                break;
            }
            const DWORD dwName = PacketDword(p, cb, atRecord);
            const DWORD dwValue = PacketDword(p, cb, atRecord + 4);
            const DWORD cbValue = PacketDword(p, cb, atRecord + 8);
            const DWORD dwQuote = PacketDword(p, cb, atRecord + 12);
            if (dwName >= DWORD(cb) || dwValue > DWORD(cb) || cbValue > DWORD(cb) - dwValue)
                break;
            RvcAppend(t, " ");
            (void)PacketWideText(t, p, cb, LONG(dwName), -1, kRvcDescChars);
            AppendQuote(t, dwQuote, true);
            (void)PacketWideText(t, p, cb, LONG(dwValue), LONG(cbValue), kSgmlValueLimit);
            AppendQuote(t, dwQuote, false);
        }
    }
    EngHeapFree(p);
}

namespace {

// An element's start or end tag: its name (from the document's element table in an SGML
// document, else the tag's own text) and, for a start tag read in the detail mode, its content;
// outside the detail mode the start tag stands for the element.
WORD FmtG1(RVCCODE& c)
{
    const bool fStart = c.bSub == (kSgmlStartTag >> 8);
    // The attribute block: a word count, a zero-ended list of words and, when the list is
    // shorter than the count, the element's own flags byte.
    const UINT d = DataStart(c);
    const long nWords = RvcWord(c, d);
    UINT u = d + 2;
    long nListed = 0;
    long wElement = -1;
    for (long w = RvcWord(c, u); w > 0; w = RvcWord(c, u)) {
        if (wElement < 0)
            wElement = w;
        ++nListed;
        u += 2;
    }
    const bool fTerminated = RvcWord(c, u) == 0;
    UINT uText = u + 2;
    int bOwnFlags = 0;
    if (fTerminated && nWords > nListed) {
        bOwnFlags = std::max(0, RvcByte(c, uText));
        ++uText;
    }
    const bool fNested = (bOwnFlags & kSgmlOwnEnd) != 0;
    WORD wResult = 0;
    if (fStart && (RvcByte(c, 4) & 0x07) == 2 && !fNested)
        wResult |= kRvcShowPairStart;
    if (!g_rvc.fDetail) {
        if (fStart && c.r != nullptr) {
            if (fNested)
                SgmlNested(c, 0, 0, false);
            else
                SgmlToTagEnd(c, 0, false);
        }
        return wResult;
    }
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    std::string strName;
    if (SgcIsSgmlDocument() && wElement > 0)
        strName = SgmElementName(WORD(wElement));
    if (!strName.empty())
        RvcAppend(t, strName);
    else if (fTerminated)
        RvcAppendCodeText(c, uText, kSgmlNameLimit);
    if (fStart && SgcIsSgmlDocument() && RvcListCount(c) > 0)
        RvcFormatSgmlAttributes(t, RvcWord(c, 6));
    if (!fStart || c.r == nullptr)
        return wResult;
    RvcAppendWord(t, kRvcWordPair);
    if (fNested)
        SgmlNested(c, 0, kPairedLimit, true);
    else
        SgmlToTagEnd(c, kPairedLimit, true);
    return wResult;
}

// A marked range: its text (at the offset the code gives) and, for a range, its codes; outside
// the detail mode a range is passed whole.
WORD FmtG2(RVCCODE& c)
{
    const bool fRange = (RvcByte(c, 4) & 0x03) == 0x03;
    if (!g_rvc.fDetail) {
        if (fRange && c.r != nullptr)
            SgmlNested(c, 2, 0, false);
        return 0;
    }
    // The first data word is the offset of the range's text from 20 bytes past it.
    constexpr UINT kSgmlRangeTextBase = 20;
    const UINT d = DataStart(c);
    const long lOffset = RvcWord(c, d);
    RvcAppendWord(*c.pOut, kRvcWordSep);
    if (lOffset >= 0)
        RvcAppendCodeText(c, d + kSgmlRangeTextBase + UINT(lOffset), kSgmlNameLimit);
    if (fRange && c.r != nullptr) {
        RvcAppendWord(*c.pOut, kRvcWordSep);
        SgmlNested(c, 2, kNoteLimit, true);
    }
    return 0;
}

// The names of the packets of the code's prefix list (wide names after their 3-byte heads),
// a blank before each, cut with word 11 once the list passes 150 characters.
void SgmlEntityNames(RVCCODE& c)
{
    RVCTEXT& t = *c.pOut;
    const int nStart = t.nChars;
    const int n = RvcListCount(c);
    for (int i = 1; i <= n && !t.fFull; ++i) {
        if (t.nChars - nStart >= kSgmlListLimit) {
            RvcAppendWord(t, kRvcWordEllipsis);
            return;
        }
        const long wId = RvcWord(c, 2 * UINT(i) + 4);
        LONG cb = 0;
        BYTE* p = wId > 0 ? RvcReadPacket(WORD(wId), &cb) : nullptr;
        if (p == nullptr)
            continue;
        RvcAppend(t, " ");
        for (LONG at = 3; at + 1 < cb; at += 2) {
            const WCHAR16 wc = WCHAR16(p[at] | (p[at + 1] << 8));
            if (wc == 0)
                break;
            RvcAppendWideChar(t, wc);
        }
        EngHeapFree(p);
    }
}

// The start of a marked section or instruction (an even subgroup) whose state byte, its first
// data byte, is there: whether it holds content. False for an end half or a missing state.
bool SgmlStartHoldsContent(const RVCCODE& c, bool* pfContent)
{
    if ((c.bSub & 0x01) != 0)
        return false;
    const int bState = RvcByte(c, DataStart(c));
    if (bState < 0)
        return false;
    *pfContent = (bState & kSgmlHasContent) != 0;
    return true;
}

// A marked section: its keywords, its parameter entities and, when it holds content, the
// content; outside the detail mode the content is passed.
WORD FmtG4(RVCCODE& c)
{
    // The section's data: its state byte, the byte length of its name area, the area, the
    // keyword flags word.
    const UINT d = DataStart(c);
    bool fContent = false;
    if (!SgmlStartHoldsContent(c, &fContent))
        return 0;
    const WORD wResult = fContent ? 0 : kRvcShowPairStart;
    if (!g_rvc.fDetail) {
        if (fContent && c.r != nullptr)
            SgmlNested(c, 1, 0, false);
        return wResult;
    }
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    const long cbArea = RvcWord(c, d + 1);
    const long wKeywords = cbArea >= 0 ? RvcWord(c, d + 3 + UINT(cbArea)) : -1;
    if (wKeywords > 0) {
        static const struct {
            WORD wBit;
            const char* psz;
        } kKeywords[] = {{0x04, "IGNORE "}, {0x08, "INCLUDE "}, {0x01, "CDATA "}, {0x02, "RCDATA "}, {0x10, "TEMP "}};
        for (const auto& k : kKeywords)
            if ((wKeywords & k.wBit) != 0)
                RvcAppend(t, k.psz);
    }
    SgmlEntityNames(c);
    if (fContent && c.r != nullptr) {
        RvcAppendWord(t, kRvcWordPair);
        SgmlNested(c, 1, kPairedLimit, true);
    }
    return wResult;
}

// A processing instruction: its text (the packet of its first list entry, without the packet's
// index) and, when it holds content, the content; outside the detail mode the content is
// passed.
WORD FmtG5(RVCCODE& c)
{
    bool fContent = false;
    if (!SgmlStartHoldsContent(c, &fContent))
        return 0;
    const WORD wResult = fContent ? 0 : kRvcShowPairStart;
    if (!g_rvc.fDetail) {
        if (fContent && c.r != nullptr)
            (void)SkipRange(c, kSgmlInstructionEnd);
        return wResult;
    }
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordPair);
    LONG cb = 0;
    BYTE* p = RvcListCount(c) > 0 && RvcWord(c, 6) > 0 ? RvcReadPacketText(WORD(RvcWord(c, 6)), &cb) : nullptr;
    if (p != nullptr) {
        (void)PacketWideText(t, p, cb, 0, -1, kSgmlListLimit);
        EngHeapFree(p);
    }
    if (fContent && c.r != nullptr) {
        RvcAppendWord(t, kRvcWordPair);
        (void)Range(c, kSgmlInstructionEnd, kPairedLimit, true);
    }
    return wResult;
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

// The name of the style a style code names: the marked lead-in, then its wide name; a system
// style's name is its number packed in a character slot, and it is named by the number's text
// (as the style box lists it: "Heading 1").
void StyleName(RVCCODE& c, WORD wPacket, const STYRECORD& rec)
{
    if (PfxPacketHasFlag40(wPacket) != 0)
        RvcAppend(*c.pOut, WresLoadText(kWresModuleLanguage, kStrStyleMarked));
    if (const BYTE bSystem = EngStyleSystemNumber(wPacket); bSystem != 0) {
        const std::u16string strSystem = StySystemStyleListText(bSystem);
        RvcAppendWideText(*c.pOut, reinterpret_cast<const WCHAR16*>(strSystem.c_str()), strSystem.size());
        return;
    }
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

// Whether the end code wEnd of the style code under the reader follows in its paragraph. A style
// switched on without an end (a paragraph style, which its paragraph's return ends) has none:
// its button is the code alone, and the text after it is listed as text.
bool StyleEndFollows(const CODEREADER* r, WORD wEnd)
{
    CODEREADER probe = *r;
    RvcSkipCode(nullptr, &probe);
    while (!ReaderAtEnd(&probe)) {
        const WORD wKey = ReaderKey(&probe);
        if (wKey == wEnd)
            return true;
        if (wKey < 0xD0 && EngIsNotHardBreak(wKey) == 0)
            return false;
        PassOne(&probe);
    }
    return false;
}

// The codes a style brings with its on code and its off code, as the text holds them: a
// paragraph number counts once with its range (the text's number has its digits, the style's
// none), and the codes kept for undo or skipped in the pane count for nothing.
constexpr WORD kStyleNumberBegin = 0x32D4;
constexpr BYTE kStyleNumberEndSub = 0x33;
constexpr int kStyleCodesMost = 64;

// How many of the style's codes a run of style codes (EngStyleOnCodes, EngStyleOffCodes) holds.
int StyleCodeCount(const std::vector<BYTE>& codes)
{
    int n = 0;
    bool fInNumber = false;
    for (size_t at = 0; at < codes.size();) {
        const UINT cb = EngRawCodeSize(codes.data() + at, codes.size() - at);
        if (cb == 0)
            break;
        const WORD w = cb > 1 ? WORD(codes[at] | (codes[at + 1] << 8)) : WORD(codes[at]);
        if (fInNumber) {
            fInNumber = !(codes[at] == 0xD4 && cb > 1 && codes[at + 1] == kStyleNumberEndSub);
        } else {
            ++n;
            fInNumber = w == kStyleNumberBegin;
        }
        at += cb;
    }
    return n;
}

// Passes one of a style's codes under the reader: a paragraph number with its range. false, the
// reader where it was, when the code is no code a style brings (text, a break, another style's
// code, the end of the text); *pfCounts is false for a code that counts for nothing (kept for
// undo, a skip code), which is passed all the same.
bool PassStyleCode(CODEREADER* r, bool* pfCounts)
{
    const int c = EngReaderPeekByteAt(r, 0);
    *pfCounts = true;
    // Text, spaces and breaks (the single bytes below 0xD0) and style codes are no style's codes.
    if (c < 0xD0 || c == kRvcGroupStyle)
        return false;
    const WORD w = ReaderKey(r);
    if (c == kRvcHiddenRange || EngIsSkipCode(w) != 0) {
        *pfCounts = false;
        PassOne(r);
        return true;
    }
    if (w == kStyleNumberBegin) {
        if (RvcSkipToCode(r, 0xD4, kStyleNumberEndSub) == 0)
            return true;
    }
    PassOne(r);
    return true;
}

// The reader offset after the codes style wPacket's on code under the reader brought with it
// (at most as many as the style brings, those standing right after the code); the offset after
// the code itself when it brought none.
DWORD StyleOwnCodesEnd(const CODEREADER* r, WORD wPacket)
{
    CODEREADER probe = *r;
    RvcSkipCode(nullptr, &probe);
    DWORD dwEnd = EngReaderOffset(&probe);
    const int nCodes = wPacket != 0 ? std::min(StyleCodeCount(EngStyleOnCodes(wPacket)), kStyleCodesMost) : 0;
    for (int n = 0; n < nCodes && !ReaderAtEnd(&probe);) {
        bool fCounts = true;
        if (!PassStyleCode(&probe, &fCounts))
            break;
        if (fCounts) {
            ++n;
            dwEnd = EngReaderOffset(&probe);
        }
    }
    return dwEnd;
}

} // namespace

bool RvcPassStyleOffRun(CODEREADER* r)
{
    if (r == nullptr)
        return false;
    CODEREADER probe = *r;
    int n = 0;
    while (n <= kStyleCodesMost && !ReaderAtEnd(&probe)) {
        if (ReaderKey(&probe) == kEngStyleOffCode) {
            const WORD wPacket = WORD(EngReaderPeekWordAt(&probe, 6));
            if (n == 0 || StyleCodeCount(EngStyleOffCodes(wPacket)) != n)
                return false;
            RvcSkipCode(nullptr, &probe);
            *r = probe;
            return true;
        }
        bool fCounts = true;
        if (!PassStyleCode(&probe, &fCounts))
            return false;
        if (fCounts)
            ++n;
    }
    return false;
}

namespace {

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
    // A style switched on at the cursor holds the text after it up to its off code: its button
    // stands for the code and the codes the style brought with it, and the text after them is
    // listed as text (the codes it ends with and its off code are passed with its off code,
    // RvcPassStyleOffRun).
    if (c.wKey == kEngStyleOnCode) {
        const DWORD dwOwnEnd = StyleOwnCodesEnd(c.r, wPacket > 0 ? WORD(wPacket) : WORD(0));
        if (g_rvc.fDetail) {
            RVCTEXT& t = *c.pOut;
            RvcAppendWord(t, kRvcWordPair);
            const size_t cbBefore = t.str.size();
            WalkRange(
                c, kStyleLimit, true, true, [dwOwnEnd](const CODEREADER* r) { return EngReaderOffset(r) >= dwOwnEnd; },
                [](bool) {});
            if (t.str.size() == cbBefore)
                RvcAppend(t, RvcNextPart(c.name));
        } else {
            RvcSkipCode(nullptr, c.r);
            while (!ReaderAtEnd(c.r) && EngReaderOffset(c.r) < dwOwnEnd)
                PassOne(c.r);
        }
        c.fPassed = true;
        g_rvc.fStyleGuard = FALSE;
        return wResult;
    }
    if ((bSub == 0x00 || bSub == 0x0A) && !StyleEndFollows(c.r, wEnd)) {
        RvcSkipCode(nullptr, c.r);
        c.fPassed = true;
        g_rvc.fStyleGuard = FALSE;
        return wResult;
    }
    if (RvcIsSectionStyleCode(c))
        wResult |= kRvcShowPlaceOnly;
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
    WalkRange(
        c, nLimit, true, fBrackets, [wEnd](const CODEREADER* r) { return ReaderKey(r) == wEnd; }, [](bool) {});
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
    case kRvcFmtG1: return FmtG1;
    case kRvcFmtG2: return FmtG2;
    case kRvcFmtG3: return FmtG3;
    case kRvcFmtG4: return FmtG4;
    case kRvcFmtG5: return FmtG5;
    default: return nullptr;
    }
}
