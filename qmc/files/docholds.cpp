// docholds.cpp: stand-ins for the hold counts and the document list builder.
#include "files/docholds.h"

#include "engine/seamlog.h"

#include <vector>

LONG g_lBoxCaptionHold = 0;
LONG g_lFilFormatHold = 0;

// SEAM: the file layer reads the documents the source names; until it lands a source that is a
// std::vector<int> of document numbers is copied, and a null source cannot be built from.
void* FilBuildDocList(const void* pSource)
{
    EngSeamRecord("FilBuildDocList");
    if (pSource == nullptr)
        return nullptr;
    return new std::vector<int>(*static_cast<const std::vector<int>*>(pSource));
}

void FilFreeDocList(void* pList)
{
    delete static_cast<std::vector<int>*>(pList);
}
