// validators.cpp: the parameter validators of product commands. Macros and automation clients
// can put any value in any cell, so each validator checks the enumerated parameters of its
// commands before the handler runs; it reads the token only through the checked tests and
// TokValCellValue, so no validator reads a cell the token does not carry.
#include "commands/typing.h"
#include "core/validators.h"
#include "core/wincommands.h"
#include "sgml/layerseams.h"

#include "commands/seams.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "tables/seams.h"

#include <cmath>

// ---- Cell tests ----------------------------------------------------------------------------

BOOL TokValFirstCharValid(const CQMToken& tok, UINT i)
{
    // The cell must be filled and hold a string before its pointer is read as text; testing in the
    // other order would read a number as an address.
    if (!tok.HasParam(i) || !tok.ParamIsString(i))
        return FALSE;
    const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
    // Only the first character is judged, so the rest of the text may be anything; an empty text
    // hands over its terminator.
    return EdtIsValidChar(pwz[0]);
}

// Cell i's value cut to 16 bits, unsigned or signed; FALSE as TokValCellValue.
static bool ValWord(const CQMToken& tok, UINT i, WORD* pw)
{
    LONG l = 0;
    if (!TokValCellValue(tok, i, &l))
        return false;
    *pw = static_cast<WORD>(l);
    // The cut keeps the low 16 bits: 65536 reads as 0 and -1 as 65535. Callers that compare the
    // result with bounds therefore compare an unsigned value.
    return true;
}

// Cell i's 16-bit value is not 0.
static bool ValNonZeroWord(const CQMToken& tok, UINT i)
{
    WORD w = 0;
    // The test is made after the cut, so 65536 counts as 0 and is refused, while -1 counts as
    // 65535 and passes. An unreadable cell is refused as well.
    return ValWord(tok, i, &w) && w != 0;
}

// The low byte of cell i is at most bMax.
static bool ValLowByteAtMost(const CQMToken& tok, UINT i, BYTE bMax)
{
    LONG l = 0;
    // The bits above the low byte play no part: with bMax 15, 0x105 is judged as 5 and passes,
    // while -1 is judged as 255 and fails.
    return TokValCellValue(tok, i, &l) && static_cast<BYTE>(l) <= bMax;
}

// Every parameter a filled 'E' or 'I' value in [lLow, lHigh]: 0, 1 without parameters, else
// the index + 1 of the first that is not.
static int ValEveryParam(const CQMToken& tok, LONG lLow, LONG lHigh)
{
    // A token without parameters gets the same answer as one whose first parameter is wrong, so a
    // command using this test needs at least one value.
    if (tok.m_cParams == 0)
        return 1;
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        // Fill and type are settled before the value is read below. An empty cell in the middle of
        // the list is a failure here, not a default.
        if (!tok.HasParam(i) || !tok.IsParamIntType(i))
            return static_cast<int>(i) + 1;
        const LONG l = tok.ParamValue(i);
        // Both bounds are inclusive and the first offender ends the search: with 7 to 16, the
        // cells 7, 16, 17 answer 3.
        if (l < lLow || l > lHigh)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// One colour group from cell iFirst: a 'Q' text, then four 'C' values, each when filled.
static bool ValColourGroup(const CQMToken& tok, UINT iFirst)
{
    // An empty cell passes here and in the loop, so a group with nothing filled is valid; only a
    // filled cell of the wrong type fails.
    if (tok.HasParam(iFirst) && !tok.ParamIsString(iFirst))
        return false;
    // The group spans five cells, iFirst to iFirst + 4, which is why a second group that follows
    // the first starts at iFirst + 5. Only the types of the four values are tested, not their
    // ranges.
    for (UINT i = iFirst + 1; i <= iFirst + 4; ++i) {
        if (tok.HasParam(i) && !tok.IsParamEnum(i))
            return false;
    }
    return true;
}

// Numbering methods of counters and page numbers.
static constexpr std::initializer_list<VALRANGE> kValNumberMethods = {
    {0, 5}, {64, 69}, {128, 130}, {132, 132}, {192, 196}};
// Line and fill styles: 0-11 and the two user styles 126-127.
static constexpr std::initializer_list<VALRANGE> kValFillStyles = {{0, 11}, {126, 127}};
// Box styles 0-7 and the user style 127.
static constexpr std::initializer_list<VALRANGE> kValBoxStyles = {{0, 7}, {127, 127}};
// Border styles 0-14 and the user style 127.
static constexpr std::initializer_list<VALRANGE> kValBorderStyles = {{0, 14}, {127, 127}};
// Shared by many validators below, so widening this set or the next one changes what all of those
// commands accept.
static constexpr std::initializer_list<VALRANGE> kValBool = {{0, 1}};
static constexpr std::initializer_list<VALRANGE> kValThree = {{0, 2}};

// ---- The validators, one per rule --------------------------------------------------------

int TokValidKeyTypeChar(CQMToken* p)
{
    // The count must be exactly two. A wrong count is reported as parameter 1, the same answer as
    // a first character that is not valid.
    if (p->m_cParams != 2 || !TokValFirstCharValid(*p, 0))
        return 1;
    // Only the type of the second cell is tested; its value is left to the handler. The answer 2
    // is the cell's index plus one, the numbering the cell tests below follow too.
    return p->HasParam(1) && p->IsParamEnum(1) ? 0 : 2;
}

// Takes any number of parameters from one up, each of which must lie in 7 to 16.
int TokValidAppearance(CQMToken* p) { return ValEveryParam(*p, 7, 16); }
int TokValidFirstChar(CQMToken* p) { return TokValFirstCharValid(*p, 0) ? 0 : 1; }

int TokValidPosFunction(CQMToken* p)
{
    // A range whose two ends are equal admits a single value, so 128, 129, 132, 144, 204, 207 and
    // 224 are the whole set.
    return TokValRequired(*p, 0, {{128, 129}, {132, 132}, {144, 144}, {204, 204}, {207, 207}, {224, 224}}) ? 0 : 1;
}

// The cell index is 4 and the answer 5, because answers count parameters from 1.
int TokValidPosPage(CQMToken* p) { return TokValOptional(*p, 4, kValBool) ? 0 : 5; }

int TokValidSeparatorLine(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValFillStyles))
        return 1;
    // Cells 1 and 2 are not tested here, so the answer jumps from 1 to 4.
    return TokValRequired(*p, 3, {{0, 4}}) ? 0 : 4;
}

int TokValidCrossRefMark(CQMToken* p)
{
    if (!TokValRequired(*p, 1, {{0, 8}}))
        return 2;
    return TokValInteger(*p, 2, {{0, 5}}) ? 0 : 3;
}

int TokValidFlag(CQMToken* p) { return TokValRequired(*p, 0, kValBool) ? 0 : 1; }

int TokValidDocInitialFont(CQMToken* p)
{
    // Cells 0, 1, 6 and 7 are not tested by this validator. The others are taken in order, so the
    // answer names the lowest bad cell.
    if (!TokValOptional(*p, 2, {{0, 65535}}))
        return 3;
    if (!TokValOptional(*p, 3, {{0, 15}}))
        return 4;
    if (!TokValOptional(*p, 4, {{0, 254}}))
        return 5;
    if (!TokValOptional(*p, 5, {{0, 254}}))
        return 6;
    return TokValOptional(*p, 8, {{0, 14}, {36, 36}, {83, 83}, {130, 130}, {165, 165}}) ? 0 : 9;
}

int TokValidJustification(CQMToken* p) { return TokValRequired(*p, 0, {{0, 5}}) ? 0 : 1; }

int TokValidStyleOff(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    // The one value this optional cell may carry is 1; an explicit 0 is refused.
    return TokValOptional(*p, 1, {{1, 1}}) ? 0 : 2;
}

int TokValidStyleCreate(CQMToken* p)
{
    // The first cell is not tested here, so the lowest answer for a bad cell is 2.
    if (!TokValRequired(*p, 1, {{1, 7}}))
        return 2;
    if (!TokValOptional(*p, 2, {{1, 5}}))
        return 3;
    return TokValOptional(*p, 3, kValThree) ? 0 : 4;
}

int TokValidStyleDelete(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    // The same pair of tests, style number then 4 or 5, makes up TokValid0466; this command adds a
    // third, optional choice.
    if (!TokValRequired(*p, 1, {{4, 5}}))
        return 2;
    return TokValOptional(*p, 2, kValThree) ? 0 : 3;
}

int TokValidStyleEditBegin(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    return TokValOptional(*p, 1, kValThree) ? 0 : 2;
}

// While the current document is edited as SGML, its layer decides the style commands (the state
// VwSgmlStyleState answers: the layer's availability word, refused when the layer cannot start).
static int ValSgmlStyleState(const CQMToken* p)
{
    // The layer is asked only in SGML mode, and by the command number of the token, so one command
    // may be refused while another passes. A refusal answers 1, which callers cannot tell from a
    // bad first parameter.
    return SgcDocSgmlMode() && VwSgmlStyleState(p->m_wNumber) != 0 ? 1 : 0;
}

// The value is tested first: a type outside 1 to 7 answers 1 without the layer being asked.
int TokValidStyleType(CQMToken* p) { return TokValRequired(*p, 0, {{1, 7}}) ? ValSgmlStyleState(p) : 1; }
int TokValidStyleEnterKey(CQMToken* p)
{
    return TokValRequired(*p, 0, {{0, 0}, {4, 4}, {12, 12}}) ? ValSgmlStyleState(p) : 1;
}
// Any failure of the flag test is answered as 1; a valid flag leaves the decision to the SGML
// state.
int TokValidStyleEditEnd(CQMToken* p) { return TokValidFlag(p) != 0 ? 1 : ValSgmlStyleState(p); }

int TokValidStyleRetrieve(CQMToken* p)
{
    if (!TokValRequired(*p, 1, {{1, 3}}))
        return 2;
    return TokValOptional(*p, 2, kValThree) ? 0 : 3;
}

// A style or box-style copy: the style by the given set, then two optional 0-2 choices.
static int ValStyleCopy(const CQMToken& tok, std::initializer_list<VALRANGE> styles)
{
    // Callers differ only in the set of styles they pass: 12 is refused for a box style (0 to 7,
    // 127) but accepted for a border style (0 to 14, 127).
    if (!TokValInteger(tok, 0, styles))
        return 1;
    if (!TokValOptional(tok, 1, kValThree))
        return 2;
    return TokValOptional(tok, 2, kValThree) ? 0 : 3;
}

int TokValidStyleCopy(CQMToken* p) { return ValStyleCopy(*p, kValStyleNumbers); }
int TokValidOutputOption(CQMToken* p) { return TokValRequired(*p, 0, {{1, 2}, {16, 16}, {64, 64}}) ? 0 : 1; }
int TokValidOffsetJogger(CQMToken* p) { return TokValRequired(*p, 0, {{8, 8}, {10, 10}}) ? 0 : 1; }

// The print-option rows: from cell iFirst an optional 0/2/4, 0-1, 0-2 and 0-1.
static int ValPrintOptions(const CQMToken& tok, UINT iFirst)
{
    // Answers are relative to iFirst: a bad third row gives 7 when the rows start at cell 4, and 8
    // when they start at cell 5.
    if (!TokValOptional(tok, iFirst, {{0, 0}, {2, 2}, {4, 4}}))
        return static_cast<int>(iFirst) + 1;
    if (!TokValOptional(tok, iFirst + 1, kValBool))
        return static_cast<int>(iFirst) + 2;
    if (!TokValOptional(tok, iFirst + 2, kValThree))
        return static_cast<int>(iFirst) + 3;
    return TokValOptional(tok, iFirst + 3, kValBool) ? 0 : static_cast<int>(iFirst) + 4;
}

// The two commands carry the same four rows one cell apart, so a change to ValPrintOptions affects
// both.
int TokValid00FB(CQMToken* p) { return ValPrintOptions(*p, 4); }
int TokValid00FD(CQMToken* p) { return ValPrintOptions(*p, 5); }
int TokValidPrintCopiesBy(CQMToken* p) { return TokValOptional(*p, 0, kValThree) ? 0 : 1; }
int TokValidBoxStyleCopy(CQMToken* p) { return ValStyleCopy(*p, kValBoxStyles); }
int TokValidLineStyleCopy(CQMToken* p) { return ValStyleCopy(*p, kValFillStyles); }
int TokValidBorderStyleCopy(CQMToken* p) { return ValStyleCopy(*p, kValBorderStyles); }
int TokValidBoxCounter(CQMToken* p) { return TokValInteger(*p, 0, {{0, 5}}) ? 0 : 1; }

int TokValidCaptionPosition(CQMToken* p)
{
    // The value 2 is left out on purpose of the set: 0, 1, 3 and 4 pass.
    if (!TokValRequired(*p, 0, {{0, 1}, {3, 4}}))
        return 1;
    if (!TokValRequired(*p, 1, kValThree))
        return 2;
    return TokValOptional(*p, 2, {{0, 4}}) ? 0 : 3;
}

int TokValidContentPosition(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{0, 0}, {2, 3}}))
        return 1;
    return TokValRequired(*p, 1, {{1, 2}, {4, 4}}) ? 0 : 2;
}

int TokValidBoxAttachTo(CQMToken* p) { return TokValRequired(*p, 0, {{2, 3}, {64, 64}}) ? 0 : 1; }

int TokValidBoxHorzAlign(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{1, 2}}))
        return 1;
    return TokValRequired(*p, 1, {{0, 0}, {2, 3}, {7, 9}}) ? 0 : 2;
}

int TokValidBoxVertAlign(CQMToken* p) { return TokValRequired(*p, 0, {{1, 2}, {4, 4}, {6, 12}}) ? 0 : 1; }
int TokValidBoxContentType(CQMToken* p) { return TokValRequired(*p, 0, {{1, 8}, {127, 127}}) ? 0 : 1; }
int TokValidBoxTextFlow(CQMToken* p) { return TokValRequired(*p, 0, {{0, 3}, {8, 9}, {14, 15}}) ? 0 : 1; }

int TokValidDitherMethod(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{1, 3}, {6, 6}}))
        return 1;
    return TokValRequired(*p, 1, {{0, 1}, {6, 6}, {8, 8}}) ? 0 : 2;
}

int TokValidHypertext(CQMToken* p)
{
    if (!TokValRequired(*p, 0, kValBool))
        return 1;
    // Cells 1 and 2 are not tested here; the flag is the fourth parameter, hence the answer 4.
    return TokValOptional(*p, 3, kValBool) ? 0 : 4;
}

int TokValidSortType(CQMToken* p) { return TokValRequired(*p, 0, {{0, 4}}) ? 0 : 1; }
int TokValidSort(CQMToken* p) { return TokValOptional(*p, 2, kValBool) ? 0 : 3; }

int TokValidIndexDefinition(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    if (!TokValInteger(*p, 1, kValStyleNumbers))
        return 2;
    if (!TokValOptional(*p, 2, {{0, 5}}))
        return 3;
    return TokValOptional(*p, 3, kValBool) ? 0 : 4;
}

int TokValidTOADefinition(CQMToken* p)
{
    // From here the tests follow TokValidIndexDefinition's pattern, shifted by one cell, with a
    // second optional flag at the end and only one style number.
    if (!TokValInteger(*p, 1, kValStyleNumbers))
        return 2;
    if (!TokValOptional(*p, 2, {{0, 5}}))
        return 3;
    if (!TokValOptional(*p, 3, kValBool))
        return 4;
    return TokValOptional(*p, 4, kValBool) ? 0 : 5;
}

int TokValidGenerateDoc(CQMToken* p)
{
    if (!TokValOptional(*p, 0, kValBool))
        return 1;
    return TokValOptional(*p, 1, kValBool) ? 0 : 2;
}

int TokValidDisplayMode(CQMToken* p) { return TokValRequired(*p, 0, {{1, 5}}) ? 0 : 1; }

int TokValidMergeCode(CQMToken* p)
{
    // The set is tested by hand because its upper part takes only even numbers, which a list of
    // ranges could give only one value at a time.
    LONG l = 0;
    if (!TokValCellValue(*p, 0, &l))
        return 1;
    if ((l >= 0 && l <= 29) || l == 32)
        return 0;
    // Of 48 to 148 the even values pass: 50 is accepted and 51 refused. 30, 31 and 33 to 47 fall
    // between the two tests and are refused, as are negative values.
    return l >= 48 && l <= 148 && l % 2 == 0 ? 0 : 1;
}

int TokValid01CB(CQMToken* p)
{
    // The tested cells are 0, 2 and 4, so the possible answers are 1, 3 and 5; cells 1 and 3 are
    // not looked at.
    if (!TokValRequired(*p, 0, kValThree))
        return 1;
    if (!TokValRequired(*p, 2, {{0, 4}}))
        return 3;
    return TokValRequired(*p, 4, {{0, 4}}) ? 0 : 5;
}

int TokValidThreeWay(CQMToken* p) { return TokValRequired(*p, 0, kValThree) ? 0 : 1; }
int TokValidMergeFileType(CQMToken* p) { return TokValRequired(*p, 0, {{0, 2}, {4, 4}}) ? 0 : 1; }

int TokValid01DD(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{2, 2}, {4, 4}}))
        return 1;
    return TokValOptional(*p, 2, kValBool) ? 0 : 3;
}

int TokValid01DF(CQMToken* p)
{
    // The first cell takes the same two values as in TokValid01DD, but the optional flag sits in
    // cell 1 instead of cell 2.
    if (!TokValRequired(*p, 0, {{2, 2}, {4, 4}}))
        return 1;
    return TokValOptional(*p, 1, kValBool) ? 0 : 2;
}

int TokValidMergeSection(CQMToken* p) { return TokValRequired(*p, 0, {{2, 2}, {4, 4}}) ? 0 : 1; }

int TokValidListDefinition(CQMToken* p)
{
    if (!TokValInteger(*p, 1, kValStyleNumbers))
        return 2;
    if (!TokValOptional(*p, 2, {{0, 5}}))
        return 3;
    // The last cell is a box style, not a style number, so it is held to 0 to 7 or 127.
    return TokValInteger(*p, 3, kValBoxStyles) ? 0 : 4;
}

int TokValidListEditBox(CQMToken* p) { return TokValInteger(*p, 1, kValBoxStyles) ? 0 : 2; }
int TokValidDefinitionMode(CQMToken* p) { return TokValOptional(*p, 1, {{0, 5}}) ? 0 : 2; }
int TokValidOptionalFlag1(CQMToken* p) { return TokValOptional(*p, 1, kValBool) ? 0 : 2; }
int TokValidDoubleSided(CQMToken* p) { return TokValRequired(*p, 0, {{0, 1}, {3, 3}}) ? 0 : 1; }
// The method must be given here; TokValidNumberMethod tests the same set but lets the cell be
// absent.
int TokValidNoteNumberMethod(CQMToken* p) { return TokValRequired(*p, 0, kValNumberMethods) ? 0 : 1; }

int TokValidTableCellLine(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{0, 10}}))
        return 1;
    return TokValInteger(*p, 1, kValFillStyles) ? 0 : 2;
}

int TokValidTableInsertColumn(CQMToken* p)
{
    // Cell 0 is not tested here, nor in the row validator below; the first answer for a bad cell
    // is 2.
    if (!TokValRequired(*p, 1, kValBool))
        return 2;
    return TokValOptional(*p, 2, kValBool) ? 0 : 3;
}

int TokValidTableInsertRow(CQMToken* p) { return TokValRequired(*p, 1, kValBool) ? 0 : 2; }
int TokValidTableMove(CQMToken* p) { return TokValRequired(*p, 0, {{1, 4}}) ? 0 : 1; }
int TokValidTableCopy(CQMToken* p) { return TokValRequired(*p, 0, {{1, 3}}) ? 0 : 1; }
int TokValidTableCellCopy(CQMToken* p) { return TokValRequired(*p, 0, {{0, 0}, {3, 4}}) ? 0 : 1; }
int TokValidCellVertAlign(CQMToken* p) { return TokValRequired(*p, 0, {{1, 2}, {4, 4}}) ? 0 : 1; }
int TokValidTableNameAdd(CQMToken* p) { return TokValRequired(*p, 0, {{1, 8}}) ? 0 : 1; }
int TokValidTableSelectOn(CQMToken* p) { return TokValRequired(*p, 0, {{2, 5}}) ? 0 : 1; }

int TokValidOutlineEditBegin(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    return TokValRequired(*p, 1, kValThree) ? 0 : 2;
}

int TokValidStyleAtP1(CQMToken* p) { return TokValInteger(*p, 1, kValStyleNumbers) ? 0 : 2; }
int TokValidTableApplyStyle(CQMToken* p) { return TokValInteger(*p, 0, {{0, 43}, {127, 127}}) ? 0 : 1; }
int TokValidFourWay(CQMToken* p) { return TokValRequired(*p, 0, {{0, 3}}) ? 0 : 1; }
int TokValidShade(CQMToken* p) { return TokValInRange(*p, 0, 0, 100) ? 0 : 1; }
// Both ends are allowed, so -70 and 70 pass and 71 does not. The column form below applies the
// same limits to its second cell.
int TokValidSkewRow(CQMToken* p) { return TokValInRange(*p, 0, -70, 70) ? 0 : 1; }

int TokValidSkewColumn(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{1, 2}}))
        return 1;
    return TokValInRange(*p, 1, -70, 70) ? 0 : 2;
}

int TokValidSquareSkewedRow(CQMToken* p)
{
    if (!TokValRequired(*p, 0, {{1, 2}}))
        return 1;
    return TokValRequired(*p, 1, kValBool) ? 0 : 2;
}

int TokValid0466(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    return TokValRequired(*p, 1, {{4, 5}}) ? 0 : 2;
}

int TokValidStyleCopyKind(CQMToken* p) { return TokValOptional(*p, 1, kValThree) ? 0 : 2; }
int TokValidAttrPosition(CQMToken* p) { return TokValRequired(*p, 0, {{5, 7}}) ? 0 : 1; }
int TokValidNumberMethod(CQMToken* p) { return TokValOptional(*p, 0, kValNumberMethods) ? 0 : 1; }

int TokValidInsertNamedRegion(CQMToken* /*p*/)
{
    // The token is not read at all: the editing state decides. Without a selection there is
    // nothing to compare and the command may run.
    if (g_eng.doc.wSelection == 0)
        return 0;
    // With a selection, its anchor must equal the current one; a difference answers 1 although no
    // parameter is at fault.
    return TblSelectionAnchor() != TblCurrentAnchor() ? 1 : 0;
}

int TokValidOptionalFlag0(CQMToken* p) { return TokValOptional(*p, 0, kValBool) ? 0 : 1; }

int TokValidOptionalBoxStyle(CQMToken* p) { return TokValInteger(*p, 0, kValBoxStyles) ? 0 : 1; }

int TokValidFillStyle(CQMToken* p) { return TokValInteger(*p, 0, kValFillStyles) ? 0 : 1; }

int TokValidLineKind(CQMToken* p)
{
    // The cell tested is the second one, so the answer is 2. A new line kind has to be added to
    // this list before its command accepts it.
    return TokValOptional(*p, 1,
                          {{1, 4},     {30, 36},   {50, 53},   {60, 64},   {70, 73},   {80, 84},   {90, 91},
                           {100, 103}, {110, 113}, {120, 123}, {130, 130}, {140, 143}, {146, 146}, {150, 150},
                           {160, 160}, {163, 163}, {165, 166}, {175, 175}, {180, 183}, {190, 192}, {310, 314},
                           {800, 800}, {805, 807}, {815, 818}, {825, 826}, {835, 837}, {845, 847}})
               ? 0
               : 2;
}

// 0 and 16 to 126 pass; 1 to 15 are refused, as is 127.
int TokValidUserStyle(CQMToken* p) { return TokValInteger(*p, 0, {{0, 0}, {16, 126}}) ? 0 : 1; }
// The style number is tested before the SGML state, and either refusal answers 1.
int TokValidStyleLinkTo(CQMToken* p) { return TokValidUserStyle(p) != 0 ? 1 : ValSgmlStyleState(p); }

int TokValidOutlineStyleSelect(CQMToken* p)
{
    return TokValInteger(*p, 0, {{45, 51}, {80, 81}, {98, 110}, {116, 117}, {236, 237}}) ? 0 : 1;
}

int TokValidStyleLibrary(CQMToken* p) { return TokValRequired(*p, 1, kValThree) ? 0 : 2; }
int TokValidNumberFormat(CQMToken* p) { return TokValRequired(*p, 0, {{0, 9}}) ? 0 : 1; }
// 40 is the one gap between 0 and 49.
int TokValidCurrency(CQMToken* p) { return TokValRequired(*p, 0, {{0, 39}, {41, 49}}) ? 0 : 1; }
int TokValidBorderStyle(CQMToken* p) { return TokValInteger(*p, 0, kValBorderStyles) ? 0 : 1; }

int TokValidSelectOn(CQMToken* p)
{
    // Each accepted value is a single bit from 1 to 256, so a combination such as 3 or 6 is
    // refused.
    return TokValRequired(*p, 0,
                          {{1, 2}, {4, 4}, {8, 8}, {16, 16}, {32, 32}, {64, 64}, {128, 128}, {256, 256}})
               ? 0
               : 1;
}

int TokValidStyleSystemOn(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValStyleNumbers))
        return 1;
    if (!TokValOptional(*p, 1, {{1, 1}}))
        return 2;
    return TokValOptional(*p, 2, {{1, 1}}) ? 0 : 3;
}

int TokValidBoxStyleEdit(CQMToken* p)
{
    if (!TokValInteger(*p, 0, kValBoxStyles))
        return 1;
    return TokValOptional(*p, 1, kValThree) ? 0 : 2;
}

int TokValidBoxStyle(CQMToken* p) { return TokValInteger(*p, 0, kValBoxStyles) ? 0 : 1; }

int TokValidSubstructureExit(CQMToken* p)
{
    // The editing state comes before the cells: outside a substructure even a well-formed token is
    // refused with 1.
    if (g_eng.bSubstructEdit == 0)
        return 1;   // nothing to leave
    // More than one parameter answers 2, the number of the first one too many.
    if (p->m_cParams > 1)
        return 2;
    // The parameter may be left out, and this return keeps the tests below from looking at a cell
    // that is not there.
    if (p->m_cParams == 0)
        return 0;
    // The type must be exactly kTpInteger; an enumerated value, which ValEveryParam is documented
    // to take, is refused here.
    if (!p->HasParam(0) || p->Param(0).dwType != kTpInteger)
        return 1;
    const LONG l = p->ParamValue(0);
    return l == 1 || l == 15 ? 0 : 1;
}

int TokValidTableCreate(CQMToken* p)
{
    WORD wCols = 0;
    // The comparison is on the unsigned 16-bit value: 64 columns pass, 65 do not, and -1 reads as
    // 65535 and is refused.
    if (!ValWord(*p, 0, &wCols) || wCols < 1 || wCols > 64)
        return 1;
    // The second count has no upper limit here; it only must not be 0 after the cut to 16 bits.
    return ValNonZeroWord(*p, 1) ? 0 : 2;
}

int TokValid046D(CQMToken* p)
{
    if (!ValNonZeroWord(*p, 0))
        return 1;
    return ValNonZeroWord(*p, 1) ? 0 : 2;
}

int TokValidNonZeroCount(CQMToken* p) { return ValNonZeroWord(*p, 0) ? 0 : 1; }
int TokValidLineColor(CQMToken* p) { return ValColourGroup(*p, 0) ? 0 : 1; }
// The groups take cells 0 to 4 and 5 to 9. Both share the answer 1, so it does not tell which
// group failed.
int TokValidFillColors(CQMToken* p) { return ValColourGroup(*p, 0) && ValColourGroup(*p, 5) ? 0 : 1; }

int TokValidSecondFillColors(CQMToken* p)
{
    // The state is tested first, so without an open fill edit the colours are not examined; the
    // answer 1 is the same as for bad colours.
    if (!TblFillEditOpen())
        return 1;
    return TokValidFillColors(p);
}

// Off accepts 16 where On, below, stops at 15; both refuse a token without parameters.
int TokValidTableAttrOff(CQMToken* p) { return ValEveryParam(*p, 0, 16); }
int TokValidTableAttrOn(CQMToken* p) { return ValEveryParam(*p, 0, 15); }
int TokValidDecimalDigits(CQMToken* p) { return ValLowByteAtMost(*p, 0, 15) ? 0 : 1; }
int TokValidDateFormat(CQMToken* p) { return ValLowByteAtMost(*p, 0, 17) ? 0 : 1; }

int TokValidCopyFormula(CQMToken* p)
{
    LONG lKind = 0;
    // The first cell decides what the second must hold: a string for kind 4, a non-zero count for
    // kinds 0 to 3.
    if (!TokValCellValue(*p, 0, &lKind))
        return 1;
    if (lKind == 4)
        return p->HasParam(1) && p->ParamIsString(1) ? 0 : 2;
    // The count is judged by its low 16 bits, so kind 2 with 3 passes, and kind 2 with 0 or 65536
    // answers 2.
    if (lKind >= 0 && lKind <= 3)
        return ValNonZeroWord(*p, 1) ? 0 : 2;
    // A kind below 0 or above 4 blames the first cell, whatever the second one holds.
    return 1;
}
