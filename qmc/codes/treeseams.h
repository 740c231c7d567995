// treeseams.h: the style tree object behind the engine's loading and saving of the style tree
// packets, until the styles work lands.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// The stand-in's tree: what the engine handed it and whether it is marked.
struct STYLETREE {
    BOOL fMarked;              // the tree is to be rebuilt from the text
    DWORD dwMember;            // the value StyTreeSetMember handed it
    DWORD dwReadFrom;          // the packet it was read from; 0 for an empty tree
};

// What the stand-ins answer from; tests set it.
struct STYTREESEAMS {
    BOOL fInUse;               // the document uses the style tree
    BYTE bState;               // the tree state; kStyTreeRebuild asks for an empty tree at load
    BOOL fReadFails;           // StyTreeRead answers null
    int nWriteResult;          // StyTreeWrite's answer
};
extern STYTREESEAMS g_styTreeSeams;
inline constexpr BYTE kStyTreeRebuild = 0x02;

// SEAM: whether the document uses the style tree. Answers fInUse.
[[nodiscard]] BOOL StyTreeInUse();
// SEAM: the styles subsystem's tree state (kStyTreeRebuild). Answers bState.
[[nodiscard]] BYTE StyTreeState();
// SEAM: a new empty tree; null when memory runs out. Records its call.
[[nodiscard]] STYLETREE* StyTreeCreate();
// SEAM: the tree read from its type-92 packet; null when it cannot be read. Records its call.
[[nodiscard]] STYLETREE* StyTreeRead(DWORD dwId);
// SEAM: hands the tree a value kept in the old tree packet. Records its call.
void StyTreeSetMember(STYLETREE* pTree, DWORD dwValue);
// SEAM: the tree writes itself into packet dwId of the area: 0, or an error. Records its call.
int StyTreeWrite(STYLETREE* pTree, PFXAREA* pArea, DWORD dwId);
// SEAM: frees a tree; null is allowed (nothing recorded). Records its call.
void StyTreeFree(STYLETREE* pTree);
// SEAM: the tree is told of an imported type-91 node packet dwId. Records its call.
void StyTreeNoteNode(STYLETREE* pTree, DWORD dwId);
// SEAM: merges a retrieved style-tree packet dwId into the document's tree. Records its call.
void StyMergeStyleTree(DWORD dwId);

// SEAM: a style packet's use count changed: the styles work refreshes the packet's node in the
// style tree, or removes it when no use is left (fRemove). Records its call with the packet id,
// negative for a removal.
void StyTreePacketCountChanged(DWORD dwId, BOOL fRemove);
