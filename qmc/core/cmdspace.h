// cmdspace.h: the command-number space: which dispatch type a number has, and the flag words
// that a token copies from the number's record in the extended command tables.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Dispatch types. The type alone decides which table holds a number's record and which
// routine of the dispatcher runs it.
enum : DWORD {
    kTokTypeDialog = 0,         // 0x8000-0x80BF: dialog commands, extended table 0
    kTokTypeBatchDialog = 1,    // 0x80C0-0x80FF: extended table 1, run inside an update batch
    kTokTypeExt2 = 2,           // 0x8100-0x823F: extended table 2
    kTokTypeOleVerb = 3,        // 0x8240-0x8271: OLE verbs, verb = number - 0x8241
    kTokTypeExt4 = 4,           // 0x8272-0x8332: extended table 4 (its first record is the null command)
    kTokTypeProduct = 5,        // 0x0000-0x047D: product commands
    kTokTypeRange = 6,          // 0x8333-0x8491: one handler for the whole range
    kTokTypeDynamic = 7,        // items added at run time (the four dynamic ranges)
    kTokTypeAppSetting = 8,     // 0xC000-0xC06C: application settings variables
    kTokTypeExt9 = 9,           // 0x8492-0x85BD: extended table 9
    kTokTypeBatchExt10 = 10,    // 0x85BE-0x85FD: extended table 10, run inside an update batch
    kTokTypeExt11 = 11,         // 0x85FE-0x86C5: extended table 11
    kTokTypeReservedFirst = 12, // 12 to 17: reserved ranges up to 0x8C53, no table, no handler
    kTokTypeReservedLast = 17,
    kTokTypeNotSendable = 18,   // queries, menu names and every number outside the ranges
};

// Landmarks of the number space.
enum : WORD {
    kTokProductFirst = 0x0000,
    kTokProductLast = 0x047D,   // 1,150 product commands
    kTokQueryFirst = 0x4000,
    kTokQueryLast = 0x4257,     // 600 system-variable queries, index = number & 0x3FFF
    kTokDialogFirst = 0x8000,   // dialog launchers are indexed by number - 0x8000
    kTokNullCommand = 0x8272,   // runs the dispatcher's bookkeeping without a command
    kTokOleVerbFirst = 0x8240,  // stands for verb -1
    kTokAppSettingFirst = 0xC000,
    kTokAppSettingLast = 0xC06C,
    kTokMenuNameFirst = 0xA601, // menu names for macros: named, never sendable
    kTokMenuNameLast = 0xA64B,
};

// The dispatch type (0 to 18) of a command number. The four dynamic ranges are tested first;
// then the range table is scanned in ascending order; a number above its last range is 18.
[[nodiscard]] DWORD TokClassifyId(WORD wNumber);

// The first and second flag words of the number's record in the extended table of that
// dispatch type (0, 1, 2, 4, 9, 10, 11), read at index number - first number of the table.
// 0 for every other type, and for a number outside that table's range: the lookup never
// leaves the table.
[[nodiscard]] DWORD TokTableFlagsA(WORD wNumber, DWORD dwType);
[[nodiscard]] DWORD TokTableFlagsB(WORD wNumber, DWORD dwType);

// The handler of retired commands and of the null command: ignores the token and answers 0.
int TokRetiredCommandStub(CQMToken* pToken);
