// boxtexts.cpp: the box text commands.
#include "boxes/content/boxtexts.h"

#include "boxes/seams.h"
#include "boxes/model/boxcode.h"
#include "boxes/select/selection.h"
#include "cmdnumbers.h"
#include "codes/boxtextattr.h"
#include "codes/commentseams.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/comments.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "platform/maker/wds/wds.h"

namespace {

// Carries out the box text commands on a box's text record and enters the text of a box whose code
// is at the cursor. BoxTextCommand dispatches by command number to helpers that write the record
// and its change marks, and answers 0 when it took the command, 1 when it refused it or does not
// own it. BoxEnterCodeText starts from a code instead, but ends in BoxEnterText as the content
// edit does.
constexpr WORD kBoxRedrawKeep = 0x80;
constexpr WORD kBoxRedrawWindow = 4;

// The mask bit goes into both bytes because ContentEdit ANDs them: a bit set in only one does not
// count as the box's own.
void MarkBoth(BOXRECORD* pBox, BYTE bMask)
{
    pBox->abChangeMask[0] |= bMask;
    pBox->abChangeMask[1] |= bMask;
    pBox->bChanged |= kBoxChangedContents;
}

// Works in a fixed order: the box has its own text, an open one is left alone, a text shared with
// the style is copied, and only then is it entered.
void ContentEdit(BOXRECORD* pBox)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    // 1. A box without a text of its own gets one.
    const BYTE bBoth = BYTE(pBox->abChangeMask[0] & pBox->abChangeMask[1]);
    // A text id alone is not enough. With the text bit missing from either mask byte, the box
    // still gets a new empty text.
    if (pBox->wTextId == 0 || (bBoth & kBoxMaskText) == 0) {
        const WORD wNew = EngNewEmptyTextPacket(pArea);
        if (wNew == 0)
            throw CQuillmarkException(1);
        (void)BoxTextSetStream(pBox, wNew);
    }
    // The box executor has already rewritten the box's code and dropped its rendering
    // (BoxUpdateDisplay) before the content family hands the command on; the cursor stands at
    // the box under edit.
    // 5.
    if (EngFindOpenSubDoc(g_eng.hDocCurrent, pBox->wTextId) != nullptr)
        return;
    // The box still names the style's own text here. Without the copy, typing in the box would
    // change the style's text.
    if (pBox->wStyleText != 0 && pBox->wTextId == pBox->wStyleText) {
        const WORD wCopy = CodCopyStyleText(pBox->wStyleText);
        if (wCopy == 0)
            throw CQuillmarkException(1);
        pBox->wTextId = wCopy;
    }
    // 6.
    if (BoxEnterText(pBox) != 0) {
        if (g_engHooks.pfnSyncSubdocState != nullptr)
            g_engHooks.pfnSyncSubdocState();
        // Bit 0x80 survives, the other flags are dropped and 4 is set: 0x83 becomes 0x84.
        g_eng.redraw.flags = WORD((g_eng.redraw.flags & kBoxRedrawKeep) | kBoxRedrawWindow);
    }
}

// Parameter 0 counts quarter turns, stored two bits up: 1 gives 4, 3 gives 0x0C. A change between
// upright and sideways also moves a lone set measure to the other side.
void TextAngle(BOXRECORD* pBox, const CQMToken& tok)
{
    const BYTE bOld = BYTE(pBox->bRotation & kBoxRotationBits);
    const BYTE bNew = BYTE((tok.ParamValue(0) & 3) << 2);
    pBox->bRotation = BYTE((pBox->bRotation & ~kBoxRotationBits) | bNew);
    pBox->bAngleSet |= kBoxRotationBits;
    pBox->bChanged |= kBoxChangedSize;
    // A quarter turn is 4 or 0x0C (bit 0x04 set); straight 0 or 8.
    if (((bOld ^ bNew) & 0x04) == 0)
        return;
    const BYTE bWidth = pBox->abSizeRule[0];
    const BYTE bHeight = pBox->abSizeRule[1];
    // With the width fitted to content and the height set to 1200, the width becomes 1200 and the
    // height is fitted. The measure is read before the second command changes its side. Two set or
    // two fitted sides stay as they are.
    if (bWidth == kBoxSizeContent && bHeight == kBoxSizeSet) {
        (void)TokSendIntegers(kCmdBoxWidth, {pBox->alSize[1]});
        (void)TokSendIntegers(kCmdBoxHeight, {kBoxSizeToContent});
    } else if (bHeight == kBoxSizeContent && bWidth == kBoxSizeSet) {
        (void)TokSendIntegers(kCmdBoxHeight, {pBox->alSize[0]});
        (void)TokSendIntegers(kCmdBoxWidth, {kBoxSizeToContent});
    }
}

// A missing parameter and a failed lookup both leave wNew at 0, which clears the style.
void DefaultStyle(BOXRECORD* pBox, const CQMToken& tok)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    WORD wNew = 0;
    if (tok.HasParam(0)) {
        BYTE abPacked[8] = {};
        LPWSTR16 pwzName = reinterpret_cast<LPWSTR16>(abPacked);
        EngParamStringOrChar(&tok.Param(0), 0, &pwzName);
        BYTE bKind = 0;
        if (pwzName != nullptr && PfxFontGetOrAdd(pwzName, &wNew, &bKind) != 0)
            wNew = 0;
    }
    // Packet uses change only when the id does; the masks are marked either way, so choosing the
    // same style again still makes it the box's own.
    if (wNew != pBox->wStyleFont) {
        if (pBox->wStyleFont != 0) {
            if (pBox->fOwnsStyleFont != 0)
                deleteSinglePrefix(pArea, pBox->wStyleFont);
            else
                deletePrefix(pArea, pBox->wStyleFont);
        }
        if (wNew != 0)
            incrementPrefixCount(pArea, wNew);
        pBox->wStyleFont = wNew;
        // The new packet is held by a counted use, so its later release goes through deletePrefix.
        pBox->fOwnsStyleFont = 0;
    }
    MarkBoth(pBox, kBoxMaskStyle);
}

}  // namespace

int BoxTextCommand(BOXRECORD* pBox, void* /*pContext*/, CQMToken* pToken)
{
    const WORD wNumber = pToken->m_wNumber;
    if ((wNumber == kCmdBoxTextAngle || wNumber == kCmdBoxTextDefaultStyle || wNumber == kCmdBoxTextFilename) &&
        BoxTextCheckCommand(*pBox, *pToken) != 0)
        return 1;
    switch (wNumber) {
    case kCmdSubstructureExit:
        if (pBox->wTextId != 0)
            (void)EngSubDocCloseFor(pBox->wTextId);
        return 0;
    case kCmdBoxContentEdit:
        ContentEdit(pBox);
        return 0;
    case kCmdBoxTextAngle:
        TextAngle(pBox, *pToken);
        return 0;
    case kCmdBoxTextDefaultStyle:
        DefaultStyle(pBox, *pToken);
        return 0;
    case kCmdBoxTextFilename: {
        const LPCWSTR16 pwzName =
            pToken->ParamIsString(0) ? static_cast<LPCWSTR16>(pToken->ParamPointer(0)) : nullptr;
        // A 16-bit name record over the parameter's text, stored as the document's file-name
        // packet; no text, or an empty one, stores nothing.
        const QMFNAME name{kQmfnWide, const_cast<WCHAR16*>(pwzName), nullptr};
        const DWORD dwName = pwzName != nullptr ? FilStoreNamePacket(g_eng.pfx.pArea, kFilNamePacketType, 0, 0, &name,
                                                                     kFilNameModeChild)
                                                : 0;
        // Nothing stored still answers 0, and the earlier file name and masks stay.
        if (dwName == 0)
            return 0;
        const WORD wName = WORD(dwName);
        pBox->wContentFile = wName;
        MarkBoth(pBox, kBoxMaskFile);
        return 0;
    }
    default:
        return 1;
    }
}

// Compares only the low byte of wCode. Answers 1 for another code group or a box without a text
// stream, 0 when no box can be taken up, else BoxEnterText's result. Unlike ContentEdit, it never
// creates a text.
int BoxEnterCodeText(WORD wCode)
{
    if (BYTE(wCode) != kBoxCodeGroup)
        return 1;
    BOXREF ref{};
    try {
        if (BoxGetRefAtCursor(&ref) == 0 || ref.pBox == nullptr)
            return 0;
    } catch (const CQuillmarkException&) {
        return 0;   // a damaged box is not entered
    }
    BOXCONTENTATTR& content = ref.pBox->working.content;
    if (content.bType != kBoxCtText || content.pText == nullptr || BoxTextHasStream(*content.pText) == 0)
        return 1;
    return BoxEnterText(content.pText);
}
