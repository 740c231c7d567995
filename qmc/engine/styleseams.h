// styleseams.h: stand-ins for the style routines that bring style codes up to date: the import
// of a system style from the templates and the refresh of styles. Each records its call in the
// seam log; answers come from g_engStyleSeams.
#pragma once

#include "platform/win/wintypes.h"


// What the stand-ins answer from; tests set it.
struct ENGSTYLESEAMS {
    WORD wTemplateId;                        // PfxStyleFromTemplatesByNumber's answer
    int iMarkWalk;                           // EngStyleMarkWalk's answer: 0 done
};
extern ENGSTYLESEAMS g_engStyleSeams;

// SEAM: imports the system style of a number from the templates (order 1 first); its id, 0
// when neither template has it. The stand-in records its call and answers wTemplateId.
[[nodiscard]] WORD PfxStyleFromTemplatesByNumber(UINT uNumber, int nOrder);
// SEAM: the walk that sets the styles' refresh marks; 0 when done. Records its call.
[[nodiscard]] int EngStyleMarkWalk();
// SEAM: re-evaluates a style and those it refers to; the stand-in records its call.
void PfxStyleRefresh(WORD wId);

// SEAM: brings the styles up to date after a code went into a style's definition; the stand-in
// has nothing to refresh and records its call.
void EngRefreshStyles();
