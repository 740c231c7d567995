// fontdoc.h: the records of a document's fonts on the printer device (its font document, the
// print engine's printer object and the recent faces) and the formatter's device flags, and the
// formatter's own call: the orientation of the current font document. The routines that bind
// print views to the printer and select a document's fonts are print/fontdoc.h's.
#pragma once

#include "engine/fontsel.h"
#include "platform/win/wintypes.h"

// The printer object's information block. The record that made it and every record that
// holds the printer object count themselves in nRefs; the last release frees both.
struct PRNINFOBLOCK {
    LONG nRefs;
    BYTE abInfo[60];
};

// The font-services record of a document (engine heap, zero-filled).
struct FNTDOCREC {
    COFTDocument* fontDoc;                    // the font document on the printer device
    FNTRECENTFACE recentFaces[kFntRecentFaces];   // most recent first
    WORD flags;                               // kFntDoc* below
    CPrinterObject* printer;                  // the print engine's printer object
    PRNINFOBLOCK* printerInfo;
    // Our own: the holders of fontDoc (the record and its copies, engine heap); the last release
    // destroys the font document. Set by the property bar when it changed recentFaces.
    LONG* plFontDocRefs;
    BYTE fFacesChanged;
};
inline constexpr WORD kFntDocFacesLoaded = 0x0040;   // the recent faces came from the registry
inline constexpr WORD kFntDocCopy = 0x8000;          // shares fontDoc and printer with another record

// Bits of the formatter's device flag byte (ENGFONTSEL::bDeviceFlags).
inline constexpr BYTE kFntDevFlag08 = 0x08;
inline constexpr BYTE kFntDevFlag10 = 0x10;
inline constexpr BYTE kFntDevFlag20 = 0x20;
inline constexpr BYTE kFntDevFlag40 = 0x40;
inline constexpr BYTE kFntDevFlag80 = 0x80;

inline constexpr int kFntFatalClass = 5;        // the fatal error of a failed printer set-up
inline constexpr int kFntPrinterInitError = 4781;
inline constexpr BYTE kFntEmbeddedFontPacket = 57;

// Sets the current font document's orientation to landscape when bFlag is nonzero, else portrait
// (a paper definition's orientation byte); nothing while no font document is open.
void FmtSetFontOrientation(BYTE bFlag);
