// genwidths.cpp: generated numbers drawn wider or narrower than when their line was laid out:
// the difference moves the tabs after them and the start of an aligned line.
#include "display/lines/linedraw.h"

#include "display/driver/drawctx.h"
#include "display/lines/codescan.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptables.h"
#include "display/lines/textrun.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "engine/proofscan.h"

#include <vector>

namespace {

// Before a line is drawn, scans its codes once, compares the width of each generated number as the
// page now formats it with the width of the text stored after its code, and passes the difference
// on. The running difference goes into the data of a following tab that takes it, or into the
// context's segment start at the line's end. DspDrawLineRun calls this with the reader open at the
// line and before it places the pen, so the drawing loop meets the changed tabs and start.
constexpr BYTE kGenNumberGroup = 0xDA;
constexpr BYTE kGenNumberFirst = 4;
constexpr BYTE kGenNumberLast = 10;
constexpr int kGenTabAdjust = 15;     // data offset of a tab's 16-bit width adjustment
constexpr BYTE kGenTabLeader = 0x02;
constexpr BYTE kGenCentred = 2;
constexpr BYTE kGenRight = 3;
constexpr BYTE kGenDecimalFirst = 5;
constexpr UINT kGenNumberChars = 40;

// The text stored after a number code up to its closing 0xDA code, which is read too.
std::vector<WCHAR16> StoredNumberText(CODEREADER* r)
{
    // Ends in a zero because the caller measures it as a string; if the document ends before the
    // closing code, the characters read so far are returned.
    std::vector<WCHAR16> text;
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            break;
        if (b == kGenNumberGroup) {
            (void)EngReaderSkipCodeRest(r, kGenNumberGroup);
            break;
        }
        if (b >= kCodeCharFirst && b <= kCodeCharLast)
            text.push_back(DspDocumentChar(BYTE(b)));
        else if (b == kCodeExtChar)
            text.push_back(WCHAR16(EngReaderPeekWordAt(r, 0)));
        DspSkipCodeGroup(r, BYTE(b));
    }
    text.push_back(0);
    return text;
}

}  // namespace

void DspAdjustGeneratedWidths(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (c.lineRec == nullptr || c.pageRec == nullptr)
        return;
    const WORD wFont = c.fontId;
    const WORD wFont2 = c.fontId2;
    const WORD wAttr = c.attributes;
    // The scan moves a copy, so the context's reader still stands at the line's start when drawing
    // reads the same codes.
    CODEREADER r = c.reader;
    LONG lDiff = 0;
    for (;;) {
        const int b = EngReaderGetByte(&r);
        if (b < 0 || (b >= kCodeBreakFirst && b <= kGroupBreak))
            break;
        const BYTE bLead = BYTE(b);
        if (bLead < kCodeVarFirst) {
            DspSkipCodeGroup(&r, bLead);
            continue;
        }
        // Codes above the variable-length range get subgroup -1, which fails every subgroup test
        // below.
        const int nSub = bLead <= kCodeVarLast ? EngReaderPeekByteAt(&r, 0) : -1;
        const LONG lData = bLead <= kCodeVarLast ? LONG(EngCodeDataOffset(&r)) : 0;
        if (bLead == kGroupFormat && (nSub == 0x1A || nSub == 0x1B)) {
            // Fonts are followed as the drawing would, so each number is measured in the font in
            // force at its code.
            c.fontId = WORD(EngReaderPeekWordAt(&r, lData + 4));
        } else if (bLead == kGroupFormat && (nSub == 0x4E || nSub == 0x4F)) {
            c.fontId2 = WORD(EngReaderPeekWordAt(&r, lData + 4));
        } else if (bLead == kGenNumberGroup && nSub >= kGenNumberFirst && nSub <= kGenNumberLast && (nSub & 1) == 0) {
            // Even subgroups 4, 6, 8 and 10 give indexes 0 to 3 into the page's numbers and
            // styles.
            const int i = (nSub - kGenNumberFirst) / 2;
            WCHAR16 buf[kGenNumberChars];
            (void)EngFormatNumberStyle(c.pageRec->numbers[i], c.pageRec->numberStyles[i], nullptr, buf, kGenNumberChars);
            (void)EngReaderSkipCodeRest(&r, bLead);
            const std::vector<WCHAR16> stored = StoredNumberText(&r);
            // Positive when the number grew: 30 now against 20 stored adds 10, and several numbers
            // add up.
            lDiff += LONG(DspMeasureString(c.fontId, buf)) - LONG(DspMeasureString(c.fontId, stored.data()));
            // The closing code is already read, so the common skip below must not run.
            continue;
        } else if (bLead == kGroupTab && nSub >= 0 && (nSub & kGenTabLeader) != 0) {
            // The tab's adjustment word takes the difference of its segment, written in place.
            CODEREADER w = r;
            // A negative step back moves forward, here to the adjustment word; r itself stays on
            // the tab for the skip below.
            EngReaderBack(&w, -(lData + kGenTabAdjust));
            const UINT uOld = EngReaderPeekWordAt(&w, 0);
            if (uOld != kReaderWordEnd) {
                // Wraps in 16 bits, so a shrinking number works: 5 with a difference of -8 stores
                // 0xFFFD, which is -3.
                const WORD wNew = WORD(uOld + lDiff);
                const BYTE ab[2] = {BYTE(wNew), BYTE(wNew >> 8)};
                (void)EngReaderWrite(&w, sizeof ab, ab);
            }
            // This tab has absorbed the difference; only later numbers count from here.
            lDiff = 0;
        }
        DspSkipCodeGroup(&r, bLead);
    }
    // An aligned last segment moves its start by what the numbers changed after the last tab.
    if ((c.lineRec->kindFlags & kDlHasSegments) != 0 && !DspPrinting() && c.lists != nullptr &&
        c.lineRec->segmentCount != 0) {
        const DWORD iLast = c.state.word[kLsSegment] + c.lineRec->segmentCount - 1;
        DAMLIST* pSegs = &c.lists->list[kDspListSegments];
        const auto* pSeg = iLast < pSegs->cRecords ? static_cast<const DSPSEGMENT*>(DAMlock(pSegs, iLast)) : nullptr;
        // With a difference of 10, a centred segment starts 5 further left, a right-aligned one or
        // a kind from 5 up starts 10 further left, and others stay.
        if (pSeg != nullptr && pSeg->justification == kGenCentred)
            c.segmentX = WORD(c.segmentX - lDiff / 2);
        else if (pSeg != nullptr && (pSeg->justification == kGenRight || pSeg->justification >= kGenDecimalFirst))
            c.segmentX = WORD(c.segmentX - lDiff);
    }
    // Without this the line would begin in the last font its own codes select.
    c.fontId = wFont;
    c.fontId2 = wFont2;
    c.attributes = wAttr;
}
