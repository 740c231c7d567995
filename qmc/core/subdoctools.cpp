// subdoctools.cpp: the stand-in of the end of a sub-document's editing tools.
#include "core/subdoctools.h"

#include "engine/seamlog.h"

// SEAM: see subdoctools.h.
void EngEndSubDocTools()
{
    EngSeamRecord("EngEndSubDocTools");
}
