// cmdtables.cpp: read access to the command tables. The tables themselves are made by the
// build from qmc/core/cmddata/commands.tbl (tools/cmdgen).
#include "core/cmdtables.h"

#include "core/cmdspace.h"

const XCMDTABLE* TokExtTableOfType(DWORD dwType)
{
    for (const XCMDTABLE& t : g_xcmdTables) {
        if (t.dwType == dwType)
            return &t;
    }
    return nullptr;
}

const CMDENTRY* TokProductEntry(WORD wNumber)
{
    // Product numbers start at 0 and WORD is unsigned, so testing the upper end is enough.
    if (wNumber > kTokProductLast)
        return nullptr;
    return &g_cmdEntries[wNumber];
}

const XCMDENTRY* TokExtEntryOfType(WORD wNumber, DWORD dwType)
{
    const XCMDTABLE* pTable = TokExtTableOfType(dwType);
    if (pTable == nullptr)
        return nullptr;
    // The lower bound comes first, so the difference is a valid offset from 0 when it is compared
    // with cRecords.
    if (wNumber < pTable->wFirst || wNumber - pTable->wFirst >= pTable->cRecords)
        return nullptr;
    return &pTable->pRecords[wNumber - pTable->wFirst];
}

const XCMDENTRY* TokExtEntry(WORD wNumber)
{
    return TokExtEntryOfType(wNumber, TokClassifyId(wNumber));
}

const DLGLAUNCH* TokDialogLaunch(WORD wNumber)
{
    // With first number 0x8000 and 192 records, 0x80BF gives index 191 and 0x80C0 gives null.
    if (wNumber < kTokDialogFirst || wNumber >= kTokDialogFirst + kDlgLaunchCount)
        return nullptr;
    return &g_dlgLaunch[wNumber - kTokDialogFirst];
}

const ENVENTRY* TokEnvEntry(WORD wNumber)
{
    if (wNumber < kTokQueryFirst || wNumber > kTokQueryLast)
        return nullptr;
    // The mask drops the top two bits, so without the range test above, 0x0005 and 0xC005 would
    // pick the same record.
    return &g_envEntries[wNumber & 0x3FFF];
}

BOOL TokIsNeverRecorded(WORD wNumber)
{
    // A product record settles the answer from dwOwn, since bit 0x4 of its flags A belongs to the
    // display-update class.
    if (const CMDENTRY* pEntry = TokProductEntry(wNumber))
        return (pEntry->dwOwn & kCmdOwnNeverRecorded) != 0;
    if (const XCMDENTRY* pEntry = TokExtEntry(wNumber))
        return (pEntry->dwFlagsA & kXCmdANeverRecorded) != 0;
    return FALSE;
}
