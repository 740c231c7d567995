// formatcodes.cpp: the format-code insertion commands and their state functions.
#include "commands/formatcodes.h"

#include "cmdnumbers.h"
#include "codes/styletree.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/glineedit.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/enghooks.h"
#include "engine/redrawflags.h"
#include "engine/asyoutype.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/seams.h"
#include "engine/typingprep.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/windowglue.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/spans.h"
#include "format/markgoto.h"
#include "tools/typingseams.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Command numbers of the members.
enum : WORD {
    kEdtCmdLanguageCode = 0x00AE,
};

constexpr BYTE kEdtGroupPage = 0xD1;
constexpr BYTE kEdtGroupLine = 0xD3;
constexpr BYTE kEdtGroupChar = 0xD4;
constexpr UINT kEdtCodeFrame = 7;             // size argument = data (flags byte first) + 7
constexpr BYTE kEdtSubOverstrike = 0x29;
constexpr BYTE kEdtSubProtectOn = 0x26;
constexpr BYTE kEdtSubProtectOff = 0x27;
constexpr BYTE kEdtStateInEffect = 0x01;      // the pair's engine state byte: a block is open
constexpr DWORD kEdtResultFlag = kTokResultTypeA;   // the state as a flag
constexpr BYTE kEdtPlaceKeep = 0x01;          // DOCSTATE::bPlaceFlags: the code stays at the insertion point
constexpr int kEdtWordEndSpace = 1;
constexpr int kEdtWordEndAdvance = 5;
constexpr UINT kEdtSuppressMaxItems = 8;
constexpr BYTE kEdtNamedRegionFlags = 0x81;   // one packet id listed

// One member whose code is a single byte, or a variable-length code of one value byte.
struct FMTMEMBER {
    WORD wCommand;
    BYTE bGroup;       // the single byte, or the group
    BYTE bSubgroup;
    BYTE bRule;        // how the value byte comes from parameter 0 (kRule*)
};
enum : BYTE {
    kRuleSingle,       // a single-byte code
    kRuleState,        // 1 when parameter 0 is non-zero
    kRuleStateOn,      // 1, or 0 when parameter 0 is given and 0
    kRuleIsOne,        // 1 when parameter 0 is 1
    kRulePercent,      // (percent * 256 + 50) / 100
    kRuleUnderline,    // the style 0 to 6; 7 and above 0
    kRuleForcePage,    // 0 to 2, else nothing
    kRuleDoubleSided,  // 0, 1 or 3, else nothing
    kRuleJustify,      // 0 to 5, else nothing; then a whole redraw
};
constexpr FMTMEMBER kMembers[] = {
    {kCmdSoftSpace, 0x80, 0, kRuleSingle},
    {kCmdHardSpace, 0x81, 0, kRuleSingle},
    {kCmdSoftHyphen, 0x82, 0, kRuleSingle},
    {kCmdHyphenationSoftReturn, 0x86, 0, kRuleSingle},
    {kCmdHyphenationIgnore, 0x90, 0, kRuleSingle},
    {kCmdEndCenterOrAlignment, 0x89, 0, kRuleSingle},
    {kCmdForcePage, kEdtGroupLine, 0x13, kRuleForcePage},
    {kCmdCenterCurrentPage, kEdtGroupPage, 0x04, kRuleState},
    {kCmdCenterPages, kEdtGroupPage, 0x05, kRuleState},
    {kCmdWidowOrphan, kEdtGroupPage, 0x06, kRuleState},
    {kCmdFootnoteRestartEachPage, kEdtGroupPage, 0x0B, kRuleState},
    {kCmdFootnoteContinuedMessage, kEdtGroupPage, 0x0C, kRuleState},
    {kCmdFootnotePosition, kEdtGroupPage, 0x0D, kRuleIsOne},
    {kCmdDoubleSidedPrint, kEdtGroupPage, 0x13, kRuleDoubleSided},
    {kCmdHyphenationZoneLeft, kEdtGroupLine, 0x02, kRulePercent},
    {kCmdHyphenationZoneRight, kEdtGroupLine, 0x03, kRulePercent},
    {kCmdJustification, kEdtGroupLine, 0x05, kRuleJustify},
    {kCmdHyphenation, kEdtGroupLine, 0x06, kRuleStateOn},
    {kCmdUnderlineSpaces, kEdtGroupChar, 0x02, kRuleState},
    {kCmdUnderlineTabs, kEdtGroupChar, 0x03, kRuleState},
    {kCmdKerning, kEdtGroupChar, 0x16, kRuleState},
    {kCmdUnderlineStyle, kEdtGroupChar, 0x62, kRuleUnderline},
};

LONG FcParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : 0;
}

// The code goes in at the insertion point, or where its level puts it, and the cursor after
// what went in at the insertion point (EdtPassInsertedCodes).
void FcInsertData(BYTE bGroup, BYTE bSubgroup, BYTE* pData, UINT cbData)
{
    (void)EdtInsertCodeAndPass(bGroup, bSubgroup, cbData + kEdtCodeFrame, pData);
}

// A variable-length code from its data: the flags byte, then the value bytes.
void FcInsertVar(BYTE bGroup, BYTE bSubgroup, std::initializer_list<BYTE> values, BYTE bFlags = 0)
{
    BYTE ab[16] = {bFlags};
    UINT cb = 1;
    for (BYTE b : values)
        ab[cb++] = b;
    FcInsertData(bGroup, bSubgroup, ab, cb);
}

// A single-byte code inside the insert nesting counter, then the as-you-type processing and the
// line's redraw.
void FcInsertSingle(BYTE bCode)
{
    const BYTE hAfter = EdtMarkInsertionPoint();
    ++g_eng.cInsertNesting;
    (void)EngInsertCode(bCode, 0, 0, nullptr, nullptr, nullptr);
    --g_eng.cInsertNesting;
    EdtPassInsertedCodes(hAfter);
    if (EngAsYouTypeHook() != 0)
        PrfRecheckWordHere();
    EdtRequestLineRedraw();
}

// The value byte of a one-byte member; false when the parameter's value inserts nothing.
bool FcMemberValue(const FMTMEMBER& m, const CQMToken& tok, BYTE* pb)
{
    const LONG l = FcParam(tok, 0);
    switch (m.bRule) {
    case kRuleState: *pb = l != 0 ? 1 : 0; return true;
    case kRuleStateOn: *pb = tok.HasParam(0) && l == 0 ? 0 : 1; return true;
    case kRuleIsOne: *pb = l == 1 ? 1 : 0; return true;
    case kRulePercent: *pb = BYTE((DWORD(BYTE(l)) * 256 + 50) / 100); return true;
    case kRuleUnderline: *pb = l >= 0 && l < 7 ? BYTE(l) : 0; return true;
    case kRuleForcePage: *pb = BYTE(l); return l >= 0 && l <= 2;
    case kRuleDoubleSided: *pb = BYTE(l); return l == 0 || l == 1 || l == 3;
    case kRuleJustify: *pb = BYTE(l); return l >= 0 && l <= 5;
    default: return false;
    }
}

void FcRunMember(const FMTMEMBER& m, const CQMToken& tok)
{
    if (m.bRule == kRuleSingle) {
        if (m.wCommand == kCmdHardSpace)
            PrfProcessTypedWord(kEdtWordEndSpace);   // the space ends a word
        FcInsertSingle(m.bGroup);
        return;
    }
    BYTE b = 0;
    if (!FcMemberValue(m, tok, &b))
        return;
    FcInsertVar(m.bGroup, m.bSubgroup, {b});
    if (m.bRule == kRuleJustify) {
        // The selected lines moved along: the window is drawn again, the highlight from where
        // their text now stands.
        EdtRetakeSelectionPlaces();
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
}

BYTE FcSuppressMask(const CQMToken& tok)
{
    if (tok.m_cParams == 1 && tok.IsParamEnum(0))
        return BYTE(tok.ParamValue(0));
    BYTE bMask = 0;
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        const LONG l = FcParam(tok, i);
        if (l >= 0 && l <= 7)
            bMask |= BYTE(1u << l);
    }
    return bMask;
}

// Advance: Where 0 to 2 across (0 and 1 relative, 0 negated), 3 to 5 down (3 and 4 relative, 3
// negated); 2 and 5 are absolute.
void FcAdvance(const CQMToken& tok)
{
    const LONG lWhere = FcParam(tok, 0);
    if (lWhere < 0 || lWhere > 5 || tok.m_cParams < 2)
        return;
    SHORT sAmount = tok.GetParamMeasure(1);
    if (lWhere == 0 || lWhere == 3)
        sAmount = SHORT(-sAmount);
    const BYTE bAbsolute = lWhere == 2 || lWhere == 5 ? 1 : 0;
    FcInsertVar(kEdtGroupChar, lWhere <= 2 ? 0x04 : 0x05, {bAbsolute, BYTE(sAmount & 0xFF), BYTE(WORD(sAmount) >> 8)});
    PrfProcessTypedWord(kEdtWordEndAdvance);
}

void FcBinding(const CQMToken& tok)
{
    const LONG lEdge = FcParam(tok, 0);
    if (lEdge < 0 || lEdge > 3)
        return;
    const WORD wOffset = WORD(tok.m_cParams >= 2 ? tok.GetParamMeasure(1) : 0);
    const BYTE bAlternating = tok.m_cParams == 3 && FcParam(tok, 2) == 1 ? 1 : 0;
    FcInsertVar(kEdtGroupPage, 0x0F, {BYTE(lEdge), BYTE(wOffset), BYTE(wOffset >> 8), bAlternating});
}

// A 16-bit value of a cell: a measure in document units, any other cell as its value.
WORD FcWordOrMeasure(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return 0;
    return WORD(tok.IsParamMeasure(i) ? tok.GetParamMeasure(i) : tok.ParamValue(i));
}

void FcLineHeight(const CQMToken& tok)
{
    const WORD wHeight = FcWordOrMeasure(tok, 0);
    const WORD wMinimum = tok.m_cParams >= 2 ? WORD(tok.GetParamMeasure(1)) : 0;
    FcInsertVar(kEdtGroupLine, 0x00, {BYTE(wHeight), BYTE(wHeight >> 8), BYTE(wMinimum), BYTE(wMinimum >> 8)});
}

void FcWordLetterSpacing(const CQMToken& tok)
{
    const WORD wChar = WORD(FcParam(tok, 0));
    const WORD wSpace = WORD(FcParam(tok, 1));
    FcInsertVar(kEdtGroupChar, 0x23, {BYTE(wChar), BYTE(wChar >> 8), BYTE(wSpace), BYTE(wSpace >> 8)});
}

// The colour of TextColor and UnderlineColor: a known name in parameter 0, else parameters 0 to
// 2 when there are exactly three, else 1 to 3. Answers whether a name gave it.
bool FcColorOf(const CQMToken& tok, BYTE abRgb[3])
{
    if (tok.ParamIsString(0) && tok.ParamPointer(0) != nullptr &&
        EngCallHook(g_engHooks.pfnColorByName, 0, static_cast<LPCWSTR16>(tok.ParamPointer(0)), abRgb) != 0)
        return true;
    const UINT iFirst = tok.m_cParams == 3 ? 0 : 1;
    for (UINT c = 0; c < 3; ++c)
        abRgb[c] = BYTE(FcParam(tok, iFirst + c));
    return false;
}

void FcTextColor(const CQMToken& tok)
{
    BYTE abRgb[3] = {};
    (void)FcColorOf(tok, abRgb);
    // With a graphics line under edit the colour is the line's: no code goes into the text.
    if (EdtGraphicsLineTakeColor(abRgb))
        return;
    // The word at the insertion point is selected for the colour where automatic word
    // selection applies; that selection, and only one this command made, ends with it (inside
    // another command's held selection, such as QuickFont's, none is made).
    const bool bStarted = EngSelectStart(0, /*nDirection=*/0) != 0;
    FcInsertVar(kEdtGroupChar, 0x18, {abRgb[0], abRgb[1], abRgb[2]});
    if (bStarted)
        CmdAppEndModalState();
}

void FcUnderlineColor(const CQMToken& tok)
{
    BYTE abRgb[3] = {};
    const bool bNamed = FcColorOf(tok, abRgb);
    const BYTE bShade = bNamed || tok.m_cParams == 3 ? 100 : BYTE(FcParam(tok, 4));
    FcInsertVar(kEdtGroupChar, 0x63, {abRgb[0], abRgb[1], abRgb[2], bShade});
}

// BlockProtect: 1 opens a protected block at the insertion point (over a selection the engine
// closes it at the selection's end), 0 closes the open one there. The engine writes the begin
// only where no block is open and the end only inside one (its pairing test reads the pair's
// state byte), so the byte first takes the block state in force at the insertion point: the
// formatter's, as the toggle, the check mark and the query read it.
void FcBlockProtect(CQMToken& tok)
{
    const bool fOpen = (g_fmt.settings.bProtect & kFmtBlockOpen) != 0;
    tok.SetResult(kEdtResultFlag, fOpen ? 1 : 0);
    if (!tok.HasParam(0))
        return;
    const LONG l = tok.ParamValue(0);
    if (l != 0 && l != 1)
        return;
    g_eng.bStateByte26 = fOpen ? BYTE(g_eng.bStateByte26 | kEdtStateInEffect) : BYTE(g_eng.bStateByte26 & ~kEdtStateInEffect);
    FcInsertVar(kEdtGroupChar, l == 1 ? kEdtSubProtectOn : kEdtSubProtectOff, {0, 0}, 1);
}

void FcSubdividePageOff()
{
    g_eng.doc.bPlaceFlags |= kEdtPlaceKeep;
    FcInsertVar(kEdtGroupPage, 0x14, {1, 1});
    g_eng.doc.bPlaceFlags &= BYTE(~kEdtPlaceKeep);
}

// The two letters of a language code in cell i (a text of one or two characters).
bool FcLanguageLetters(const CQMToken& tok, UINT i, BYTE ab[2])
{
    const auto* pwz = tok.ParamIsString(i) ? static_cast<const WCHAR16*>(tok.ParamPointer(i)) : nullptr;
    if (pwz == nullptr || pwz[0] == 0)
        return false;
    ab[0] = BYTE(pwz[0]);
    ab[1] = BYTE(pwz[1]);
    return true;
}

// Language: the flags byte is the second parameter's byte (0 without one), then the letters.
void FcLanguage(const CQMToken& tok)
{
    BYTE ab[2] = {};
    if (!FcLanguageLetters(tok, 0, ab))
        return;
    const bool bFlag = tok.m_cParams >= 2;
    if (bFlag)
        (void)EngPrepareTyping();
    FmtGotoSavedMark();
    // The word before the insertion point was typed in the language in force so far: a
    // correction waiting for it runs now, before the new language takes over from here.
    if (EngAsYouTypeHook() != 0)
        PrfRecheckWordHere();
    FcInsertVar(kEdtGroupChar, 0x1C, {ab[0], ab[1]}, bFlag ? tok.GetParamByte(1) : 0);
}

// InsertNamedRegion: the region names a new style-name packet of ObjectName; the code lists it.
void FcInsertNamedRegion(const CQMToken& tok)
{
    const auto* pwz = tok.ParamIsString(0) ? static_cast<LPCWSTR16>(tok.ParamPointer(0)) : nullptr;
    const WORD wPacket = pwz != nullptr ? StyCreateStylePacket(pwz) : 0;
    if (wPacket == 0)
        return;
    BYTE ab[] = {kEdtNamedRegionFlags, 1, BYTE(wPacket), BYTE(wPacket >> 8), 1};
    FcInsertData(kEdtGroupChar, 0x60, ab, sizeof(ab));
    if (g_eng.doc.wSelection != 0)
        CmdEndCommand(nullptr);
}

void FcOverstrike(const CQMToken& tok, bool bReplace)
{
    BYTE ab[kOverstrikeMaxData] = {};
    const auto* pwz = tok.ParamIsString(0) ? static_cast<const WCHAR16*>(tok.ParamPointer(0)) : nullptr;
    const UINT cb = EdtOverstrikeData(pwz, ab);
    if (!bReplace) {
        FcInsertData(kEdtGroupChar, kEdtSubOverstrike, ab, cb);
        return;
    }
    const BYTE hHere = EngMarkSave();
    if (EdtFindNearestOverstrike() && EngDeleteForward() != 0)
        FcInsertData(kEdtGroupChar, kEdtSubOverstrike, ab, cb);
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
}

}  // namespace

BOOL EdtFindNearestOverstrike()
{
    const BYTE hHere = EngMarkSave();
    bool bFound = EngFindCodeForward(kCodeWordOverstrike) == 0 && FmtCodeRetreat() != 0;
    if (!bFound) {
        EngMarkGoto(hHere);
        bFound = EngFindCodeBack(kCodeWordOverstrike) == 0;
    }
    if (!bFound)
        EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return bFound ? TRUE : FALSE;
}

UINT EdtOverstrikeData(const WCHAR16* pwz, BYTE ab[kOverstrikeMaxData])
{
    std::fill(ab, ab + kOverstrikeMaxData, BYTE(0));
    // The flags byte, then whole characters, then the 16-bit terminator.
    const UINT cchMax = (kOverstrikeMaxData - 1 - 2) / 2;
    UINT cch = 0;
    while (pwz != nullptr && pwz[cch] != 0 && cch < cchMax) {
        ab[1 + 2 * cch] = BYTE(pwz[cch]);
        ab[2 + 2 * cch] = BYTE(pwz[cch] >> 8);
        ++cch;
    }
    return 1 + 2 * cch + 2;
}

int EdtFormatCodeCommand(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    const WORD wNumber = tok.m_wNumber;
    const auto* pMember = std::find_if(std::begin(kMembers), std::end(kMembers),
                                       [wNumber](const FMTMEMBER& m) { return m.wCommand == wNumber; });
    if (pMember != std::end(kMembers)) {
        FcRunMember(*pMember, tok);
        return 0;
    }
    switch (wNumber) {
    case kCmdSuppress: FcInsertVar(kEdtGroupPage, 0x02, {FcSuppressMask(tok)}); break;
    case kCmdAdvance: FcAdvance(tok); break;
    case kCmdBinding: FcBinding(tok); break;
    case kCmdSubdividePageOff: FcSubdividePageOff(); break;
    case kCmdLineHeight: FcLineHeight(tok); break;
    case kCmdWordLetterSpacing: FcWordLetterSpacing(tok); break;
    case kCmdTextColor: FcTextColor(tok); break;
    case kCmdUnderlineColor: FcUnderlineColor(tok); break;
    case kCmdBlockProtect: FcBlockProtect(tok); break;
    case kCmdOverstrikeCreate: FcOverstrike(tok, false); break;
    case kCmdOverstrikeEdit: FcOverstrike(tok, true); break;
    case kCmdLanguage: FcLanguage(tok); break;
    case kEdtCmdLanguageCode: {
        BYTE ab[2] = {};
        if (FcLanguageLetters(tok, 0, ab))
            FcInsertVar(kEdtGroupChar, 0x01, {ab[0], ab[1]});
        break;
    }
    case kCmdInsertNamedRegion: FcInsertNamedRegion(tok); break;
    default: break;
    }
    return 0;
}

int EdtSuppressState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams == 0 || tok.m_cParams > kEdtSuppressMaxItems)
        return 1;
    if (tok.m_cParams == 1 && tok.IsParamEnum(0))
        return (tok.ParamValue(0) & 0x03) == 0x03 ? 1 : 0;
    bool abSeen[2] = {false, false};
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        if (!tok.IsParamIntType(i))
            return int(i + 1);
        const LONG l = tok.ParamValue(i);
        if (l < 0 || l > 7)
            return int(i + 1);
        if (l <= 1) {
            abSeen[l] = true;
            if (abSeen[0] && abSeen[1])
                return int(i + 1);   // top and bottom items exclude each other
        }
    }
    return 0;
}

int EdtAdvanceState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 2 || !tok.IsParamIntType(0) || !tok.IsParamMeasure(1))
        return 1;
    const LONG lWhere = tok.ParamValue(0);
    if (lWhere < 0 || lWhere > 5)
        return 1;
    const LONG lMax = lWhere == 2 || lWhere == 5 ? 0xFFFF : 0x7FFF;
    // A 16-bit measure cell holds its value; the others convert.
    const DWORD dwType = tok.Param(1).dwType;
    const LONG lAmount = dwType == kTpTypeW || dwType == kTpTypeX ? tok.ParamValue(1) : tok.GetParamMeasureLong(1);
    return lAmount < 0 || lAmount > lMax ? 2 : 0;
}

int EdtUnderlineStyleState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 1 || !tok.IsParamIntType(0))
        return 1;
    const LONG l = tok.ParamValue(0);
    return l >= 0 && l < 7 ? 0 : 1;
}

int EdtLanguageState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (!tok.ParamIsString(0) || tok.ParamPointer(0) == nullptr)
        return 1;
    const auto* pwz = static_cast<const WCHAR16*>(tok.ParamPointer(0));
    return pwz[0] != 0 && (pwz[1] == 0 || pwz[2] == 0) ? 0 : 1;
}

int EdtLineHeightState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0))
        return 1;
    if (!tok.IsParamIntType(0))
        return 0;
    const LONG l = tok.ParamValue(0);
    return l >= 0 && l <= 0xFFFF ? 0 : 1;
}

int EdtHyphenZoneState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0))
        return 1;
    return BYTE(tok.ParamValue(0)) < 100 ? 0 : 1;
}

BYTE EdtMarkInsertionPoint()
{
    const BYTE h = EngMarkSaveBefore();
    // Text inserted at the marker lands before it in either mode of the marker table.
    if (ENGMARK* pMark = EngMarkSlot(h); pMark != nullptr)
        pMark->bFlags |= kEngMarkFollowsFrozen;
    return h;
}

void EdtPassInsertedCodes(BYTE hAfter)
{
    if (g_eng.cNestCounter == 0) {   // in a nested edit the outer operation places the cursor
        while (EngMarkCompare(hAfter) == 4) {
            if (FmtCodeAdvance() == 0)
                break;   // the end of the text
        }
    }
    EngMarkFree(hAfter);
}

int EdtInsertCodeAndPass(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData)
{
    const BYTE hAfter = EdtMarkInsertionPoint();
    const int nStatus = EngInsertCode(bGroup, bSubgroup, wSizeArg, pData, nullptr, nullptr);
    EdtPassInsertedCodes(hAfter);
    return nStatus;
}
