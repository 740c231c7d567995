// bracketseams.cpp: stand-ins for the editing layer's part in deletion brackets.
#include "commands/bracketseams.h"

#include "commands/seams.h"
#include "engine/seamlog.h"

// SEAM: see bracketseams.h.
int EdtReviewBracketCheck()
{
    EngSeamRecord("EdtReviewBracketCheck");
    return g_edtSeams.iReviewBracketCheck;
}
