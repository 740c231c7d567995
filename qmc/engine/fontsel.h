// fontsel.h: the engine-wide selection of a document's fonts: the font-services record made
// current last, its font document and printer object, the recent faces, the printable areas
// and the formatter's device flags (print/fontdoc.h sets them).
#pragma once

#include "platform/win/wintypes.h"

struct FNTDOCREC;
struct PRNINFOBLOCK;
class COFTDocument;
class COFTLoadEmbeddedFonts;
class CPrinterObject;

inline constexpr int kFntRecentFaces = 6;
inline constexpr int kFntRecentFaceChars = 131;   // 132 with the terminator
inline constexpr int kFntPrinterNameChars = 259;  // 260 with the terminator

// One face of the recent-face list.
struct FNTRECENTFACE {
    UINT_PTR face;                               // the face handle of the enumerator; 0 empty
    char name[kFntRecentFaceChars + 1];
};

// A printable area: four 16-bit values, document units.
struct FNTPRINTAREA {
    WORD aw[4];
};

struct ENGFONTSEL {
    FNTDOCREC* curFontRec;             // the record selected last; null none
    COFTDocument* curFontDoc;          // its font document: every font call goes here
    CPrinterObject* curPrinter;        // the printer object (made by the first set-up)
    PRNINFOBLOCK* curPrinterInfo;
    char curPrinterName[kFntPrinterNameChars + 1];
    FNTRECENTFACE curRecentFaces[kFntRecentFaces];
    BYTE fontsSelected;                // 1 after every FntSelectDocumentFonts
    FNTPRINTAREA printArea;            // the first and second printable-area records
    FNTPRINTAREA printArea2;
    BYTE bDeviceFlags;                 // the formatter's device flag byte (0x08 to 0x80)
    BYTE fLoadingEmbedded;             // set while FntLoadEmbeddedFonts runs
    COFTLoadEmbeddedFonts* pEmbeddedLoader;   // made by the first load, kept for the run
};
