// styletreerec.h: the style tree's records, which the document's prefix state holds
// (DOCPFXSTATE::pStyleTree) and the engine loads and saves with the document: plain records over
// the platform, below the styles subsystem that keeps the tree (codes/styletree.h).
#pragma once

#include "platform/win/wintypes.h"

// ---- Node flags --------------------------------------------------------------------------------
inline constexpr DWORD kStyNodePacketFlags = 0x00FF;  // copied from the name packet's byte 0
inline constexpr DWORD kStyNodeTabMark = 0x0001;      // a named region Tab stops in
inline constexpr DWORD kStyNodeNamed = 0x0100;        // the packet is a name packet
inline constexpr DWORD kStyNodePending = 0x0200;      // added ahead of the cursor, not reached
inline constexpr DWORD kStyNodeOpen = 0x0400;         // its code passed forward, its end not yet

// ---- The tree flags byte -------------------------------------------------------------------------
inline constexpr BYTE kStyTreeTracking = 0x01;        // the document keeps the tree
inline constexpr BYTE kStyTreeRebuild = 0x02;         // the tree is incomplete, to be rebuilt
inline constexpr BYTE kStyTreeRebuilding = 0x04;      // a rebuild is running
inline constexpr BYTE kStyTreeSyncing = 0x08;         // a synchronisation is running

// One node: a packet a code names, with its siblings and children in document order.
struct STYLENODE {
    STYLENODE* pPrev;          // previous sibling; null on a first child
    STYLENODE* pNext;          // next sibling
    STYLENODE* pChild;         // first child
    STYLENODE* pParent;        // parent; set on a first child only
    DWORD dwFlags;             // kStyNode* bits, the low byte from the name packet
    WORD wId;                  // the prefix packet the code names
    WORD wCode;                // the code word that names it
    WORD wHash;                // the name hash when kStyNodeNamed is set
    LONG alForward[2];         // named regions: the column's left and the formatter position,
                               // recorded passing forward (1/1200 inch, text position)
    LONG alBackward[2];        // the same, recorded passing backward
};

// The current document's tree (DOCPFXSTATE::pStyleTree).
struct STYLETREE {
    STYLENODE* pRoot;          // the first top-level node
    DWORD dwCounter;           // the number of the next unique-name suffix; saved with the tree
    DWORD dwPending;           // nodes added ahead of the cursor and not yet reached
    DWORD dwDisabled;          // non-zero stops every update
};
