// textrepair.cpp: taking the codes that cannot be read out of a loaded text, so that the
// formatter, which steps over codes by their stated sizes, only ever meets whole codes.
#include "engine/textrepair.h"

#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/textstore.h"
#include "engine/notices.h"
#include "platform/maker/qstr/codesize.h"

namespace {

// The stated size of the code after the cursor, or 0 for a group whose size word is below the
// smallest group. A size past the end of the text is answered as it is.
DWORD StatedSize(BYTE b, DWORD cbLeft)
{
    if (b >= kCodeCharFirst && b <= kCodeCharLast)
        return EngCharSize();
    if (b < kCodeVarFirst)
        return 1;
    if (b > kCodeVarLast)
        return CrbctSize(b) == 0 ? 1 : CrbctSize(b);
    // The size word follows the group and subgroup bytes; a code cut off before it runs past
    // the end whatever its size.
    if (cbLeft < DWORD(kVarOffSize) + 2 || EngTextEnsure(kVarOffSize + 2) != 0)
        return cbLeft + 1;
    const BYTE* p = EngCurText().pGapEnd;
    const DWORD cb = DWORD(p[kVarOffSize] | (p[kVarOffSize + 1] << 8));
    return cb < kVarCodeMinSize ? 0 : cb;
}

}  // namespace

DWORD EngDamagedCodeSize()
{
    const DWORD cbLeft = EngTextCursorDistance();
    if (cbLeft == 0 || EngTextEnsure(1) != 0)
        return 0;
    const DWORD cb = StatedSize(*EngCurText().pGapEnd, cbLeft);
    if (cb == 0)
        return 1;
    return cb > cbLeft ? cbLeft : 0;
}

DWORD EngRemoveDamagedCodes()
{
    const DWORD dwStart = EngTextCursorOffset();
    DWORD cRemoved = 0;
    for (;;) {
        const DWORD cbLeft = EngTextCursorDistance();
        if (cbLeft == 0 || EngTextEnsure(1) != 0)
            break;
        const BYTE b = *EngCurText().pGapEnd;
        const DWORD cb = StatedSize(b, cbLeft);
        if (cb == 0) {
            EngDeleteBytesChunked(1);
            ++cRemoved;
            continue;
        }
        if (cb > cbLeft) {
            // The rest of the text is the code's beginning: it goes, and the walk ends.
            EngDeleteBytesChunked(cbLeft);
            ++cRemoved;
            break;
        }
        (void)EngTextMoveForwardLong(LONG(cb));
    }
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwStart));
    g_eng.bAtEnd = 0;
    if (cRemoved != 0)
        (void)EngQueueNoticeCode(kEngNoticeTextDamaged);
    return cRemoved;
}
