// formatcodes.cpp: the format-code insertion commands and their state functions.
#include "commands/formatcodes.h"

#include "bars/colornames.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "display/driver/redrawflags.h"
#include "engine/asyoutype.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/tokenparam.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "tools/typingseams.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Command numbers of the members.
enum : WORD {
    kCmdSoftSpace = 0x004B,
    kCmdHardSpace = 0x004C,
    kCmdSoftHyphen = 0x004D,
    kCmdHyphenationSoftReturn = 0x004F,
    kCmdForcePage = 0x0063,
    kCmdSuppress = 0x0064,
    kCmdCenterCurrentPage = 0x0089,
    kCmdCenterPages = 0x008A,
    kCmdWidowOrphan = 0x008B,
    kCmdFootnoteRestartEachPage = 0x0090,
    kCmdFootnoteContinuedMessage = 0x0091,
    kCmdFootnotePosition = 0x0092,
    kCmdBinding = 0x0094,
    kCmdSubdividePageOff = 0x0097,
    kCmdLineHeight = 0x009C,
    kCmdHyphenationZoneLeft = 0x009E,
    kCmdHyphenationZoneRight = 0x009F,
    kCmdJustification = 0x00A3,
    kCmdHyphenation = 0x00A4,
    kCmdUnderlineSpaces = 0x00AF,
    kCmdUnderlineTabs = 0x00B0,
    kCmdAdvance = 0x00B1,
    kCmdHyphenationIgnore = 0x00BB,
    kCmdKerning = 0x00BD,
    kCmdTextColor = 0x00BE,
    kCmdWordLetterSpacing = 0x00C7,
    kCmdBlockProtect = 0x00CB,
    kCmdOverstrikeCreate = 0x00CD,
    kCmdOverstrikeEdit = 0x00CE,
    kCmdDoubleSidedPrint = 0x0211,
    kCmdEndCenterOrAlignment = 0x0284,
    kCmdUnderlineStyle = 0x0429,
    kCmdUnderlineColor = 0x0436,
};

constexpr BYTE kGroupPage = 0xD1;
constexpr BYTE kGroupLine = 0xD3;
constexpr BYTE kGroupChar = 0xD4;
constexpr UINT kCodeFrame = 7;             // size argument = data (flags byte first) + 7
constexpr BYTE kSubOverstrike = 0x29;
constexpr WORD kCodeWordOverstrike = 0x29D4;
constexpr BYTE kSubBlockProtectOn = 0x26;
constexpr BYTE kSubBlockProtectOff = 0x27;
constexpr DWORD kResultFlag = kTokResultTypeA;   // the state as a flag
constexpr BYTE kPlaceKeep = 0x01;          // DOCSTATE::bPlaceFlags: the code stays at the insertion point
constexpr int kWordEndSpace = 1;
constexpr int kWordEndAdvance = 5;
constexpr UINT kSuppressMaxItems = 8;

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
    {kCmdForcePage, kGroupLine, 0x13, kRuleForcePage},
    {kCmdCenterCurrentPage, kGroupPage, 0x04, kRuleState},
    {kCmdCenterPages, kGroupPage, 0x05, kRuleState},
    {kCmdWidowOrphan, kGroupPage, 0x06, kRuleState},
    {kCmdFootnoteRestartEachPage, kGroupPage, 0x0B, kRuleState},
    {kCmdFootnoteContinuedMessage, kGroupPage, 0x0C, kRuleState},
    {kCmdFootnotePosition, kGroupPage, 0x0D, kRuleIsOne},
    {kCmdDoubleSidedPrint, kGroupPage, 0x13, kRuleDoubleSided},
    {kCmdHyphenationZoneLeft, kGroupLine, 0x02, kRulePercent},
    {kCmdHyphenationZoneRight, kGroupLine, 0x03, kRulePercent},
    {kCmdJustification, kGroupLine, 0x05, kRuleJustify},
    {kCmdHyphenation, kGroupLine, 0x06, kRuleStateOn},
    {kCmdUnderlineSpaces, kGroupChar, 0x02, kRuleState},
    {kCmdUnderlineTabs, kGroupChar, 0x03, kRuleState},
    {kCmdKerning, kGroupChar, 0x16, kRuleState},
    {kCmdUnderlineStyle, kGroupChar, 0x62, kRuleUnderline},
};

LONG Param(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : 0;
}

void InsertData(BYTE bGroup, BYTE bSubgroup, BYTE* pData, UINT cbData)
{
    (void)EngInsertCode(bGroup, bSubgroup, cbData + kCodeFrame, pData, nullptr, nullptr);
}

// A variable-length code from its data: the flags byte, then the value bytes.
void InsertVar(BYTE bGroup, BYTE bSubgroup, std::initializer_list<BYTE> values, BYTE bFlags = 0)
{
    BYTE ab[16] = {bFlags};
    UINT cb = 1;
    for (BYTE b : values)
        ab[cb++] = b;
    InsertData(bGroup, bSubgroup, ab, cb);
}

// A single-byte code inside the insert nesting counter, then the as-you-type processing and the
// line's redraw.
void InsertSingle(BYTE bCode)
{
    ++g_eng.cInsertNesting;
    (void)EngInsertCode(bCode, 0, 0, nullptr, nullptr, nullptr);
    --g_eng.cInsertNesting;
    if (EngAsYouTypeHook() != 0)
        PrfRecheckWordHere();
    EdtRequestLineRedraw();
}

// The value byte of a one-byte member; false when the parameter's value inserts nothing.
bool MemberValue(const FMTMEMBER& m, const CQMToken& tok, BYTE* pb)
{
    const LONG l = Param(tok, 0);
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

void RunMember(const FMTMEMBER& m, const CQMToken& tok)
{
    if (m.bRule == kRuleSingle) {
        if (m.wCommand == kCmdHardSpace)
            PrfProcessTypedWord(kWordEndSpace);   // the space ends a word
        InsertSingle(m.bGroup);
        return;
    }
    BYTE b = 0;
    if (!MemberValue(m, tok, &b))
        return;
    InsertVar(m.bGroup, m.bSubgroup, {b});
    if (m.bRule == kRuleJustify)
        DspRequestWholeRedraw(&g_eng.redraw.flags);
}

BYTE SuppressMask(const CQMToken& tok)
{
    if (tok.m_cParams == 1 && tok.IsParamEnum(0))
        return BYTE(tok.ParamValue(0));
    BYTE bMask = 0;
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        const LONG l = Param(tok, i);
        if (l >= 0 && l <= 7)
            bMask |= BYTE(1u << l);
    }
    return bMask;
}

// Advance: Where 0 to 2 across (0 and 1 relative, 0 negated), 3 to 5 down (3 and 4 relative, 3
// negated); 2 and 5 are absolute.
void Advance(const CQMToken& tok)
{
    const LONG lWhere = Param(tok, 0);
    if (lWhere < 0 || lWhere > 5 || tok.m_cParams < 2)
        return;
    SHORT sAmount = tok.GetParamMeasure(1);
    if (lWhere == 0 || lWhere == 3)
        sAmount = SHORT(-sAmount);
    const BYTE bAbsolute = lWhere == 2 || lWhere == 5 ? 1 : 0;
    InsertVar(kGroupChar, lWhere <= 2 ? 0x04 : 0x05, {bAbsolute, BYTE(sAmount & 0xFF), BYTE(WORD(sAmount) >> 8)});
    PrfProcessTypedWord(kWordEndAdvance);
}

void Binding(const CQMToken& tok)
{
    const LONG lEdge = Param(tok, 0);
    if (lEdge < 0 || lEdge > 3)
        return;
    const WORD wOffset = WORD(tok.m_cParams >= 2 ? tok.GetParamMeasure(1) : 0);
    const BYTE bAlternating = tok.m_cParams == 3 && Param(tok, 2) == 1 ? 1 : 0;
    InsertVar(kGroupPage, 0x0F, {BYTE(lEdge), BYTE(wOffset), BYTE(wOffset >> 8), bAlternating});
}

// A 16-bit value of a cell: a measure in document units, any other cell as its value.
WORD WordOrMeasure(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return 0;
    return WORD(tok.IsParamMeasure(i) ? tok.GetParamMeasure(i) : tok.ParamValue(i));
}

void LineHeight(const CQMToken& tok)
{
    const WORD wHeight = WordOrMeasure(tok, 0);
    const WORD wMinimum = tok.m_cParams >= 2 ? WORD(tok.GetParamMeasure(1)) : 0;
    InsertVar(kGroupLine, 0x00, {BYTE(wHeight), BYTE(wHeight >> 8), BYTE(wMinimum), BYTE(wMinimum >> 8)});
}

void WordLetterSpacing(const CQMToken& tok)
{
    const WORD wChar = WORD(Param(tok, 0));
    const WORD wSpace = WORD(Param(tok, 1));
    InsertVar(kGroupChar, 0x23, {BYTE(wChar), BYTE(wChar >> 8), BYTE(wSpace), BYTE(wSpace >> 8)});
}

// The colour of TextColor and UnderlineColor: a known name in parameter 0, else parameters 0 to
// 2 when there are exactly three, else 1 to 3. Answers whether a name gave it.
bool ColorOf(const CQMToken& tok, BYTE abRgb[3])
{
    if (tok.ParamIsString(0) && tok.ParamPointer(0) != nullptr &&
        BarColorByName(static_cast<LPCWSTR16>(tok.ParamPointer(0)), abRgb) != 0)
        return true;
    const UINT iFirst = tok.m_cParams == 3 ? 0 : 1;
    for (UINT c = 0; c < 3; ++c)
        abRgb[c] = BYTE(Param(tok, iFirst + c));
    return false;
}

void TextColor(const CQMToken& tok)
{
    BYTE abRgb[3] = {};
    (void)ColorOf(tok, abRgb);
    InsertVar(kGroupChar, 0x18, {abRgb[0], abRgb[1], abRgb[2]});
}

void UnderlineColor(const CQMToken& tok)
{
    BYTE abRgb[3] = {};
    const bool bNamed = ColorOf(tok, abRgb);
    const BYTE bShade = bNamed || tok.m_cParams == 3 ? 100 : BYTE(Param(tok, 4));
    InsertVar(kGroupChar, 0x63, {abRgb[0], abRgb[1], abRgb[2], bShade});
}

void BlockProtect(CQMToken& tok)
{
    tok.SetResult(kResultFlag, (g_eng.bStateByte26 & 0x01) != 0 ? 1 : 0);
    if (!tok.HasParam(0))
        return;
    const LONG l = tok.ParamValue(0);
    if (l != 0 && l != 1)
        return;
    InsertVar(kGroupChar, l == 1 ? kSubBlockProtectOn : kSubBlockProtectOff, {0, 0}, 1);
}

void SubdividePageOff()
{
    g_eng.doc.bPlaceFlags |= kPlaceKeep;
    InsertVar(kGroupPage, 0x14, {1, 1});
    g_eng.doc.bPlaceFlags &= BYTE(~kPlaceKeep);
}

void Overstrike(const CQMToken& tok, bool bReplace)
{
    BYTE ab[kOverstrikeMaxData] = {};
    const auto* pwz = tok.ParamIsString(0) ? static_cast<const WCHAR16*>(tok.ParamPointer(0)) : nullptr;
    const UINT cb = EdtOverstrikeData(pwz, ab);
    if (!bReplace) {
        InsertData(kGroupChar, kSubOverstrike, ab, cb);
        return;
    }
    // The overstrike to replace: the next one after the insertion point, else the one before.
    const BYTE hHere = EngMarkSave();
    bool bFound = EngFindCodeForward(kCodeWordOverstrike) == 0 && FmtCodeRetreat() != 0;
    if (!bFound) {
        EngMarkGoto(hHere);
        bFound = EngFindCodeBack(kCodeWordOverstrike) == 0;
    }
    if (bFound && EngDeleteForward() != 0)
        InsertData(kGroupChar, kSubOverstrike, ab, cb);
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
}

}  // namespace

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
        RunMember(*pMember, tok);
        return 0;
    }
    switch (wNumber) {
    case kCmdSuppress: InsertVar(kGroupPage, 0x02, {SuppressMask(tok)}); break;
    case kCmdAdvance: Advance(tok); break;
    case kCmdBinding: Binding(tok); break;
    case kCmdSubdividePageOff: SubdividePageOff(); break;
    case kCmdLineHeight: LineHeight(tok); break;
    case kCmdWordLetterSpacing: WordLetterSpacing(tok); break;
    case kCmdTextColor: TextColor(tok); break;
    case kCmdUnderlineColor: UnderlineColor(tok); break;
    case kCmdBlockProtect: BlockProtect(tok); break;
    case kCmdOverstrikeCreate: Overstrike(tok, false); break;
    case kCmdOverstrikeEdit: Overstrike(tok, true); break;
    default: break;
    }
    return 0;
}

int EdtSuppressState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams == 0 || tok.m_cParams > kSuppressMaxItems)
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

int EdtHyphenZoneState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0))
        return 1;
    return BYTE(tok.ParamValue(0)) < 100 ? 0 : 1;
}
