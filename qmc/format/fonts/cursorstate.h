// cursorstate.h: the cursor-state slots: copies of the font and colour state at the selection
// start and at two further marked places, which the property bar shows.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

// One copy of the font and colour state.
struct FMTCURSORSLOT {
    BYTE abColor[3];           // text colour red, green, blue
    BYTE abColor2[3];          // the open highlight's colour red, green, blue
    BYTE justifyKind;
    WORD wAttrWord;            // the attributes in force
    WORD baseFont;             // the main channel's base actual font, its size (1/3600 inch),
    WORD wSize;                //   packet and the size the packet was made for
    WORD fontDesc;
    WORD fontSize;
    WORD baseFont2;            // the same of the second channel
    WORD wSize2;
    WORD fontDesc2;
    WORD fontSize2;
};

// Slot masks of FmtSaveCursorState and the slots' indexes.
inline constexpr BYTE kFmtSlotTwo = 0x01;
inline constexpr BYTE kFmtSlotSelStart = 0x02;
inline constexpr BYTE kFmtSlotThree = 0x04;
// The slots and their flag byte: state bits 0 and 1, then two valid bits per slot (0x04 and 0x08
// the selection-start slot, 0x10 and 0x20 slot 2, 0x40 and 0x80 slot 3), each set when its state
// bit was set as the slot was copied.
struct FMTCURSORSTATE {
    FMTCURSORSLOT selStart;
    FMTCURSORSLOT slot2;
    FMTCURSORSLOT slot3;
    BYTE bFlags;
};
extern FMTCURSORSTATE g_fmtCursorState;

// Copies the font and colour state into the slots of the mask. Unless bMode is 0xFF the
// position is kept and the cursor first moves to the text (FmtSkipToText with a nonzero mode,
// back to it with 0), then returns. Each copied slot's valid bits are cleared and set again from
// state bits 0 and 1.
void FmtSaveCursorState(BYTE bMask, BYTE bMode);
// The font and colour state at the selection's start, which the bars show while text is
// selected: the cursor returns to the engine's saved insertion marker (FmtGotoSavedMark) and the
// selection-start slot is copied there (mode 0).
const FMTCURSORSLOT& FmtSelectionStartState();

// The font state at the cursor as FmtGetFontState gives it.
struct FMTFONTSTATE {
    WORD wMainPacket;          // the main channel's font packet and size (1/3600 inch)
    WORD wMainSize;
    WORD wSecondPacket;        // the second channel's
    WORD wSecondSize;
    WORD wAttrWord;            // the attributes in force
    BYTE abColor[3];           // text colour red, green, blue
    BYTE bShade;               // text shade
    BYTE abHighlight[3];       // the open highlight's colour
    BYTE bHighlight;           // its fourth byte; 0xFF when no highlight is open
};
// Fills the record from the formatter's running state and both font channels.
void FmtGetFontState(FMTFONTSTATE* pState);

class CActualFont;

// The fonts of the cursor on the main channel (FntGetCursorFonts) or the second one
// (FntGetCursorFonts2): back at the saved mark; with a selection the selection-start slot is
// refreshed and its base font is the start font, else the channel's base font; the current font
// (the base font's attribute variant) and the default font (actual font 0). Each is the actual
// font's library object, null when the number names none.
void FntGetCursorFonts(CActualFont** ppStart, CActualFont** ppCurrent, CActualFont** ppDefault);
void FntGetCursorFonts2(CActualFont** ppStart, CActualFont** ppCurrent, CActualFont** ppDefault);
// The kinds of FntGetSelectedActualFont.
inline constexpr int kFntStartFont = 1;
inline constexpr int kFntCurrentFont = 2;
inline constexpr int kFntDefaultFont = 3;
inline constexpr int kFntEquationBoxFont = 5;
// Kinds 1 to 3: the start, current or default font of the cursor on the channel of the font
// commands (second-font mode); kind 5 the box's equation font, the actual font the box's
// envBoxEquationFont answer names in its second cell; other kinds null.
[[nodiscard]] CActualFont* FntGetSelectedActualFont(int nKind);

struct QMFM;
struct LOGFONTA;
// The library's description block of FntGetSelectedActualFont(nKind) and, when plf is given, the
// platform font it is drawn with. FALSE (the records cleared) when there is no such font, no
// font document or the library gives no metrics.
[[nodiscard]] BOOL FntSelectedFontMetrics(int nKind, QMFM* pQmfm, LOGFONTA* plf);
// The same for a library font (null gives FALSE).
[[nodiscard]] BOOL FntFontMetrics(CActualFont* pFont, QMFM* pQmfm, LOGFONTA* plf);
// Kinds 1 to 3 of FntGetSelectedActualFont on a named channel (fSecond: the second font).
[[nodiscard]] CActualFont* FntChannelCursorFont(bool fSecond, int nKind);
// The face name of a description block, UTF-16.
[[nodiscard]] std::u16string FntQmfmFace(const QMFM& q);
// The face and style names of actual font wFont from its metrics, UTF-16 (the style empty for
// "Regular"); answers the font's size (1/3600 inch) in the low word, 0 when the number names no
// font or the library gives no metrics (the names are then empty).
[[nodiscard]] DWORD DspGetFontFaceNames(WORD wFont, std::u16string* pFace, std::u16string* pStyle);
