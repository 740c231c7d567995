// qfseams.h: the style services QuickFormat uses, until the styles work lands: the document's
// style names, the current paragraph and character styles, a style's name and QuickFormat link.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// One style of the stand-in's document.
struct STYQFSTYLE {
    WORD wId;
    std::u16string name;
    LONG lBuiltinIndex;        // >= 0: a built-in style, named by its character index
};

// What the stand-ins answer and keep; tests set and read it.
struct STYQFSEAMS {
    std::vector<STYQFSTYLE> styles;   // the document's styles
    WORD wParagraphStyle;             // the current paragraph style, 0 none
    BOOL fParagraphUsable;
    WORD wCharacterStyle;             // the current character style, 0 none
    BOOL fCharacterUsable;
};
extern STYQFSEAMS g_styQfSeams;

// SEAM: whether the name names a style of the current document.
[[nodiscard]] BOOL StyIsDocumentStyle(const std::u16string& name);
// SEAM: the id of the style of that name, 0 none.
[[nodiscard]] WORD StyIdOfName(const std::u16string& name);
// SEAM: a style's name, or for a built-in style its character index (*plBuiltin >= 0).
[[nodiscard]] BOOL StyNameOfId(WORD wId, std::u16string* pName, LONG* plBuiltin);
// SEAM: the current paragraph and character styles (0 none) and whether they are usable.
[[nodiscard]] WORD StyCurrentParagraphStyle(BOOL* pfUsable);
[[nodiscard]] WORD StyCurrentCharacterStyle(BOOL* pfUsable);
// SEAM: links a style to QuickFormat (or ends the link); records the id, negated for off.
void StyQuickFormatLink(WORD wId, BOOL fOn);
