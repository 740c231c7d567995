// cmdspace.cpp: the range table of the command-number space and the lookups over it.
#include "core/cmdspace.h"

#include "core/cmdtables.h"

// Ascending by last number; a number belongs to the first range whose last number is not
// below it. The class 0x4000 queries fall into 0x047E-0x7FFF and are never sent.
const TOKRANGE g_tokRanges[kTokRangeCount] = {
    {0x047D, 0, kTokTypeProduct},   {0x7FFF, 0, kTokTypeNotSendable},
    {0x80BF, 0, kTokTypeDialog},    {0x80FF, 0, kTokTypeBatchDialog},
    {0x823F, 0, kTokTypeExt2},      {0x8271, 0, kTokTypeOleVerb},
    {0x8332, 0, kTokTypeExt4},      {0x8491, 0, kTokTypeRange},
    {0x85BD, 0, kTokTypeExt9},      {0x85FD, 0, kTokTypeBatchExt10},
    {0x86C5, 0, kTokTypeExt11},     {0x8B31, 0, 12},
    {0x8B63, 0, 13},                {0x8BA9, 0, 14},
    {0x8BDB, 0, 15},                {0x8C0D, 0, 16},
    {0x8C53, 0, kTokTypeReservedLast}, {0xBFFF, 0, kTokTypeNotSendable},
    {kTokAppSettingLast, 0, kTokTypeAppSetting},
};

// Numbers handed out at run time to added menu items, tools and the like. The first two lie
// inside the range 0x8C54-0xBFFF, which is otherwise not sendable, and the last two above the
// last range, so they are tested before the range table.
struct TOKDYNRANGE {
    WORD wFirst;
    WORD wLast;
};
static const TOKDYNRANGE s_tokDynamicRanges[] = {
    {0x9000, 0xA5FF}, {0xB000, 0xBFFF}, {0xD000, 0xDFFF}, {0xE500, 0xEEFF},
};

DWORD TokClassifyId(WORD wNumber)
{
    for (const TOKDYNRANGE& r : s_tokDynamicRanges) {
        if (wNumber >= r.wFirst && wNumber <= r.wLast)
            return kTokTypeDynamic;
    }
    for (const TOKRANGE& r : g_tokRanges) {
        if (r.wLast >= wNumber)
            return r.dwType;
    }
    return kTokTypeNotSendable;
}

DWORD TokTableFlagsA(WORD wNumber, DWORD dwType)
{
    const XCMDENTRY* pEntry = TokExtEntryOfType(wNumber, dwType);
    return pEntry != nullptr ? pEntry->dwFlagsA : 0;
}

DWORD TokTableFlagsB(WORD wNumber, DWORD dwType)
{
    const XCMDENTRY* pEntry = TokExtEntryOfType(wNumber, dwType);
    return pEntry != nullptr ? pEntry->dwFlagsB : 0;
}

int TokRetiredCommandStub(CQMToken* /*pToken*/)
{
    return 0;
}
