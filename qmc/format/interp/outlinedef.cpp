// outlinedef.cpp: the outline definition code 0xD3/0x0E.
#include "format/interp/outlinedef.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/namedpackets.h"
#include "engine/resstring.h"
#include "engine/stylecodeseams.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/fonts/quickfont.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/justify.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/interp/services.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Applies and undoes the outline definition code at the cursor. FmtApplyOutlineDefinition, outside
// replay, first brings the code to its current form and gives it a saved area, keeps the state in
// force there, then hands the definition to the engine hook. FmtOutlineDefinitionBack reads that
// same area to restore the state. Both share g_fmtStruct, the FmtOutlineNumbers array and the
// count g_fmt.cOutlineDefs. An FMTHCODE points into the document text, so a step that may change
// the text must be followed by a fresh FmtHandlerCode.
constexpr WCHAR16 kOdefHyphen = 0x2D;
constexpr UINT kOdefOldIds = 9;
constexpr UINT kOdefIdInserted = 5;
constexpr UINT kOdefMsgStyle = 0x2030;
constexpr BYTE kOdefKindEnd = 6;
constexpr BYTE kOdefByteDefinition = 0x40;

// Rewrites the code after the cursor with these ids and data, keeping its flags and saved area.
bool OdefRewrite(const FMTHCODE& c, const std::vector<WORD>& ids, const std::vector<BYTE>& data)
{
    // The new code is built completely before the text is touched, so a failed remake leaves the
    // old code as it was.
    const std::vector<BYTE> code = FmtHandlerCodeRemake(c, BYTE(*c.pFlags | kVarFlagHasIds), ids, data);
    if (code.empty())
        return false;
    const UINT cbOld = c.cbTotal;
    // The new code goes in ahead of the old one and the cursor steps past it, so that the deletion
    // meets the old bytes; stepping back leaves the cursor before the new code. The pointers in c
    // are stale from here on.
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    (void)EngTextMoveForward(DWORD(code.size()));
    EngDeleteBytesChunked(cbOld);
    (void)EngTextMoveBack(DWORD(code.size()));
    return true;
}

void OdefSend(WORD wCommand, LPCWSTR16 pwzName, LONG lFirst, LONG lSecond)
{
    CQMToken token(wCommand);
    if (token.SetParamCount(2) == 0)
        return;
    // A name takes the place of the first number, so lFirst counts only when pwzName is null.
    if (pwzName != nullptr)
        (void)token.SetParamString(0, pwzName);
    else
        (void)token.SetParamInteger(0, lFirst);
    (void)token.SetParamInteger(1, lSecond);
    (void)token.Send();
}

// The named outline style an old definition becomes: found by its name, or made once.
WORD OdefNamedStyle(WORD wFallback)
{
    (void)EngStatusNotifyA();
    WCHAR16* pwzName = EngLoadStringW(kIdsOutlineConvertedName);
    std::u16string name;
    for (const WCHAR16* p = pwzName; p != nullptr && *p != 0; ++p)
        name += char16_t(*p);
    (void)EngCallHook(g_engHooks.pfnMessageBoxText, 0, UINT(kIdsOutlineConverted), FntUtf8(name).c_str(),
                      kOdefMsgStyle);
    // Looking the name up first lets a later old code find the style an earlier one made, instead
    // of creating it again.
    WORD wId = pwzName != nullptr ? PfxFindFontByName(pwzName) : WORD(0);
    if (wId == 0 && pwzName != nullptr) {
        OdefSend(kCmdOutlineStyleCreate, pwzName, 0, 0);
        OdefSend(kCmdOutlineStyleEditBegin, pwzName, 0, 0);
        EngCallHook(g_engHooks.pfnOutlineEditorRun, pwzName);
        OdefSend(kCmdOutlineStyleEditEnd, nullptr, 1, 0);
        // The id is known only by a second lookup once the editing commands are done; it stays 0
        // if no style was made, and the fallback is answered.
        wId = PfxFindFontByName(pwzName);
    }
    EngFreeStringW(pwzName);
    (void)EngStatusNotifyB();
    return wId != 0 ? wId : wFallback;
}

// The steps inside the reformat range that bring an old or damaged code to the current form.
bool OdefRepair(FMTHCODE* pCode)
{
    FMTHCODE& c = *pCode;
    if (c.nIds == kOdefOldIds) {
        std::vector<WORD> ids = FmtHandlerCodeIds(c);
        // Ids 0 to 4 keep their places, the new zero becomes id 5, and the old ids 5 to 8 move to
        // 6 to 9.
        ids.insert(ids.begin() + kOdefIdInserted, WORD(0));
        if (!OdefRewrite(c, ids, std::vector<BYTE>(c.pData, c.pData + c.cbData)) || !FmtHandlerCode(&c))
            return false;
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    const WORD wFirst = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (c.nIds != 0 && (wFirst == 0 || getPrefixType(pArea, wFirst) != kFmtOutlineStyleType)) {
        WORD wFallback = 0;
        (void)FmtFontForChar(kOdefHyphen, &wFallback);
        const WORD wStyle = OdefNamedStyle(wFallback);
        // Commands and the editor hook ran in between, so the code is decoded again before its ids
        // are written.
        if (!FmtHandlerCode(&c))
            return false;
        // Use counts change only when the id does: the new packet is raised and the old one
        // released, keeping the counts in step with the id stored in the code.
        if (wStyle != wFirst) {
            if (pArea != nullptr && wStyle != 0)
                (void)incrementPrefixCount(pArea, wStyle);
            if (pArea != nullptr && wFirst != 0)
                (void)deletePrefix(pArea, wFirst);
            FmtPutWord(c.pIds, wStyle);
        }
        if (c.cbData >= 2)
            FmtPutWord(c.pData, 0);
    }
    if (c.cbData != kFmtOutlineDefData) {
        // Missing bytes come from a block that is zero but for the level numbers at 22.
        std::vector<BYTE> block(kFmtOutlineDefData, 0);
        const WORD* pwNumbers = FmtOutlineNumbers();
        for (UINT k = 0; k < kFmtOutlineLevels; ++k)
            FmtPutWord(block.data() + kFmtOutlineLevelsAt + 2 * k, pwNumbers[k]);
        // Old bytes are laid over the block: a code with 30 data bytes keeps those and takes bytes
        // 30 to 39, the last five level numbers, from the block. Data beyond 40 bytes is cut off.
        std::copy_n(c.pData, std::min<UINT>(c.cbData, kFmtOutlineDefData), block.begin());
        FmtPutWord(block.data(), 0);
        if (!OdefRewrite(c, FmtHandlerCodeIds(c), block) || !FmtHandlerCode(&c))
            return false;
    }
    return true;
}

// The state in force as a definition code's saved area keeps it.
void OdefSaveState(BYTE* pSaved)
{
    const FMTSTRUCTSTATE& s = g_fmtStruct;
    // This layout must match the reads in FmtOutlineDefinitionBack: definition bytes first, level
    // numbers right behind them, ids from 38. The caller has checked that the area holds 58 bytes.
    std::copy_n(s.abDefinition, kFmtOutlineDefBytes, pSaved);
    const WORD* pwNumbers = FmtOutlineNumbers();
    for (UINT k = 0; k < kFmtOutlineLevels; ++k)
        FmtPutWord(pSaved + kFmtOutlineDefBytes + 2 * k, pwNumbers[k]);
    for (UINT k = 0; k < kFmtOutlineDefWords; ++k)
        FmtPutWord(pSaved + kFmtOutlineSavedIdsAt + 2 * k, s.awDefinition[k]);
}

} // namespace

int FmtFontForChar(WCHAR16 ch, WORD* pwFont)
{
    if (ch < 16) {
        *pwFont = ch;
        return 0;
    }
    *pwFont = g_eng.curFont.iEntry;
    return *pwFont != 0xFFFF ? 0 : 1;
}

void FmtOutlineDefinitionBack()
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbSaved < kFmtOutlineDefSaved)
        return;
    std::copy_n(c.pSaved, kFmtOutlineDefBytes, s.abDefinition);
    WORD* pwNumbers = FmtOutlineNumbers();
    for (UINT k = 0; k < kFmtOutlineLevels; ++k)
        pwNumbers[k] = FmtGetWord(c.pSaved + kFmtOutlineDefBytes + 2 * k);
    for (UINT k = 0; k < kFmtOutlineDefWords; ++k)
        s.awDefinition[k] = FmtGetWord(c.pSaved + kFmtOutlineSavedIdsAt + 2 * k);
    s.bParaNumber = s.abDefinition[kFmtOutlineDefParaByte];
    FMTSTATE& f = g_fmt;
    // The reverse of the counting in FmtApplyOutlineDefinition: going back over an end code raises
    // the count, over another kind lowers it, but not below zero.
    if ((*c.pFlags & kVarFlagKindMask) == kOdefKindEnd)
        ++f.cOutlineDefs;
    else if (f.cOutlineDefs != 0)
        --f.cOutlineDefs;
}

int FmtApplyOutlineDefinition(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    if (replay == 0) {
        if (!OdefRepair(&c))
            return ActMove;
        // Leaves before anything is saved, applied or counted.
        if (FmtBreakBeforeSetting() != 0)
            return ActInterpretNext;
    }
    WORD wFont = 0;
    // A numbering font already set is kept. The hyphen is not below 16, so the font taken here is
    // the document's current one.
    if (s.wNumberFont == 0 && FmtFontForChar(kOdefHyphen, &wFont) == 0)
        s.wNumberFont = wFont;
    if (replay == 0) {
        BYTE bKind = 0;
        const int iCheck =
            EngCallHook(g_engHooks.pfnStylePacketCheck, 0, c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0), &bKind);
        if (iCheck == 2)
            return ActDelete;
        // EngStyleCodeUpdate may alter the code, so it is decoded again; a code that can no longer
        // be read is answered with ActDelete.
        if (iCheck == 1 && (EngStyleCodeUpdate() != 0 || !FmtHandlerCode(&c)))
            return ActDelete;
        if (!FmtHandlerSizeSaved(&c, kFmtOutlineDefSaved))
            return ActMove;
    }
    const BYTE bPairKind = *c.pFlags & kVarFlagKindMask;
    // An end code, or one whose nine bytes at 22 are all zero, keeps its data. Otherwise nine
    // words are written, filling bytes 22 to 39.
    if (bPairKind != kOdefKindEnd && c.cbData >= kFmtOutlineDefData &&
        std::any_of(c.pData + kFmtOutlineLevelsAt, c.pData + kFmtOutlineLevelsAt + kFmtOutlineLevels,
                    [](BYTE b) { return b != 0; })) {
        const WORD* pwNumbers = FmtOutlineNumbers();
        for (UINT k = 0; k < kFmtOutlineLevels; ++k)
            FmtPutWord(c.pData + kFmtOutlineLevelsAt + 2 * k, pwNumbers[k]);
    }
    // Must come before the hook makes the new definition current, or the area would keep the new
    // state instead of the earlier one. A replay leaves the area as the first pass filled it.
    if (replay == 0 && c.cbSaved >= kFmtOutlineDefSaved)
        OdefSaveState(c.pSaved);
    // Compared before the hook and the count, so a redundant code is deleted without having
    // changed either. Ids are words, hence twice their number in bytes.
    if (FmtKeepRedundantCodes() == 0 && c.cbSaved >= kFmtOutlineDefSaved &&
        FmtOutlineDefSame(c.pIds, 2 * c.nIds, c.pData, c.cbData, c.pSaved, c.cbSaved) != 0)
        return ActDelete;
    EngCallHook(g_engHooks.pfnApplyOutlineDefinition, c.pIds, UINT(2 * c.nIds), c.pData, UINT(c.cbData));
    if ((s.wOutlineState & kFmtOutlineNoDefFlag) == 0)
        s.bOutlineByte |= kOdefByteDefinition;
    if (bPairKind == kOdefKindEnd) {
        if (f.cOutlineDefs != 0)
            --f.cOutlineDefs;
    } else {
        ++f.cOutlineDefs;
    }
    return ActMove;
}
