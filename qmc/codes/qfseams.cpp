// qfseams.cpp: stand-ins of the style services QuickFormat uses.
#include "codes/qfseams.h"

#include "engine/seamlog.h"

STYQFSEAMS g_styQfSeams;

// SEAM: see qfseams.h.
BOOL StyIsDocumentStyle(const std::u16string& name) { return StyIdOfName(name) != 0; }
// SEAM: see qfseams.h.
WORD StyIdOfName(const std::u16string& name)
{
    for (const STYQFSTYLE& s : g_styQfSeams.styles)
        if (s.name == name)
            return s.wId;
    return 0;
}
// SEAM: see qfseams.h.
BOOL StyNameOfId(WORD wId, std::u16string* pName, LONG* plBuiltin)
{
    for (const STYQFSTYLE& s : g_styQfSeams.styles) {
        if (s.wId != wId)
            continue;
        *pName = s.name;
        *plBuiltin = s.lBuiltinIndex;
        return TRUE;
    }
    return FALSE;
}
// SEAM: see qfseams.h.
WORD StyCurrentParagraphStyle(BOOL* pfUsable)
{
    *pfUsable = g_styQfSeams.fParagraphUsable;
    return g_styQfSeams.wParagraphStyle;
}
// SEAM: see qfseams.h.
WORD StyCurrentCharacterStyle(BOOL* pfUsable)
{
    *pfUsable = g_styQfSeams.fCharacterUsable;
    return g_styQfSeams.wCharacterStyle;
}
// SEAM: see qfseams.h.
void StyQuickFormatLink(WORD wId, BOOL fOn) { EngSeamRecord("StyQuickFormatLink", fOn ? LONG(wId) : -LONG(wId)); }
