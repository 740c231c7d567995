// fmtsettings.h: the current format settings that setting codes change and that stepping back
// over a code takes back out of its saved area: page, line and character settings and the
// small state bytes and counters the codes raise and lower.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

inline constexpr UINT kFmtPageDefBytes = 82;      // the page definition of a paper code
inline constexpr UINT kFmtFormDescBytes = 81;     // the form description behind it
inline constexpr UINT kFmtLineNumberingBytes = 23;
// The line-numbering block (FMTSETTINGS::abLineNumbering): the code's data from its byte 2 on.
enum : UINT {
    kFmtLnFlags = 0,        // bit 0x01: the appearance fields are the code's own
    kFmtLnFontPacket = 1,   // font packet of the numbers; 0: the document's initial font
    kFmtLnSize = 3,         // 1/3600 inch; 0: the size of that font's packet
    kFmtLnOptions = 5,      // kLn* bits: on, restart at a page, count blank lines, columns, from the margin
    kFmtLnPosition = 6,     // distance of the numbers, 1/1200 inch
    kFmtLnFirst = 8,        // first number printed
    kFmtLnInterval = 10,    // every n-th number printed (8-bit)
    kFmtLnFontIndex = 11,   // the font's entry in the font list; 0xFFFF none yet
    kFmtLnAttrWord = 13,    // attribute word the numbers are drawn with
    kFmtLnAttrLow = 15,     // attribute bits low and high word, as the command gave them
    kFmtLnAttrHigh = 17,
    kFmtLnColour = 19,      // red, green, blue, shade
};
inline constexpr UINT kFmtStyleBlockBytes = 24;
// The note minima before any code sets them, 1/1200 inch.
inline constexpr WORD kFmtNoteMinimumDefault = 600;

// Bits of FMTSETTINGS::bPageState.
enum : BYTE {
    kFmtPageStateBlock = 0x01,     // a block begin (0xD4/0x10) is open
    kFmtPageStateMargins = 0x02,   // the page-event code changed the margins
    kFmtPageStateMarker = 0x04,    // a marker definition is in force
    kFmtPageStateDocFlag = 0x10,   // copied from document flag 0x40 at a break
    kFmtPageStateColumns = 0x20,   // in column mode, from the line flags at a break
    kFmtPageStateMark = 0x80,      // the 0xE2/0x01 mark is open
};

// The settings in force at the cursor, written by the forward handlers of the setting codes.
// Widths: b* 8-bit, w* 16-bit, dw* 32-bit, as the codes carry them.
struct FMTSETTINGS {
    // Page-level settings (group 0xD1).
    WORD wMarginTop, wMarginBottom;             // 1/1200 inch
    BYTE bSuppress;
    BYTE bCenterCurrentPage, bCenterPages, bWidowOrphan;
    WORD wFootnoteSpace, wEndnoteSpace;
    // The least depth a footnote (endnote) keeps on a page before a code sets it: half an inch.
    WORD wFootnoteMinimum = kFmtNoteMinimumDefault, wEndnoteMinimum = kFmtNoteMinimumDefault;
    BYTE bFootnoteRestart, bFootnoteContinued, bFootnotePosition;
    BYTE bBindingEdge;
    WORD wBindingWidth;
    BYTE abPageDef[kFmtPageDefBytes];           // the current page definition
    BYTE abFormDesc[kFmtFormDescBytes];         // and its form description
    WORD awPageNumberBase[2];                   // the page-number bases
    BYTE bDoubleSided;
    BYTE abSubdivide[2];
    WORD wHeaderDistance, wFooterDistance;      // 1/1200 inch
    WORD wPageSetting1E, wPageSetting1F;
    // Margins (group 0xD2 and the page-event code 0xE2/0x00).
    WORD wMarginLeft, wMarginRight;             // 1/1200 inch
    WORD awMargins[4];                          // left, right, top, bottom of the page event
    BYTE bMarginFlags;
    // Line and paragraph settings (group 0xD3).
    WORD wLineHeight, wLineHeight2;
    // 16.16 fixed point; a text that sets none is single-spaced.
    DWORD dwLineSpacing = 0x10000;
    WORD wLineSpacingUnit = 1;                  // its rounded whole part, at least 1
    WORD wLineSpacingWord;
    BYTE bHyphZoneLeft, bHyphZoneRight;         // percent
    WORD wLeading;
    BYTE bStyleRunDepth;                        // open style-definition runs
    WORD wParaSpacing2;
    DWORD dwParaSpacing = 0x10000;              // 16.16 fixed point; single by default
    WORD wParaSpacingUnit = 1;
    WORD wParaSpacingWord;
    SHORT sFirstIndent, sMarginAdjustLeft, sMarginAdjustRight;   // 1/1200 inch, signed
    WORD wStylePacket;
    BYTE abStyleBlock[kFmtStyleBlockBytes];
    BYTE bSetting11;
    // Line numbering (the kFmtLn* layout); before any code: off, no font entry, black at full shade.
    BYTE abLineNumbering[kFmtLineNumberingBytes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100};
    WORD wDefinitionPacket;
    BYTE bNoteState;                            // bit 0x04: a note was stepped back over
    // Character-level settings (group 0xD4).
    WORD wDecimalChar, wThousandsChar;
    BYTE bUnderlineSpaces, bUnderlineTabs;
    BYTE bTocLevel = 0xFF;                      // the open TOC mark's level; 0xFF none
    WORD wListMark = 0xFFFF;                    // the open list mark's list number; 0xFFFF none
    WORD wSgmlSuppress;                         // the SGML suppression word
    BYTE bBlockNesting;                         // open blocks (0xD4/0x10), with regions of kind 3
    BYTE bKerning;
    BYTE abTextColor[3];
    BYTE bTextShade = 100;                      // percent: a text that sets no colour is full black
    BYTE abLanguage[3];
    BYTE bDisplayFlags;                         // bit 0x04: the language view bit
    WORD wSetting1E;
    BYTE bSetting1E;
    WORD wSpacingChar, wSpacingSpace;           // 0xD4/0x23: CharacterWidth, SpaceWidth; 0 own widths
    WORD wJustifyLimitLow, wJustifyLimitHigh;
    BYTE bLeadingFlag;
    WORD wProtectA;
    BYTE bProtect;
    WORD wProtectB;
    WORD wCharSet;
    BYTE bHypertext;                            // 0x01 a hypertext run is open; 0x02-0x08 its kind
    BYTE bHyperCount1, bHyperCount2;            // hypertext codes counted while tracking
    BYTE bProofwellDisable;
    BYTE bKerningFlags;                         // 0x01 paragraph flag A (0xD4/0x3C-0x3D);
                                                // kFmtInCodeRun between 0xD4/0x52 and 0xD4/0x53
    BYTE bRegionFlags;                          // bit 0x01: a region (0xD4/0x42) is open
    BYTE bUnderlineFlags;
    WORD awUnderline[2];
    WORD wUnderlineWord;
    WORD wSpacing;
    BYTE bUnderlineStyle;
    BYTE abUnderlineColor[4];
    BYTE bDisplayDirection;
    BYTE bOutlineFlags;
    WORD wOutlineWord, wOutlineRefresh;
    // Formatter markers (group 0xE2) and the engine's note flags (group 0xD5).
    WORD wMarkerWord;
    BYTE bPageState;                            // kFmtPageState* bits
    BYTE bEngNoteFlags;                         // bit 0x08: a generate code was stepped back over
    BYTE bSoftHyphTracking;                     // soft hyphenation is tracked
    BYTE bSoftHyph;                             // the current hyphenation byte
    BYTE fSoftHyphChanged;
    // The attribute flags: 0x01 bit 0x200 of the attribute word changed, 0x02 bit 0x400.
    BYTE bAttrFlags;
    // Marker definitions (group 0xDD).
    WORD wMarkerNumber;
    DWORD dwMarkerValue;
    WORD wMarkerPos;
};
