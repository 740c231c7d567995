// displayopts.cpp: the box display options, link options and document commands.
#include "boxes/display/displayopts.h"

#include "boxes/apphooks.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "cmdnumbers.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/lines/dspbox.h"
#include "display/screen/boxcache.h"
#include "engine/redrawflags.h"
#include "display/wndservices.h"
#include "engine/codelayer.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "engine/tokenparam.h"
#include "files/apphooks.h"
#include "platform/win/msgbox.h"

#include <cstdint>
#include <cstdlib>

// A box set not to print is not printed until the user sets suppressed boxes to print; it is
// displayed.
BOXDISPLAYOPTS g_boxDisplayOpts{0, kBoxSuppressNoPrint, 0};

namespace {

constexpr WORD kQuerySuppressedPrint = 0x4241;
constexpr WORD kQuerySuppressedShown = 0x4242;
constexpr WORD kQueryLinkCodesShown = 0x414B;
constexpr WORD kQueryCurrentDocument = 0x413F;
constexpr int kStatisticsFailed = -96;
constexpr LONG kStatisticItems = 9;

void RedrawWhole()
{
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

// A box switch changed how boxes look: the whole window is redrawn and every taken-up box lays
// itself out again.
void* DropLayout(BOXINST* pBox)
{
    BoxLayoutCacheEmpty(&pBox->working.layout);
    return nullptr;
}
void BoxSwitchChanged()
{
    RedrawWhole();
    (void)BoxForEach(DropLayout);
}

bool AskLeavePreview()
{
    // Without a message hook the answer counts as No, so the preview stays on.
    return g_filAppHooks.pfnAskMessage != nullptr &&
           g_filAppHooks.pfnAskMessage(kBoxMsgShowBoxesInPreview, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The suppressed-box switch of bBit: the old setting (1: such boxes go out) as the result.
int Suppressed(CQMToken* pToken, BYTE bBit)
{
    // The bit means "kept back", the reverse of the token's values. With bSuppressed at 0x01,
    // PrintSuppressedBoxes(1) returns 0 as the old setting and clears the bit to 0x00.
    const BYTE bOld = g_boxDisplayOpts.bSuppressed;
    // Set before the parameter check, so a call without a parameter works as a plain query.
    pToken->SetResult(kTokResultTypeA, (bOld & bBit) == 0 ? 1 : 0);
    if (!pToken->HasParam(0))
        return 0;
    const BYTE bNew = pToken->ParamValue(0) == 0 ? BYTE(bOld | bBit) : BYTE(bOld & ~bBit);
    // Setting the same value again spares every box a new layout.
    if (bNew != bOld) {
        g_boxDisplayOpts.bSuppressed = bNew;
        BoxSwitchChanged();
    }
    return 0;
}

// The 0-based entry of document number n, or -1 when no open document has it.
int DocumentEntry(LONG n)
{
    // The range check comes before the table is indexed; number 1 is entry 0.
    if (n < 1 || n > LONG(kEngDocNumbers))
        return -1;
    const ENGDOCNUMBER& e = g_eng.aDocNumbers[n - 1];
    return e.cUses != 0 && e.hDoc != nullptr ? int(n - 1) : -1;
}

}  // namespace

int ShowBoxes(CQMToken* pToken)
{
    // Only an explicit 0 hides the boxes; a missing parameter shows them.
    const bool bHide = pToken->HasParam(0) && pToken->ParamValue(0) == 0;
    const BYTE bOld = g_boxDisplayOpts.bHideBoxes;
    if (bHide) {
        g_boxDisplayOpts.bHideBoxes = BYTE(bOld | kBoxHideBoxes);
        // The flag is already set when the question is asked, so answering No keeps the preview
        // but still hides the boxes.
        if (BoxPrintPreviewOn() && AskLeavePreview()) {
            CQMToken preview(kCmdPrintPreview);
            (void)preview.Send();
        }
    } else {
        g_boxDisplayOpts.bHideBoxes = BYTE(bOld & ~kBoxHideBoxes);
    }
    if (g_boxDisplayOpts.bHideBoxes != bOld)
        BoxSwitchChanged();
    return 0;
}

BYTE BoxScreenShowing(const DSPBOX* pBox)
{
    // Tested before the hide flag, so a box left out does not appear even as a frame. A null pBox
    // skips this test and gets the general setting.
    if ((g_boxDisplayOpts.bSuppressed & kBoxSuppressNoDisplay) != 0 && pBox != nullptr
        && (pBox->printFlags & kDbNotPrinted) != 0)
        return kDspBoxLeftOut;
    return (g_boxDisplayOpts.bHideBoxes & kBoxHideBoxes) != 0 ? kDspBoxFrameOnly : kDspBoxShown;
}

int PrintSuppressedBoxes(CQMToken* pToken)
{
    return Suppressed(pToken, kBoxSuppressNoPrint);
}

int DisplaySuppressedBoxes(CQMToken* pToken)
{
    return Suppressed(pToken, kBoxSuppressNoDisplay);
}

int SpreadsheetUpdateOnRetrieve(CQMToken* pToken)
{
    if (pToken->m_cParams != 1 || !pToken->HasParam(0))
        return kTokBadParam;
    BYTE& b = g_boxDisplayOpts.bLinks;
    // Nothing is redrawn, as this flag does not change what is on screen.
    b = pToken->ParamValue(0) != 0 ? BYTE(b | kBoxLinkUpdateOnOpen) : BYTE(b & ~kBoxLinkUpdateOnOpen);
    return 0;
}

int SpreadsheetShowLinkCode(CQMToken* pToken)
{
    if (pToken->m_cParams != 1 || !pToken->HasParam(0))
        return kTokBadParam;
    BYTE& b = g_boxDisplayOpts.bLinks;
    // The stored bit is the reverse of the parameter: non-zero clears kBoxLinkCodesHidden, 0 sets
    // it.
    const BYTE bNew = pToken->ParamValue(0) != 0 ? BYTE(b & ~kBoxLinkCodesHidden) : BYTE(b | kBoxLinkCodesHidden);
    if (bNew == b)
        return 0;
    b = bNew;
    // With a text open its lines must be formed again from the top; without one a window redraw is
    // enough.
    if (g_eng.pText != nullptr)
        EngRequestRedrawFromTop();
    else
        RedrawWhole();
    return 0;
}

int BoxActivateDocumentState(CQMToken* pToken)
{
    // Number 0 is accepted without a table lookup, matching BoxActivateDocument, where it means no
    // current document.
    const LONG n = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    // A state check changes nothing: the command itself queues the notice.
    return n == 0 || DocumentEntry(n) >= 0 ? 0 : 1;
}

int BoxActivateDocument(CQMToken* pToken)
{
    const LONG n = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (n == 0) {
        (void)VwSetCurrentDocument(nullptr);
        return 0;
    }
    const int i = DocumentEntry(n);
    // An unknown number still returns 0; the user learns of it through the queued notice only.
    if (i < 0) {
        (void)EngQueueNoticeCode(kBoxNoticeNoDocument);
        return 0;
    }
    (void)VwSetCurrentDocument(g_eng.aDocNumbers[i].hDoc);
    return 0;
}

int BoxDocumentInfo(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        return 0;
    DWORD a[kStatisticItems] = {};
    if (!BoxDocumentStatistics(a))
        return kStatisticsFailed;
    const LONG lType = pToken->ParamValue(0);
    // A type outside 0 to 8, negative ones included, falls back to item 0, which also keeps the
    // index inside the array.
    const LONG i = lType >= 0 && lType < kStatisticItems ? lType : 0;
    pToken->SetResult(kTokResultInteger, LONG(a[i]));
    return 0;
}

TOKENPARAM* BoxDisplayQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // The answers use the sense of the commands' parameters, so the bits that hide or suppress are
    // reported inverted: a clear bit gives 1.
    const BOXDISPLAYOPTS& o = g_boxDisplayOpts;
    switch (wNumber) {
    case kCmdEnvShowBoxes: return EngParamCellInt((o.bHideBoxes & kBoxHideBoxes) == 0 ? 1 : 0, pnCount);
    case kQuerySuppressedPrint: return EngParamCellInt((o.bSuppressed & kBoxSuppressNoPrint) == 0 ? 1 : 0, pnCount);
    case kQuerySuppressedShown: return EngParamCellInt((o.bSuppressed & kBoxSuppressNoDisplay) == 0 ? 1 : 0, pnCount);
    case kCmdEnvAutoUpdate: return EngParamCellInt((o.bLinks & kBoxLinkUpdateOnOpen) != 0 ? 1 : 0, pnCount);
    case kQueryLinkCodesShown: return EngParamCellInt((o.bLinks & kBoxLinkCodesHidden) == 0 ? 1 : 0, pnCount);
    case kQueryCurrentDocument:
        // Finds the table entry holding the current document and reports it 1-based, so entry 2
        // gives 3. The result is 0 when no document is current or none of the entries in use holds
        // it.
        for (UINT i = 0; i < kEngDocNumbers; ++i)
            if (g_eng.pDocCur != nullptr && g_eng.aDocNumbers[i].cUses != 0 && g_eng.aDocNumbers[i].hDoc == g_eng.pDocCur)
                return EngParamCellInt(LONG(i + 1), pnCount);
        return EngParamCellInt(0, pnCount);
    default: *pnCount = 0; return nullptr;
    }
}

bool BoxLineJustifySpacing(LONG n, LONG s, LONG lNatural, LONG lTarget, LONG lSpace, LONG lMinPercent,
                           LONG lMaxPercent, BOXJUSTIFYSTEP* pStep)
{
    *pStep = BOXJUSTIFYSTEP{};
    // These refusals also guarantee that n - 1, a divisor below, is not 0.
    if (n - s <= 1 || lTarget == lNatural || n <= 1)
        return false;
    // The sums are done on the size of the difference, and the direction is put back at the end,
    // so the divisions cut alike for stretching and shrinking.
    const LONG w = std::labs(lTarget - lNatural);
    const LONG lDir = lTarget > lNatural ? 1 : -1;
    LONG lPerSpace = 0;
    LONG lPerGap = 0;
    LONG lLeft = w;
    bool bLetters = true;
    if (s > 0) {
        // When shrinking, the room is what a space loses down to its minimum: width 50 at 60
        // percent gives 20. When stretching it is the maximum percentage of the width itself. The
        // room is then divided by the number of spaces.
        const LONG lRoom = lDir < 0 ? lSpace - lSpace * lMinPercent / 100 : lSpace * lMaxPercent / 100;
        const LONG lCap = std::max<LONG>(0, lRoom) / s;
        // The spaces can take it all. For a difference of 101 over 2 spaces each takes 50, and the
        // 1 left over becomes a fraction of 128.
        if (lCap >= w / s) {
            lPerSpace = w / s;
            lLeft = w - lPerSpace * s;
            bLetters = false;
        } else {
            lPerSpace = lCap;
            lLeft = w - lCap * s;
        }
    }
    if (bLetters) {
        // For n 10, s 2, a difference of 100 and a cap of 25, the spaces take 50 and leave 50.
        // Each of the 9 gaps gets 5, each space ends at 30, and 5 units remain.
        lPerGap = lLeft / (n - 1);
        lPerSpace += lPerGap;
        lLeft -= lPerGap * (n - 1);
    }
    // What is left is smaller than its divisor, so the fraction stays below 256: 5 units over 9
    // gaps give 1280 / 9 = 142.
    const LONG lFraction = lLeft * 256 / (bLetters ? n - 1 : s);
    pStep->lPerSpace = lDir * lPerSpace;
    pStep->lPerGap = lDir * lPerGap;
    pStep->lFraction = lDir * lFraction;
    return true;
}

LONG BoxMulDiv(LONG a, SHORT b, SHORT d, LONG* plRemainder)
{
    *plRemainder = 0;
    if (d == 0)
        return 0;
    // The product is formed in 64 bits: 100000 x 30000 would not fit in 32. Division cuts toward
    // zero and the remainder takes the product's sign, so -7 x 1 / 2 gives -3, remainder -1.
    const int64_t p = int64_t(a) * b;
    *plRemainder = LONG(p % d);
    return LONG(p / d);
}
