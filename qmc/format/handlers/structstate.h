// structstate.h: the formatter's state of the structure codes: outline level numbers and the
// definition in force, the open region links, the header, footer and watermark slots and the
// merge nesting. Reset with the formatter's state.
#pragma once

#include "platform/win/wintypes.h"

#include <utility>
#include <vector>

inline constexpr UINT kFmtOutlineLevels = 9;   // outline levels 0 to 8
inline constexpr UINT kFmtOutlineDefWords = 10;
// The settings an outline definition puts in force, from its data offset 2: eight outline
// words (their low bytes), the paragraph-number byte, a further byte, the nine level styles and
// a last byte.
inline constexpr UINT kFmtOutlineDefBytes = 20;
inline constexpr UINT kFmtOutlineDefParaByte = 8;
inline constexpr UINT kFmtHeaderSlots = 7;     // headers, footers and watermarks: subgroups 0 to 6

// Bits of FMTSTRUCTSTATE::wOutlineState.
enum : WORD {
    kFmtOutlineLevelMask = 0x000F,    // the current level
    kFmtOutlineAdvanced = 0x0010,     // a level advanced outside a block
    kFmtOutlineNoDefFlag = 0x0020,    // a definition does not raise the outline byte's 0x40
    kFmtOutlineSecondSet = 0x0200,    // the second set of level numbers is in use
};

// Bits of FMTSTRUCTSTATE::bStyleLine, set by the style codes for the paragraph they open.
enum : BYTE {
    kFmtStyleLineOutline = 0x02,      // the style carries an outline level
    kFmtStyleLineBegin = 0x04,        // a paragraph style begin opened it
    kFmtStyleLineListLevel = 0x08,    // a level from 0x21 to 0x2C
    kFmtStyleLinePacket = 0x80,       // its packet is in use for the paragraph
};

// One slot of the open regions: the entry's index in the region table (-1 a free slot) and
// the region's id.
struct FMTOPENREGION {
    LONG iEntry;
    DWORD dwId;
};

// A header, footer or watermark slot: what a code of that kind set last. Its seven bytes, in
// this order, are the code's saved area.
struct FMTHFSLOT {
    WORD wPacket;
    BYTE bFlags;               // bits 0x03: which pages
    WORD wSubdocWord;          // the occurrence of its text: kFmtOccurrenceOdd, kFmtOccurrenceEven
    WORD wCount;               // the header list's count
};
inline constexpr UINT kFmtHfSlotBytes = 7;

// The note record: what the last note code met put in force.
struct FMTNOTEREC {
    WORD wPacket;              // the note's text packet
    WORD wPacket2;             // its style packet; 0 when the code names only one
    BYTE bFlags;               // the code's flag byte (data byte 0)
    BYTE abState[10];          // the note state (data bytes 1 to 10)
    WORD wNumber;              // the note's number
};
inline constexpr UINT kFmtNoteStateBytes = 10;

struct FMTSTRUCTSTATE {
    // ---- Outline numbering ----
    WORD awNumbers[kFmtOutlineLevels];         // the current level numbers
    WORD awNumbers2[kFmtOutlineLevels];        // the second set (kFmtOutlineSecondSet)
    WORD awSavedNumbers[kFmtOutlineLevels];    // the document's saved outline numbers
    WORD wOutlineState;                        // kFmtOutline* bits
    BYTE fOutlineLevel;                        // a style with an outline level has started
    BYTE bParaNumber;                          // the paragraph-number byte; 0x04 numbers start levels
    BYTE bOutlineByte;                         // 0x04 levels off, 0x40 a definition is in force
    WORD awDefinition[kFmtOutlineDefWords];    // the definition in force: numbering font first
    BYTE abDefinition[kFmtOutlineDefBytes];    // its settings (kFmtOutlineDefBytes)
    WORD wNumberFont;                          // the numbering font cached; 0 none
    DWORD dwStyleCompanion;                    // the open style's companion word
    BYTE bStyleLine;                           // kFmtStyleLine* bits of the current paragraph
    BYTE bStyleKind;                           // 0x01 an 'L' style, 0x02 an 'M' style is in force
    DWORD dwStyleRunStart;                     // text offset of the open 0xDD/0x06 code; 0 none
    WORD wPageEventWord;                       // 0x0200: paragraph numbers were set
    // ---- Region links ----
    std::vector<FMTOPENREGION> openRegions;    // its size is the slot count
    DWORD cOpenRegions;                        // slots in use
    // ---- Headers, footers and watermarks ----
    FMTHFSLOT hfSlots[kFmtHeaderSlots];
    WORD cWatermarks;
    BYTE bPageFlags;                           // 0x02 to 0x80: a header of kind 0 to 6 is in force
    // ---- Notes ----
    FMTNOTEREC noteRec;
    WORD noteNumber;                           // notes met
    BYTE bNoteFlags;                           // 0x04 a note was met
    // ---- SGML element codes of documents without an SGML model ----
    WORD cSgmlElements;                        // elements closed
    WORD wSgmlStateWord;                       // 0x0100: between a 0x2D and a 0x2C mark
    // ---- Merge codes ----
    WORD mergeNesting;
    BYTE fMergeFlag;                           // a 0x0D merge code was met
};
extern FMTSTRUCTSTATE g_fmtStruct;

// The state as a new document starts it.
void FmtStructStateReset();
// The current level numbers: the second set while kFmtOutlineSecondSet is set.
[[nodiscard]] WORD* FmtOutlineNumbers();
