// elementseams.h: the named elements of the style tree (headers, footers, notes, boxes,
// comments, tables, definitions, named regions), as the assistant panel finds and changes them,
// until the style tree's own element work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <vector>

// One named element of the tree: its name, the code that starts it (group in the low byte,
// subgroup in the high byte), its packet id, its flags and its nested elements.
struct STYELEMENT {
    std::vector<WCHAR16> name;         // without a terminator; empty: the node has no name
    WORD wCode;
    WORD wPacketId;
    WORD wFlags;                       // kStyElementTab, kStyElementSearchAll
    std::vector<std::unique_ptr<STYELEMENT>> children;
};
inline constexpr WORD kStyElementTab = 0x0001;         // the element's tab mark
inline constexpr WORD kStyElementSearchAll = 0x0400;   // searched for by its packet id only

// What the stand-ins answer from; tests fill it.
struct STYELEMENTSEAMS {
    BOOL fTreeExists;                  // the document has a style tree
    BOOL fRebuilding;                  // the tree is being rebuilt
    BOOL fTracking = TRUE;             // style tracking is on
    std::vector<std::unique_ptr<STYELEMENT>> top;   // the top nodes, in order
    WORD wCodeAtCursor;                // the element code at the cursor
    WORD wPacketAtCursor;              // and its packet id
};
extern STYELEMENTSEAMS g_styElementSeams;

// SEAM: builds the tree when missing; the stand-in answers whether one exists.
[[nodiscard]] BOOL StyTreeBuild();
// SEAM: brings the tree up to date from the text; the stand-in answers whether one exists.
[[nodiscard]] BOOL StyTreeRefresh();
// SEAM: whether the document has a tree, is rebuilding it, tracks styles.
[[nodiscard]] BOOL StyTreeExists();
[[nodiscard]] BOOL StyTreeRebuilding();
[[nodiscard]] BOOL StyTreeTracking();
// SEAM: the element of that 16-bit name (cch characters), or null. The full tree searches its
// name index.
[[nodiscard]] STYELEMENT* StyTreeFindByName(const WCHAR16* pwzName, int cch);
// SEAM: the node's name into pwzOut (cchMax characters with the terminator); its length.
int StyTreeReadName(const STYELEMENT* pNode, WCHAR16* pwzOut, int cchMax);
// SEAM: the element code and packet id at the cursor; the full tree reads the code there.
void StyTreeQueryCode(WORD* pwCode, WORD* pwPacketId);
// SEAM: whether no element has that name.
[[nodiscard]] BOOL StyTreeNameIsFree(const WCHAR16* pwzName, int cch);
// SEAM: renames an element: TRUE when renamed, FALSE when the new name is used or the old absent.
[[nodiscard]] BOOL StyTreeRename(const WCHAR16* pwzOld, int cchOld, const WCHAR16* pwzNew, int cchNew);
// SEAM: marks the named region as text (its tab mark); the full tree also writes the packet.
void StyTreeMarkText(const WCHAR16* pwzName, int cch);
// Whether the code is one of the thirteen element codes the name walk may skip.
[[nodiscard]] BOOL StyTreeIsElementCode(WORD wCode);
// SEAM: the tree's top nodes, in order (the full tree walks its own node records).
[[nodiscard]] std::vector<std::unique_ptr<STYELEMENT>>& StyTreeTopNodes();
