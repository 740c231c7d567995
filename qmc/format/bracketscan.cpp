// bracketscan.cpp: the formatter's scan to an end mark.
#include "format/bracketscan.h"

#include "engine/brackets.h"
#include "engine/textstore.h"

int FmtScanToEndMark()
{
    for (;;) {
        BYTE bCode = 0;
        BYTE bSub = 0;
        DWORD cbCode = 0;
        BYTE* pData = nullptr;
        BYTE* pContent = nullptr;
        // A zero length counts as the end too: stepping by 0 would decode the same code forever.
        if (EngCodeDecode(&bCode, &bSub, &cbCode, &pData, &pContent) != 0 || cbCode == 0)
            return 1;
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (bCode == 0xF1 && EngBracketAfter(&bKind, &wSerial)) {
            // Tested before the move forward, so the cursor stays in front of the end mark.
            if (bKind == kEngBrDead)
                return 0;
            if ((bKind & kEngBrCloseBit) == 0) {
                // A serial without an entry is passed uncounted.
                if (UNDOSTEP* pStep = EngUndoStepOf(wSerial); pStep != nullptr)
                    ++pStep->cBrackets;
            }
        }
        if (EngTextMoveForward(cbCode) != 0)
            return 1;
    }
}
