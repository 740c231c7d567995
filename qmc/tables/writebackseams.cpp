// writebackseams.cpp: the stand-in of the result write-back (see writebackseams.h).
#include "tables/writebackseams.h"

#include "engine/afteredit.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/codewriter.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/evaluate.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

// SEAM: see writebackseams.h.
void TblWriteBackResults(const WORD* pawFirst, const WORD* pawLast, WORD /*wMask*/)
{
    // The two keys may come in either order: each of the four words is sorted by itself, so
    // columns 5 and 2 give the range 2 to 5.
    KEYRANGE box{};
    for (int i = 0; i < 4; ++i) {
        box.awLow[i] = std::min(pawFirst[i], pawLast[i]);
        box.awHigh[i] = std::max(pawFirst[i], pawLast[i]);
    }
    std::memcpy(box.awCur, box.awLow, sizeof box.awCur);
    box.wMask = kCalcHasFormula;
    // All keys are gathered first, so the index walk is over before the loop below starts to
    // change cells.
    std::vector<std::array<WORD, 4>> keys;
    KEYRESULT res{};
    while (EngKeyIndexNext(&box, &res) == kKeyNextFound)
        keys.push_back({res.awKey[0], res.awKey[1], res.awKey[2], res.awKey[3]});
    if (keys.empty())
        return;
    // Taken only once there is work, so the early return above leaves no marker behind.
    const BYTE hHere = EngMarkHere();
    std::vector<BYTE> rec(kCalcWorkSize);
    for (const auto& key : keys) {
        if (key[1] == 0 || (key[0] & 0xFF) != g_eng.doc.bDocNumber)
            continue;   // floating cells and other documents are the full routine's
        // A key of another table ends the whole write-back, not just its own turn; the break still
        // reaches the marker return below.
        if (!TblInTable() || g_fmtTbl.packetIds[0] != key[1])
            break;
        // The position is checked again after the move, so that a result never overwrites a cell
        // other than its own.
        if (TblGotoCell(key[2], key[3]) != 0 || TblCurrentRow() != key[2] || TblCurrentColumn() != key[3])
            continue;
        if (CalcReadRecord(key.data(), rec.data()) == 0)
            continue;
        const WORD wFlags = CalcRecFlags(rec.data());
        std::u16string text;
        if ((wFlags & kCalcHasError) != 0)
            continue;
        // A value wins over a text when both flags are set. An empty result passes through with no
        // text, so its cell is only cleared; a record with none of the three flags keeps its cell
        // as it is.
        if ((wFlags & kCalcHasValue) != 0) {
            const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue);
            double d = 0;
            std::memcpy(&d, p + kCalcSubHead, sizeof d);
            text = CalcNumberText(d);
        } else if ((wFlags & kCalcHasText) != 0) {
            CELLSTREAM s{};
            if (CalcOpenSubEntry(rec.data(), kCalcSubText, &s) != 0) {
                for (WORD ch = CalcStreamTake(&s); ch != 0; ch = CalcStreamTake(&s))
                    text.push_back(char16_t(ch == kCsSpace ? 32 : ch));
                (void)CalcStreamRelease(&s);
            }
        } else if ((wFlags & kCalcEmptyResult) == 0) {
            continue;
        }
        TblClearCellContents();
        (void)TblSkipContentCodes(0);
        // Each character goes in front of the ones already written.
        for (size_t i = text.size(); i-- > 0;)
            EngInsertCharCode(WORD(text[i]));
        EngAfterEditUpdate();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
    EngMarkReturn(hHere);
}

// SEAM: see writebackseams.h.
void TblSetCellContentAndRecalc(const WORD* pawKey, CELLSTREAM* s, BYTE bFlags)
{
    (void)CalcSetCellContent(pawKey, s, bFlags);
    // One key as both corners makes a box of a single cell.
    TblWriteBackResults(pawKey, pawKey, 0);
}
