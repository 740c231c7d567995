// numberingseams.cpp: stand-in of the paragraph-numbering builder (see numberingseams.h).
#include "codes/numberingseams.h"

#include "engine/seamlog.h"

STYNUMBERPATTERN g_styLastPattern{};

void StyBuildParagraphNumbering(const STYNUMBERPATTERN* pPattern)
{
    EngSeamRecord("StyBuildParagraphNumbering", pPattern->nKind);
    g_styLastPattern = *pPattern;
    g_styLastPattern.pwzText = nullptr;
}
