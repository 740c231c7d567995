// hitareas.cpp: the page display's answers to hit-testing about a line.
#include "display/hitareas.h"

#include "display/lines/dsplists.h"

const DSPCOLSET* DspColumnBlockOfLine(DSPLISTS* pLists, const DSPLINE& line)
{
    if (pLists == nullptr)
        return nullptr;
    DAMLIST* pSets = &pLists->list[kDspListColSets];
    if (line.columnSet >= pSets->cRecords)
        return nullptr;
    return static_cast<const DSPCOLSET*>(DAMlock(pSets, line.columnSet));
}
