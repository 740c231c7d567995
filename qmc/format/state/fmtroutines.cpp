// fmtroutines.cpp: small routines of the formatter's page-level work.
#include "format/state/fmtroutines.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptables.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/breaks/columns.h"
#include "format/breaks/justify.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/fmtutil.h"
#include "format/handlers/fontcodes.h"
#include "format/handlers/justify.h"
#include "format/interp/codeview.h"
#include "engine/fmtgroupstate.h"
#include "format/state/codestack.h"
#include "format/state/cursor.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

// Compares the current column's limits with the line limits in force and returns 0, leaving the
// text as it is, when nothing differs. Otherwise the code is built whole in memory, its saved area
// is filled in, and only then is it put into the text.
int FmtInsertMarginCode()
{
    FMTSTATE& f = g_fmt;
    WORD wLeft = 0;
    WORD wRight = 0;
    FmtColumnLimits(f.iColumn, &wLeft, &wRight);
    // Equal limits alone do not end it: with any bit of bMarginFlags set the code goes in even
    // though its old and new words are the same.
    if (wLeft == f.wLimitLeft && wRight == f.wLimitRight && f.settings.bMarginFlags == 0)
        return 0;
    BYTE bFlags = 0;
    if (f.indentKind != 0)
        bFlags |= kFmtMarginHanging;
    if (f.iColumn != 0)
        bFlags |= kFmtMarginColumn;
    // Widths are compared, not edges, and as signed values. Old limits 1000 to 9000 and new ones
    // 1000 to 5000 give 4000 < 8000, so the bit is set; a column that only shifts sideways at the
    // same width leaves it clear.
    if (LONG(wRight) - wLeft < LONG(f.wLimitRight) - f.wLimitLeft)
        bFlags |= kFmtMarginNarrow;
    BYTE abData[kFmtMarginCodeData];
    abData[0] = bFlags;
    WdsPutU16(abData + 1, f.wLimitLeft);
    WdsPutU16(abData + 3, f.wLimitRight);
    WdsPutU16(abData + 5, wLeft);
    WdsPutU16(abData + 7, wRight);
    // The saved area holds the page-event margins in force, which a step back takes up again.
    VARCODEDEF def{BYTE(kFmtCodeMargins), BYTE(kFmtCodeMargins >> 8), 0};
    def.pData = abData;
    def.cbData = kFmtMarginCodeData;
    // 27 - 10 - 9 leaves 8 bytes, just the room for the four margin words written below.
    def.cbExtra = kFmtMarginCodeSize - 10 - kFmtMarginCodeData;
    std::vector<BYTE> code = EngVarCodeMake(def);
    // The saved area is found by counting back from the end, so a code of another size is dropped
    // before anything is written to it or to the text.
    if (code.size() != kFmtMarginCodeSize)
        return 0;
    // Three bytes close the code behind the saved area: 27 - 3 - 8 puts its start at offset 16,
    // and the words fill 16 to 23.
    BYTE* pSaved = code.data() + code.size() - 3 - def.cbExtra;
    for (UINT i = 0; i < 4; ++i)
        WdsPutU16(pSaved + 2 * i, f.settings.awMargins[i]);
    EngInsertRawBytes(code.data(), DWORD(code.size()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngTextMoveForward(DWORD(code.size()));
    return 1;
}

void FmtPageLineAdvance(bool bDown)
{
    FMTSTATE& f = g_fmt;
    if ((f.breakState & kFmtBsBalancing) == 0)
        return;
    // Measured anew on each call, so a step up cancels an earlier step down only while the line
    // advance is still the same.
    const LONG lStep = FmtLineAdvance(0, 0);
    DSPPAGE* pPage = FmtCurrentPage();
    if (bDown) {
        if (pPage != nullptr)
            ++pPage->lineCount;
        f.vPos = WORD(f.vPos + lStep);
        f.vPos2 = WORD(f.vPos2 + lStep);
        return;
    }
    // The count stops at 0 when more lines are taken back than were counted.
    if (pPage != nullptr && pPage->lineCount > 0)
        --pPage->lineCount;
    f.vPos = WORD(f.vPos - lStep);
    f.vPos2 = WORD(f.vPos2 - lStep);
}

void FmtSetJustification(BYTE bKind)
{
    // Kind and alignment state are stored first, so that the limits are recomputed with the new
    // alignment already in force.
    g_fmt.justifyKind = bKind;
    g_fmt.alignState = FmtAlignStateOf(bKind);
    FmtUpdateLineLimits();
    // A decimal-aligned paragraph lines its points up on the column's decimal position, as a
    // decimal tab there would: the aligned run's position on both width measures.
    if (bKind == kFmtJustDecAlign) {
        FMTALIGNRUN& a = g_fmt.grp.align;
        a.awPos[kAlignWidth] = a.awPos[kAlignWidth2] = FmtDecimalAlignPos();
    }
}

void FmtPickJustification()
{
    BYTE bKind = g_fmt.justifyKind;
    // Column 0 stands for no columns, so full justification is kept there whatever colType holds.
    if (g_fmt.iColumn != 0 && g_fmtPg.colType == kFmtColNewspaperBalanced
        && (bKind == kFmtJustFull || bKind == kFmtJustFullAll))
        bKind = kFmtJustLeft;
    FmtSetJustification(bKind);
}

void FmtFinishJustifiedLine()
{
    FMTSTATE& f = g_fmt;
    const BYTE bKind = f.justifyKind;
    if (bKind == kFmtJustDecAlign || bKind == kFmtJustCenter) {
        FmtJustifyLine(0);
        const DSPSEGMENT* pRec = FmtJustifyRecord();
        // Copied by value, because the list may step on to another record before the flags and
        // extras are used. Without a record the zeroed copy adds nothing to the widths.
        const DSPSEGMENT s = pRec != nullptr ? *pRec : DSPSEGMENT{};
        const WORD wExtra = s.endExtra;
        f.lineWidth = WORD(f.lineWidth + wExtra);
        if (bKind == kFmtJustDecAlign) {
            f.lineWidth2 = WORD(f.lineWidth2 + wExtra);
        } else {
            // The centred part is done: what follows on the line fills the next record.
            if (pRec != nullptr)
                (void)FmtListAdvance(kDspListSegments);
            if ((s.state & kDsgSpaceBased) == 0)
                f.lineWidth2 = WORD(f.lineWidth2 + wExtra);
            f.lineChars = WORD(f.lineChars + s.charExtra);
        }
    }
    // Runs for every kind, after the extras are in: a lineWidth of 3000 with an end extra of 500
    // makes 3500 the base for later tabs. The alignment has to be cleared before the limits are
    // recomputed, or they would still be worked out for the aligned part.
    f.alignState = 0;
    f.advanceTabBase = f.lineWidth;
    f.lineCharMark = f.lineChars;
    FmtUpdateLineLimits();
    f.lineSpaces = 0;
    f.lineSpaceWidth = 0;
}

BYTE* FmtCodeDataAfterIds()
{
    // The view's flags are looked at only once decoding has succeeded; a fixed code gives null
    // just as a damaged one does.
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fVar || !v.fWhole)
        return nullptr;
    return v.pData;
}

namespace {

struct REDUNDANTCODE {
    WORD wCode;
    BYTE bValue;    // its bit of FmtRemoveRedundantCodes' bValues
};
// Each code has a bit of its own, so a caller can narrow the run: with bValues 0x06 only 6868 and
// 7124 belong to it, and a 6356 between them ends it.
constexpr REDUNDANTCODE kRedundantCodes[] = {
    {154, 0x01}, {6868, 0x02}, {7124, 0x04}, {6356, 0x08},
    {7380, 0x10}, {251, 0x20}, {20180, 0x40}, {20436, 0x80},
};

// The code word a run names a code by: a variable-length code's word, else its lead byte (the
// highlight 251 is a fixed code whose body follows its lead byte).
WORD RedundantKey(const FMTCODEVIEW& v)
{
    return v.fVar ? v.wWord : v.bCode;
}

// Whether the code of v asks for what is in force.
bool RedundantRepeats(const FMTCODEVIEW& v)
{
    const FMTSETTINGS& s = g_fmt.settings;
    switch (RedundantKey(v)) {
    case 6868: return FmtFontCodeRepeats(kFmtFontMain, true, v);
    case 7124: return FmtFontCodeRepeats(kFmtFontMain, false, v);
    case 20180: return FmtFontCodeRepeats(kFmtFontSecond, true, v);
    case 20436: return FmtFontCodeRepeats(kFmtFontSecond, false, v);
    // The length is checked before the bytes are compared, so a code with too little data counts
    // as different and is passed over.
    case 6356: return v.cbData >= 3 && std::memcmp(v.pData, s.abTextColor, 3) == 0;
    case 7380: return v.cbData >= 2 && std::memcmp(v.pData, s.abLanguage, 2) == 0;
    case 251: {
        // Any open highlight entry on the stack is enough; the body of the code is not compared
        // with it.
        const FMTCODESTACK& st = g_fmt.codeStack;
        return std::any_of(st.aEntries, st.aEntries + st.cEntries,
                           [](const FMTCODEENTRY& e) { return e.wCode == kFmtStackHighlight; });
    }
    // Code 154 ends up here: it is stepped over as part of the run but never counted, deleted or
    // recorded.
    default: return false;
    }
}

}  // namespace

// Each turn decodes the code at the cursor and then stops, deletes it or skips it. The return
// value counts repeats in all three modes, so Keep serves as a plain count that changes nothing.
int FmtRemoveRedundantCodes(WORD wMark, int iKind, BYTE bValues, std::vector<DWORD>* pRecorded)
{
    if (wMark != kFmtRedundantRunMark)
        return 0;
    const DWORD dwStart = EngTextCursorOffset();
    int cRepeats = 0;
    for (;;) {
        FMTCODEVIEW v{};
        if (!FmtDecodeAfter(&v))
            break;
        const auto* pRow = std::find_if(std::begin(kRedundantCodes), std::end(kRedundantCodes),
                                        [&](const REDUNDANTCODE& r) { return r.wCode == RedundantKey(v); });
        if (pRow == std::end(kRedundantCodes) || (pRow->bValue & bValues) == 0)
            break;
        // A damaged variable-length code is no part of a run: it is never read.
        if (v.fVar && !v.fWhole)
            break;
        if (!RedundantRepeats(v)) {
            (void)EngTextSkipCode();
            continue;
        }
        ++cRepeats;
        // No skip follows a deletion: the next code has moved up to the cursor, and skipping would
        // leave it unchecked.
        if (iKind == kFmtRedundantDelete) {
            (void)EngDeleteCode();
            continue;
        }
        // The offset is taken before the skip, so it names the start of the code. Nothing is
        // deleted in this mode, so the earlier offsets stay valid while the list grows; with a
        // null list the codes are only counted.
        if (iKind == kFmtRedundantRecord && pRecorded != nullptr)
            pRecorded->push_back(EngTextCursorOffset());
        (void)EngTextSkipCode();
    }
    // Only the codes that were kept lie between the start and the cursor. From offset 100 with two
    // 10-byte codes, one of them deleted, the cursor stands at 110 and moves back 10.
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwStart));
    return cRepeats;
}
