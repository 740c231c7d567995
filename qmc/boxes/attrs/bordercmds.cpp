// bordercmds.cpp: the border commands on a border edit record, their checks and queries, and the
// text-border and table-border contexts of the attribute handler stack.
#include "boxes/attrs/bordercmds.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/attrs/colorparams.h"
#include "boxes/lines/extents.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "cmdnumbers.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

namespace {

// Numbers of the family without a published name.
inline constexpr WORD kObjectFirst = 0x0182;
inline constexpr WORD kObjectLast = 0x0184;
inline constexpr WORD kQueryInsideLeft = 0x4085;
inline constexpr WORD kQueryOutsideLeft = 0x4089;
inline constexpr WORD kQueryOutsideBottom = 0x408C;
inline constexpr WORD kQueryShadowLocation = 0x408E;
inline constexpr WORD kQueryShadowSize = 0x408F;
inline constexpr WORD kQueryShadowRed = 0x4090;
inline constexpr WORD kQueryShadowShading = 0x4093;
inline constexpr WORD kQueryShadowHeight = 0x423C;
// These 16 numbers run parallel to the first fill's queries: BoxTableBorderQuery turns 0x41D7 into
// kCmdEnvFill + 2 and asks the second fill edit.
inline constexpr WORD kQuerySecondFillFirst = 0x41D5;
inline constexpr WORD kQuerySecondFillLast = 0x41E4;
// The numbers a line query answers for a line style without a name of its own.
inline constexpr LONG kLineNumberLast = 11;
// Used for answers only; LineStyleParamOk does not take this number as a command parameter.
inline constexpr LONG kLineNumberSpecial = 126;

bool IsLineCommand(WORD w)
{
    return w >= kCmdBorderLeftLine && w <= kCmdBorderSeparatorLine;
}

bool IsBorderCommand(WORD w)
{
    return w >= kCmdBorderCornerRadius && w <= kCmdBorderUseBorderColor;
}

bool IsFillCommand(WORD w)
{
    return w >= kCmdFillColors && w <= kCmdFillSetGradient;
}

// The result indexes awLines and picks the mask bit, so the line command numbers must stay
// consecutive and in side order. Check IsLineCommand first, since a smaller number would wrap to a
// huge index.
UINT SideOfLineCommand(WORD w)
{
    return UINT(w - kCmdBorderLeftLine);
}

bool StateIsZeroOrOne(const CQMToken& tok)
{
    return tok.HasParam(0) && tok.IsParamIntType(0) && (tok.ParamValue(0) == 0 || tok.ParamValue(0) == 1);
}

// A string passes without being looked up, so an unknown style name is not refused here. Integers
// pass from 0 to 11, or as kBdNoLine.
bool LineStyleParamOk(const CQMToken& tok)
{
    if (!tok.HasParam(0))
        return false;
    if (tok.ParamIsString(0))
        return true;
    if (!tok.IsParamIntType(0))
        return false;
    const LONG l = tok.ParamValue(0);
    return (l >= 0 && l <= kLineNumberLast) || l == kBdNoLine;
}

// Replaces one side's line style. The border record gets the new id and mask bit, while the edit
// record notes which side was touched and whether it now has a line, so that a side set to no line
// can be told from one left alone.
void SetLine(BORDEREDIT* pEdit, const CQMToken& tok, BOOL fTakeCounts)
{
    BORDERDATA& d = *pEdit->pData;
    const UINT s = SideOfLineCommand(tok.m_wNumber);
    // The same side number serves the array and the masks: side 2 is awLines[2] and bit 0x04.
    const BYTE b = BYTE(1u << s);
    pEdit->wChange |= kBdChangeLines;
    pEdit->wTouchedLines |= b;
    const WORD wOld = d.awLines[s];
    WORD wNew = 0;
    // No line clears the side's bit and leaves wNew 0, so the id stored below is 0 as well.
    if (tok.HasParam(0) && tok.IsParamIntType(0) && tok.ParamValue(0) == kBdNoLine) {
        d.bLineMask = BYTE(d.bLineMask & ~b);
        pEdit->wPresentLines = WORD(pEdit->wPresentLines & ~b);
    } else {
        ENGCOUNTEDTEXT name{};
        EngParamToCounted(&tok.Param(0), 0, &name);
        wNew = WORD(PfxGetTypeBPacket(name.nLength, name.pwzText, TRUE));
        // The converted name is needed only for the lookup; from here on the style is known by its
        // id alone.
        EngHeapFree(name.pwzText);
        d.bLineMask |= b;
        pEdit->wPresentLines |= b;
    }
    d.awLines[s] = wNew;
    if (!fTakeCounts || PfxBoundArea() == nullptr)
        return;
    // The new use is taken before the old one is released. When both ids are the same, a count of
    // 1 goes to 2 and back to 1 rather than touching 0 in between.
    if (wNew != 0)
        (void)incrementPrefixCount(PfxBoundArea(), wNew);
    if (wOld != 0)
        (void)deletePrefix(PfxBoundArea(), wOld);
}

// A parameter left out keeps its side's value: with only parameters 0 and 2 given, entries 1 and 3
// stay as they were.
void SetSpacing(WORD aw[4], const CQMToken& tok)
{
    for (UINT i = 0; i < 4; ++i) {
        if (tok.HasParam(i))
            aw[i] = WORD(tok.GetParamMeasure(i));
    }
}

// Reads the parameters in order: location, size, colour, then a separate height. The index i
// carries the position from one part to the next.
void SetDropShadow(BORDEREDIT* pEdit, const CQMToken& tok)
{
    BORDERDATA& d = *pEdit->pData;
    UINT i = 0;
    if (tok.HasParam(0)) {
        d.bShadowLocation = BYTE(tok.ParamValue(0));
        i = 1;
    }
    if (tok.HasParam(i)) {
        // A new size also resets the height to match and drops the own-height flag, so a separate
        // height set earlier does not outlive it.
        d.bFlags = BYTE(d.bFlags & ~kBdOwnShadowHeight);
        d.wShadowSize = d.wShadowHeight = WORD(tok.GetParamMeasure(i));
        ++i;
    }
    i = BoxReadColorParams(tok, i, d.abShadowColour);
    // The height counts only when the colour reading ended at index 7, which is the full form:
    // location at 0, size at 1, colour from 2 to 6, height at 7.
    if (i == 7 && tok.HasParam(7)) {
        d.bFlags |= kBdOwnShadowHeight;
        d.wShadowHeight = WORD(tok.GetParamMeasure(7));
        pEdit->wChange |= kBdChangeShadowHeight;
    }
    pEdit->wChange |= kBdChangeShadow;
}

// Takes 1 for on and 0 for off. Another value, such as the -1 passed for a missing parameter,
// changes no spacing and only marks the switch as touched.
void SetAutoSpacing(BORDEREDIT* pEdit, LONG lState)
{
    BORDERDATA& d = *pEdit->pData;
    if (lState == 1) {
        // The spacings are cleared only on the change from off to on, so repeating the command
        // keeps values set since then.
        if ((d.bFlags & kBdAutoSpacing) == 0) {
            pEdit->wSwitchValues |= kBdSwitchAutoSpacing;
            d.bFlags |= kBdAutoSpacing;
            for (UINT i = 0; i < 4; ++i)
                d.awInside[i] = d.awOutside[i] = 0;
        }
    } else if (lState == 0) {
        d.bFlags = BYTE(d.bFlags & ~kBdAutoSpacing);
        pEdit->wSwitchValues = WORD(pEdit->wSwitchValues & ~kBdSwitchAutoSpacing);
        // The spacing overrides go with the automatic spacing.
        pEdit->wChange = WORD(pEdit->wChange & ~(kBdChangeInside | kBdChangeOutside));
    }
    pEdit->wChange |= kBdChangeSwitches;
    // wTouchedSwitches says that the switch was set and wSwitchValues says to what; both are
    // needed to tell switched off from never touched.
    pEdit->wTouchedSwitches |= kBdSwitchAutoSpacing;
}

// Builds a one-cell answer. Types other than kTpTypeX and kTpTypeU are written as an integer, and
// null comes back when no cell can be had.
TOKENPARAM* Cell(WORD wType, LONG lValue, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p == nullptr)
        return nullptr;
    switch (wType) {
    case kTpTypeX: (void)p[0].SetTypeX(lValue, 0); break;
    case kTpTypeU: (void)p[0].SetTypeU(lValue, 0); break;
    default: (void)p[0].SetInteger(lValue, 0); break;
    }
    return p;
}

// Answers a side's style by name when it has one, otherwise by number. A side without a style, or
// one whose record cannot be loaded, answers kBdNoLine.
TOKENPARAM* LineCell(WORD wId, int* pnCount)
{
    LINESTYLEREC rec{};
    LONG lNumber = kBdNoLine;
    if (wId != 0 && BoxLineStyleLoad(wId, &rec) == 0) {
        if (rec.nNameLength > 0)
            return EngParamCellsWithString(1, rec.szName, pnCount);
        // A style without a name keeps its number negated in the length field: -3 answers 3, and 0
        // answers 0.
        const LONG n = -rec.nNameLength;
        if ((n >= 0 && n <= kLineNumberLast) || n == kLineNumberSpecial)
            lNumber = n;
    }
    return Cell(kTpInteger, lNumber, pnCount);
}

// The context's check of a family number: 0 available, else 1 (or 2, see BoxBorderCommandParamState).
int ContextState(const CQMToken& tok, bool bTable)
{
    const WORD w = tok.m_wNumber;
    // Tested ahead of the ranges below, so these numbers are refused whichever edit is open.
    if ((w >= kObjectFirst && w <= kObjectLast) || w == kCmdBorderFillColors)
        return 1;
    // Fill commands need an edit that already has a style record, whereas border commands need
    // only the edit, because BoxApplyBorderCommand creates a missing border record.
    if (IsFillCommand(w))
        return g_eng.pFillEdit != nullptr && g_eng.pFillEdit->pStyle != nullptr ? BoxFillCommandParamState(tok) : 1;
    if (!IsBorderCommand(w) || g_eng.pBorderEdit == nullptr)
        return 1;
    if (bTable && w >= kCmdBorderCornerRadius && w <= kCmdBorderOutsideSpacing)
        return 1;
    return BoxBorderCommandParamState(tok);
}

// Whether the text-border context gets a border record for a command before applying it.
bool EnsureData(BORDEREDIT* pEdit)
{
    // The new record belongs to the edit from here on and is freed with it by BoxFreeBorderEdit.
    if (pEdit->pData == nullptr)
        pEdit->pData = BoxNewBorderData();
    return pEdit->pData != nullptr;
}

}  // namespace

// Changes the border record and notes in wChange which parts were set. It does not check parameter
// values, so run BoxBorderCommandParamState first, as the contexts below do through ContextState.
// A number that no case handles still answers 0.
int BoxApplyBorderCommand(BORDEREDIT* pEdit, const CQMToken& tok, BOOL fTakeCounts)
{
    if (pEdit == nullptr || !EnsureData(pEdit))
        return 1;
    BORDERDATA& d = *pEdit->pData;
    const WORD w = tok.m_wNumber;
    if (IsLineCommand(w)) {
        SetLine(pEdit, tok, fTakeCounts);
        return 0;
    }
    switch (w) {
    case kCmdBorderColor:
        (void)BoxReadColorParams(tok, 0, d.abColour);
        pEdit->wChange |= kBdChangeColour;
        break;
    case kCmdBorderUseBorderColor:
        // Only the value 1 switches this on; a missing parameter or another value switches it off.
        if (tok.HasParam(0) && tok.ParamValue(0) == 1) {
            d.bFlags |= kBdUseColour;
            pEdit->wSwitchValues |= kBdSwitchUseColour;
        } else {
            d.bFlags = BYTE(d.bFlags & ~kBdUseColour);
            pEdit->wSwitchValues = WORD(pEdit->wSwitchValues & ~kBdSwitchUseColour);
        }
        pEdit->wChange |= kBdChangeSwitches;
        pEdit->wTouchedSwitches |= kBdSwitchUseColour;
        break;
    case kCmdBorderCornerRadius:
        d.wCornerRadius = WORD(tok.GetParamMeasure(0));
        pEdit->wChange |= kBdChangeCorner;
        break;
    // The -1 stands for a missing parameter and is neither on nor off to SetAutoSpacing.
    case kCmdBorderSetSpacing: SetAutoSpacing(pEdit, tok.HasParam(0) ? tok.ParamValue(0) : -1); break;
    case kCmdBorderInsideSpacing:
        SetSpacing(d.awInside, tok);
        pEdit->wChange |= kBdChangeInside;
        break;
    case kCmdBorderOutsideSpacing:
        SetSpacing(d.awOutside, tok);
        pEdit->wChange |= kBdChangeOutside;
        break;
    case kCmdBorderDropShadow: SetDropShadow(pEdit, tok); break;
    default: break;
    }
    return 0;
}

int BoxBorderCommandParamState(const CQMToken& tok)
{
    const WORD w = tok.m_wNumber;
    if (IsLineCommand(w))
        return LineStyleParamOk(tok) ? 0 : 1;
    switch (w) {
    case kCmdBorderColor: return BoxValidColorParams(tok, 0);
    case kCmdBorderSetSpacing:
    case kCmdBorderUseBorderColor: return StateIsZeroOrOne(tok) ? 0 : 1;
    case kCmdBorderDropShadow: {
        // Without a location the command is available, and the remaining parameters are not
        // checked.
        if (!tok.HasParam(0))
            return 0;
        const LONG l = tok.ParamValue(0);
        if (!tok.IsParamIntType(0) || l < kBdShadowNone || l > kBdShadowUpperRight)
            return 1;
        if (l == kBdShadowNone && tok.m_cParams > 1)
            return 2;
        // The colour check starts at 2 because 0 is the location and 1 the size; the size itself
        // is not checked here.
        return BoxValidColorParams(tok, 2);
    }
    default: return 0;
    }
}

bool BoxIsBorderQuery(WORD w)
{
    // The shadow height query was given a number well outside the main range, so it needs its own
    // test.
    return (w >= kCmdEnvBorder && w <= kCmdEnvBorderUseBorderColor) || w == kQueryShadowHeight;
}

// Works down from the named queries to number ranges, where the distance from the first number is
// the array index. The shadow height comes last and needs no test of its own; it answers the
// shadow size unless kBdOwnShadowHeight is set.
TOKENPARAM* BoxBorderQuery(const BORDEREDIT* pEdit, WORD w, int* pnCount)
{
    *pnCount = 0;
    if (pEdit == nullptr || pEdit->pData == nullptr || !BoxIsBorderQuery(w))
        return nullptr;
    const BORDERDATA& d = *pEdit->pData;
    if (w == kCmdEnvBorder) {
        if (d.name.nLength > 0 && d.name.pwzText != nullptr)
            return EngParamCellsWithString(1, d.name.pwzText, pnCount);
        // A border without a name keeps its number negated in nLength, so -3 answers 3.
        return Cell(kTpInteger, -d.name.nLength, pnCount);
    }
    if (w >= kCmdEnvBorderLeftLine && w <= kCmdEnvBorderSeparatorLine)
        return LineCell(d.awLines[w - kCmdEnvBorderLeftLine], pnCount);
    if (w == kCmdEnvBorderCornerRadius)
        return Cell(kTpTypeX, d.wCornerRadius, pnCount);
    // Inside spacings take 0x4085 to 0x4088 and outside ones 0x4089 to 0x408C, so 0x4087 reads
    // awInside[2] and 0x408A reads awOutside[1].
    if (w >= kQueryInsideLeft && w < kQueryOutsideLeft)
        return Cell(kTpTypeX, d.awInside[w - kQueryInsideLeft], pnCount);
    if (w >= kQueryOutsideLeft && w <= kQueryOutsideBottom)
        return Cell(kTpTypeX, d.awOutside[w - kQueryOutsideLeft], pnCount);
    if (w == kCmdEnvBorderSetSpacing)
        return Cell(kTpInteger, (d.bFlags & kBdAutoSpacing) != 0 ? 1 : 0, pnCount);
    if (w == kQueryShadowLocation)
        return Cell(kTpTypeU, d.bShadowLocation, pnCount);
    if (w == kQueryShadowSize)
        return Cell(kTpTypeX, d.wShadowSize, pnCount);
    if (w >= kQueryShadowRed && w <= kQueryShadowShading)
        return Cell(kTpTypeU, d.abShadowColour[w - kQueryShadowRed], pnCount);
    if (w >= kCmdEnvBorderColorRed && w <= kCmdEnvBorderColorShading)
        return Cell(kTpTypeU, d.abColour[w - kCmdEnvBorderColorRed], pnCount);
    // When off this answers no cell at all, unlike the automatic spacing query, which answers 0.
    if (w == kCmdEnvBorderUseBorderColor)
        return (d.bFlags & kBdUseColour) != 0 ? Cell(kTpInteger, 1, pnCount) : nullptr;
    // kQueryShadowHeight
    return Cell(kTpTypeX, (d.bFlags & kBdOwnShadowHeight) != 0 ? d.wShadowHeight : d.wShadowSize, pnCount);
}

// Repeats the state check itself, so a command that arrives without one is still refused. Both
// refusal codes, 1 and 2, become kTokBadParam.
int BoxTextBorderCommand(CQMToken* pToken)
{
    if (ContextState(*pToken, false) != 0)
        return kTokBadParam;
    // ContextState lets through only fill and border numbers, so one that is not a border command
    // must be a fill command.
    if (!IsBorderCommand(pToken->m_wNumber)) {
        (void)BoxApplyFillCommand(g_eng.pFillEdit, *pToken);
        return 0;
    }
    (void)BoxApplyBorderCommand(g_eng.pBorderEdit, *pToken, FALSE);
    return 0;
}

int BoxTextBorderState(CQMToken* pToken)
{
    return ContextState(*pToken, false);
}

TOKENPARAM* BoxTextBorderQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // The border answers first; the fill edit record answers what it does not.
    if (BoxIsFillQuery(wNumber))
        return BoxFillQuery(g_eng.pFillEdit, wNumber, pnCount);
    return BoxBorderQuery(g_eng.pBorderEdit, wNumber, pnCount);
}

int BoxTableBorderCommand(CQMToken* pToken)
{
    if (ContextState(*pToken, true) != 0)
        return kTokBadParam;
    const WORD w = pToken->m_wNumber;
    if (IsFillCommand(w)) {
        // The fill is marked as changed only when the command was applied; a failure leaves the
        // flag alone and still answers 0.
        if (BoxApplyFillCommand(g_eng.pFillEdit, *pToken) == 0)
            g_eng.bTableBorderChange |= kTableFillChanged;
        return 0;
    }
    // Returns before anything is applied, so neither the border record nor the change flags are
    // touched.
    if (w == kCmdBorderSeparatorLine)
        return 0;
    // FALSE leaves the line styles' use counts alone: this edit holds style ids without owning a
    // use of them.
    if (BoxApplyBorderCommand(g_eng.pBorderEdit, *pToken, FALSE) == 0)
        g_eng.bTableBorderChange |= kTableBorderChanged;
    return 0;
}

int BoxTableBorderState(CQMToken* pToken)
{
    return ContextState(*pToken, true);
}

TOKENPARAM* BoxTableBorderQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // The fill test comes first because BoxBorderQuery answers null for a number outside its own
    // set.
    if (BoxIsFillQuery(wNumber))
        return BoxFillQuery(g_eng.pFillEdit, wNumber, pnCount);
    // The second fill's queries are the fill queries moved up.
    if (wNumber >= kQuerySecondFillFirst && wNumber <= kQuerySecondFillLast)
        return BoxFillQuery(g_eng.pSecondFillEdit, WORD(kCmdEnvFill + (wNumber - kQuerySecondFillFirst)), pnCount);
    return BoxBorderQuery(g_eng.pBorderEdit, wNumber, pnCount);
}
