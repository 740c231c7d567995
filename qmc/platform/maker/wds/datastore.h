// datastore.h: the data store kept over a prefix area and its file (WdsDataStoreOpenPFA).
#pragma once

#include "platform/maker/wds/wds.h"

// What the stand-in answers from and what it saw; tests set and read it.
struct WDSSEAMS {
    BOOL fFailOpen;            // the next opens answer 0
    WORD wLastId;              // the id answered last (ids run 1 to 65535, then wrap past 0)
    PFXAREA* pLastArea;        // the arguments of the last open
    WFILE* pLastFile;
    int nLastMode;
    void (*pfnOnOpen)();       // called by every open first, for tests that look at the state then
};
extern WDSSEAMS g_wdsSeams;

// Opens a data store over the prefix area attached to the open file, with the mode given (1:
// the store answers from the area). Answers the store's id, never 0 on success, or 0 when the
// store cannot be opened.
[[nodiscard]] WORD WdsDataStoreOpenPFA(PFXAREA* pArea, WFILE* pFile, int nMode);
