// caseconv.cpp: upper-case conversion of the selection.
#include "commands/caseconv.h"

#include "commands/cmdframe.h"
#include "commands/selqueries.h"
#include "core/appservices.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "platform/maker/qstr/wstr.h"
#include "tools/delseams.h"

namespace {

// A character of the code stream: a byte below 0x80 through the character map, or a 16-bit
// character; every other code (the soft space among them) stands for no letter.
bool CaseIsCharCode(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    return (bLead != 0 && bLead < 0x80) || bLead == kCodeExtChar;
}

}  // namespace

int EdtCaseUpper(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    bool bTemporary = false;
    if (g_eng.doc.wSelection == 0)
        bTemporary = EngSelectStart(0, 0) != 0;
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (EdtOrderSelectionMarks(&hFirst, &hLast) != 0 || hFirst == kEngMarkNone) {
        if (bTemporary)
            AppEndModalState();
        return 0;
    }
    (void)EngRequestRedisplay();
    if (EngMarkCompare(hFirst) != 2)
        EngMarkGoto(hFirst);
    // A replaced character goes in before a marker at the cursor, so the first end's marker
    // rides along with the walk; its offset from the top stays, as every change lies after it.
    const DWORD dwStart = EngTextCursorOffset();
    while (EngMarkCompare(hLast) == 4) {
        const WORD wCode = EngCodePeek();
        if (CaseIsCharCode(wCode)) {
            const WCHAR16 ch = EdtCodeToChar(wCode);
            const WCHAR16 chUpper = wtoupper(ch);
            if (chUpper != ch) {
                EdtReplaceCodeWithChar(chUpper);
                continue;
            }
        }
        if (FmtCodeAdvance() == 0)
            break;
    }
    // The walk moved the insertion point to the far end: back to the first end.
    while (EngTextCursorOffset() > dwStart && FmtCodeRetreat() != 0) {
    }
    g_eng.doc.bSelFlags |= kEngSelFlagDamaged;
    if (bTemporary)
        AppEndModalState();
    return 0;
}
