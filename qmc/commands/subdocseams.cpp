// subdocseams.cpp: the stand-in of the subdocument expansion.
#include "commands/subdocseams.h"

#include "engine/codeat.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

EDTSUBDOCSEAMS g_edtSubdocSeams{};

// SEAM: see subdocseams.h.
int EdtExpandSubdoc(int /*nLevel*/)
{
    VARCODEVIEW v{};
    const LONG lId = EngVarCodeAtCursor(&v) && v.nIds != 0 ? WdsGetU16(v.pIds) : 0;
    EngSeamRecord("EdtExpandSubdoc", lId);
    return g_edtSubdocSeams.nExpandAnswer;
}
