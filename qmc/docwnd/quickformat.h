// quickformat.h: QuickFormat copies formatting with the mouse: the formatting at the insertion
// point or selection is picked up (font and attributes, paragraph or character styles, table
// cells, table structure, a box style) and every following mouse selection receives it at the
// release, until QuickFormat is turned off. Its commands QuickFormat, QuickFormatToggle and
// QuickFormatDiscontinue, the application and the focus handlers' save, end and restore.
#pragma once

#include "platform/win/wintypes.h"
#include "format/fonts/qfseams.h"
#include "tables/qfrecords.h"

#include <array>
#include <string>

class CQMToken;
struct BOXRECORD;

// The modes (the Format parameter of QuickFormat).
enum : DWORD {
    kVwQfOff = 0,
    kVwQfAttributes = 1,
    kVwQfStyles = 2,
    kVwQfStylesAndAttributes = 3,
    kVwQfTableCells = 4,
    kVwQfTableStruct = 5,
    kVwQfGraphics = 6,
    kVwQfCharacterStyle = 7,
    kVwQfLastMode = 7,
};

// The uniformity mask of picked-up cell formatting: a bit is cleared when the selected cells
// differ in that property.
enum : WORD {
    kVwQfMaskNext = 0x0001,
    kVwQfMaskColour1 = 0x0002,
    kVwQfMaskColour2 = 0x0004,
    kVwQfMaskColour3 = 0x0008,
    kVwQfMaskAlign1 = 0x0010,
    kVwQfMaskAlign2 = 0x0020,
    kVwQfMaskLeft = 0x0040,
    kVwQfMaskRight = 0x0080,
    kVwQfMaskTop = 0x0100,
    kVwQfMaskBottom = 0x0200,
    kVwQfMaskFill = 0x0400,
    kVwQfMaskInside = 0x0800,
    kVwQfMaskOneBlock = 0x1000,
};
// A border style not seen yet, and an inside line marked none.
inline constexpr SHORT kVwQfNotSeen = -1;
inline constexpr SHORT kVwQfInsideNone = -2;

// The base of QuickFormat's style names, and how much of it a name keeps.
inline constexpr UINT kStrQuickFormatStyle = 4676;
inline constexpr size_t kVwQfNameBaseChars = 18;

// The picked-up state.
struct VWQFSTATE {
    DWORD dwMode;              // kVwQf*; 0 off
    WORD wStyleId;             // the style picked up, 0 none
    DWORD dwSavedMode;         // saved while the window has lost the focus
    // Attributes.
    DWORD dwAttributes;        // bit i: attribute switch i
    FNTQFFONT font;
    FNTQFFONT asianFont;
    std::array<BYTE, 3> abUnderline;
    SHORT sUnderlineColour;    // -1 unset
    // Table cells.
    TBLQFCELL cell;            // the first cell's record
    std::array<SHORT, 4> asBorder;   // left, top, right, bottom; kVwQfNotSeen
    SHORT sInside;             // kVwQfNotSeen, kVwQfInsideNone
    WORD wMask;                // kVwQfMask*
    // Table structure.
    BOOL fStructure;           // a structure record is saved
    TBLQFSTRUCT structure;
    // Graphics.
    const BOXRECORD* pSourceBox;
    LONG lSourceBox;           // its selection number (+1), 0 none
};
extern VWQFSTATE g_vwQf;

// Puts the state back to off with nothing picked up.
void VwQuickFormatReset();

// The mode word that the mouse code reads: 0 while QuickFormat is off.
[[nodiscard]] BYTE VwQuickFormatMode();

// A unique style name: string 4676 cut to 18 characters followed by the first number from 1
// that names no style of the document. The count goes on past 30, so a name of the user's is
// never taken over.
[[nodiscard]] std::u16string VwQuickFormatStyleName();

// The pick-up of mode dwMode (0 turns QuickFormat off).
void VwQuickFormatPickUp(DWORD dwMode);
// Picks up the formatting of the selected cells: the first cell's record, the outer borders and
// the inside lines, and the uniformity mask.
void VwQuickFormatPickUpCells();
// Applies the picked-up formatting to the selection (called by the release).
void VwQuickFormatApply();

// The focus handlers: losing the focus saves the mode (a table-structure mode is not kept) and
// ends QuickFormat; getting it back makes a saved mode active again.
void VwQuickFormatSave();
void VwQuickFormatEnd();
void VwQuickFormatRestore();

// QuickFormat (0x82B4): the pick-up. -96 for more than two parameters, -95 for a mode above 7.
int QuickFormat(CQMToken* pToken);
// QuickFormatToggle (0x810C): QuickFormat off when on, else a table mode, the graphics mode or
// the QuickFormat dialog. -96 with parameters.
int QuickFormatToggle(CQMToken* pToken);
// QuickFormatDiscontinue (0x84DA): ends the current paragraph style's QuickFormat link, for all
// its paragraphs (1, or no parameter) or by moving the others to a copy (0). -95 without a
// current paragraph style, -96 for more than one parameter.
int QuickFormatDiscontinue(CQMToken* pToken);
