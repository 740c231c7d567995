// counters.h: the counter commands (CounterCreate to CounterDecrement), their state function,
// the counter queries and the lookups other subsystems use to find counters.
#pragma once

#include "commands/counterdef.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;
struct CTRRECORD;

// Notices of the counter commands.
inline constexpr WORD kEdtNoticeCounterExists = 0x500F;
inline constexpr WORD kEdtNoticeNoCounter = 0x5010;
inline constexpr WORD kEdtNoticeCounterMemory = 0x5000;
inline constexpr WORD kEdtNoticeCounterWrite = 26;
inline constexpr WORD kEdtNoticeCounterPacket = 27;
inline constexpr WORD kEdtNoticeBadCounterName = 17;

// Walks the type-17 packets in id order and answers the id of the first whose name equals
// pwzName without regard to case, its definition in *pDef; 0 when none.
[[nodiscard]] WORD EdtFindCounterByName(COUNTERDEF* pDef, LPCWSTR16 pwzName);
// Makes the counter named pwzName: a definition packet (type 17) of one level of digits whose five
// levels take their default names (resource texts), with its run-time entry, the document marked
// changed. Its id, its definition in *pDef; 0 with the notice queued when the packet or its entry
// cannot be made (nothing left behind), or for an empty name.
[[nodiscard]] WORD EdtCreateCounter(COUNTERDEF* pDef, LPCWSTR16 pwzName);
// The packet of the counter that parameter 0 names; a program-defined counter without a
// definition gets its default one. 0 for a missing user counter, a bad name or a failed creation.
[[nodiscard]] WORD EdtFindOrCreateCounter(const CQMToken* pToken);
// A one-cell array naming the counter of packet wId: program-defined counter n as the integer n,
// else a copy of the name; null when the packet cannot be read.
TOKENPARAM* EdtCounterNameCell(WORD wId);

// The run-time entry of a counter (engine/counters.h): made from the definition, or reloaded
// (values 1, methods from the definition, widths 0). Null when the table cannot grow.
CTRRECORD* EdtCounterEntryLoad(WORD wId, const COUNTERDEF& def);
// Removes the run-time entry of packet wId; false when it has none.
bool EdtCounterEntryRemove(WORD wId);

// The handler of the commands 0x0212 to 0x021D (and the private request 0x00D9 through
// CounterSetValue). Failures are queued as notices; answers 0, or a code insertion's answer.
int EdtCounterCommand(CQMToken* pToken);
// EdtCounterStateCheck: the state function of every counter command.
int EdtCounterStateCheck(CQMToken* pToken);
// The queries 0x4126 (values), 0x4127 (definition) and 0x4128 (every counter).
TOKENPARAM* EdtCounterQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

struct FMTCOUNTERENTRY;
// The formatter's registration of a counter packet it read (format/interp/services.h): the
// packet's run-time entry made or reloaded with the entry's values, methods and widths. 0, or 1
// when the table cannot grow.
int FmtAddCounterEntry(const FMTCOUNTERENTRY& entry);
