// fontcacherec.h: the records of a document's font cache: actual fonts (a font packet realised by
// the font library at a size and angle on the document's printer) with their metrics in document
// units and their variants, and the character-map and width records the formatter measures with.
// Plain records over the platform, which the engine's font lists and width locks hold; the
// formatter's routines over them are in format/fonts/fontcache.h.
#pragma once

#include "platform/win/wintypes.h"

struct CHARMAP;
struct DAMLIST;
class CActualFont;

inline constexpr int kFntAttrCount = 16;
inline constexpr int kFntSingleSets = 15;       // sets 0 to 14
inline constexpr int kFntTableSets = 18;        // with the Shift-JIS sets 15 to 17
inline constexpr int kFntMapCacheSize = 20;
inline constexpr WORD kFntNotAsked = 0xFFFF;    // a variant not asked yet
inline constexpr WORD kFntNotBuilt = 0xFFFE;    // a record index not built yet
inline constexpr WORD kFntBuildFailed = 0xFFFF;
inline constexpr int kFntTableHead = 128;       // entries 0 to 127 precede the sets' slots

// Bits of AFONTREC::recFlags.
inline constexpr BYTE kFntRecPrivate = 0x02;
inline constexpr BYTE kFntRecAskOrient = 0x08;

// An actual font (the actual-font list); lengths in document units unless said.
struct AFONTREC {
    CActualFont* font;
    WORD ascent;
    WORD descent;
    WORD vert3, vert4, vert5;     // internal leading, external leading, cap height
    WORD avgWidth;
    WORD dbcsWidth;               // 0 for fonts of single-byte character sets
    WORD avgWidth2;
    WORD spaceWidth, spaceWidth2;
    WORD rawMetric;               // design units per em, unconverted
    WORD unitsH, pixelH;          // 1200 and the document units of one device unit
    WORD unitsV, pixelV;
    WORD size;                    // 1/3600 inch
    WORD widthRecIndex;           // kFntNotBuilt until built, kFntBuildFailed when building failed
    WORD mapRecIndex;
    WORD setClass;                // 0x01 Shift-JIS (0x41 proportional), 0x02, 0x04, 0x08; 0x20 pitch code 3
    WORD attrVariant[kFntAttrCount];
    WORD setVariant[kFntSingleSets];
    WORD orientVariant[4];
    WORD orientVariant1[4];
    WORD scriptVariant[4];
    WORD extVariant[16];
    WORD signature;
    BYTE recFlags;
    WORD failedAttrs;
    // The small-capitals pairing (FntPairSmallCaps): kFntPair* bits and the other font's index.
    BYTE pairFlags;
    WORD pairPartner;
};
// Bits of AFONTREC::pairFlags.
inline constexpr BYTE kFntPairReduced = 0x02;   // the reduced font that shows the lowercase
inline constexpr BYTE kFntPairFull = 0x04;      // the full font whose small capitals it is

// The display side of an actual font, same index in the screen list.
struct AFONTSCREEN {
    CActualFont* font;            // the display font
    WORD ascent, descent, vert3, vert4, vert5, avgWidth, dbcsWidth, avgWidth2, spaceWidth, spaceWidth2, rawMetric,
        unitsH, pixelH, unitsV, pixelV, size, widthRecIndex, mapRecIndex, setClass;
    BYTE bZoom;
    WORD wZoomPercent;
};

// A character-map record or a width record (they share the width list).
struct WIDTHREC {
    WORD lockCount;
    BYTE wide;                    // 16-bit entries
    BYTE fixedPitch;              // the table is a presence bitmap
    WORD setCount[kFntTableSets];
    WORD setFirst[kFntTableSets];
    BYTE* table;                  // engine heap
    WORD selfIndex;
    BYTE* lockedTable;
    DWORD cbTable;                // the table's size in bytes
};

struct FNTMAPCACHEENTRY {
    DWORD map;                    // the library's map handle; all ones: empty
    WORD index;                   // its character-map record in the width list
};

// The font cache of a document: its lists and the 20 most recent font maps. The lists and the
// map entries belong to the document's font lists (FONTLISTS, engine/fontlists.h); a cache is a
// view of them (FntCacheOfLists).
struct FONTCACHE {
    DAMLIST* actualList;          // AFONTREC
    DAMLIST* widthList;           // WIDTHREC
    DAMLIST* screenList;          // AFONTSCREEN; the same as actualList when no copy is kept
    FNTMAPCACHEENTRY* mapCache;   // kFntMapCacheSize entries
};
