// stepnumbers.cpp: the numbered-entry table loaded from its packet and renumbered.
#include "engine/stepnumbers.h"

#include "engine/engstate.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <vector>

int EngLoadPacket119(PFXAREA* pArea, DWORD dwId)
{
    if (getPrefixType(pArea, dwId) != kPfxTypeStepTable)
        return kEngStepsDamaged;
    const LONG cbPacket = getPrefixSize(pArea, dwId);
    if (cbPacket < kEngStepTableHeader)
        return kEngStepsDamaged;
    std::vector<BYTE> data(static_cast<size_t>(cbPacket));
    if (readPrefixData(pArea, dwId, 0, data.data(), cbPacket) != cbPacket)
        return kEngStepsDamaged;
    const LONG cEntries = LONG(WdsGetU16(&data[0])) + LONG(WdsGetU16(&data[2]));
    // Both counts come from the file: the records they claim must lie inside the packet and
    // fit the table before anything is copied.
    if (cEntries > LONG(kEngUndoSteps))
        return kEngStepsDamaged;
    if (cbPacket - kEngStepTableHeader != cEntries * kEngStepTableRecord)
        return kEngStepsDamaged;
    DOCSTATE& doc = g_eng.doc;
    for (LONG i = 0; i < cEntries; ++i) {
        const BYTE* p = &data[size_t(kEngStepTableHeader + i * kEngStepTableRecord)];
        UNDOSTEP& step = doc.aUndoSteps[i];
        step.wStep = WdsGetU16(p);
        step.cBrackets = WdsGetU16(p + 2);
        step.cBefore = 0;
        step.wKind = WdsGetU16(p + 4);
    }
    const WORD cDone = WdsGetU16(&data[0]);
    doc.cUndoSteps = WORD(cEntries);
    doc.cRedoSteps = WORD(cEntries - cDone);
    doc.iUndoStepLast = 0;
    // The step counter goes on from the last entry's number; new codes take the top done step's.
    doc.wStepCounter = cEntries == 0 ? 0 : doc.aUndoSteps[cEntries - 1].wStep;
    doc.wSerial = cDone == 0 ? 0 : doc.aUndoSteps[cDone - 1].wStep;
    return kEngStepsLoaded;
}

void EngRenumberEntries()
{
    if (g_eng.pText != nullptr) {
        const DWORD dwLength = EngTextLength();
        const DWORD dwHere = EngTextCursorOffset();
        (void)EngTextMoveForwardLong(LONG(dwLength - dwHere));
    }
    DOCSTATE& doc = g_eng.doc;
    for (WORD i = 1; i <= doc.cUndoSteps; ++i)
        doc.aUndoSteps[i - 1].wStep = i;
    doc.wSerial = doc.cUndoSteps;
    doc.wStepCounter = doc.cUndoSteps;
}
