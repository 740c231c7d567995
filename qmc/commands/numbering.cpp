// numbering.cpp: the numbering code family of the built-in numbers, the page-number position
// and line-numbering codes with their state functions, and the numbering queries.
#include "commands/numbering.h"

#include "boxes/edit/lookup.h"

#include "cmdnumbers.h"
#include "format/codesearch.h"
#include "commands/codetests.h"
#include "commands/editqueries.h"
#include "commands/formatcodes.h"
#include "core/token.h"
#include "display/lines/dsppage.h"
#include "engine/docroutines.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/numbering.h"
#include "engine/strpool.h"
#include "engine/tokenparam.h"
#include "format/breaks/linemeasure.h"
#include "format/codestep.h"
#include "format/counterref.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/handlers/structstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr BYTE kNumSubFormattedPage = 0x40;   // 0xD4/0x40: the page number in its format
constexpr BYTE kNumGroupChar = 0xD4;
constexpr BYTE kNumGroupPage = 0xD1;
constexpr BYTE kNumGroupLine = 0xD3;
constexpr BYTE kNumSubPagePos = 0x03;
constexpr BYTE kNumSubLineNum = 0x12;
// The high byte is the subgroup and the low byte the group, so 0x03 and 0xD1 make 0x03D1.
// EdtCodeDataInForce searches for a code by this word, while EdtInsertNumberCode takes the two
// halves separately, so both forms have to agree.
constexpr WORD kNumCodePagePos = 0x03D1;
constexpr WORD kNumCodeLineNum = 0x12D3;
constexpr BYTE kNumInitialFontType = 37;         // the document's initial font pair
constexpr BYTE kNumParaLevelCharacters = 0x60;   // paragraph-style levels from here number by characters
constexpr BYTE kNumMethodCharacters = 5;
constexpr UINT kNumAttrBitLast = 15;
// Counts the terminator too, so a face name answered by a query holds at most 63 characters.
constexpr UINT kNumFaceChars = 64;

// The page-number position code's data (after the flags byte and its one-id list).
enum : UINT {
    // Byte offsets. Font and size take two bytes each, the marker and the attributes four each,
    // and the colour bytes run from 16 to 19. EdtPageNumberPosition may add one byte after the 22
    // counted here.
    kNumPpAppearance = 2, kNumPpFont = 3, kNumPpSize = 5, kNumPpPosition = 7, kNumPpMarker = 8, kNumPpAttrs = 12,
    kNumPpRed = 16, kNumPpShade = 19, kNumPpBytes = 22,
};
// The line-numbering code's data.
enum : UINT {
    // The same kinds of fields at other offsets: the option byte comes before the position, and
    // the last colour byte, at 24, is also the last byte of the data.
    kNumLnAppearance = 2, kNumLnFont = 3, kNumLnSize = 5, kNumLnOptions = 7, kNumLnPosition = 8, kNumLnFirst = 10,
    kNumLnInterval = 12, kNumLnMarker = 13, kNumLnAttrs = 17, kNumLnRed = 21, kNumLnShade = 24, kNumLnBytes = 25,
};
// Bits of the line-numbering option byte that parameters 0 to 3 and 4 set.
constexpr BYTE kNumLnOptionBits[5] = {0x01, 0x02, 0x04, 0x08, 0x80};

// Command numbers of the families; each family's kinds follow its table.
struct NUMCMDRANGE {
    WORD wFirst;
    WORD wLast;
    BYTE bGroup;
    // Indexed by the command number less wFirst, so one row can cover at most seven consecutive
    // numbers.
    BYTE abKinds[7];
};
// Number 0x0078 falls in the row from 0x0076, has index 2 there and so gets kind 4; 0x007B has
// index 5 and gets kind 9. The rows do not overlap, so their order does not matter. A row needs a
// kind for each number it covers, since a missing one would read as 0.
constexpr NUMCMDRANGE kNumRanges[] = {
    {0x0068, 0x006E, kEdtGroupNumIncrement, {2, 3, 4, 5, 6, 7, 8}},
    {0x006F, 0x0075, kEdtGroupNumDecrement, {2, 3, 4, 5, 6, 7, 8}},
    {0x0076, 0x007B, kEdtGroupNumSet, {2, 3, 4, 5, 6, 9}},
    {0x0272, 0x0273, kEdtGroupNumSet, {7, 8}},
    {0x007C, 0x0081, kEdtGroupNumMethod, {2, 3, 4, 5, 6, 9}},
    {0x03C3, 0x03C3, kEdtGroupNumMethod, {10}},
    {0x0082, 0x0088, kEdtGroupNumDisplay, {2, 3, 4, 5, 6, 7, 8}},
    {0x03C4, 0x03C4, kEdtGroupNumDisplay, {10}},
};

// A parameter that was not given reads as 0, so callers that must tell "0" from "not given" ask
// HasParam themselves.
LONG NumParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : 0;
}

// The attribute word: parameters from iFirst on each add their bit; with fewer parameters the
// current word stays, and an unset first one clears it.
DWORD NumAttributes(const CQMToken& tok, UINT iFirst, DWORD dwCurrent)
{
    if (tok.m_cParams <= iFirst)
        return dwCurrent;
    // Only the first attribute position decides this: when it is unset the answer is 0, even if
    // later ones are given.
    if (!tok.HasParam(iFirst))
        return 0;
    DWORD dw = 0;
    for (UINT i = iFirst; i < tok.m_cParams; ++i) {
        const LONG n = NumParam(tok, i);
        // Parameters 0 and 2 give 0x0005. An unset parameter must be skipped, because NumParam
        // reads it as 0 and would otherwise set bit 0. Values outside 0 to 15 are passed over.
        if (tok.HasParam(i) && n >= 0 && n <= LONG(kNumAttrBitLast))
            dw |= 1u << n;
    }
    return dw;
}

// The font of an appearance code: the face name of parameter iFace, else the current font,
// else (when fInitial) the document's initial font. A font found rather than made gains a use.
WORD NumAppearanceFont(const CQMToken& tok, UINT iFace, WORD wCurrent, bool fInitial)
{
    WORD wFont = wCurrent;
    bool fFound = true;
    if (tok.HasParam(iFace) && tok.ParamIsString(iFace)) {
        // fFound becomes false when the packet was newly made, and then no further use is added
        // below. If the lookup fails the font is 0, with no fallback to the current or the initial
        // font.
        wFont = EdtFontPacketForFace(static_cast<LPCWSTR16>(tok.ParamPointer(iFace)), &fFound);
    } else if (wFont == 0 && fInitial) {
        // PfxReadPair delivers font and size together; the size is dropped here, so the code's own
        // size field is unaffected.
        WORD wSize = 0;
        (void)PfxReadPair(g_eng.pfx.pArea, kNumInitialFontType, &wFont, &wSize);
    }
    // This also covers a current or initial font that is merely kept, since the code about to be
    // inserted names that font once more.
    if (wFont != 0 && fFound)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wFont);
    return wFont;
}

// Reads the appearance fields shared by both codes from parameters iFace on into the data at
// the offsets given, with the current data as defaults.
void NumReadAppearance(const CQMToken& tok, UINT iFace, bool fInitial, BYTE* p, UINT uFont, UINT uSize,
                       UINT uAttrs, UINT uRed)
{
    // The data must already hold the defaults, because each field not given is left or rewritten
    // as it stands. From iFace on the parameters are face, size, four colour bytes, then attribute
    // numbers without a fixed end.
    WdsPutU16(p + uFont, NumAppearanceFont(tok, iFace, WdsGetU16(p + uFont), fInitial));
    if (tok.HasParam(iFace + 1))
        WdsPutU16(p + uSize, WORD(tok.GetParamMeasure(iFace + 1) * 3));   // 1/3600 inch
    for (UINT i = 0; i < 4; ++i)
        if (tok.HasParam(iFace + 2 + i))
            p[uRed + i] = tok.GetParamByte(iFace + 2 + i);
    WdsPutU32(p + uAttrs, NumAttributes(tok, iFace + 6, WdsGetU32(p + uAttrs)));
}

// Answers null for a number in no row; EdtNumberingCommand turns that into its error answer.
const NUMCMDRANGE* NumRangeOf(WORD wNumber)
{
    for (const NUMCMDRANGE& r : kNumRanges)
        if (wNumber >= r.wFirst && wNumber <= r.wLast)
            return &r;
    return nullptr;
}

// The count follows the allocation, so a caller that gets null also reports 0 cells.
TOKENPARAM* NumOneCell(int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    *pnCount = p != nullptr ? 1 : 0;
    return p;
}

// The value (fMethod false) or method of level 1 of a built-in number at the cursor.
WORD NumLevelOne(UINT uKind, bool fMethod)
{
    // Kinds up to 5 have their counters brought up to date at the cursor before the levels are
    // read; the other kinds are read as they stand.
    if (uKind <= 5)
        FmtBuiltInCountersUpdate();
    WORD* pwLevels = nullptr;
    // Element 0 is the number of levels and the values start at element 1, so a count of 0 means
    // there is no first level to read and the answer is 0.
    if (EngCounterLevels(uKind, &pwLevels) != 0 || pwLevels == nullptr || pwLevels[0] == 0)
        return 0;
    if (!fMethod)
        return pwLevels[1];
    const WORD* pw = pwLevels;
    // Levels count from 0 in this call, so 0 asks for level 1.
    return WORD(EngCounterLevelMethod(0, &pw));
}

// The queries of numbers and of methods, by number: the kind, and whether it asks the method.
struct NUMQUERYROW {
    WORD wNumber;
    BYTE bKind;
    bool fMethod;
};
// For kinds 2 to 6 and 9 the method query is the value query plus 6, as 0x4042 and 0x4048 for kind
// 2; kind 10 has the neighbouring pair 0x41F9 and 0x41FA.
constexpr NUMQUERYROW kNumQueries[] = {
    {0x4042, 2, false}, {0x4043, 3, false}, {0x4044, 4, false}, {0x4045, 5, false},
    {0x4046, 6, false}, {0x4047, 9, false}, {0x41F9, 10, false},
    {0x4048, 2, true}, {0x4049, 3, true}, {0x404A, 4, true}, {0x404B, 5, true},
    {0x404C, 6, true}, {0x404D, 9, true}, {0x41FA, 10, true},
};

// The face name of a font as a string cell.
void NumFaceCell(TOKENPARAM& cell, WORD wFont)
{
    // Zeroed, and EdtFontPacketFace ends it as well, so font 0 gives an empty string.
    WCHAR16 wz[kNumFaceChars] = {};
    EdtFontPacketFace(wFont, wz, kNumFaceChars);
    (void)cell.SetString(wz, 0);
}

// A parameter not given passes, because the commands then take a default or the value in force.
bool NumIsByteCell(const CQMToken& tok, UINT i)
{
    return !tok.HasParam(i) || tok.IsParamEnum(i);
}

}  // namespace

// Searches back from the cursor for the code and copies the first cb bytes of its data. The output
// is zeroed before anything can fail, which is why the callers here can ignore the answer: without
// a code in force they work with zeros.
bool EdtCodeDataInForce(WORD wCode, BYTE* pOut, UINT cb)
{
    std::fill(pOut, pOut + cb, BYTE(0));
    if (g_eng.pText == nullptr)
        return false;
    // The search moves the cursor, so its place is marked here; the way out below is shared by
    // success and failure, so the cursor returns and the mark is freed in both cases.
    const BYTE hHere = EngMarkSave();
    bool bFound = false;
    // The search answers 0 when it found the code. One step back then puts the cursor before it,
    // where EdtVarCodeAfter can read it.
    if (EdtFindCodeWordBack(wCode) == 0 && FmtCodeRetreat() != 0) {
        EDTVARVIEW v{};
        // Longer data is accepted and cut to cb: a page-number position code of 23 bytes still
        // answers a request for 22. Shorter data counts as not found and leaves the zeros.
        if (EdtVarCodeAfter(&v) && v.wCode == wCode && v.cbData >= cb) {
            std::copy(v.pData, v.pData + cb, pOut);
            bFound = true;
        }
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return bFound;
}

// Builds the body as the flags byte, an optional list of one id (a count of 1, then the id with
// its low byte first) and the data. With an id, 22 data bytes make a body of 26; the frame size is
// added on top for the inserted code. The flag and the list must go together, as the flag
// announces the list.
int EdtInsertNumberCode(BYTE bGroup, BYTE bSubgroup, BYTE bFlags, bool fWithId, WORD wId, const BYTE* pData, UINT cbData)
{
    std::vector<BYTE> buf{BYTE(bFlags | (fWithId ? kEdtCodeFlagIds : 0))};
    if (fWithId) {
        buf.push_back(1);
        buf.push_back(BYTE(wId));
        buf.push_back(BYTE(wId >> 8));
    }
    buf.insert(buf.end(), pData, pData + cbData);
    return EdtInsertCodeAndPass(bGroup, bSubgroup, UINT(buf.size()) + kEdtCodeSizeFrame, buf.data());
}

int EdtNumberingCommand(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD wNumber = tok.m_wNumber;
    // This number is in no row of kNumRanges, so it has to be handled before the lookup; its code
    // carries no data, just the flags.
    if (wNumber == kCmdPageNumberDisplayFormat)
        return EdtInsertNumberCode(kNumGroupChar, kNumSubFormattedPage, kEdtCodeFlagDisplay, false, 0, nullptr, 0);
    const NUMCMDRANGE* pRange = NumRangeOf(wNumber);
    // A number outside the family inserts nothing and answers -93.
    if (pRange == nullptr)
        return -93;
    const BYTE bKind = pRange->abKinds[wNumber - pRange->wFirst];
    std::vector<BYTE> data;
    switch (pRange->bGroup) {
    case kEdtGroupNumSet:
        // The count, the first level (0) and one 16-bit value per parameter.
        data = {BYTE(tok.m_cParams), 0};
        // Parameters 1, 2 and 3 give the bytes 03 00 01 00 02 00 03 00. One not given is written
        // as 0, so that the values behind it keep their levels.
        for (UINT i = 0; i < tok.m_cParams; ++i) {
            const LONG l = NumParam(tok, i);
            data.push_back(BYTE(l));
            data.push_back(BYTE(l >> 8));
        }
        return EdtInsertNumberCode(kEdtGroupNumSet, bKind, 0, false, 0, data.data(), UINT(data.size()));
    case kEdtGroupNumMethod:
        // The level byte, 0 for the first level, comes before the method; a method not given is
        // written as 0.
        data = {0, BYTE(NumParam(tok, 0))};
        return EdtInsertNumberCode(kEdtGroupNumMethod, bKind, 0, false, 0, data.data(), UINT(data.size()));
    case kEdtGroupNumDisplay:
        data = {0};
        // The display subgroups are the kinds doubled, so kind 2 becomes subgroup 4 and kind 8
        // becomes 16. These codes also carry the display flag, which the set, method and step
        // codes do not.
        return EdtInsertNumberCode(kEdtGroupNumDisplay, BYTE(bKind * 2), kEdtCodeFlagDisplay, false, 0, data.data(), 1);
    default:
        // Increment and decrement come here; the group from the row tells them apart, and the data
        // is just the level byte 0.
        data = {0};
        return EdtInsertNumberCode(pRange->bGroup, bKind, 0, false, 0, data.data(), 1);
    }
}

// Parameter 0 is the position, 1 says whether the appearance counts, 2 and 3 are face and size, 4
// to 7 the colour bytes, and from 8 on come attribute numbers.
int EdtPageNumberPosition(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    // One byte more than the fixed data, for the position that may be added at the end. If
    // parameter 1 is 0 or not given, the appearance fields stay zero and the code in force is not
    // consulted.
    BYTE ab[kNumPpBytes + 1] = {};
    if (NumParam(tok, 1) != 0) {
        // The appearance counts: every field not given keeps the position code in force.
        (void)EdtCodeDataInForce(kNumCodePagePos, ab, kNumPpBytes);
        ab[kNumPpAppearance] = 1;
        // The initial font may stand in only when the parameter list reaches the size, that is,
        // from four parameters on.
        NumReadAppearance(tok, 2, tok.m_cParams >= 4, ab, kNumPpFont, kNumPpSize, kNumPpAttrs, kNumPpRed);
    }
    // The data copied from the code in force brings its own leading bytes, marker and tail along,
    // so these are reset after the appearance was read and not before.
    ab[0] = ab[1] = 0;
    WdsPutU16(ab + kNumPpMarker, 0xFFFF);
    WdsPutU16(ab + kNumPpMarker + 2, 0);
    ab[kNumPpBytes - 2] = ab[kNumPpBytes - 1] = 0;
    // Positions 9 and 10 are kept as the alternating positions 4 and 8 and named after them.
    const LONG lPosition = NumParam(tok, 0);
    UINT cb = kNumPpBytes;
    ab[kNumPpPosition] = BYTE(lPosition);
    // Position 9 is stored as 4 with a 23rd byte of 9, and 10 as 8 with a 23rd byte of 10; any
    // other position keeps the 22 bytes.
    if (lPosition == 9 || lPosition == 10) {
        ab[kNumPpPosition] = lPosition == 9 ? 4 : 8;
        ab[cb++] = BYTE(lPosition);
    }
    // The font id goes into the id list as well as into the data, so both name the same font.
    return EdtInsertNumberCode(kNumGroupPage, kNumSubPagePos, 0, true, WdsGetU16(ab + kNumPpFont), ab, cb);
}

int EdtLineNumbering(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    // cur holds the code in force and ab the new data, built from zeros. Options, position, first
    // number and interval are inherited parameter by parameter, but the appearance is inherited
    // only when parameter 8 lets it count.
    BYTE cur[kNumLnBytes] = {};
    (void)EdtCodeDataInForce(kNumCodeLineNum, cur, kNumLnBytes);
    BYTE ab[kNumLnBytes] = {};
    BYTE bOptions = cur[kNumLnOptions];
    for (UINT i = 0; i < 5; ++i) {
        if (!tok.HasParam(i))
            continue;
        // With 0x81 in force, a parameter 4 of 0 clears 0x80 and leaves 0x01; a parameter not
        // given leaves its bit alone.
        bOptions = NumParam(tok, i) != 0 ? BYTE(bOptions | kNumLnOptionBits[i]) : BYTE(bOptions & ~kNumLnOptionBits[i]);
    }
    ab[kNumLnOptions] = bOptions;
    WdsPutU16(ab + kNumLnPosition, tok.HasParam(5) ? WORD(tok.GetParamMeasure(5)) : WdsGetU16(cur + kNumLnPosition));
    WdsPutU16(ab + kNumLnFirst, tok.HasParam(6) ? WORD(NumParam(tok, 6)) : WdsGetU16(cur + kNumLnFirst));
    ab[kNumLnInterval] = tok.HasParam(7) ? BYTE(NumParam(tok, 7)) : cur[kNumLnInterval];
    WdsPutU16(ab + kNumLnMarker, 0xFFFF);
    // Parameter 8 left unset in a list of nine or more counts as yes; a shorter list or an
    // explicit 0 leaves the appearance fields, font included, at zero.
    if (tok.m_cParams >= 9 && (!tok.HasParam(8) || NumParam(tok, 8) != 0)) {
        // Font and size are one block of four bytes, and attributes with the colour bytes one
        // block of eight. Both must be in place before NumReadAppearance, which takes them as
        // defaults.
        std::copy(cur + kNumLnFont, cur + kNumLnFont + 4, ab + kNumLnFont);
        std::copy(cur + kNumLnAttrs, cur + kNumLnShade + 1, ab + kNumLnAttrs);
        ab[kNumLnAppearance] = 1;
        NumReadAppearance(tok, 9, tok.m_cParams >= 11, ab, kNumLnFont, kNumLnSize, kNumLnAttrs, kNumLnRed);
    }
    return EdtInsertNumberCode(kNumGroupLine, kNumSubLineNum, 0, true, WdsGetU16(ab + kNumLnFont), ab, kNumLnBytes);
}

// Answers 0 when the parameters can be used, else the number, counted from 1, of the first one
// that cannot. The order of checks therefore decides which parameter is reported.
int EdtPageNumberPositionState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams < 2)
        return 1;
    // Position and appearance switch are the two parameters that must be given; from the third on,
    // gaps are allowed.
    for (UINT i = 0; i < 2; ++i)
        if (!tok.HasParam(i) || !tok.IsParamIntType(i))
            return int(i) + 1;
    if (tok.HasParam(2) && !tok.ParamIsString(2))
        return 3;
    if (tok.HasParam(3) && tok.Param(3).dwType != kTpTypeX && tok.Param(3).dwType != kTpTypeW)
        return 4;
    for (UINT i = 4; i < 8 && i < tok.m_cParams; ++i)
        if (!NumIsByteCell(tok, i))
            return int(i) + 1;
    for (UINT i = 8; i < tok.m_cParams; ++i) {
        if (!tok.HasParam(i))
            continue;
        // Stricter than NumAttributes, which passes over a number outside 0 to 15: here such a
        // number is refused.
        const LONG n = NumParam(tok, i);
        if (!tok.IsParamIntType(i) || n < 0 || n > LONG(kNumAttrBitLast))
            return int(i) + 1;
    }
    return 0;
}

// The same answer convention as EdtPageNumberPositionState, but no single parameter is required;
// an empty list alone is refused, as parameter 1.
int EdtLineNumberingState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams == 0)
        return 1;
    for (UINT i = 0; i < 5 && i < tok.m_cParams; ++i)
        if (tok.HasParam(i) && !tok.IsParamIntType(i))
            return int(i) + 1;
    // The first switch has an upper limit of 1, while for switches 2 to 5 any integer passes, and
    // EdtLineNumbering takes each nonzero one as on.
    if (tok.HasParam(0) && NumParam(tok, 0) >= 2)
        return 1;
    if (tok.HasParam(5) && !tok.IsParamNumeric(5) && !tok.IsParamMeasure(5))
        return 6;
    if (tok.HasParam(6) && !tok.IsParamTypeU(6) && tok.Param(6).dwType != kTpTypeX)
        return 7;
    if (!NumIsByteCell(tok, 7))
        return 8;
    if (tok.HasParam(8) && (!tok.IsParamIntType(8) || NumParam(tok, 8) > 1))
        return 9;
    if (tok.HasParam(9) && !tok.ParamIsString(9))
        return 10;
    if (tok.HasParam(10) && !tok.IsParamNumeric(10) && !tok.IsParamMeasure(10))
        return 11;
    for (UINT i = 11; i < 15 && i < tok.m_cParams; ++i)
        if (!NumIsByteCell(tok, i))
            return int(i) + 1;
    // Everything from the sixteenth parameter on is an attribute number, matching the iFace + 6 at
    // which NumReadAppearance starts when the face is parameter 9.
    for (UINT i = 15; i < tok.m_cParams; ++i) {
        const LONG n = NumParam(tok, i);
        if (tok.HasParam(i) && (n < 0 || n > LONG(kNumAttrBitLast)))
            return int(i) + 1;
    }
    return 0;
}

int EdtNoteNumberSetState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    // Exactly one value is accepted, so a list for several levels is refused.
    if (tok.m_cParams != 1 || !tok.HasParam(0))
        return 1;
    return tok.IsParamTypeU(0) || tok.Param(0).dwType == kTpTypeX ? 0 : 1;
}

TOKENPARAM* EdtNumberingQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    const NUMQUERYROW* pQuery = nullptr;
    for (const NUMQUERYROW& q : kNumQueries)
        if (q.wNumber == wNumber)
            pQuery = &q;
    // The cell is allocated before the checks, so an unknown number or a missing text still
    // answers one cell, left without a value.
    TOKENPARAM* pCells = NumOneCell(pnCount);
    if (pCells == nullptr || pQuery == nullptr || g_eng.pText == nullptr)
        return pCells;
    FmtGotoSavedMark();
    if (!pQuery->fMethod) {
        (void)pCells[0].SetTypeU(NumLevelOne(pQuery->bKind, false), 0);
        return pCells;
    }
    WORD wMethod = NumLevelOne(pQuery->bKind, true);
    // Paragraph numbers whose style level is 0x60 or higher answer 5, whatever method the counter
    // itself holds.
    if (pQuery->bKind == kEdtNumKindParagraph && g_fmtStruct.bParaNumber >= kNumParaLevelCharacters)
        wMethod = kNumMethodCharacters;
    (void)pCells[0].SetInteger(wMethod, 0);
    return pCells;
}

// Answers ten cells: position, a constant 0, face, size, the four colour bytes, and the attributes
// as a low and a high word. With no code in force the fields read as zero and the face as empty.
TOKENPARAM* EdtPageNumberPositionQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    BYTE ab[kNumPpBytes + 1] = {};
    (void)EdtCodeDataInForce(kNumCodePagePos, ab, kNumPpBytes);
    TOKENPARAM* p = EngParamArrayAlloc(10);
    if (p == nullptr)
        return nullptr;
    (void)p[0].SetEnum(ab[kNumPpPosition], 0);
    (void)p[1].SetEnum(0, 0);
    NumFaceCell(p[2], WdsGetU16(ab + kNumPpFont));
    (void)p[3].SetTypeX(WdsGetU16(ab + kNumPpSize), 0);
    for (UINT i = 0; i < 4; ++i)
        (void)p[4 + i].SetEnum(ab[kNumPpRed + i], 0);
    (void)p[8].SetTypeU(WdsGetU16(ab + kNumPpAttrs), 0);
    (void)p[9].SetTypeU(WdsGetU16(ab + kNumPpAttrs + 2), 0);
    *pnCount = 10;
    return p;
}

TOKENPARAM* EdtPageNumberFormatQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    const DSPPAGE* pPage = FmtCurrentPage();
    BYTE ab[kBoxShortTextMax] = {};
    const UINT cb = pPage != nullptr ? BoxReadShortTextPacket(pPage->numberText, ab, sizeof ab) : 0;
    std::vector<WCHAR16> text;
    // Reads whole 16-bit characters, low byte first as WdsGetU16 takes them, and stops at a zero
    // character or when fewer than two bytes are left.
    for (UINT i = 0; i + 2 <= cb && WdsGetU16(ab + i) != 0; i += 2)
        text.push_back(WdsGetU16(ab + i));
    // Added even when nothing was read, so a missing page gives an empty string and not a failure.
    text.push_back(0);
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (p == nullptr)
        return nullptr;
    // SetString answers 0 on failure; the array has not been handed over at that point, so it is
    // freed here and the count stays 0.
    if (p[0].SetString(text.data(), kTpfOwnBlock) == 0) {
        EngParamArrayFree(p);
        return nullptr;
    }
    *pnCount = 1;
    return p;
}

TOKENPARAM* EdtLineNumberingQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    BYTE ab[kNumLnBytes] = {};
    (void)EdtCodeDataInForce(kNumCodeLineNum, ab, kNumLnBytes);
    TOKENPARAM* p = EngParamArrayAlloc(16);
    if (p == nullptr)
        return nullptr;
    // Each option is answered as 0 or 1, not as its bit, so the fifth gives 1 for 0x80.
    for (UINT i = 0; i < 5; ++i)
        (void)p[i].SetInteger((ab[kNumLnOptions] & kNumLnOptionBits[i]) != 0 ? 1 : 0, 0);
    (void)p[5].SetTypeX(WdsGetU16(ab + kNumLnPosition), 0);
    (void)p[6].SetTypeU(WdsGetU16(ab + kNumLnFirst), 0);
    (void)p[7].SetTypeU(ab[kNumLnInterval], 0);
    WORD wFont = WdsGetU16(ab + kNumLnFont);
    WORD wSize = WdsGetU16(ab + kNumLnSize);
    if (wFont == 0) {
        // No line-numbering font: the document's initial font and its size stand in.
        (void)PfxReadPair(g_eng.pfx.pArea, kNumInitialFontType, &wFont, &wSize);
    }
    NumFaceCell(p[8], wFont);
    (void)p[9].SetTypeU(wSize, 0);
    for (UINT i = 0; i < 4; ++i)
        (void)p[10 + i].SetEnum(ab[kNumLnRed + i], 0);
    (void)p[14].SetTypeU(WdsGetU16(ab + kNumLnAttrs), 0);
    (void)p[15].SetTypeU(WdsGetU16(ab + kNumLnAttrs + 2), 0);
    *pnCount = 16;
    return p;
}

// The font-list record of font packet wFont: locked from the document's font list, null when the
// font is 0 or not listed.
FONTENTRY* NumFontRecord(WORD wFont)
{
    // The locked record is handed to the caller, who holds the lock from then on; on the null
    // answers nothing has been locked.
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    if (wFont == 0 || pList == nullptr)
        return nullptr;
    const int iIndex = EdtFindFontIndex(wFont);
    // The lookup can answer a negative index, so that is tested before the conversion to unsigned
    // for the comparison with the record count.
    if (iIndex < 0 || DWORD(iIndex) >= pList->cRecords)
        return nullptr;
    return static_cast<FONTENTRY*>(DAMlock(pList, DWORD(iIndex)));
}

FONTENTRY* EdtPageNumberFontRecord()
{
    // Without a position code in force the zeros give font 0 and so a null record.
    BYTE ab[kNumPpBytes] = {};
    (void)EdtCodeDataInForce(kNumCodePagePos, ab, kNumPpBytes);
    return NumFontRecord(WdsGetU16(ab + kNumPpFont));
}

FONTENTRY* EdtLineNumberFontRecord()
{
    // Unlike EdtLineNumberingQuery, this does not fall back to the initial font: font 0 answers
    // null.
    BYTE ab[kNumLnBytes] = {};
    (void)EdtCodeDataInForce(kNumCodeLineNum, ab, kNumLnBytes);
    return NumFontRecord(WdsGetU16(ab + kNumLnFont));
}

WORD EdtFontPacketForFace(LPCWSTR16 pwzFace, bool* pfFound)
{
    *pfFound = false;
    if (pwzFace == nullptr || g_eng.pfx.pArea == nullptr)
        return 0;
    // The names of a font entry: the face with its terminator, then four empty names.
    std::vector<BYTE> names;
    for (const WCHAR16* p = pwzFace; *p != 0; ++p) {
        names.push_back(BYTE(*p));
        names.push_back(BYTE(*p >> 8));
    }
    // The 2 is the zero character that ends the face. A face "Ab" thus starts 41 00 62 00 00 00,
    // followed by the bytes of the empty names.
    names.resize(names.size() + 2 + kEngFontEmptyNames, 0);
    FONTENTRY entry{};
    // The length is tested first, so names too long for the pool are never handed to it; either
    // failure answers packet 0 with *pfFound false.
    if (names.size() > kEngPoolMaxData || EngStringPoolIntern(nullptr, names.data(), UINT(names.size()), &entry.names, TRUE) == 0)
        return 0;
    WORD iIndex = 0;
    const int nGot = EngFontPacketGetOrAdd(&entry, &iIndex, g_eng.pfx.fonts.apLists[0], g_eng.pfx.pArea);
    // 0 means the packet already existed, 1 that it was added, and anything higher is a failure.
    // NumAppearanceFont relies on this difference to decide about adding a use.
    if (nGot > 1)
        return 0;
    *pfFound = nGot == 0;
    return entry.wPacketId;
}

void EdtFontPacketFace(WORD wId, LPWSTR16 pwzOut, UINT cchOut)
{
    // Ended before any test, so every early return leaves an empty string; cchOut must be at least
    // 1.
    pwzOut[0] = 0;
    if (wId == 0 || g_eng.pfx.pArea == nullptr)
        return;
    const LONG cb = getPrefixSize(g_eng.pfx.pArea, wId);
    if (cb < LONG(kEngFontHeaderBytes))
        return;
    std::vector<BYTE> packet(static_cast<size_t>(cb));
    if (readPrefixData(g_eng.pfx.pArea, wId, 0, packet.data(), cb) != cb)
        return;
    const UINT cbNames = WdsGetU16(packet.data() + kEngFontNameLengthAt);
    // The stored length of the names is limited to the packet's real size, so a larger value
    // cannot lead the loop past the buffer.
    const UINT cbEnd = std::min<UINT>(UINT(cb), kEngFontHeaderBytes + cbNames);
    UINT n = 0;
    // n + 1 < cchOut keeps room for the terminator: with 64 the loop stops after 63 characters.
    // The zero after the face ends it earlier, so the names behind the face are not read.
    for (UINT at = kEngFontHeaderBytes; at + 1 < cbEnd && n + 1 < cchOut; at += 2) {
        const WCHAR16 ch = WCHAR16(packet[at] | (packet[at + 1] << 8));
        if (ch == 0)
            break;
        pwzOut[n++] = ch;
    }
    pwzOut[n] = 0;
}
