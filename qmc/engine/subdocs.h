// subdocs.h: a document's list of open sub-documents: the entries of the sub-documents that
// share its prefix block, each with the packet id of its text and the anchor in the parent.
#pragma once

#include "engine/engstate.h"

// One open sub-document.
struct ENGSUBDOCENTRY {
    WORD wPacketId;            // the packet that holds the sub-document's text
    DOCSTATE* hDoc;            // the sub-document's home record
    DWORD dwAnchor;            // text offset of the structure code in the parent
};

// The list's header, on the engine heap; its entries follow at kEngSubDocEntriesAt. Entry 0 is
// a fixed slot; entries 1 to cUsed are the open sub-documents, oldest first. A new list has
// room for entries 0 to 9 (9 sub-documents); each growth adds room for 10 more.
struct ENGSUBDOCLIST {
    WORD cGroups;              // growths so far: room for entries 0 to 10 * cGroups + 9
    WORD cUsed;                // entries in use
};
inline constexpr size_t kEngSubDocEntriesAt =
    (sizeof(ENGSUBDOCLIST) + alignof(ENGSUBDOCENTRY) - 1) / alignof(ENGSUBDOCENTRY) *
    alignof(ENGSUBDOCENTRY);
inline constexpr UINT kEngSubDocFirstRoom = 10;   // entries 0 to 9
inline constexpr UINT kEngSubDocGrowth = 10;

// The fields of a document: the engine state's embedded copy when hDoc is the current document
// (its home is stale then), else the home record itself.
[[nodiscard]] DOCSTATE* EngDocFields(DOCSTATE* hDoc);

// Appends {wPacketId, hSub, dwAnchor} to hDoc's list, creating the list on first use and growing
// it by ten entries when every entry has been taken. 1 when stored; 0 when the engine heap is
// exhausted, with the list as it was (no notice: the caller reports it).
[[nodiscard]] int EngAnchorListAdd(DOCSTATE* hDoc, DOCSTATE* hSub, WORD wPacketId, DWORD dwAnchor);

// Lists hSub under wPacketId in hParent's list as EngAnchorListAdd does, moves every entry of the
// same packet to the new anchor (sub-documents of one packet share one anchor) and has the
// packet's text loaded into hSub, the current document. 1 when listed; 0 when the engine heap is
// exhausted, with the list as it was and no text loaded.
[[nodiscard]] int EngSubDocAdd(DOCSTATE* hParent, DOCSTATE* hSub, WORD wPacketId, DWORD dwAnchor);
// The sub-document listed under wPacketId in hDoc's list, searching the fixed entry 0 and then
// entries 1 to the count in use; null when none is.
[[nodiscard]] DOCSTATE* EngLookupSubDocument(DOCSTATE* hDoc, WORD wPacketId);

// Entry i (1 to the count in use) of hDoc's list, or null.
[[nodiscard]] ENGSUBDOCENTRY* EngSubDocEntry(DOCSTATE* hDoc, UINT i);
// The number of hDoc's open sub-documents; 0 without a list.
[[nodiscard]] UINT EngSubDocCount(DOCSTATE* hDoc);

// The handle of the last entry of hDoc's list (the sub-document opened last), or null when
// the document has none.
[[nodiscard]] DOCSTATE* EngFirstSubDocument(DOCSTATE* hDoc);

// The deepest sub-document of kind wKind (its wContextKind) in the chain of sub-documents opened
// inside hDoc, each the one its parent opened last (EngFirstSubDocument); null when none is.
[[nodiscard]] DOCSTATE* EngOpenSubDocOfKind(DOCSTATE* hDoc, WORD wKind);

// Takes hSub's entry out of hParent's list, moving the later entries down one place. The room
// stays. FALSE when hSub is not listed (nothing changes).
BOOL EngListRemoveEntry(DOCSTATE* hParent, DOCSTATE* hSub);

// Frees hDoc's list and clears its pointer; nothing without one.
void EngSubDocListFree(DOCSTATE* hDoc);

// True when hDoc is an open document: current, or a document of the document-number table, or a
// sub-document listed in the family of one of them. Reads nothing through hDoc itself, so a
// handle released meanwhile is safe to ask about.
[[nodiscard]] bool EngDocumentIsOpen(DOCSTATE* hDoc);
