// liststate.h: the typed lists' state that outlives a document in the process, cleared: no
// marker remembered, no outline operation record and no last lists used, so the next marker typed
// starts a list of its own rather than continuing one of an earlier test.
#pragma once

#include "codes/lastlist.h"
#include "codes/outline.h"
#include "commands/autoformat.h"

inline void TestResetListState()
{
    g_edtAuto = EDTAUTOSTATE{};
    g_edtAuto.nLastBulletKind = -1;
    g_styOutline = STYOUTLINESTATE{};
    g_styLastNumberedList = LASTLISTSTYLE{};
    g_styLastBulletList = LASTLISTSTYLE{};
}
