// fontlistseams.h: the font layer's part in the document's font lists: the record sizes of its
// three lists, their bookkeeping, the font it builds for a size entry, making the current font
// current and the Asian font set-up.
#pragma once

#include "platform/win/wintypes.h"

struct FONTLISTS;
struct FONTSIZEENTRY;
struct VIEWSTATE;

// What the stand-ins answer; tests set it.
struct FNTLISTSEAMS {
    WORD wNextFontId = 1;      // the font id FntBuildSizeFont gives next
    BOOL fFailBuild;           // FntBuildSizeFont builds no font
};
extern FNTLISTSEAMS g_fntListSeams;

// The record size of font list iList (0 to 3) of FONTLISTS: list 0 holds FONTENTRY records.
[[nodiscard]] DWORD FntListRecordSize(int iList);
// Sets up the font layer's bookkeeping of new font lists.
void FntListsBookkeepingInit(FONTLISTS* pLists);
// Builds the font of entry iFont for a size and angle with the attributes and flags given,
// fills the size entry's metrics from the display font and its font id; 0, or non-zero when
// no font can be built.
[[nodiscard]] int FntBuildSizeFont(FONTLISTS* pLists, WORD iFont, WORD wSize, WORD wAttrs, WORD wAngle, WORD wFlags,
                                   VIEWSTATE* pView, FONTSIZEENTRY* pOut);
// Makes the engine's current font record current for the formatter.
void FmtApplyCurrentFont();
// The Asian font set-up of the current document, run while the Asian-text mode is set.
void FmtSgmlFontSetup();
