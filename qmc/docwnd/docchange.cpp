// docchange.cpp: the size of the code at the cursor and the change flush.
#include "docwnd/docchange.h"

#include "commands/undo.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/codesize.h"

int VwFlushDocumentChanged()
{
    g_eng.bUpdateRequest |= kEngUpdatePending;
    if (g_eng.wUpdateSuspend != 0 || g_eng.fDocChanged == 0 || (g_eng.wChangeGroup & kEngChangeGroupKeep) != 0)
        return 0;
    g_eng.bChangeUpdate |= kEngChangeUpdateFlushed;
    EdtOpenUndoStep();
    g_eng.fDocChanged = 0;
    return 1;
}

WORD VwGetCurrentCodeSize()
{
    if (g_eng.fTextOnly != 0 || g_eng.pText == nullptr)
        return 0;
    if (EngTextEnsure(1) != 0)
        return 0;
    const BYTE b = *g_eng.pText->pGapEnd;
    if (b >= 0x01 && b <= 0x7F)
        return WORD(EngCharSize());
    // ufsize reads up to four bytes (a variable-length code's size word): make them present,
    // and measure a shorter tail through a padded copy so no read leaves the text.
    if (EngTextEnsure(4) == 0)
        return ufsize(g_eng.pText->pGapEnd);
    BYTE ab[4] = {};
    DWORD n = 0;
    while (n < 4 && EngTextEnsure(n + 1) == 0)
        ++n;
    for (DWORD i = 0; i < n; ++i)
        ab[i] = g_eng.pText->pGapEnd[i];
    return ufsize(ab);
}
