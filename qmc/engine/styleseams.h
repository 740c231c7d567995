// styleseams.h: stand-ins for the style and outline routines that bring style codes up to date:
// the outline level style table, the ids of system styles, the import of a system style from the
// templates, the refresh of styles and the making current of an outline definition. Each records
// its call in the seam log; answers come from g_engStyleSeams.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kEngOutlineLevels = 9;   // outline levels 0 to 8

// What the stand-ins answer from; tests set it.
struct ENGSTYLESEAMS {
    WORD awOutlineIds[kEngOutlineLevels];    // the style id of each outline level; 0 empty
    BYTE abOutlineSystem[kEngOutlineLevels]; // the system number an empty level stands for
    WORD awSystemIds[256];                   // the id of each system style the document has
    BYTE abStyleSystem[256];                 // by the low byte of a style id: its system number
    WORD wTemplateId;                        // PfxStyleFromTemplatesByNumber's answer
    int iMarkWalk;                           // EngStyleMarkWalk's answer: 0 done
};
extern ENGSTYLESEAMS g_engStyleSeams;

// SEAM: the entry of an outline level (0 to 8) in the current outline definition's style table:
// the style's id, 0 for an empty entry.
[[nodiscard]] WORD EngOutlineLevelStyleId(int iLevel);
// SEAM: the system number that an outline level stands for when its entry is empty.
[[nodiscard]] BYTE EngOutlineLevelSystemNumber(int iLevel);
// SEAM: the id of the document's system style of a number (the engine's own ids of the default
// styles, else the prefix lookup by the packed name); 0 when the document has none.
[[nodiscard]] WORD EngSystemStyleId(BYTE bNumber);
// SEAM: the system number of a style; 0 for a user style.
[[nodiscard]] BYTE EngStyleSystemNumber(WORD wId);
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
