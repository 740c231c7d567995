// stylefind.cpp: see stylefind.h.
#include "commands/stylefind.h"

#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stylecheck.h"
#include "format/codestep.h"

int EdtFindStyleCodeBackward(WORD* pwStyle, int nMode)
{
    *pwStyle = 0;
    for (;;) {
        const WORD wCode = FmtCodeRetreat();
        if (wCode == 0)
            return 0;   // the top of the text
        const BYTE bLead = BYTE(wCode & 0xFF);
        if (bLead == 0xDD) {
            if (wCode == 0x03DD || wCode == 0x09DD)
                g_eng.doc.bFmtFlags |= kEngFmtLineChanged;
            *pwStyle = PfxStyleInEffect(nMode);
            return 1;
        }
        if (EngIsSkipCode(wCode) || wCode == 0x21E1)
            continue;
        if (!EngCodeAllowedHere(bLead, BYTE(wCode >> 8)))
            return 0;
        // FIXME: a change of line is the formatter's line index once it keeps one; a hard break
        // stands for it until then.
        if (EngIsNotHardBreak(wCode) == 0)
            return 0;
    }
}
