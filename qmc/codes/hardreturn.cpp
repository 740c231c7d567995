// hardreturn.cpp: the hard return command.
#include "codes/hardreturn.h"

#include "cmdnumbers.h"
#include "codes/styseams.h"
#include "commands/cmdframe.h"
#include "commands/typing.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "tools/typingseams.h"

namespace {

constexpr int kTypedWordReturn = 3;   // the word processing's reason for a typed return

}  // namespace

int StyHardReturn(CQMToken* pToken)
{
    const WORD wCommand = pToken != nullptr ? pToken->m_wNumber : kCmdHardReturn;
    if (StyHandleReturn(wCommand) != 0) {
        EdtRequestLineRedraw();
        return 0;
    }
    // FIXME: in outline mode with a numbers-only outline the new paragraph gets its number
    // (OutlineParagraphNumber); the outline state is kept nowhere yet, so no number follows.
    ++g_eng.cNestCounter;
    (void)EdtInsertBreakCode(kCodeHardReturn);
    --g_eng.cNestCounter;
    PrfProcessTypedWord(kTypedWordReturn);
    EdtRequestLineRedraw();
    return 0;
}
