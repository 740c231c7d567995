// hardreturn.cpp: the hard return command.
#include "codes/hardreturn.h"

#include "cmdnumbers.h"
#include "codes/levelstyles.h"
#include "codes/outline.h"
#include "commands/cmdframe.h"
#include "commands/typing.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/varseams.h"
#include "tools/typingseams.h"

namespace {

constexpr int kTypedWordReturn = 3;   // the word processing's reason for a typed return
constexpr BYTE kHrNumbersOnly = 0x04;
constexpr BYTE kHrEditWalkOption = 0x10;   // the unfinished-block check is skipped

}  // namespace

int StyHardReturn(CQMToken* pToken)
{
    const WORD wCommand = pToken != nullptr ? pToken->m_wNumber : kCmdHardReturn;
    if (StyHandleReturn(wCommand) != 0) {
        EdtRequestLineRedraw();
        return 0;
    }
    // In outline mode (or the outline bar's context) a numbers-only outline numbers the new
    // paragraph, unless the cursor is inside an unfinished block.
    const bool bOutline = (g_styOutline.bDisplay & kStyOutlineModeSet) != 0 || (g_styOutline.bContext & kStyOutlineContext) != 0;
    const bool bNumber = bOutline && g_eng.wCurOutline != 0 && (g_eng.bCurOutlineFlags & kHrNumbersOnly) != 0
                         && ((g_eng.bEditOptions & kHrEditWalkOption) != 0 || EngFindPrevFlaggedEntry() != 0);
    ++g_eng.cNestCounter;
    (void)EdtInsertBreakCode(kCodeHardReturn);
    --g_eng.cNestCounter;
    PrfProcessTypedWord(kTypedWordReturn);
    if (bNumber)
        (void)TokSendIntegers(kCmdOutlineParagraphNumber, {});
    EdtRequestLineRedraw();
    return 0;
}
