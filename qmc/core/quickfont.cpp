// quickfont.cpp: QuickFont and QuickFontEx, which apply a whole font choice of the property
// bar's quick-font list in one step (face, size, colour and the set of appearance
// attributes), and their parameter validator.
#include "boxes/fontpacket.h"
#include "cmdnumbers.h"
#include "commands/attributes.h"
#include "commands/formatcodes.h"
#include "commands/subdocstate.h"
#include "core/appservices.h"
#include "core/settings.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/codeat.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "format/fonts/fontcmds.h"
#include "format/fontseams.h"
#include "format/state/typing.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// The face and size codes of the ordinary and the alternate script.
enum : BYTE {
    kGroupFont = 0xD4,
    kSubFace = 0x1A,
    kSubSize = 0x1B,
    kSubAltFace = 0x4E,
    kSubAltSize = 0x4F,
};

// The appearance attributes a quick font sets or clears.
inline constexpr LONG kFirstAppearance = 7;
inline constexpr LONG kLastAppearance = 15;
// QuickFontEx's cell that goes to the font packet, and where the packet builder takes it.
inline constexpr UINT kExValueCell = 5;
inline constexpr UINT kExValueFontParam = 6;

// The size argument of EngInsertCode for a buffer of cb bytes (flags, list and data).
constexpr UINT InsertSizeArg(UINT cb)
{
    return cb + 7;
}

// Runs an attribute command built from the cells; while bAtCursor is set the engine's flag
// tells the handler that nothing was selected.
int RunAppearance(CQMToken& tok, bool bAtCursor)
{
    g_eng.fApplyAtCursor = bAtCursor ? 1 : 0;
    const int nResult = CmdAttributeAppearance(&tok);
    g_eng.fApplyAtCursor = 0;
    return nResult;
}

}  // namespace

namespace {

// Moves the cursor raw past the codes in front of it until it has passed a font code of each of
// the two subgroups (the face and the size the command inserted, each going in in front of the
// one before), the colour and attribute codes between included; the cursor stays where it is
// when a character or the text's end comes first. The formatter's running state is stale
// afterwards, as after any raw step.
void StepPastFontCodes(BYTE bFaceSub, BYTE bSizeSub)
{
    bool fFace = false;
    bool fSize = false;
    constexpr int kMaxCodes = 64;
    const DWORD dwFrom = EngTextCursorOffset();
    for (int n = 0; n < kMaxCodes && !EngTextCursorAtEnd(); ++n) {
        VARCODEVIEW v{};
        const bool fVar = EngVarCodeAtCursor(&v);
        const WORD cb = VwGetCurrentCodeSize();
        const BYTE bCode = LOBYTE(EngCodePeek());
        if (cb == 0 || bCode <= kCodeCharLast || bCode == kCodeExtChar)
            break;
        if (EngTextMoveForward(cb) != 0)
            break;
        if (fVar && v.bGroup == kGroupFont) {
            fFace = fFace || v.bSubgroup == bFaceSub;
            fSize = fSize || v.bSubgroup == bSizeSub;
        }
        if (fFace && fSize) {
            g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
            return;
        }
    }
    EngTextMoveRawTo(dwFrom);
}

}  // namespace

int CmdQuickFontValidate(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const UINT cMax = tok.m_wNumber == kCmdQuickFontEx ? 15 : 14;
    if (tok.m_cParams < 2 || tok.m_cParams > cMax)
        return 1;
    if (!tok.ParamIsString(0) || (!tok.IsParamNumeric(1) && !tok.IsParamMeasure(1)))
        return 1;
    if (tok.m_cParams == 2)
        return 0;
    // A colour is three enumerated cells; one or two are a colour cut short.
    UINT cEnum = 0;
    for (UINT i = 2; i < tok.m_cParams; ++i)
        cEnum += tok.IsParamEnum(i) ? 1 : 0;
    return cEnum == 1 || cEnum == 2 ? 1 : 0;
}

int CmdQuickFont(CQMToken* pToken)
{
    const bool bEx = pToken->m_wNumber == kCmdQuickFontEx;
    const bool bStarted = EngSelectStart(0, /*nDirection=*/0) != 0;
    const BYTE bCodeFlags = bStarted ? 0x80 : 0x87;

    // The alternate script's codes and values serve while its face was the last one met, in
    // a country whose settings name one.
    const bool bAlt = g_bAppCountryId != 0 && g_fntSeams.fAlternateFace;
    const BYTE bFaceSub = bAlt ? kSubAltFace : kSubFace;
    const BYTE bSizeSub = bAlt ? kSubAltSize : kSubSize;
    // The script's font in effect gives the packet its size and angle, as the Font command's.
    const ENGCURFONT& cur = bAlt ? g_eng.curFont2 : g_eng.curFont;
    const WORD wCurSize = cur.wSize;

    // Face: QuickFontEx's integer cell 5 goes into the packet as its parameter 6.
    const bool bExValue = bEx && pToken->m_cParams > kExValueCell && pToken->IsParamIntType(kExValueCell);
    // Only a packet of the command's own is written: a font that cannot be listed fails.
    WORD wFontId = 0;
    BOOL fOwnUse = FALSE;
    if (bExValue) {
        CQMToken font(pToken->m_wNumber);
        if (font.SetParamCount(kExValueFontParam + 1) != 0) {
            (void)font.CopyParams(0, *pToken, 0, 1, 0);
            (void)font.SetParamInteger(kExValueFontParam, pToken->ParamValue(kExValueCell));
            wFontId = BoxFontPacketFromParams(&font, int(kExValueFontParam + 1), wCurSize, BYTE(0), int(cur.wAngle),
                                              &fOwnUse);
        }
    } else {
        wFontId = BoxFontPacketFromParams(pToken, 1, wCurSize, BYTE(0), int(cur.wAngle), &fOwnUse);
    }
    int nResult = 0;
    // Without a selection the text typed next follows the new font: the codes go in in front of
    // the cursor, which steps past them at the end.
    const bool fAtCursor = g_eng.doc.wSelection == 0;
    const DWORD cbBefore = EngTextLength();
    if (!fOwnUse) {
        nResult = kTokFailed;
    } else {
        BYTE abFace[kFntFaceCodeBytes];
        FntFaceCodeData(wFontId, abFace);
        abFace[0] = bCodeFlags;
        nResult = EngInsertCode(kGroupFont, bFaceSub, InsertSizeArg(sizeof abFace), abFace, nullptr, nullptr);
        // The code holds its own use now; the builder's one is dropped.
        (void)deletePrefix(g_eng.pfx.pArea, wFontId);
    }

    // Size: 1/1200 inch to 1/3600 inch, kept in whole tenths of a point (multiples of 5).
    if (nResult == 0) {
        BYTE abSize[kFntSizeCodeBytes];
        FntSizeCodeData(FntSizeFromMeasure(pToken->GetParamMeasure(1)), abSize);
        abSize[0] = bCodeFlags;
        // The used-size word starts as the script's current size; formatting sets the size had.
        WdsPutU16(abSize + kFntSizeCodeBytes - 2, wCurSize);
        nResult = EngInsertCode(kGroupFont, bSizeSub, InsertSizeArg(sizeof abSize), abSize, nullptr, nullptr);
    }

    // The remaining cells: enumerated ones are the colour, integer ones from 7 to 15 name an
    // attribute. An attribute already on stays as it is; every one the choice leaves out is
    // switched off.
    std::vector<BYTE> colour;
    std::vector<UINT> onCells;
    WORD wOffMask = kEngAppearanceMask;
    WORD wOnSent = 0;
    const WORD wCurrent = g_eng.wAttributes & kEngAppearanceMask;
    for (UINT i = 2; nResult == 0 && i < pToken->m_cParams; ++i) {
        if (bExValue && i == kExValueCell)
            continue;
        if (pToken->IsParamEnum(i)) {
            colour.push_back(pToken->GetParamByte(i));
            continue;
        }
        if (!pToken->IsParamIntType(i))
            continue;
        const LONG n = pToken->ParamValue(i);
        if (n < kFirstAppearance || n > kLastAppearance)
            continue;
        const WORD wBit = WORD(1u << n);
        if ((wCurrent & wBit) == 0 && (wOnSent & wBit) == 0) {
            onCells.push_back(i);
            wOnSent |= wBit;
        }
        wOffMask &= WORD(~wBit);
    }

    if (nResult == 0 && colour.size() >= 3) {
        CQMToken tok(kCmdTextColor);
        if (tok.SetParamCount(3) != 0) {
            for (UINT i = 0; i < 3; ++i)
                (void)tok.SetParamEnum(i, colour[i]);
            (void)EdtFormatCodeCommand(&tok);
        }
    }
    if (nResult == 0 && !onCells.empty()) {
        CQMToken tok(kCmdAttributeAppearanceOn);
        if (tok.SetParamCount(UINT(onCells.size())) != 0) {
            for (UINT k = 0; k < onCells.size(); ++k)
                (void)tok.CopyParams(k, *pToken, onCells[k], 1, 0);
            (void)RunAppearance(tok, !bStarted);
        }
    }
    std::vector<LONG> offAttrs;
    for (LONG n = kFirstAppearance; n <= kLastAppearance; ++n)
        if ((wOffMask & (1u << n)) != 0)
            offAttrs.push_back(n);
    if (nResult == 0 && !offAttrs.empty()) {
        CQMToken tok(kCmdAttributeAppearanceOff);
        if (tok.SetParamCount(UINT(offAttrs.size())) != 0) {
            for (UINT k = 0; k < offAttrs.size(); ++k)
                (void)tok.SetParamInteger(k, offAttrs[k]);
            (void)RunAppearance(tok, !bStarted);
        }
    }

    if (bStarted)
        AppEndModalState();
    if (fAtCursor && nResult == 0 && EngTextLength() > cbBefore)
        StepPastFontCodes(bFaceSub, bSizeSub);
    return nResult;
}
