// styletree.h: the style tree of the current document: one node per prefix packet a code in the
// text names (substructure texts, boxes, and the name packets of tables, definitions and named
// regions), kept in document order while codes are passed, inserted and deleted, and stored in
// the tree packet (type 92) with the document.
#pragma once

#include "codes/styletreerec.h"

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct PFXAREA;
struct PFXIDMAP;

// ---- Name packets (type 91) ------------------------------------------------------------------
// Byte 0 the packet flags (bit 0 marked for Tab), 16-bit name hash at 1, the name from 3 in
// 16-bit characters with its terminator.
inline constexpr BYTE kStyNamePacketType = 91;
inline constexpr LONG kStyNameOffset = 3;
inline constexpr int kStyNameReadMax = 530;      // bytes a reader takes of a stored name
inline constexpr int kStyNameCharsMax = kStyNameReadMax / 2;

// ---- Code words the tree follows (group byte low, subgroup high) --------------------------------
inline constexpr WORD kStyCodeNamedRegion = 0x60D4;
inline constexpr WORD kStyCodeNamedRegionEnd = 0x61D4;
inline constexpr WORD kStyCodeIndexName = 0x08D3;
inline constexpr WORD kStyCodeIndexNameReported = 0x16D3;
inline constexpr WORD kStyCodeListName = 0x09D3;
inline constexpr WORD kStyCodeNamedItem = 0x2AD4;
inline constexpr WORD kStyCodeHeaderText = 0x06D6;

// The styles subsystem's tree state beside the document's tree.
struct STYTREESTATE {
    BYTE bFlags;               // kStyTreeTracking, kStyTreeRebuild, kStyTreeRebuilding, kStyTreeSyncing
    STYLENODE* pCurrent;       // the node last passed; null before the first
    WORD wOpenId;              // the packet of the open substructure; 0 for the document's text
    DWORD dwNewNodeFlags;      // flags a node made at the cursor takes (kStyNodePending ahead)
    BYTE bStyleEdit;           // 0x02 styles are being edited, 0x04 a style edit is open
    BYTE bPassFlags;           // bit 0: a style pass is running
    STYLETREE* pInserted;      // the tree read from an inserted file until it is merged
    STYLENODE* pFirstCopied;   // the first node made for packets copied in from another file
};
extern STYTREESTATE g_styTree;

// ---- Names -------------------------------------------------------------------------------------
// h = ((h + lo + hi) * 2 + (h >> 15)) mod 65536 per 16-bit character, up to the terminator or
// cch characters (-1: to the terminator).
[[nodiscard]] WORD StyNameHash(const WCHAR16* pwz, int cch = -1);
// A new name packet (flags 0, the hash, the name and its terminator) in the bound area: its id,
// 0 for an empty name or when it cannot be made.
[[nodiscard]] DWORD StyCreateNamePacket(const WCHAR16* pwzName);
// The name packet a new named object's code lists (a named region, a substructure's style): a
// new name packet of the name as a 16-bit id, 0 for an empty name or when none can be made.
[[nodiscard]] WORD StyCreateStylePacket(const WCHAR16* pwzName);
// Gives name packet dwId a new name: the hash at 1, the name at 3 and the packet cut to fit.
// The new hash, or 0 when dwId is not a name packet.
WORD StyRenameNamePacket(DWORD dwId, const WCHAR16* pwzName);
// The name of name packet dwId into pwzOut (room for cchMax characters and the terminator),
// read at most kStyNameReadMax bytes and never past the packet: the characters read, 0 for a
// packet that is not a name packet or holds no name.
int StyReadNamePacket(DWORD dwId, WCHAR16* pwzOut, int cchMax);
// Makes pwzName (room for cchMax characters and the terminator) unique with the tree's counter:
// a trailing "{digits}" is replaced, any other name gets "{n}" appended, cut first so the suffix
// fits; the counter goes up by one.
void StyMakeUniqueName(STYLETREE* pTree, WCHAR16* pwzName, int cchMax);

// ---- Tracking ----------------------------------------------------------------------------------
// Whether the current document keeps the tree (kStyTreeTracking), and the tree flags byte.
[[nodiscard]] BOOL StyTreeInUse();
[[nodiscard]] BYTE StyTreeState();
// 0 the packet is tracked; 2 a name packet while styles are edited or a style pass runs; 1 the
// open substructure or the edit state keeps the tree still.
[[nodiscard]] int StyTreeTrackState(DWORD dwId);

// ---- The tree object ---------------------------------------------------------------------------
// A new empty tree; null (notice 1 queued) when memory runs out.
[[nodiscard]] STYLETREE* StyTreeCreate();
// The tree read from tree packet dwId of the bound area. A record size below 26, a record or a
// chain that runs past the packet ends the load there and marks the tree incomplete, as does
// bit 1 of the packet's header. Null when no tree can be made or the header cannot be read.
[[nodiscard]] STYLETREE* StyTreeRead(DWORD dwId);
// Writes the header and the records of the tree into packet dwId of pArea from offset 0: 0, or
// 1 when the packet cannot take them.
int StyTreeWrite(STYLETREE* pTree, PFXAREA* pArea, DWORD dwId);
// Frees a tree and its nodes; null is allowed. The current node goes with the current tree.
void StyTreeFree(STYLETREE* pTree);
// Sets or clears the incomplete mark.
void StyTreeSetIncomplete(BOOL fIncomplete);

// ---- Finding -----------------------------------------------------------------------------------
// The node of packet wId: the current node's next sibling, its first child, then a depth-first
// search from the root; null when absent.
[[nodiscard]] STYLENODE* StyTreeFindNode(STYLETREE* pTree, WORD wId);
// The named node whose packet holds the name (hash first, then the name), depth first in
// document order; *pfNotOpen (may be null) 1 when it is not open.
[[nodiscard]] STYLENODE* StyTreeLookupName(const WCHAR16* pwzName, int* pfNotOpen);
// 1 when no node has the name; with fMakeUnique a taken name is made unique in place (room for
// cchMax characters) and the answer is 1; else 0.
int StyTreeIsNameFree(WCHAR16* pwzName, int cchMax, BOOL fMakeUnique);
// Renames the object named pwzOld: 1 done, 0 when pwzNew is taken or pwzOld not found.
int StyTreeRenameObject(const WCHAR16* pwzOld, const WCHAR16* pwzNew);
// The node's name into pwzOut: 1 when the node is named and the name is not empty.
int StyTreeReadNodeName(const STYLENODE* pNode, WCHAR16* pwzOut, int cchMax);

// ---- Following the text --------------------------------------------------------------------------
// The code of packet wId (code word wCode, named flag dwNamed) has been passed going forward;
// fEntering when its substructure is being opened for editing.
void StyTreeSetCurrent(WORD wId, WORD wCode, DWORD dwNamed, BOOL fEntering);
// The formatter's form: the code of packet wId (code word wCode) has been passed going forward;
// the node is named when the packet is a name packet.
void StyTreeSetCurrent(WORD wId, WORD wCode);
// The formatter's step back at the end of item wId (StyTreeEndCurrent): the packet id of the
// node current afterwards, 0 for none.
WORD StyTreeStepBack(WORD wId);
// The formatter's test of packet wId: StyTreeTrackState (2: a name packet the tree refuses now).
[[nodiscard]] int StyTreeQueryPacket(WORD wId);
// The end of item wId has been passed: it closes and its previous sibling (or parent) is current.
void StyTreeEndCurrent(WORD wId);
// The code of item wId has been passed going backward.
void StyTreeBackTo(WORD wId);
// Makes item wId current, then its last child.
void StyTreeEnterLastChild(WORD wId);
// A tracked code (packet wId, code word wCode, named flag) has just been inserted at the cursor.
void StyTreeAddNode(WORD wId, WORD wCode, DWORD dwNamed);
// A tracked code lies ahead: a pending node at the end of the top-level chain.
void StyTreeAppendPending(WORD wId, WORD wCode, DWORD dwNamed);
// The code of pNode (code word wCode, 0 for none) has been deleted.
void StyTreeRemoveNode(STYLENODE* pNode, WORD wCode);
// Drops everything after the current node and marks the tree incomplete.
void StyTreeTruncate();
// Switches tracking on for a document that has none: any tree goes, every open substructure is
// closed (SubstructureExit) so the formatter can run to the end, the cursor goes to the top, an
// empty tree marked incomplete is made, the formatter tracks styles and the whole text is to be
// formatted again; the cursor returns to where it was. Nothing while tracking is on, a rebuild
// runs, or without a text.
void StyTreeRebuild();
// Brings the tree up to date: with the tree incomplete or nodes pending, the text is formatted
// from the cursor to its end and the cursor put back; the tree is complete afterwards. Does
// nothing while a synchronisation runs (it does not start itself again) or without a text.
void StyTreeSync();
// Clears the incomplete mark; with nodes pending, truncates after the current node.
void StyTreeReset();
// A name conflict of name packet wId: the name takes the unique suffix when another node has it.
void StyTreeResolveNameConflict(WORD wId);

// ---- Named regions -------------------------------------------------------------------------------
// Sets or clears the Tab mark of the named region pwzName: 1 when it is one.
int StyTreeSetTabMark(const WCHAR16* pwzName, BOOL fOn);
// The next (previous) marked region after (before) the current marked one, wrapping round: its
// packet id, 0 when the current node is no marked region. *pnDirection 1 to search forward in
// the text, 2 backward.
[[nodiscard]] WORD StyTreeNextTabRegion(int* pnDirection);
[[nodiscard]] WORD StyTreePrevTabRegion(int* pnDirection);

// ---- Inserted files and copied packets ---------------------------------------------------------
// Reads tree packet dwId of an inserted file into the second tree; with its incomplete bit the
// current tree is truncated and marked instead. The counter becomes the larger of the two.
void StyTreeLoadInserted(DWORD dwId);
// Inserts the second tree's top-level chain at the current node and frees it.
void StyTreeMergeInserted();
// Packets were copied in under new ids (the import's id table): the nodes from the first copied
// node on (g_styTree.pFirstCopied) take their new ids, ids not in the table staying; without a
// first copied node, every node whose id is not in the table goes. Named nodes read their hash
// again.
void StyTreeRenumber(PFXIDMAP* pMap);
// A name packet was imported under dwId: it joins the tree at the current node.
void StyTreeNoteNode(STYLETREE* pTree, DWORD dwId);
// Merges the tree packet dwId retrieved with a file into the document's tree.
void StyMergeStyleTree(DWORD dwId);
// A packet's use count changed: a node whose packet has no use left goes; a named node reads
// its hash again.
void StyTreePacketCountChanged(DWORD dwId, BOOL fRemove);

// ---- The document writer -------------------------------------------------------------------------
// Before area pArea's prefix is saved: the tree packets as the document keeps them
// (EngSaveStyleTree with pArea bound): the tree written while the tree is in use, packets 92 and
// 93 removed while it is not. A failed write leaves the document to be saved without a complete
// tree; its next load finds the tree incomplete and the next pass rebuilds it.
void StyWriteStylePackets(PFXAREA* pArea);
