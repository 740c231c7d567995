// docslots.h: the document slot table: the template files the program keeps open as prefix
// data stores and the prefix area a slot builds from its file's packets. The open of a slot is
// the file layer's (files/slotopen.h).
#pragma once

#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

// One slot. A slot is taken while its data-store id is not 0.
struct DOCSLOT {
    WFILE* pFile;              // the open file; null when the slot is not open
    WORD wDataStore;           // the data-store id of the open; 0 marks a free slot
    PFXAREA* pArea;            // the prefix area built for the file
    char szName[300];          // the file name as passed to the open, zero-terminated
    DWORD cUses;               // one per open by name
    DWORD dwOpenMode;          // the file's open flags & kEngSlotModeMask; kEngSlotNeverOpened
                               // (also after the description was reset); 3 for a store taken
                               // over from an area; 11 for a template being made
    HWND hEditor;              // the window editing the template; null when none
    DWORD fChanged;            // the template's contents changed since it was last saved
};

inline constexpr int kEngDocSlots = 17;
// Fixed roles: 0 the default template, 1 the additional template, 2 to 4 templates the file
// layer opens under fixed names; 5 to 13 any other template on demand; 14 the template
// commands' own; 15 the scratch of the template object copy; 16 unused. 15 and 16 lie outside
// the general range, so no open by -1 takes them.
inline constexpr int kEngSlotDefault = 0;
inline constexpr int kEngSlotAdditional = 1;
inline constexpr int kEngSlotLastFixed = 4;
inline constexpr int kEngSlotFirstGeneral = 5;
inline constexpr int kEngSlotLastGeneral = 13;
inline constexpr int kEngSlotTemplateCommands = 14;
inline constexpr int kEngSlotCopyScratch = 15;
// Bits of DOCSLOT::dwOpenMode; 0x2: the file may be written.
inline constexpr DWORD kEngSlotModeMask = 0x4000003;
inline constexpr DWORD kEngSlotNeverOpened = 0xFFFFFFFF;

// The table (through g_eng.pSlots), set up on first use after the engine starts: every slot
// free, its open mode kEngSlotNeverOpened.
[[nodiscard]] DOCSLOT* EngDocSlotTable();

// The highest general slot (5 to 13) that is free, or -1 when all nine are taken.
[[nodiscard]] int EngFindFreeGeneralSlot();

// A new prefix area holding, for every packet id from 1 below the file's id bound
// (getFilePrefixCount of id 0; a file without a directory has none) whose packet has a use or
// a hidden use, a packet of the same id, type, flags and size whose data stays in the file
// until first used, with both counts copied (a packet without uses gets its hidden count, then
// a use count of 0). Null when the file's packet directory is damaged, the area cannot be made
// or any packet cannot be copied: a partial area would later be written back without the
// packets left out, so nothing is kept. Notice 1 is queued when memory runs out; a damaged
// prefix queues nothing.
[[nodiscard]] PFXAREA* EngSlotCopyFilePrefix(WFILE* pFile);

// Fixed slots that prepare a new template's document before it is saved: the XML template
// (slot 2: the first edit-context flags, a plain screen view, the default font packet) and
// slot 3 (the second edit-context flag).
inline constexpr int kEngSlotXmlTemplate = 2;
inline constexpr int kEngSlotSecondEditTemplate = 3;
inline constexpr BYTE kEngSlotEditFirst = 0x01;    // bits of DOCPFXSTATE::bEditContext
inline constexpr BYTE kEngSlotEditSecond = 0x02;

// Set by the first slot open since the engine started (EngNoteSlotOpening, which the open
// runs).
[[nodiscard]] BOOL EngSlotOpeningFlag();
void EngNoteSlotOpening();
