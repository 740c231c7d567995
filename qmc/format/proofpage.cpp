// proofpage.cpp: bringing the formatter to a page for the as-you-go proofing of that page.
#include "format/proofpage.h"

#include "format/state/linewalk.h"

int PrfGotoPage(PRFAYGRECORD* /*pRecord*/, DWORD iPage)
{
    return FmtWalkLinesTo(FmtPageNumber, iPage + 1);
}
