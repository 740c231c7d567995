// groupseams.cpp: the style-off handler of the formatter's group-code rows (see groupseams.h).
#include "core/groupseams.h"

#include "format/interp/styles.h"

int TokApplyStyleOff(BYTE* /*pData*/)
{
    // The style ends here: the attributes its codes switched on are put back as they were where
    // it began. The code stays and the layout goes on.
    FmtStyleOffAttrsEnd(true);
    return 0;
}
