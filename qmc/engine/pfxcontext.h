// pfxcontext.h: the prefix context of a document family (the area its packet cache works on
// and its character map, among 36 fields of native width) and the engine-wide stack on which
// commands save prefix contexts while they work on another area.
#pragma once

#include "engine/fontlists.h"
#include "platform/win/wintypes.h"

#include <cstddef>

struct CHARMAP;
struct DOCSTATE;
struct PFXAREA;

inline constexpr size_t kPfxContextFields = 36;

// The prefix context: 36 consecutive fields of native width that describe the open prefix
// area. It lives in DOCPFXSTATE, so it follows its family through every selection, and the
// context stack saves and restores it as one block: it never points into itself.
struct PFXCTXFIELDS {
    PFXAREA* pArea;            // 1: the area the packet cache and the named-packet walks work
                               //    on (PfxBindCacheReaders); null while none is bound
    UINT_PTR aReaders[3];      // 2-4: kept for the packet readers of the cache; 0 until used
    const CHARMAP* pCharMap;   // 5: the current document's character map; null: one byte a
                               //    character
    UINT_PTR aMore[31];        // 6-36: kept for the readers still to come; 0 until used
};
static_assert(sizeof(PFXCTXFIELDS) == kPfxContextFields * sizeof(void*),
              "the prefix context is 36 fields of native width");
static_assert(offsetof(PFXCTXFIELDS, pCharMap) == 4 * sizeof(void*),
              "the character map is the fifth field");

// Keys of PFXCONTEXT::bKey: whose prefix an entry describes.
enum : BYTE {
    kPfxKeyOwn = 0,            // the document's own prefix
    kPfxKeyDefaultTemplate = 1,   // the default template, or the template being edited
    kPfxKeyDocTemplate = 2,    // the document's template or the additional template
                               // any other value: a file named by a command parameter
};

// One entry of the prefix context stack. Entries come in pairs: the even one saves the
// context that was in force, the odd one describes the context the push installed; keys are
// looked up only in odd entries.
struct PFXCONTEXT {
    BYTE bKey;                 // kPfxKey*, or a named file
    BYTE bEditFlags;           // DOCPFXSTATE's edit-context flags at the push
    void* pOpenerRecord;       // what the area opener gave with the area (a heap CHARMAP for an
                               // opened area); handed back to the area's closer at the pop
    PFXAREA* pArea;            // the area in force
    BYTE bSelFlags;            // the selection flags byte of DOCSTATE
    DOCSTATE* hDoc;            // the document that pushed; null in the second entry of a pair
    PFXCTXFIELDS context;      // the prefix context, copied whole
    WORD awFontState[9];       // the formatter's font state: font record id, initial font's
                               // packet id and size word, the same three for the SGML font, two
                               // further words of the formatter and one more word
    FONTLISTS fonts;           // the font lists of the entry's context: a push for a new area
                               // makes new ones (EngFontListsReset) and the pop frees them and
                               // gives back those of the first entry
};

// The stack: ten entries, room for five pushes, then its entry count.
inline constexpr BYTE kPfxStackEntries = 10;
struct PFXCONTEXTSTACK {
    PFXCONTEXT aEntries[kPfxStackEntries];
    BYTE cEntries;             // entries in use, always even between pushes and pops
};

// Binds the packet-cache readers to an area: records it in the current prefix context, from
// which PfxCacheGet, PfxCacheRefresh and the named-packet walks take the area they work on.
// Nothing else is bound; null unbinds (the cache then answers nothing). The caller unbinds an
// area before freeing it.
void PfxBindCacheReaders(PFXAREA* pArea);
// The area bound in the current prefix context, or null.
[[nodiscard]] PFXAREA* PfxBoundArea();

// ---- The stack's push, pop and lookups (ENGSTATE::pfxStack) ----------------------------------

// The notice queued when a push gets no area or finds the stack full.
inline constexpr WORD kEngNoticeNoContext = 12;

// Installs the prefix context of a key over the current document, saving the one in force:
// key 0 keeps the current area on an empty stack and otherwise takes the document's own area
// saved in entry 0; key 1 takes the area of the default template's slot (slot 2 while the
// current window edits a template), key 2 that of the additional template's slot. A key
// installed by an earlier push still on the stack gets that push's prefix context back; other
// keys clear the edit flags. 0, or 1 with notice kEngNoticeNoContext and nothing changed when
// no area can be had or the stack holds five pushes already. Areas named by a file are not
// opened here: their keys get no area.
int EngPushDocumentContext(BYTE bKey);
// Removes the top pair and, unless its key is 0, restores the area, edit flags, selection
// flags, font state and prefix context saved in its first entry, freeing the heap CHARMAP the
// push was given with its area. A stack with fewer than two entries stays as it is.
void EngPopDocumentContext();
// The edit-context flags byte while a context's text block is put back (bits 0x04 and 0x08).
inline constexpr BYTE kPfxEditRestoring = 0x0C;
// Puts entry iEntry's text block (its prefix context) back as the current one. With fReleaseFonts
// set and a block whose area differs from the current block's, the font lists in force are
// released first and the entry's come back (EngFontListsRestore). The edit-context flags byte is
// kPfxEditRestoring while the block is copied and the position listener told, and as it was
// afterwards. An index outside the stack changes nothing. Answers 0.
int EngRestoreTextStore(WORD iEntry, BYTE fReleaseFonts);
// The key of the top entry; 0 with an empty stack.
[[nodiscard]] BYTE EngCurrentContextKind();
// The index of the first odd entry with the key; 0 when none.
[[nodiscard]] int EngFindContext(BYTE bKey);
// Installs entry i without changing the count: its edit flags, area, selection flags, font
// state and prefix context become current and the packet-cache readers follow its area. An
// index outside the entries in use (an empty stack too) changes nothing. Commands run in the
// top entry while contexts are open; entry 0 is the document the user works in.
void EngSwitchDocSlot(int i);
// Writes the current area, edit flags, selection flags and font state into the top entry, so
// that switching back to it later finds the state a command left. An empty stack stays as is.
void EngSaveContextState();

class CQMToken;
// Pushes the context that parameter i of the token names: its value when i is below cParams,
// the parameter is set and its value is at most 2 (0 only while the stack holds entries);
// otherwise the top entry's key again. The push happens either way, so the caller pops. The low
// 16 bits answer 0 when the key equals the top key or was not taken from the parameter, else
// the push's answer.
int EngPushContextFromParam(UINT i, const CQMToken* pToken, UINT cParams);

// ---- The area opener (engine/areaopen.cpp) ---------------------------------------------------

struct CHARMAP;
struct QMFNAME;
// The notice queued when a file named for its prefix is no document file.
inline constexpr WORD kEngNoticeNotDocumentFile = 3;
// The open mode of a file whose prefix a command works on: read, write, held exclusively.
inline constexpr DWORD kEngAreaFileMode = 0x4000003;
// What a new file made for its prefix is: product 1, kind 10, version 2.1.
inline constexpr BYTE kEngAreaFileProduct = 1;
inline constexpr BYTE kEngAreaFileKind = 10;
inline constexpr BYTE kEngAreaFileMajor = 2;
inline constexpr BYTE kEngAreaFileMinor = 1;

// The prefix area that parameter i of the token names, with its character map in *ppMap:
// 0 (or no parameter) the current area and map (the map stays the document's); 1 and 2 the area
// of their slot (EngSlotOfKey) with a new heap CHARMAP read from the slot's file; a file name (a 'V' or 'Q' parameter) the file's whole prefix
// loaded into a new area, with a new heap CHARMAP read from the file (the caller frees both,
// the area with freePrefixArea, the map with SysCharMapFree; a slot's area stays the slot's). A file that is no document file is
// closed with notice kEngNoticeNotDocumentFile; a missing file is created when fCreate is set (a
// new document file holding an empty prefix) and otherwise queues the file layer's error code.
// Null, with *ppMap null, when no area can be had.
[[nodiscard]] PFXAREA* EngSavePrefixAreaFile(const CQMToken* pToken, UINT i, CHARMAP** ppMap, int fCreate);
// The document slot of key 1 (the default template: slot 0, slot 2 while the current window
// edits a template) or key 2 (the current window's template store when it has one, else the
// additional template's slot 1); -1 for other keys.
[[nodiscard]] int EngSlotOfKey(BYTE bKey);
// Gives back an area and its character map that EngSavePrefixAreaFile answered: the map is freed
// unless it is the current document's; the area is freed unless it is the bound area or a
// document slot's (those stay their owner's). Null arguments are allowed.
void PfxReleaseAreaIfUnused(PFXAREA* pArea, CHARMAP* pMap);
// The same for a file name alone.
[[nodiscard]] PFXAREA* EngOpenPrefixAreaFile(const QMFNAME* pName, CHARMAP** ppMap, int fCreate);
