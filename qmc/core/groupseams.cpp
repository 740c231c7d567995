// groupseams.cpp: the style-off handler of the formatter's group-code rows (see groupseams.h).
#include "core/groupseams.h"

#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "format/interp/styles.h"

int TokApplyStyleOff(BYTE* /*pData*/)
{
    // Only the off code of a style opened by 0x04DD holds attributes to end; the other off codes
    // close pairs whose on codes switch none on here.
    if (EngCodePeek() == kEngStyleOffCode)
        FmtStyleOffAttrsEnd(true);
    return 0;
}
