// slotopen.h: the open of a document slot: a template file held open in the engine's slot
// table (engine/docslots.h) as a prefix data store, the results of the open and what a fixed
// template made by it holds.
#pragma once

#include "engine/docslots.h"

// Open modes of a slot's file: read and write, held exclusively, kind asked; else read only.
inline constexpr DWORD kEngSlotOpenWrite = 0x4000083;
inline constexpr DWORD kEngSlotOpenRead = 0x81;

// Results of EngOpenDocumentSlot other than a slot number. Every one leaves no file open, no
// area allocated and the slot cleared (file, store, area and name; its use count, open mode and
// flags stay).
enum : int {
    // No free general slot; the name is null or longer than a slot holds; the slot is out of
    // range or already open; the file is not a document of this program; the file is missing
    // from a general slot, or cannot be opened for another reason than being missing; a missing
    // fixed template cannot be created.
    kEngSlotFailed = -1,
    kEngSlotNoDataStore = -2,    // the data store did not open
    kEngSlotNotSaved = -3,       // a new fixed template could not be made, saved or its header updated
    kEngSlotNoPrefix = -4,       // the slot's prefix area could not be built: its packet directory is
                                 // damaged, or memory ran out (notice 1)
};

// A new template file's header: product 1, kind 10, version 2, minor version 2 (1 under
// language setting 4).
inline constexpr BYTE kEngSlotNewProduct = 1;
inline constexpr BYTE kEngSlotNewKind = 10;
inline constexpr BYTE kEngSlotNewMajor = 2;
inline constexpr int kEngSlotOldMinorLanguage = 4;

// The resource texts that fill a fixed template created by the open; 0: none.
inline constexpr int kEngSlotFirstUseText[kEngSlotLastFixed + 1] = {4510, 0, 5285, 4512, 4511};

// Opens the template file pszName in slot nSlot (0 to 16), or with -1 in the highest free
// general slot (5 to 13), and answers the slot. The file is opened with kEngSlotOpenWrite, else
// kEngSlotOpenRead, and must be a document of this program. A missing fixed template (slots 0 to
// 4) is created first from a new empty document (EngCreateDocument(0), prepared as above,
// saved into the new file whose header then records its size, released; the document current
// before is current again), and the file layer's first-use set-up runs for it with its
// kEngSlotFirstUseText once the slot is open; a template the open made is removed again when
// the open fails after making it. A file that cannot be opened for another reason than being
// missing (memory, too many files) is never made anew: that would empty it. The slot then holds the file, the prefix area copied from it
// (EngSlotCopyFilePrefix, attached to the file), the name, the data store opened over them and
// the file's open flags masked with kEngSlotModeMask; its use count goes up by one and the
// frame's saved context word is cleared. The file layer's current file is null for the time of
// the open and restored after it; the slot-opening flag is set. Failures answer the negative
// codes above. CQuillmarkException(1) from the creation (the previous document cannot be
// current again) goes on to the caller with the slot cleared.
[[nodiscard]] int EngOpenDocumentSlot(const char* pszName, int nSlot);
