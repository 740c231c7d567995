// backward.cpp: the code handlers' backward entries by code word.
#include "format/handlers/backward.h"

#include "engine/enghooks.h"
#include "format/breaks/rowhooks.h"
#include "format/fmtstate.h"
#include "format/handlers/advance.h"
#include "format/handlers/borders.h"
#include "format/handlers/columndef.h"
#include "format/handlers/comment.h"
#include "format/handlers/delaycodes.h"
#include "format/handlers/dropcapcode.h"
#include "format/handlers/endnotes.h"
#include "format/handlers/floatcell.h"
#include "format/handlers/fontcodes.h"
#include "format/handlers/gentext.h"
#include "format/handlers/headers.h"
#include "format/handlers/justify.h"
#include "format/handlers/labels.h"
#include "format/handlers/linestep.h"
#include "format/handlers/merge.h"
#include "format/handlers/pagecodes.h"
#include "format/handlers/regions.h"
#include "format/handlers/sgmlcodes.h"
#include "format/handlers/spans.h"
#include "format/handlers/tabledef.h"
#include "format/handlers/tabset.h"
#include "format/interp/outline.h"
#include "format/interp/outlinedef.h"
#include "format/interp/styles.h"

namespace {
// Tested in FmtHandlerBack for codes 0x3AD4 and 0x3BD4 only; the other line codes there are taken
// back whatever the view.
constexpr WORD kBackViewNoLineCodes = 0x80;   // view bit: the line codes take no line step
}  // namespace

// The low byte of wCode is the group and the high byte the subgroup, so 0x05D4 is group 0xD4,
// subgroup 0x05. Whole groups are tested first, then exact code words. The kind starts at 0, and
// only entries that answer a result of their own replace it. A true answer means the code was
// claimed, even when its entry had nothing to undo.
bool FmtHandlerBack(WORD wCode, BYTE* pFlags, BYTE* pData, int* piKind)
{
    *piKind = 0;
    // The hook is asked only for subgroups 0x20 to 0x2D. When either test fails, the code goes on
    // through the tests below instead of being refused here.
    if (BYTE(wCode) == kFmtSgmlGroup && BYTE(wCode >> 8) >= 0x20 && BYTE(wCode >> 8) <= 0x2D &&
        EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) == FALSE) {
        FmtSgmlBack();
        return true;
    }
    if (BYTE(wCode) == kFmtNumberDisplayGroup) {
        FmtNumberDisplayBack();
        return true;
    }
    // These groups are claimed whole, whatever the subgroup, so a case for one of their codes in
    // the later switch would never be reached.
    switch (BYTE(wCode)) {
    case 0xD8:
    case 0xD9:
    case 0xDB:
    case 0xDC:
        FmtNumberCodeBack();
        return true;
    default:
        break;
    }
    if (BYTE(wCode) == kFmtHeaderGroup) {
        FmtHeaderBack();
        return true;
    }
    if (BYTE(wCode) == kFmtMergeGroup) {
        FmtMergeBack();
        return true;
    }
    switch (wCode) {
    // No separate backward entry is used here: the forward handler runs in replay mode. Its result
    // is dropped, so the kind stays 0. The justification, hyphenation, line and bookmark codes
    // below go back the same way.
    case 0x03D1: (void)FmtPageNumberPosCode(/*replay=*/1, pFlags, pData); return true;
    case 0x12D1: *piKind = FmtLabelsBack(pFlags, pData); return true;
    case kFmtCodePageBorder: FmtPageBorderBack(pData, pFlags); return true;
    case kFmtCodeColumnBorder: FmtColumnBorderBack(pData, pFlags); return true;
    case kFmtCodeParagraphBorder: FmtParagraphBorderBack(pData, pFlags); return true;
    case 0x15D1: *piKind = FmtDelayCodeBack(pFlags, pData); return true;
    case 0x16D1: *piKind = FmtDueCodesBack(pFlags, pData); return true;
    case 0x18D1: (void)FmtPagePacketCode(/*replay=*/1, pFlags, pData); return true;
    case 0x1ED1:
    case 0x1FD1: FmtPageSettingChanged(); return true;
    case 0x02D2: *piKind = FmtRestoreColumnDef(pFlags, pData); return true;
    case 0x04D3: FmtTabSetBack(pData); return true;
    case 0x0ED3: FmtOutlineDefinitionBack(); return true;
    case 0x05D3: FmtJustificationCode(1, pFlags, pData); return true;
    case 0x06D3: FmtHyphenationCode(1, pFlags, pData); return true;
    case 0x14D3: FmtEndnoteAreaBack(pData); return true;
    case 0x15D3: FmtEndnoteAreaEndBack(pData); return true;
    case 0x17D3: FmtDropCapBack(); return true;
    case 0x05D4: FmtVAdvanceBack(pData); return true;
    case 0x09D4:
    case 0x31D4:
    case 0x0ED4:
    case 0x0FD4: FmtLineCode(1, pFlags, pData); return true;
    // The line steps the forward step took only outside the view bit 0x80 (and for 0x3B outside
    // a table) are taken back under the same test.
    case 0x3AD4:
    case 0x3BD4:
        // For 0x3AD4 the view bit alone decides; 0x3BD4 also needs lTablePos unset. Inside a table
        // 0x3BD4 therefore takes no line step back but still answers true. Changing this test
        // without the forward one would leave the line steps uneven.
        if ((g_fmt.wViewBits & kBackViewNoLineCodes) == 0 &&
            (wCode == 0x3AD4 || g_fmt.lTablePos == kFmtTablePosUnset))
            FmtLineCode(1, pFlags, pData);
        return true;
    case 0x2AD4: *piKind = FmtTableDefinitionBack(pData); return true;
    case 0x2CD4: EngCallHook(g_fmtRowHooks.pfnColumnDefBack); return true;
    // Both codes share one entry, told by kFmtFontMain which font to restore; the pair 0x4ED4 and
    // 0x4FD4 has its own entry, which takes the code's data.
    case 0x1AD4:
    case 0x1BD4: FmtFontCodeBack(kFmtFontMain); return true;
    case kFmtCommentCode: FmtCommentBack(pData); return true;
    case 0x22D4: FmtDateFormatBack(pData); return true;
    case 0x25D4: FmtBookmarkCode(1, pFlags, pData); return true;
    case kFmtFloatCellBegin: FmtFloatCellBeginBack(pData); return true;
    case kFmtFloatCellEnd: FmtFloatCellEndBack(pData); return true;
    case kFmtCodeRegionBegin: FmtRegionBeginBack(); return true;
    case kFmtCodeRegionEnd: FmtRegionEndBack(); return true;
    case 0x02DD: FmtStyleBack(); return true;
    case 0x06DD: FmtStyleEndBack(); return true;
    // Three different codes share one way back, which is not told which of them it stands on.
    case 0x01DD:
    case 0x05DD:
    case 0x07DD: FmtStyleOffBack(); return true;
    case 0x4ED4:
    case 0x4FD4: FmtFont2Back(pData); return true;
    case 0x04E2: FmtDropCapEndBack(); return true;
    case 0x05E2: FmtDropCapStartBack(); return true;
    // The code is not handled here: no entry has run, and *piKind is still 0.
    default: return false;
    }
}
