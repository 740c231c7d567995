// subdocseams.cpp: stand-ins for the formatter's part in the texts of sub-documents.
#include "format/subdocseams.h"

#include "engine/seamlog.h"

// SEAM: see subdocseams.h.
void FmtRunToEnd()
{
    EngSeamRecord("FmtRunToEnd");
}
