// compile.cpp: the formula compiler, the classification of entered cell content, the cell
// address syntax and the function names.
#include "tables/calc/compile.h"

#include "engine/markers.h"
#include "engine/resstring.h"
#include "engine/notices.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/names.h"
#include "tables/calc/numio.h"
#include "tables/calc/opcodes.h"
#include "tables/calc/recalc.h"
#include "tables/tblnav.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Sources come through a CELLSTREAM, which delivers blanks as this code, so the compiler tests for
// it and not for 32.
constexpr WCHAR16 kCcSpace = kCsSpace;

bool CcIsDigit(WCHAR16 ch)
{
    return ch >= '0' && ch <= '9';
}
bool CcIsLetter(WCHAR16 ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
// Folds only a to z; other letters keep their case, so names containing them match only when
// written alike.
WCHAR16 CcUpper(WCHAR16 ch)
{
    return ch >= 'a' && ch <= 'z' ? WCHAR16(ch - 32) : ch;
}
// The characters that mark an entry as a formula when they come first; Subtotal also takes its
// kind from them.
bool CcIsSign(WCHAR16 ch)
{
    return ch == '=' || ch == '+' || ch == '*';
}

}  // namespace

// ---- Cell addresses ----

namespace {

// One address from position i: markers, one or two letters, the row digits. With fOptional
// either part may be missing (-1).
bool CcParseOne(const std::u16string& t, size_t* pi, bool* pfInBracket, int* pnRow, int* pnColumn, bool* pfRowAbs,
              bool* pfColumnAbs, bool fOptional)
{
    // Works on a copy of the position, so *pi moves only when the whole address was read. The
    // other outputs may already be changed after a failure.
    size_t i = *pi;
    bool fDollar = false;
    // Takes at most one marker. An open bracket is remembered through pfInBracket, also across the
    // two halves of a range, so [A1:B2] makes all four coordinates absolute, while [A]1 fixes only
    // the column.
    auto marker = [&]() -> bool {
        if (i < t.size() && t[i] == u'$') {
            fDollar = true;
            ++i;
        } else if (i < t.size() && t[i] == u'[') {
            if (*pfInBracket)
                return false;
            *pfInBracket = true;
            ++i;
        }
        return true;
    };
    auto close = [&] {
        if (*pfInBracket && i < t.size() && t[i] == u']') {
            *pfInBracket = false;
            ++i;
        }
    };
    if (!marker())
        return false;
    int nLetters = 0;
    int nValue = 0;
    // Reads up to three letters so that a third one can be refused below. Letters count in base 26
    // from A = 1: AB gives 1 * 26 + 2 = 28, stored as column 27.
    while (i < t.size() && CcIsLetter(WCHAR16(t[i])) && nLetters < 3) {
        nValue = nValue * 26 + (CcUpper(WCHAR16(t[i])) - 'A' + 1);
        ++nLetters;
        ++i;
    }
    if (nLetters > 2)
        return false;
    *pfColumnAbs = nLetters > 0 && (fDollar || *pfInBracket);
    *pnColumn = nLetters > 0 ? nValue - 1 : -1;
    // The highest column is IW: 9 * 26 + 23 = 257, stored as 256. IX is refused.
    if (nLetters > 0 && *pnColumn > 256)
        return false;
    if (nLetters == 0 && !fOptional)
        return false;
    close();
    // A dollar before the letters must not make the row absolute too; an open bracket still does.
    fDollar = false;
    if (!marker())
        return false;
    int nDigits = 0;
    long lRow = 0;
    while (i < t.size() && CcIsDigit(WCHAR16(t[i]))) {
        if (++nDigits > 10)
            return false;
        lRow = lRow * 10 + (t[i] - u'0');
        ++i;
    }
    // A missing row passes only when parts are optional, a column was given and no dollar is left
    // hanging: B gives column 1 and row -1, while B$ fails.
    if (nDigits == 0) {
        if (!fOptional || nLetters == 0 || fDollar)
            return false;
        *pnRow = -1;
        *pfRowAbs = false;
    } else {
        // Rows 1 to 32766 are accepted and stored from 0.
        if (lRow < 1 || lRow > 32766)
            return false;
        *pnRow = int(lRow - 1);
        *pfRowAbs = fDollar || *pfInBracket;
    }
    close();
    *pi = i;
    return true;
}

}  // namespace

// Reads one address or a range joined by a colon or by one or more dots, as in A1:B2 and A1..B2.
// *pAddr is written only on success, so callers may try a text and keep their old address.
bool CalcParseAddress(const std::u16string& text, CALCADDR* pAddr, bool fPartsOptional)
{
    CALCADDR a;
    size_t i = 0;
    bool fBracket = false;
    if (!CcParseOne(text, &i, &fBracket, &a.nRow1, &a.nColumn1, &a.fRow1Abs, &a.fColumn1Abs, fPartsOptional))
        return false;
    if (i < text.size()) {
        if (text[i] == u':') {
            ++i;
        } else if (text[i] == u'.') {
            while (i < text.size() && text[i] == u'.')
                ++i;
        } else {
            return false;
        }
        a.fRange = true;
        if (!CcParseOne(text, &i, &fBracket, &a.nRow2, &a.nColumn2, &a.fRow2Abs, &a.fColumn2Abs, fPartsOptional))
            return false;
    }
    // The whole text must be used up and the bracket closed: A1:B2:C3 and [A1 both fail.
    if (i != text.size() || fBracket)
        return false;
    *pAddr = a;
    return true;
}

// ---- Function names ----

namespace {

// The order and number of names tie the record, CalcFindFunctionName and CalcGetFunctionName
// together; a change to either group must keep all three in step.
constexpr size_t kCcNameCount = 2 + kCalcGroup1Count + kCalcGroup2Count;
// The names' record in the key index: after the record's head one 16-bit offset per name (from the
// start of the data) in the order specials (the conditional, the sum), group 1, group 2, then the
// names as 16-bit texts with their terminators.
const WORD kCcNamesKey[kKeyWords] = {kCalcClassTables, 0, kCalcFunctionNamesRow, 0};

// Loads the names from the resource texts into a new record; false when the texts are not there
// (nothing is stored, so that a later use tries again) or the record cannot be written.
bool CcWriteNamesRecord(BYTE* pRec)
{
    // The offset table is reserved first, so the first name starts at 2 * kCcNameCount.
    std::vector<BYTE> data(2 * kCcNameCount);
    for (size_t k = 0; k < kCcNameCount; ++k) {
        // The present size is where the next name will begin, so the offset is stored before its
        // characters are added.
        CalcPutWord(data.data() + 2 * k, WORD(data.size()));
        WCHAR16* pwz = EngLoadStringW(UINT(kCalcNameIf + k));
        if (pwz != nullptr) {
            for (const WCHAR16* p = pwz; *p != 0; ++p)
                data.insert(data.end(), {BYTE(*p), BYTE(*p >> 8)});
            EngFreeStringW(pwz);
        }
        // A name without resource text still gets its terminator and becomes an empty name, which
        // keeps the later names at their index.
        data.insert(data.end(), {0, 0});
        // Bytes 2 and 3 hold the offset of the second name. If the data ends just 2 bytes after
        // it, only the terminator was written.
        if (k == 1 && data.size() == size_t(CalcGetWord(data.data() + 2)) + 2)
            return false;   // no sum function: the resource texts are missing
    }
    if (kCalcRecHead + data.size() > kCalcRecMax)
        return false;
    CalcInitRecord(pRec, kCcNamesKey);
    std::memcpy(pRec + kCalcRecHead, data.data(), data.size());
    // The entry length counts the record's head as well as the data.
    KeyPutWord(pRec + kKeyEntryLengthAt, WORD(kCalcRecHead + data.size()));
    return CalcWriteRecord(pRec) == 0;
}

// The names as the record holds them; empty when they cannot be had.
std::vector<std::u16string> CcNames()
{
    // Either the read or CcWriteNamesRecord fills this buffer, so the code below finds the same
    // layout both ways.
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(kCcNamesKey, rec.data()) == 0 && !CcWriteNamesRecord(rec.data()))
        return {};
    const UINT cb = CalcRecLength(rec.data());
    const BYTE* pData = rec.data() + kCalcRecHead;
    const UINT cbData = cb - kCalcRecHead;
    std::vector<std::u16string> names(kCcNameCount);
    // Data shorter than the offset table cannot be indexed and counts as no names at all.
    if (cbData < 2 * kCcNameCount)
        return {};
    for (size_t k = 0; k < kCcNameCount; ++k) {
        // The bound stops a name whose offset or missing terminator would lead past the data.
        for (UINT at = CalcGetWord(pData + 2 * k); at + 1 < cbData; at += 2) {
            const WORD ch = CalcGetWord(pData + at);
            if (ch == 0)
                break;
            names[k].push_back(char16_t(ch));
        }
    }
    return names;
}

}  // namespace

// Compares without regard to the case of A to Z and turns the index into an opcode and a number
// within its group. Answers 1 when found; otherwise 0, with both outputs untouched. The names are
// fetched anew on each call.
int CalcFindFunctionName(const std::u16string& name, BYTE* pbOpcode, BYTE* pbNumber)
{
    std::u16string up;
    for (char16_t ch : name)
        up.push_back(char16_t(CcUpper(WCHAR16(ch))));
    const std::vector<std::u16string> names = CcNames();
    for (size_t k = 0; k < names.size(); ++k) {
        std::u16string key;
        for (char16_t ch : names[k])
            key.push_back(char16_t(CcUpper(WCHAR16(ch))));
        // An empty entry stands for a name without resource text and must not match an empty
        // search name.
        if (key.empty() || key != up)
            continue;
        // Index 0 is the conditional and 1 the sum. Numbers start at 1 in both groups: index 2 is
        // number 1 of group 1, and index 2 + kCalcGroup1Count is number 1 of group 2.
        if (k == 0) {
            *pbOpcode = kOpIf;
            *pbNumber = 0;
        } else if (k == 1) {
            *pbOpcode = kOpSum;
            *pbNumber = 0;
        } else if (k < 2 + kCalcGroup1Count) {
            *pbOpcode = kOpFunc1;
            *pbNumber = BYTE(k - 1);
        } else {
            *pbOpcode = kOpFunc2;
            *pbNumber = BYTE(k - 1 - kCalcGroup1Count);
        }
        return 1;
    }
    return 0;
}

// The reverse of CalcFindFunctionName: number n of group 1 sits at index 1 + n, and number n of
// group 2 at 1 + kCalcGroup1Count + n. An unknown opcode or number gives an empty text.
std::u16string CalcGetFunctionName(BYTE bOpcode, BYTE bNumber)
{
    const std::vector<std::u16string> names = CcNames();
    if (names.size() != kCcNameCount)
        return {};
    switch (bOpcode) {
    case kOpIf: return names[0];
    case kOpSum: return names[1];
    case kOpFunc1: return bNumber >= 1 && bNumber <= kCalcGroup1Count ? names[1 + bNumber] : std::u16string();
    case kOpFunc2:
        return bNumber >= 1 && bNumber <= kCalcGroup2Count ? names[1 + kCalcGroup1Count + bNumber] : std::u16string();
    default: return {};
    }
}

// ---- The compiler ----

namespace {

// Compiles in one pass, writing tokens in the order of the source, blanks included. Run picks a
// branch by the next character; OperatorTest and OperandTest check that it may stand there and
// advance m_nState; Token reserves the bytes. An error is only noted by Fail, and Run's loop stops
// at it.
class CcCompiler {
public:
    CcCompiler(std::u16string src, BYTE* pOut, int nRow, int nColumn, UINT uFlags)
        : m_src(std::move(src)), m_pBase(pOut), m_nRow(nRow), m_nColumn(nColumn), m_uFlags(uFlags)
    {
    }
    BYTE* Run();

private:
    // Answers 0 past the end, so looking ahead needs no bounds test and a 0 ends the source.
    WCHAR16 At(size_t k) const { return k < m_src.size() ? WCHAR16(m_src[k]) : WCHAR16(0); }
    WCHAR16 Peek(size_t k = 0) const { return At(m_i + k); }
    void Fail(WORD w)
    {
        // The first error is kept; later ones are often only its consequences.
        if (m_wError == 0)
            m_wError = w;
    }
    // Room for a token of cb bytes that ends below the limit; its first byte.
    BYTE* Token(size_t cb)
    {
        // The limit is checked before anything changes, so a refused token leaves m_cb and
        // m_starts as they were.
        if (m_cb + cb >= kCalcFormulaMax) {
            Fail(kCalcErrTooLong);
            return nullptr;
        }
        m_starts.push_back(m_cb);
        BYTE* p = m_pBase + m_cb;
        m_cb += cb;
        return p;
    }
    bool Put(BYTE b)
    {
        BYTE* p = Token(1);
        if (p != nullptr)
            *p = b;
        return p != nullptr;
    }
    bool Put2(BYTE b, BYTE bOperand)
    {
        BYTE* p = Token(2);
        if (p != nullptr) {
            p[0] = b;
            p[1] = bOperand;
        }
        return p != nullptr;
    }
    // Takes the last token back; the next one overwrites its bytes. At least one token must have
    // been written.
    void Unput()
    {
        m_cb = m_starts.back();
        m_starts.pop_back();
    }
    // Tells whether the n-th token from the end is exactly the one-byte opcode b. A token ends
    // where the next one starts, and the last one ends at m_cb.
    bool LastIsOneByte(BYTE b, size_t n) const
    {
        if (m_starts.size() < n)
            return false;
        const size_t at = m_starts[m_starts.size() - n];
        const size_t end = n == 1 ? m_cb : m_starts[m_starts.size() - n + 1];
        return m_pBase[at] == b && end - at == 1;
    }
    // An operator needs an operand before it, so it is refused at the start, after another
    // operator and right after an opening parenthesis.
    bool OperatorTest()
    {
        if (m_nState == 0 || m_nState == -1) {
            Fail(kCalcErrOperand);
            return false;
        }
        m_nState = -1;
        return true;
    }
    bool OperandTest()
    {
        // An operand right after a percent sign shows that the sign meant modulo, so the token
        // already written is changed in place. In 7%3 the 3 turns percent into modulo; in 7%+3 the
        // percent stays.
        if (m_nState == 2) {
            m_pBase[m_starts[m_iPercent]] = kOpModulo;
            m_nState = 1;
            return true;
        }
        if (m_nState == 1) {
            Fail(kCalcErrOperator);
            return false;
        }
        m_nState = 1;
        return true;
    }
    // The count is a single byte, so long runs are split: 600 blanks become tokens of 255, 255 and
    // 90.
    bool Spaces(size_t n)
    {
        while (n > 0) {
            const size_t c = std::min<size_t>(n, 255);
            if (!Put2(kOpSpaces, BYTE(c)))
                return false;
            n -= c;
        }
        return true;
    }
    bool Subtotal();
    void Number(bool fNegative);
    void Quoted(WCHAR16 chOpen);
    void Identifier();
    bool PutAddress(const CALCADDR& a);
    bool PutText(BYTE bOp, const std::u16string& t);

    std::u16string m_src;
    size_t m_i = 0;
    BYTE* m_pBase;
    size_t m_cb = 0;
    // The offset of each token in the output, which Unput, LastIsOneByte and the change of percent
    // to modulo rely on.
    std::vector<size_t> m_starts;
    // An index into m_starts, not a byte offset; it has meaning only while m_nState is 2.
    size_t m_iPercent = 0;
    // What came last: -1 the start, an operator or a list separator; 0 an opening parenthesis; 1
    // an operand; 2 a percent sign that may still become modulo. Signs such as negation and blanks
    // leave it unchanged.
    int m_nState = -1;
    // Counts open parentheses, those of function calls included.
    int m_nDepth = 0;
    // The cell that holds the formula; relative coordinates are stored as distances from it.
    int m_nRow;
    int m_nColumn;
    UINT m_uFlags;
    WORD m_wError = 0;
};

// Handles a source that starts with a sign, optionally followed by a cell, a column or a row.
// Answers true when it has dealt with the source, even if the token did not fit; false leaves m_i
// at 0 for the normal loop.
bool CcCompiler::Subtotal()
{
    const WCHAR16 ch = Peek();
    if (!CcIsSign(ch))
        return false;
    const BYTE bKind = ch == '+' ? 1 : ch == '=' ? 2 : 3;
    m_i = 1;
    CALCADDR a;
    bool fRead = true;
    if (Peek() != 0) {
        std::u16string t;
        while (t.size() < 6) {
            const WCHAR16 c = Peek(t.size());
            if (!(CcIsLetter(c) || CcIsDigit(c) || c == '$' || c == '[' || c == ']' || c == ':' || c == '.'))
                break;
            t.push_back(char16_t(c));
        }
        // Either part may be missing, so B names a column and 5 a row.
        fRead = !t.empty() && CalcParseAddress(t, &a, true);
        if (fRead && a.fRange) {
            // Of a range only the smaller row and the smaller column are kept: B5:A2 gives row 1
            // and column 0, counted from 0.
            if (a.nRow2 >= 0 && (a.nRow1 < 0 || a.nRow2 < a.nRow1))
                a.nRow1 = a.nRow2;
            if (a.nColumn2 >= 0 && (a.nColumn1 < 0 || a.nColumn2 < a.nColumn1))
                a.nColumn1 = a.nColumn2;
        }
    }
    if (!fRead) {
        m_i = 0;
        return false;
    }
    // Four bytes of head and a five-byte cell address. For +B the address has the absolute column
    // 1 and the relative row 0.
    BYTE* p = Token(9);
    if (p == nullptr)
        return true;
    // A coordinate named after the sign is that row or column; one left out is the formula
    // cell's own (relative 0).
    BYTE bFlags = 0;
    WORD wRow = 0;
    WORD wColumn = 0;
    if (a.nRow1 >= 0) {
        bFlags |= kOpCellRowAbs;
        wRow = WORD(a.nRow1);
    }
    if (a.nColumn1 >= 0) {
        bFlags |= kOpCellColAbs;
        wColumn = WORD(a.nColumn1);
    }
    p[0] = kOpSubtotal;
    p[1] = bKind;
    p[2] = bKind;
    p[3] = 1;
    p[4] = BYTE(kOpCell + bFlags);
    CalcPutWord(p + 5, wRow);
    CalcPutWord(p + 7, wColumn);
    m_nState = 1;
    return true;
}

// Expects m_i on the first character, which is the minus sign when fNegative is set, and
// OperandTest already passed. The number is copied to plain ASCII with a point as decimal sign
// before it is converted.
void CcCompiler::Number(bool fNegative)
{
    const size_t start = m_i;
    std::string buf;
    size_t j = m_i;
    if (fNegative) {
        buf.push_back('-');
        ++j;
    }
    bool fPoint = false;
    bool fExponent = false;
    const WCHAR16 wDecimal = g_calcSep.wCurDecimal;
    // One buffer character is stored for each source character, so the count the converter answers
    // can be added directly to the source position.
    while (buf.size() < kCalcNumberChars) {
        const WCHAR16 ch = At(j);
        if (CcIsDigit(ch)) {
            buf.push_back(char(ch));
        } else if (ch == wDecimal && !fPoint && !fExponent) {
            buf.push_back('.');
            fPoint = true;
        } else if ((ch == 'e' || ch == 'E') && !fExponent) {
            buf.push_back('e');
            fExponent = true;
            // A sign belongs to the number only straight after the exponent letter; anywhere else
            // it ends the number.
            if ((At(j + 1) == '+' || At(j + 1) == '-') && buf.size() < kCalcNumberChars) {
                ++j;
                buf.push_back(char(At(j)));
            }
        } else {
            break;
        }
        ++j;
    }
    double d = 0.0;
    const UINT cUsed = CalcAsciiToDouble(buf.c_str(), UINT(buf.size()), &d);
    // Written as a negated comparison so that a NaN fails along with infinity and DBL_MAX itself.
    if (cUsed == 0 || !(std::fabs(d) < DBL_MAX)) {
        Fail(kCalcErrNumber);
        return;
    }
    // Characters gathered but not used by the converter are read again as the next token.
    m_i = start + cUsed;
    // Zero becomes a one-byte token without its spelling, so 0 and 0.00 compile alike.
    if (d == 0.0) {
        (void)Put(kOpZero);
        return;
    }
    // The opcode, the value at 1, the character count at 9 and the spelling from 11 on: 1.5 takes
    // 14 bytes.
    BYTE* p = Token(1 + sizeof(double) + 2 + cUsed);
    if (p == nullptr)
        return;
    p[0] = kOpNumber;
    std::memcpy(p + 1, &d, sizeof d);
    CalcPutWord(p + 9, WORD(cUsed));
    // The decimal sign goes back to the current separator, so the stored spelling is the one that
    // was typed, except that E becomes e.
    for (UINT k = 0; k < cUsed; ++k)
        p[11 + k] = buf[k] == '.' ? BYTE(wDecimal) : BYTE(buf[k]);
}

// Layout: the opcode, a 16-bit length in bytes, then 16-bit characters without a terminator; three
// characters take 3 + 6 = 9 bytes.
bool CcCompiler::PutText(BYTE bOp, const std::u16string& t)
{
    BYTE* p = Token(3 + 2 * t.size());
    if (p == nullptr)
        return false;
    p[0] = bOp;
    CalcPutWord(p + 1, WORD(2 * t.size()));
    for (size_t k = 0; k < t.size(); ++k)
        CalcPutWord(p + 3 + 2 * k, WORD(t[k]));
    return true;
}

void CcCompiler::Quoted(WCHAR16 chOpen)
{
    if (!OperandTest())
        return;
    // The codes 1054 to 1056 act like the double quote and give kOpText; the rest, the backquote
    // included, give kOpQuoted.
    const bool fDouble = chOpen == '"' || (chOpen >= 1054 && chOpen <= 1056);
    const bool fTypographic = chOpen >= 1051;
    // A plain quote is closed only by the same character. One from 1051 up is closed by any of its
    // group or by the plain quote of that group. A quote of the other group can thus stand inside
    // the text.
    auto closes = [&](WCHAR16 ch) {
        if (!fTypographic)
            return ch == chOpen;
        return fDouble ? (ch == '"' || (ch >= 1054 && ch <= 1056)) : (ch == '\'' || (ch >= 1051 && ch <= 1053));
    };
    ++m_i;
    std::u16string t;
    for (;;) {
        const WCHAR16 ch = Peek();
        if (ch == 0) {
            Fail(kCalcErrQuote);
            return;
        }
        ++m_i;
        if (closes(ch))
            break;
        // Characters past the limit are dropped, but reading goes on to the closing quote so that
        // the rest is not taken for formula source.
        if (t.size() < kCalcTextChars)
            t.push_back(ch == kCcSpace ? u' ' : char16_t(ch));
    }
    (void)PutText(fDouble ? kOpText : kOpQuoted, t);
}

bool CcCompiler::PutAddress(const CALCADDR& a)
{
    // A relative coordinate is the distance from the formula's cell as a 16-bit value: from row
    // index 4 to row index 2 it is -2, stored as 65534.
    auto rel = [](int n, bool fAbs, int nCurrent) { return WORD(fAbs ? n : n - nCurrent); };
    if (!a.fRange) {
        BYTE* p = Token(5);
        if (p == nullptr)
            return false;
        // The absolute flags are added to the base opcode, so the opcode byte alone tells how to
        // read the two words that follow.
        p[0] = BYTE(kOpCell + (a.fColumn1Abs ? kOpCellColAbs : 0) + (a.fRow1Abs ? kOpCellRowAbs : 0));
        CalcPutWord(p + 1, rel(a.nRow1, a.fRow1Abs, m_nRow));
        CalcPutWord(p + 3, rel(a.nColumn1, a.fColumn1Abs, m_nColumn));
        return true;
    }
    BYTE* p = Token(9);
    if (p == nullptr)
        return false;
    p[0] = BYTE(kOpRange + (a.fRow1Abs ? kOpRangeRow1Abs : 0) + (a.fColumn1Abs ? kOpRangeCol1Abs : 0) +
                (a.fRow2Abs ? kOpRangeRow2Abs : 0) + (a.fColumn2Abs ? kOpRangeCol2Abs : 0));
    CalcPutWord(p + 1, rel(a.nRow1, a.fRow1Abs, m_nRow));
    CalcPutWord(p + 3, rel(a.nColumn1, a.fColumn1Abs, m_nColumn));
    CalcPutWord(p + 5, rel(a.nRow2, a.fRow2Abs, m_nRow));
    CalcPutWord(p + 7, rel(a.nColumn2, a.fColumn2Abs, m_nColumn));
    return true;
}

// Reads the longest run that can be a name, then decides what it is: with a parenthesis behind it
// a function, otherwise a defined name first and a cell address second. A defined name therefore
// wins over an address spelled the same way.
void CcCompiler::Identifier()
{
    if (!OperandTest())
        return;
    const WCHAR16 wList = g_calcSep.wList;
    std::u16string id;
    int nBracket = 0;
    while (id.size() < kCalcTextChars) {
        const WCHAR16 ch = Peek();
        if (ch == 0)
            break;
        // Inside brackets every character belongs to the identifier, even operators and
        // separators, until the brackets balance.
        if (nBracket > 0 || ch == '[') {
            nBracket += ch == '[' ? 1 : ch == ']' ? -1 : 0;
        } else {
            const bool fSpace = ch == kCcSpace;
            // Blanks lie within 123 to 255 but are exempt, so a name may consist of several words.
            bool fEnd = (ch >= 123 && ch <= 255 && !fSpace) || ch == 33 || ch == 34 || (ch >= 37 && ch <= 43) ||
                        ch == 45 || ch == 47 || (ch >= 59 && ch <= 62) || ch == 92 || ch == 94 || ch == 96;
            // When blanks separate list items, a blank ends the name after all.
            if (fSpace ? wList == 32 : (ch == wList && wList != kCcSpace))
                fEnd = true;
            if (fEnd)
                break;
        }
        id.push_back(ch == kCcSpace ? u' ' : char16_t(ch));
        ++m_i;
    }
    size_t cTrailing = 0;
    // Blanks before the next operator are not part of the name. They are counted here and written
    // as a token at the end, so Total followed by two blanks gives the name and a blank token of
    // 2.
    while (!id.empty() && id.back() == u' ') {
        id.pop_back();
        ++cTrailing;
    }
    const bool fParen = Peek() == '(';
    CALCREF ref;
    CALCADDR a;
    if (!fParen && CalcResolveName(id, &ref) == 0) {
        // The decimal sign is stored as a point, so the name in the formula does not depend on the
        // separator in use.
        std::u16string stored = id;
        for (char16_t& c : stored)
            if (c == char16_t(g_calcSep.wCurDecimal))
                c = u'.';
        (void)PutText(kOpName, stored);
    } else if (!fParen && CalcParseAddress(id, &a)) {
        (void)PutAddress(a);
    } else {
        BYTE bOp = 0;
        BYTE bNumber = 0;
        if (fParen && CalcFindFunctionName(id, &bOp, &bNumber) != 0) {
            // Skips the parenthesis: the function token itself stands for it, and no kOpOpen
            // follows.
            ++m_i;
            if (bOp == kOpFunc1 || bOp == kOpFunc2) {
                if (!Put2(bOp, bNumber))
                    return;
                // Numbers 28 and 33 of group 2 are followed by a date order token with operand 2,
                // written before any argument.
                if (bOp == kOpFunc2 && (bNumber == 28 || bNumber == 33) && !Put2(kOpDateOrder, 2))
                    return;
            } else if (!Put(bOp)) {
                return;
            }
            ++m_nDepth;
            // As after a plain parenthesis, so a call without arguments can be closed at once.
            m_nState = 0;
        } else if ((m_uFlags & kCalcKeepNames) != 0) {
            (void)PutText(kOpName, id);
        } else {
            Fail(kCalcErrCharacter);
            return;
        }
    }
    if (m_wError == 0)
        (void)Spaces(cTrailing);
}

// Answers the end of the output, or null after an error. An empty source gives m_pBase itself,
// which CalcCompileFormula reports as empty.
BYTE* CcCompiler::Run()
{
    if (Subtotal())
        return m_wError == 0 ? m_pBase + m_cb : nullptr;
    const WCHAR16 wList = g_calcSep.wList;
    const bool fListSpace = CalcListSepIsSpace() != 0;
    while (m_wError == 0 && Peek() != 0) {
        const WCHAR16 ch = Peek();
        const WCHAR16 next = Peek(1);
        if (ch == kCcSpace) {
            size_t n = 0;
            while (Peek() == kCcSpace) {
                ++n;
                ++m_i;
            }
            // With a blank as list separator, the first blank after an operand inside parentheses
            // separates and the others stay blanks: two blanks between 1 and 2 give a separator
            // and a blank token of 1.
            if (fListSpace && m_nState >= 1 && m_nDepth > 0) {
                if (!OperatorTest() || !Put(kOpListSep))
                    break;
                --n;
            }
            (void)Spaces(n);
            continue;
        }
        // Tested before the operators, so a character that is set as the list separator is never
        // read as an operator.
        if (ch == wList && !fListSpace) {
            ++m_i;
            if (m_nDepth == 0)
                Fail(kCalcErrListSep);
            else if (OperatorTest())
                (void)Put(kOpListSep);
            continue;
        }
        switch (ch) {
        case '+':
        case '*':
        case '/':
            ++m_i;
            if (OperatorTest())
                (void)Put(ch == '+' ? kOpAdd : ch == '*' ? kOpMul : kOpDiv);
            continue;
        case '^':
            // One ^ is the power and two are the exclusive or; next was read before m_i moved and
            // so still tells them apart.
            m_i += next == '^' ? 2 : 1;
            if (OperatorTest())
                (void)Put(next == '^' ? kOpXor : kOpPower);
            continue;
        case '&':
        case '|':
            // Doubled and single forms mean the same, so && and & both give one kOpAnd.
            m_i += next == ch ? 2 : 1;
            if (OperatorTest())
                (void)Put(ch == '&' ? kOpAnd : kOpOr);
            continue;
        case '-':
            // After an operand the minus subtracts; before a digit or decimal sign it belongs to
            // the number; otherwise it negates. In 3--2 the first subtracts and the second makes
            // the number -2.
            if (m_nState >= 1) {
                ++m_i;
                if (OperatorTest())
                    (void)Put(kOpSub);
            } else if (CcIsDigit(next) || next == g_calcSep.wCurDecimal) {
                if (OperandTest())
                    Number(true);
            } else {
                ++m_i;
                // Two negations in a row cancel: --A1 leaves just the address. With a blank
                // between them the last token is the blank, and both stay.
                if (LastIsOneByte(kOpNeg, 1))
                    Unput();
                else
                    (void)Put(kOpNeg);
            }
            continue;
        case '%':
            ++m_i;
            if (OperatorTest() && Put(kOpPercent)) {
                // Remembered as a token index, so blanks between the percent sign and the next
                // operand do not disturb the later change to modulo.
                m_iPercent = m_starts.size() - 1;
                m_nState = 2;
            }
            continue;
        case '!':
            if (m_nState < 1) {
                ++m_i;
                // Two nots are kept, and a third takes one away again, so !!!A1 compiles like !A1.
                if (LastIsOneByte(kOpNot, 1) && LastIsOneByte(kOpNot, 2))
                    Unput();
                else
                    (void)Put(kOpNot);
            } else if (next == '=') {
                m_i += 2;
                if (OperatorTest())
                    (void)Put(kOpNotEqual);
            } else {
                ++m_i;
                // State 1 also settles an earlier percent sign: an operand after 5%! is an error
                // and no longer makes it modulo.
                if (Put(kOpFactorial))
                    m_nState = 1;
            }
            continue;
        case '(':
            ++m_i;
            if (OperandTest() && Put(kOpOpen)) {
                ++m_nDepth;
                m_nState = 0;
            }
            continue;
        case ')':
            ++m_i;
            // State 0 lets an empty pair close; otherwise an operand must come before the
            // parenthesis. The -1 that OperatorTest leaves is replaced by 1 below, since the
            // closed group is itself an operand.
            if (m_nState != 0 && !OperatorTest())
                continue;
            if (m_nDepth == 0) {
                Fail(kCalcErrParens);
            } else if (Put(kOpClose)) {
                --m_nDepth;
                m_nState = 1;
            }
            continue;
        case '=':
        case '<':
        case '>': {
            ++m_i;
            BYTE bKind = kCmpEqual;
            if (ch == '<' && next == '>') {
                bKind = kCmpNotEqual;
                ++m_i;
            } else if (ch == '<' && next == '=') {
                bKind = kCmpLessEqual;
                ++m_i;
            } else if (ch == '>' && next == '=') {
                bKind = kCmpGreaterEqual;
                ++m_i;
            } else if (ch != '=') {
                // Looks past blanks without moving m_i: a < or > with only a closing parenthesis
                // or a list separator behind it is an operand of its own, not a comparison.
                size_t k = 0;
                while (Peek(k) == kCcSpace)
                    ++k;
                const WCHAR16 after = Peek(k);
                if (after == ')' || (fListSpace ? k > 0 : after == wList)) {
                    if (Put(ch == '<' ? kOpLessAlone : kOpGreaterAlone)) {
                        m_i += k;
                        m_nState = 1;
                        (void)Spaces(k);
                    }
                    continue;
                }
                bKind = ch == '>' ? kCmpGreater : kCmpLess;
            }
            if (OperatorTest())
                (void)Put2(kOpCompare, bKind);
            continue;
        }
        default: break;
        }
        // Quotes are tested before identifiers, because the codes 1051 to 1056 would also pass the
        // test for 256 and above.
        if (ch == '"' || ch == '\'' || ch == '`' || (ch >= 1051 && ch <= 1056)) {
            Quoted(ch);
        } else if (CcIsDigit(ch) || ch == g_calcSep.wCurDecimal) {
            if (OperandTest())
                Number(false);
        } else if (CcIsLetter(ch) || ch == '$' || ch == '[' || ch == '_' || ch >= 256) {
            Identifier();
        } else {
            Fail(kCalcErrCharacter);
        }
    }
    // Checked only when nothing else failed, since an earlier error stops the loop with
    // parentheses still open.
    if (m_wError == 0 && m_nDepth != 0)
        Fail(kCalcErrParens);
    if (m_wError != 0) {
        CalcSetError(m_wError);
        return nullptr;
    }
    return m_pBase + m_cb;
}

// The stream's characters from its position up to the end or a 0; *pfCut (when given) says that
// more followed than kCalcSourceMax.
std::u16string CcReadSource(CELLSTREAM* s, bool* pfCut = nullptr)
{
    std::u16string src;
    for (;;) {
        const WORD ch = CalcStreamTake(s);
        if (ch == 0)
            break;
        // Tested after the take, so a source of exactly kCalcSourceMax characters is not reported
        // as cut.
        if (src.size() == kCalcSourceMax) {
            if (pfCut != nullptr)
                *pfCut = true;
            break;
        }
        src.push_back(char16_t(ch));
    }
    return src;
}

}  // namespace

// Reads the source from the stream's current position and compiles it to pOut, which needs room
// for kCalcFormulaMax bytes. On failure it answers null, the code is in g_wCalcStatus and *pfEmpty
// is FALSE.
BYTE* CalcCompileFormula(CELLSTREAM* s, BYTE* pOut, BOOL* pfEmpty, int nRow, int nColumn, UINT uFlags)
{
    bool fCut = false;
    CcCompiler c(CcReadSource(s, &fCut), pOut, nRow, nColumn, uFlags);
    BYTE* pEnd = c.Run();
    // A compile error found in the part that was read keeps its own code.
    if (pEnd != nullptr && fCut) {
        // The source ran past what is read: it cannot be one formula of the output's size.
        CalcSetError(kCalcErrTooLong);
        pEnd = nullptr;
    }
    if (pfEmpty != nullptr)
        *pfEmpty = pEnd == pOut ? TRUE : FALSE;
    return pEnd;
}

// ---- Classifying and storing a cell's content ----

namespace {

// The value of a single number constant or zero filling the whole output.
bool CcSingleNumber(const BYTE* p, const BYTE* pEnd, double* pd)
{
    const size_t cb = size_t(pEnd - p);
    if (cb == 1 && p[0] == kOpZero) {
        *pd = 0.0;
        return true;
    }
    // The token must fill the output exactly; a blank or an operator after the number makes it a
    // formula.
    if (cb >= 11 && p[0] == kOpNumber && CalcTokenSize(p, UINT(cb)) == cb) {
        std::memcpy(pd, p + 1, sizeof(double));
        return true;
    }
    return false;
}

// CalcPutSubEntry takes its data from a stream, so the bytes are wrapped in a memory stream that
// is already open.
int CcPutBytes(BYTE* pRec, BYTE bType, const BYTE* p, DWORD cb)
{
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryBytes, const_cast<BYTE*>(p), cb);
    return CalcPutSubEntry(pRec, bType, cb, &s);
}

}  // namespace

// Tries the content as a number, then a date, then a formula, and changes the record in memory
// only; the caller writes it. g_calcCell must already name the cell, since relative addresses are
// compiled against it. Answers the state found.
int CalcStoreCellContent(BYTE* pRec, CELLSTREAM* s, BYTE bFlags, WORD wFormat, BYTE bCurrency, BYTE bCellFlags,
                         BOOL fHasFormat)
{
    // Each attempt writes its tokens from the start of this one buffer, so a result must be picked
    // up before the next attempt.
    std::vector<BYTE> work(kCalcWorkBuffer);
    BYTE* const pWork = work.data();
    BYTE* const pWorkEnd = pWork + kCalcWorkBuffer;
    const int nType = CalcFmtNumberType(wFormat);
    const bool fFormulaMode = (bFlags & kCalcEntryFormulaMode) != 0;
    int nState = kCalcStateText;
    double dValue = 0.0;
    BYTE* pFormulaEnd = nullptr;
    WORD wError = 0;
    bool fCandidate = false;

    if (nType != kCalcTypeText) {
        // A number: the document's separators first, then the program's when they differ.
        CalcUseSeparators(TRUE);
        (void)CalcStreamSeek(s, 0);
        BYTE* pEnd = CalcRecognizeNumber(s, wFormat, bCurrency, pWork, pWorkEnd, g_calcSep.wCurDecimal,
                                         g_calcSep.wCurThousands, FALSE);
        CalcUseSeparators(FALSE);
        // With equal separators a second attempt would only repeat the first.
        if (pEnd == nullptr && (g_calcSep.wDocDecimal != g_calcSep.wDecimal || g_calcSep.wDocThousands != g_calcSep.wThousands)) {
            (void)CalcStreamSeek(s, 0);
            pEnd = CalcRecognizeNumber(s, wFormat, bCurrency, pWork, pWorkEnd, g_calcSep.wDecimal, g_calcSep.wThousands, FALSE);
        }
        if (pEnd != nullptr && CcSingleNumber(pWork, pEnd, &dValue))
            nState = kCalcStateNumber;
    }
    // Skipped for content entered as text and for text formats, so a leading sign means nothing
    // special there.
    if (nState != kCalcStateNumber && nType != kCalcTypeText && (bFlags & kCalcEntryAsText) == 0) {
        (void)CalcStreamSeek(s, 0);
        UINT uCompile = 0;
        bool fSecondSign = false;
        const WCHAR16 ch = CalcStreamPeek(s);
        if (CcIsSign(ch)) {
            fCandidate = true;
            (void)CalcStreamTake(s);
            const WCHAR16 next = CalcStreamPeek(s);
            fSecondSign = CcIsSign(next);
            // The sign is put back when it stands alone or is a *, because Subtotal must see it.
            // Of ==B only the first sign is dropped, and Subtotal reads =B.
            if (next == 0 || ch == '*')
                (void)CalcStreamSeek(s, 0);
            else
                uCompile |= kCalcSignTaken;
        }
        CalcClearStatus();
        if (!fCandidate || nType == kCalcTypeDate) {
            // A copy has its own position over the same data, so s stays behind the sign for the
            // compiler. The copy must not be released.
            CELLSTREAM copy = *s;
            (void)CalcStreamSeek(&copy, 0);
            BYTE* pEnd = CalcRecognizeDate(&copy, wFormat, pWork, pWorkEnd);
            if (pEnd != nullptr && CcSingleNumber(pWork, pEnd, &dValue))
                nState = kCalcStateNumber;
            // A code left by the date reader must not pass for a compile error.
            CalcClearStatus();
        }
        if (nState != kCalcStateNumber && (fCandidate || fFormulaMode)) {
            if (!fCandidate)
                (void)CalcStreamSeek(s, 0);
            if ((bFlags & kCalcEntryKeepFailed) != 0)
                uCompile |= kCalcKeepNames;
            // Kept so that a source that fails to compile can be read again from the same place,
            // without the sign already taken.
            const DWORD dwStart = s->dwPos;
            BOOL fEmpty = FALSE;
            pFormulaEnd = CalcCompileFormula(s, pWork, &fEmpty, g_calcCell.wRow, g_calcCell.wColumn, uCompile);
            // A formula that is only a constant, such as =5, is stored as a plain number.
            if (pFormulaEnd != nullptr && CcSingleNumber(pWork, pFormulaEnd, &dValue)) {
                nState = kCalcStateNumber;
            } else if (pFormulaEnd != nullptr) {
                nState = kCalcStateFormula;
            } else {
                // Saved at once, because the shared status word can be overwritten by later calls.
                wError = g_wCalcStatus;
                // With this flag a failed source is stored with its error code. Without it a
                // notice is queued, but only after a single leading sign: unbalanced parentheses
                // give 20507 + 32 = 20539.
                if ((bFlags & kCalcEntryKeepFailed) != 0) {
                    // The text as the user wrote it, cut to its room, behind an opcode-26 header.
                    (void)CalcStreamSeek(s, dwStart / CalcStreamUnit(s));
                    const std::u16string src = CcReadSource(s);
                    // kCalcUncompiledMax counts bytes, hence half as many characters.
                    const size_t cch = std::min<size_t>(src.size(), kCalcUncompiledMax / 2);
                    pWork[0] = kOpUncompiled;
                    CalcPutWord(pWork + 1, WORD(2 * cch));
                    for (size_t k = 0; k < cch; ++k)
                        CalcPutWord(pWork + 3 + 2 * k, WORD(src[k] == kCsSpace ? u' ' : src[k]));
                    pFormulaEnd = pWork + 3 + 2 * cch;
                    nState = kCalcStateFormula;
                } else if (fCandidate && !fSecondSign) {
                    (void)EngQueueNoticeCode(WORD(kCalcCompileNoticeBase + wError));
                }
            }
        }
    }
    if (nState == kCalcStateText) {
        // Leaves before the record is touched, so content that is no number, date or formula
        // changes nothing here.
        if ((bFlags & kCalcEntryAsText) == 0)
            return kCalcStateNone;
        (void)CalcStreamSeek(s, 0);
        CalcUseSeparators(FALSE);
        BYTE* pEnd = CalcRecognizeNumber(s, wFormat, bCurrency, pWork, pWorkEnd, g_calcSep.wDecimal, g_calcSep.wThousands, TRUE);
        CalcClearStatus();
        if (pEnd != nullptr && CcSingleNumber(pWork, pEnd, &dValue))
            nState = kCalcStateNumberText;
    }

    WORD wRecFlags = CalcRecFlags(pRec);
    switch (nState) {
    case kCalcStateNumber:
    case kCalcStateNumberText:
        CalcDeleteSubEntries(pRec, (bFlags & kCalcEntryAsText) != 0
                                       ? kCalcHasText
                                       : WORD(kCalcHasText | kCalcHasError | kCalcHasFormula));
        (void)CcPutBytes(pRec, kCalcSubValue, reinterpret_cast<const BYTE*>(&dValue), sizeof dValue);
        // Read again because sub-entries were deleted and added since; the earlier copy of the
        // flags could undo that.
        wRecFlags = CalcRecFlags(pRec);
        // The flag marks a number found in text, or one entered with neither a format nor formula
        // mode.
        if (nState == kCalcStateNumberText || (!fHasFormat && !fFormulaMode))
            wRecFlags |= kCalcValueFromText;
        else
            wRecFlags &= WORD(~kCalcValueFromText);
        CalcRecSetFlags(pRec, wRecFlags);
        break;
    case kCalcStateFormula:
        // The old value goes too, since it belonged to the former content; CalcSetCellContent
        // recalculates after writing the record.
        CalcDeleteSubEntries(pRec, kCalcHasText | kCalcHasError | kCalcHasValue | kCalcHasFormat);
        (void)CcPutBytes(pRec, kCalcSubFormula, pWork, DWORD(pFormulaEnd - pWork));
        // Set only for a source kept in spite of its error; the code is stored low byte first.
        if (wError != 0) {
            const BYTE ab[2] = {BYTE(wError), BYTE(wError >> 8)};
            (void)CcPutBytes(pRec, kCalcSubError, ab, 2);
        }
        break;
    default:
        CalcDeleteSubEntries(pRec, kCalcHasText);
        CalcRecSetFlags(pRec, WORD(CalcRecFlags(pRec) | kCalcHasText));
        break;
    }
    // Relies on the numeric order of the state constants, so a new state must be placed with care.
    if (nState >= kCalcStateNumber && nState <= kCalcStateNumberText) {
        if (fHasFormat) {
            // Four bytes: the format word low byte first, the currency and the cell flags, the
            // layout that CalcSetCellContent reads back.
            const BYTE ab[4] = {BYTE(wFormat), BYTE(wFormat >> 8), bCurrency, bCellFlags};
            (void)CcPutBytes(pRec, kCalcSubFormat, ab, sizeof ab);
        } else {
            CalcDeleteSubEntry(pRec, kCalcSubFormat);
        }
    }
    return nState;
}

namespace {
// The marker handle that stands for none.
constexpr BYTE kCcNoMark = 64;
}  // namespace

// Sets the cell context, finds the format, stores the content, writes the record and then
// recalculates. The key words are the document in the low byte of the first, the table, the row
// and the column.
int CalcSetCellContent(const WORD* pawKey, CELLSTREAM* s, BYTE bFlags)
{
    if ((bFlags & kCalcEntryAsText) == 0)
        CalcMarkColumnKey(pawKey[0], pawKey[1]);
    CALCCELLCTX& c = g_calcCell;
    c.wDoc = WORD(pawKey[0] & 0xFF);
    c.wTable = pawKey[1];
    c.wRow = pawKey[2];
    c.wColumn = pawKey[3];
    // Unless the flag asks for the key's own cell, the row and column of the current table cell
    // replace those of the key as the base for relative addresses. The record is still read under
    // pawKey.
    if ((bFlags & kCalcEntryKeyCell) == 0 && pawKey[1] != 0 && TblInTable() && TblCurrentRow() != kTblNoCell) {
        c.wRow = TblCurrentRow();
        c.wColumn = TblCurrentColumn();
    }
    // The callback may move to the cell to read its format: the insertion point comes back.
    const BYTE hMark = TblInTable() ? EngMarkHere() : kCcNoMark;
    std::vector<BYTE> rec(kCalcWorkSize);
    (void)CalcReadRecord(pawKey, rec.data());
    // The cell's number format: the table engine's through the callback, else the record's own.
    WORD wFormat = 0;
    BYTE bCurrency = 0;
    BYTE bCellFlags = 0;
    BOOL fHasFormat = FALSE;
    BYTE abFormat[4] = {};
    // Only an answer of exactly 4 bytes counts; anything else falls back to the record's own
    // format.
    if (CALCCELLCALLBACK pfn = CalcCellCallback(); pfn != nullptr && pfn(pawKey, 0, kCalcAskFormat, abFormat) == 4) {
        wFormat = WORD(abFormat[0] | (abFormat[1] << 8));
        bCurrency = abFormat[2];
        bCellFlags = abFormat[3];
        // Four zero bytes mean that the cell has no format, while a format entry in the record
        // counts whatever it holds.
        fHasFormat = wFormat != 0 || bCurrency != 0 || bCellFlags != 0;
    } else if (const BYTE* pSub = CalcFindSubEntry(rec.data(), kCalcSubFormat); pSub != nullptr) {
        wFormat = WORD(pSub[kCalcSubHead] | (pSub[kCalcSubHead + 1] << 8));
        bCurrency = pSub[kCalcSubHead + 2];
        bCellFlags = pSub[kCalcSubHead + 3];
        fHasFormat = TRUE;
    }
    (void)CalcStreamSeek(s, 0);
    // Tested before the store routine moves the stream. Empty content is never written as a
    // record.
    const bool fEmptyContent = CalcStreamPeek(s) == 0;
    const int nState = CalcStoreCellContent(rec.data(), s, bFlags, wFormat, bCurrency, bCellFlags, fHasFormat);
    if (nState != kCalcStateNone && !fEmptyContent)
        (void)CalcWriteRecord(rec.data());
    if (nState == kCalcStateFormula) {
        // Gets only the key and not the buffer, so the record has to be written before this call.
        const WORD wError = CalcRecalculateCell(pawKey);
        // With kCalcEntryKeepFailed no notice is queued; otherwise an evaluation error 13 is
        // reported as 20543 + 13 = 20556.
        if (wError != 0 && (bFlags & kCalcEntryKeepFailed) == 0)
            (void)EngQueueNoticeCode(CalcEvalNotice(wError));
    }
    if (fEmptyContent || nState == kCalcStateNone)
        TblDropCellReference(pawKey[0], pawKey[1], pawKey[2], pawKey[3]);
    // Every path since the mark was set must come through here, so an early return above would
    // leave the insertion point moved.
    EngMarkReturn(hMark);
    return nState;
}
