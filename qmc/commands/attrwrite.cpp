// attrwrite.cpp: the editing layer's attribute writer.
#include "commands/attrwrite.h"

#include "commands/seams.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"

int EdtAttributeWrite(BYTE bCode, BYTE bAttribute, BYTE hMark)
{
    const BYTE bAttr = bAttribute & 0x3F;
    const bool bOn = bAttr < 16 && (g_fmt.wAttrMask & (1u << bAttr)) != 0;
    if ((bCode == kCodeAttrOn) == bOn || g_edtSeams.fAttrWriteRefused)
        return 0;
    const BYTE bMode = g_eng.bEditMode;
    if ((bMode & kEngEditModeRevisions) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    const int nFailed = EngWriteCodeImageAtMark(bCode, 0, 0, &bAttribute, hMark);
    g_eng.bEditMode = bMode;
    return nFailed == 0 ? 1 : 0;
}
