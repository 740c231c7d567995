// scancontext.h: scan contexts, the records through which the formatter walks the current
// document for a view: one per view and kind (screen or printer), from the engine heap.
#pragma once

#include "engine/pfxcontext.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

struct VIEWSTATE;

// The engine routines a scan walks the current text with: step forward, step back, peek
// forward, peek back (each answers the code word met).
using ENGSCANPROC = WORD (*)();
inline constexpr int kEngScanProcs = 4;

// Bytes of the first line record a scan context keeps a working copy of.
inline constexpr size_t kEngScanWorkBytes = 36;
// The percentage a new scan context starts with.
inline constexpr WORD kEngScanPercent = 100;

// Kinds of scan context.
inline constexpr int kEngScanScreen = 0;    // reads the line list
inline constexpr int kEngScanPrinter = 1;   // reads the font list

struct SCANCTX {
    LONG lRecords;             // record counter; -1 when the list's first block could not be locked
    void* pData;               // the view's data pointer
    PFXCTXFIELDS context;      // the prefix context when it was opened
    ENGSCANPROC apfnScan[kEngScanProcs];
    DAMLIST* pList;            // the list it reads: the line list (screen) or font list (printer)
    BYTE* pFirst;              // that list's locked first record
    BYTE abWork[kEngScanWorkBytes];   // working copy of the line list's first record
    DWORD adwPos[2];           // the two position words, set by the formatter's preparation
    VIEWSTATE* pView;
    WORD wPercent;             // kEngScanPercent
};

// Allocates a scan context on the engine heap and stores it through ppSlot, then fills it: the
// four scan routines, pData, a copy of the prefix context at pPrefixContext (zeros for null),
// the list of the kind with its first record locked, the working copy of the current
// document's first line record (list 0) prepared by the formatter, and the view. For a screen
// context the formatter first checks the line block's first record and rebuilds it when it
// does not carry the percentage 100.
// Answers 0; 1 when memory is short (nothing stored; the caller reports it), when the list's first
// record cannot be locked (the counter set to -1) or when the formatter cannot prepare the
// working record. On those last two the context stays in the slot for the caller to free.
[[nodiscard]] int EngOpenScanContext(SCANCTX** ppSlot, void* pData, const PFXCTXFIELDS* pPrefixContext,
                                     int kind, VIEWSTATE* pView);
// Opens the scan contexts of a document's screen and printer views over the current prefix
// context; 1 when either cannot be opened (what was opened stays in its slot).
[[nodiscard]] int EngOpenViewScanContexts(VIEWSTATE* pScreen, VIEWSTATE* pPrinter);
// Frees the context in the slot and clears the slot; an empty slot does nothing.
void EngFreeScanContext(SCANCTX** ppSlot);
