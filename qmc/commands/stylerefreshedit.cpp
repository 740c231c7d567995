// stylerefreshedit.cpp: the editing layer's steps of a style's re-evaluation (see
// stylerefreshedit.h).
#include "commands/stylerefreshedit.h"

#include "commands/stylecontent.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcontext.h"
#include "engine/stylepackets.h"
#include "engine/stylerefresh.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

namespace {

// The style's flag bit that the evaluation reports: its text names further styles.
constexpr BYTE kEdtStyleNamesStyles = 0x20;

// The bytes of the four sections together (64 bits, so that damaged sizes cannot wrap).
unsigned long long TextBytes(const STYRECORD& r)
{
    unsigned long long cb = 0;
    for (DWORD c : r.acbSection)
        cb += c;
    return cb;
}

}   // namespace

int EdtStyleRefreshPrepare(WORD wId, const STYRECORD* pRec)
{
    return EdtReadStyleContent(wId, pRec) == 0 ? 0 : 1;
}

int EdtStyleFirstStale(const STYRECORD* pRec, WORD* pwId)
{
    const unsigned long long cbText = TextBytes(*pRec);
    *pwId = PfxFirstStyleNamed(0, cbText > EngTextLength() ? EngTextLength() : DWORD(cbText), /*fStaleOnly=*/true);
    return 0;
}

int EdtStyleRefreshWrite(STYRECORD* pRec, BYTE bFlags)
{
    const DWORD cbText = EngTextLength();
    const unsigned long long cbFirst =
        (unsigned long long)pRec->acbSection[0] + pRec->acbSection[1] + pRec->acbSection[2];
    if (g_eng.pWorkBuffer == nullptr || cbText > kEngWorkBufferSize || cbFirst > cbText)
        return 1;
    // The copy reads what lies before the cursor: the cursor goes to the end first.
    (void)EngTextMoveForwardLong(LONG(cbText - EngTextCursorOffset()));
    DWORD cbCopied = cbText;
    EngTextCopyBefore(g_eng.pWorkBuffer, 0, &cbCopied);
    if (cbCopied != cbText)
        return 1;
    pRec->acbSection[3] = DWORD(cbText - cbFirst);
    pRec->bFlags = BYTE((pRec->bFlags & ~kEdtStyleNamesStyles) | (bFlags & kEdtStyleNamesStyles));
    return 0;
}
