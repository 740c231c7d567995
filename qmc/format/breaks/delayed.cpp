// delayed.cpp: the delayed codes due at a page start and their markers.
#include "format/breaks/delayed.h"

#include "engine/codewriter.h"
#include "format/breaks/pagestate.h"
#include "platform/maker/wds/wds.h"

#include <vector>

int FmtDueDelayedCodes()
{
    FMTPAGESTATE& s = g_fmtPg;
    s.dueCount = 0;
    s.dueFirst = s.delayedCount;
    // Descending by due page: the entries due by now are the last ones.
    while (s.dueFirst > 0 && s.delayedCodes[s.dueFirst - 1].duePage <= s.pageCount)
        --s.dueFirst;
    s.dueCount = BYTE(s.delayedCount - s.dueFirst);
    return s.dueCount != 0 ? 0 : 1;
}

void FmtInsertDueCodes()
{
    const FMTPAGESTATE& s = g_fmtPg;
    std::vector<BYTE> data(1 + size_t(s.dueCount) * kFmtDelayEntryBytes);
    data[0] = s.dueCount;
    for (UINT i = 0; i < s.dueCount; ++i) {
        const FMTDELAYENTRY& e = s.delayedCodes[s.dueFirst + i];
        BYTE* p = data.data() + 1 + i * kFmtDelayEntryBytes;
        WdsPutU16(p, e.key);
        WdsPutU16(p + 2, e.state);
        WdsPutU16(p + 4, e.duePage);
    }
    // Each writer leaves the cursor in front of what it wrote: the end marker goes in first.
    EngPutVarCodePlain(kFmtCodeDueEnd, 0, nullptr);
    EngPutVarCodePlain(kFmtCodeDueMarker, UINT(data.size()), data.data());
}

int FmtDueCodesDiffer(const BYTE* p, UINT cb)
{
    const FMTPAGESTATE& s = g_fmtPg;
    if (UINT(s.dueFirst) + s.dueCount > s.delayedCount)
        return 1;
    if (cb < 1 || p[0] != s.dueCount || cb < 1 + UINT(p[0]) * kFmtDelayEntryBytes)
        return 1;
    for (UINT i = 0; i < s.dueCount; ++i) {
        const FMTDELAYENTRY& e = s.delayedCodes[s.dueFirst + i];
        const BYTE* q = p + 1 + i * kFmtDelayEntryBytes;
        if (WdsGetU16(q) != e.key || WdsGetU16(q + 2) != e.state || WdsGetU16(q + 4) != e.duePage)
            return 1;
    }
    return 0;
}
