// fmltext.cpp: a compiled formula written back as text.
#include "tables/calc/fmltext.h"

#include "engine/engstate.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/numio.h"
#include "tables/calc/opcodes.h"
#include "tables/tblnav.h"

#include <array>

namespace {

// Turns the token bytes of a compiled formula back into the text a user reads. CalcFormulaToText
// walks the tokens by the sizes CalcTokenSize reports and sends the text of each through this
// bounded writer, which notes when the room runs out and so ends the walk. Relative references are
// stored as distances, so the row and column of the formula's cell are needed to name them.
// CalcFormulaText supplies these for the cell at the insertion point, after reading its record and
// finding the formula in it.
class FtWriter {
public:
    FtWriter(LPWSTR16 pOut, UINT cchRoom) : m_pOut(pOut), m_cchRoom(cchRoom) {}
    void Ch(WCHAR16 ch)
    {
        // One place stays reserved for the terminator: a room of 5 takes 4 characters. The first
        // one that does not fit sets the full mark.
        if (m_cch + 1 < m_cchRoom)
            m_pOut[m_cch++] = ch;
        else
            m_fFull = true;
    }
    void Str(const std::u16string& s)
    {
        for (char16_t ch : s)
            Ch(WCHAR16(ch));
    }
    void Ascii(const char* psz)
    {
        // The cast to BYTE keeps a character above 127 from being sign-extended.
        for (; *psz != 0; ++psz)
            Ch(WCHAR16(BYTE(*psz)));
    }
    UINT End()
    {
        // Ch keeps m_cch below the room, so the terminator fits unless the room is 0. The length
        // answered leaves the terminator out.
        if (m_cchRoom > 0)
            m_pOut[m_cch] = 0;
        return m_cch * 2;
    }
    bool Full() const { return m_fFull; }

private:
    LPWSTR16 m_pOut;
    UINT m_cchRoom;
    UINT m_cch = 0;
    bool m_fFull = false;
};

int FtCoordinate(WORD w, bool fAbs, int nCurrent)
{
    // A relative word is a signed 16-bit distance: 0xFFFF in row 5 means row 4.
    return fAbs ? int(w) : nCurrent + int(short(w));
}

std::u16string FtRowText(int nRow)
{
    // A relative reference can point before the first row or column; it is shown as a question
    // mark.
    if (nRow < 0)
        return u"?";
    std::u16string s;
    for (const char ch : std::to_string(nRow + 1))
        s.push_back(char16_t(ch));
    return s;
}

// A cell address: [A]1 for an absolute column, A[1] for an absolute row, [A1] for both.
std::u16string FtAddress(WORD wRow, WORD wColumn, bool fRowAbs, bool fColumnAbs, int nRow, int nColumn)
{
    const std::u16string col = CalcColumnLetters(FtCoordinate(wColumn, fColumnAbs, nColumn));
    const std::u16string row = FtRowText(FtCoordinate(wRow, fRowAbs, nRow));
    if (fRowAbs && fColumnAbs)
        return u"[" + col + row + u"]";
    if (fColumnAbs)
        return u"[" + col + u"]" + row;
    if (fRowAbs)
        return col + u"[" + row + u"]";
    return col + row;
}

// The older address form: bit 15 set and bit 14 clear is absolute, the value in the low 14 bits.
std::u16string FtOldAddress(const BYTE* p, int nRow, int nColumn)
{
    const WORD wRow = CalcGetWord(p);
    const WORD wColumn = CalcGetWord(p + 2);
    auto abs = [](WORD w) { return (w & 0xC000) == 0x8000; };
    // In a relative value bit 13 is the sign, spread into bits 14 and 15 so that FtCoordinate can
    // read it as a 16-bit distance: 0x3FFF becomes 0xFFFF, which is -1.
    auto value = [&](WORD w) { return abs(w) ? WORD(w & 0x3FFF) : WORD(w & 0x3FFF) | ((w & 0x2000) != 0 ? 0xC000 : 0); };
    return FtAddress(WORD(value(wRow)), WORD(value(wColumn)), abs(wRow), abs(wColumn), nRow, nColumn);
}

}  // namespace

std::u16string CalcColumnLetters(int nColumn)
{
    if (nColumn < 0)
        return u"?";
    std::u16string s;
    // Letters have no zero digit, hence the n - 1 at each step. Column 26 gives n = 27: remainder
    // 0 writes A, n becomes 1, and a second A goes in front.
    long n = long(nColumn) + 1;
    while (n > 0 && s.size() < 4) {
        const long r = (n - 1) % 26;
        s.insert(s.begin(), char16_t(u'A' + r));
        n = (n - 1) / 26;
    }
    return s;
}

UINT CalcFormulaToText(const BYTE* p, UINT cb, LPWSTR16 pOut, UINT cchRoom, int nRow, int nColumn)
{
    FtWriter w(pOut, cchRoom);
    const WCHAR16 wDecimal = g_calcSep.wCurDecimal;
    UINT at = 0;
    while (at < cb && !w.Full()) {
        const BYTE* t = p + at;
        const UINT n = CalcTokenSize(t, cb - at);
        // A size of 0 ends the walk, since at would not move on; the text so far is kept.
        if (n == 0)
            break;
        at += n;
        const BYTE op = t[0];
        auto text16 = [&](bool fSeparators) {
            // The length word counts bytes, two to a character; an odd last byte is left out.
            const WORD c = CalcGetWord(t + 1);
            for (UINT k = 0; k + 1 < c; k += 2) {
                WCHAR16 ch = CalcGetWord(t + 3 + k);
                if (fSeparators && (ch == '.' || ch == ','))
                    ch = wDecimal;
                w.Ch(ch);
            }
        };
        // Number texts hold one byte a character. Anything but digits, letters and signs is shown
        // as the current decimal separator, so a stored 1.5 reads 1,5 where that is a comma.
        auto number = [&](const BYTE* pChars, WORD c) {
            for (UINT k = 0; k < c; ++k) {
                const BYTE b = pChars[k];
                const bool fKeep = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                   b == '+' || b == '-';
                w.Ch(fKeep ? WCHAR16(b) : wDecimal);
            }
        };
        // Range and cell opcodes carry their absolute flags in the opcode itself, so they span
        // intervals and are tested before the switch.
        if (op >= kOpRange && op < kOpCell) {
            w.Str(FtAddress(CalcGetWord(t + 1), CalcGetWord(t + 3), (op & kOpRangeRow1Abs) != 0,
                          (op & kOpRangeCol1Abs) != 0, nRow, nColumn));
            w.Ch(':');
            w.Str(FtAddress(CalcGetWord(t + 5), CalcGetWord(t + 7), (op & kOpRangeRow2Abs) != 0,
                          (op & kOpRangeCol2Abs) != 0, nRow, nColumn));
            continue;
        }
        if (op >= kOpCell && op < kOpQuoted) {
            w.Str(FtAddress(CalcGetWord(t + 1), CalcGetWord(t + 3), (op & kOpCellRowAbs) != 0, (op & kOpCellColAbs) != 0,
                          nRow, nColumn));
            continue;
        }
        switch (op) {
        case kOpAdd: w.Ch('+'); break;
        case kOpSub:
        case kOpNeg: w.Ch('-'); break;
        case kOpMul: w.Ch('*'); break;
        case kOpDiv: w.Ch('/'); break;
        case kOpPercent:
        case kOpModulo: w.Ch('%'); break;
        case kOpSum:
        case kOpIf:
        case kOpFunc1:
        case kOpFunc2:
            // Just the opening bracket comes with the name; the closing one is a token of its own.
            w.Str(CalcGetFunctionName(op, op == kOpFunc1 || op == kOpFunc2 ? t[1] : 0));
            w.Ch('(');
            break;
        case kOpNumberText: number(t + 3, CalcGetWord(t + 1)); break;
        case kOpText:
            w.Ch('"');
            text16(false);
            w.Ch('"');
            break;
        case kOpQuoted:
            w.Ch('\'');
            text16(false);
            w.Ch('\'');
            break;
        case kOpName: text16(true); break;
        case kOpUncompiled: text16(false); break;
        case kOpPower: w.Ch('^'); break;
        case kOpSubtotal: {
            w.Ch(t[1] == 1 ? '+' : t[1] == 2 ? '=' : '*');
            // A coordinate named after the sign is written; one left out (relative) is not.
            const BYTE bFlags = BYTE(t[4] - kOpCell);
            if ((bFlags & kOpCellColAbs) != 0)
                w.Str(CalcColumnLetters(CalcGetWord(t + 7)));
            if ((bFlags & kOpCellRowAbs) != 0)
                w.Str(FtRowText(CalcGetWord(t + 5)));
            break;
        }
        case kOpNot: w.Ch('!'); break;
        case kOpAnd: w.Ch('&'); break;
        case kOpOr: w.Ch('|'); break;
        case kOpXor: w.Ascii("^^"); break;
        case kOpCompare: {
            static const char* const kText[] = {"", "=", "<>", ">", ">=", "<", "<="};
            // A comparison number above 6 lies outside the table and shows nothing.
            w.Ascii(t[1] <= 6 ? kText[t[1]] : "");
            break;
        }
        case kOpListSep: w.Ch(CalcListSepIsSpace() != 0 ? WCHAR16(' ') : g_calcSep.wList); break;
        case kOpOpen: w.Ch('('); break;
        case kOpClose: w.Ch(')'); break;
        case kOpSpaces:
            for (int k = 0; k < t[1]; ++k)
                w.Ch(' ');
            break;
        case kOpOldCell: w.Str(FtOldAddress(t + 1, nRow, nColumn)); break;
        case kOpOldRange:
            w.Str(FtOldAddress(t + 1, nRow, nColumn));
            w.Ch(':');
            w.Str(FtOldAddress(t + 5, nRow, nColumn));
            break;
        case kOpNotEqual: w.Ascii("!="); break;
        // This token has its character count at byte 9 and the characters from byte 11.
        case kOpNumber: number(t + 11, CalcGetWord(t + 9)); break;
        case kOpZero: w.Ch('0'); break;
        case kOpFactorial: w.Ch('!'); break;
        case kOpLessAlone: w.Ch('<'); break;
        case kOpGreaterAlone: w.Ch('>'); break;
        default: break;   // the tokens that show nothing
        }
    }
    return w.End();
}

void CalcFormulaText(LPWSTR16 pwzOut, UINT cchMax)
{
    if (cchMax == 0)
        return;
    // Set first, so that each early return below leaves an empty text.
    pwzOut[0] = 0;
    if (!TblInTable() || TblCurrentRow() == kTblNoCell || TblCurrentColumn() == kTblNoCell)
        return;
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, TblCurrentTableNumber(), TblCurrentRow(), TblCurrentColumn()};
    std::array<BYTE, kCalcWorkSize> rec{};
    if (CalcReadRecord(awKey, rec.data()) == 0)
        return;
    const BYTE* pSub = CalcFindSubEntry(rec.data(), kCalcSubFormula);
    if (pSub == nullptr)
        return;
    // The separators are set before the conversion because it reads g_calcSep for the decimal and
    // list characters. The key's row and column then serve as the base of the relative references.
    CalcUseSeparators(FALSE);
    (void)CalcFormulaToText(pSub + kCalcSubHead, CalcGetWord(pSub + 1), pwzOut, cchMax, awKey[2], awKey[3]);
}
