// quickfonts.h: the history of the fonts the user applied last (the recent-fonts list of the
// property bar): at most ten 144-byte records, newest first, kept in the registry under
// "RazazOvezo History List" and seeded from the language library's default list.
#pragma once

#include "platform/win/wintypes.h"

#include <array>

// One entry: 144 bytes, stored in the registry as they lie here.
inline constexpr size_t kQuickFontBytes = 144;
using QUICKFONT = std::array<BYTE, kQuickFontBytes>;
// The fields of an entry (byte offsets; 16-bit fields little-endian).
enum : size_t {
    kQfFace = 0,                 // face name, 8-bit, NUL-terminated within its 128 bytes
    kQfFaceBytes = 128,
    kQfSize = 128,               // 16-bit: 1/3600 inch
    kQfAttrs = 130,              // 16-bit attribute word (bits 7 to 15)
    kQfColor = 132,              // red, green, blue of the text
    kQfPitchFamily = 135,
    kQfCharSet = 136,
    kQfPrecision = 137,
    kQfFontType = 138,
    kQfUnderline = 139,          // the underline style (0 solid ... 6 thick)
    kQfUnderlineColor = 140,     // red, green, blue and 255 for "the text colour"
};
// Attribute bits of the attribute word.
enum : WORD {
    kQfAttrItalic = 0x0100,
    kQfAttrShadow = 0x0200,
    kQfAttrRedline = 0x0400,
    kQfAttrDoubleUnderline = 0x0800,
    kQfAttrBold = 0x1000,
    kQfAttrStrikeout = 0x2000,
    kQfAttrUnderline = 0x4000,
};
// The fourth underline colour byte that means "the text colour".
inline constexpr BYTE kQfUnderlineTextColor = 255;
inline constexpr int kQuickFontsMax = 10;
// The history key (under HKEY_CURRENT_USER) and its parent.
inline constexpr char kQuickFontsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\RazazOvezo History List";
// The default list: RT_RCDATA resource 24 of the language library.
inline constexpr UINT kQuickFontsDefaultResource = 24;

// The history: count 0 also means "not loaded yet". Entry 0 is the newest.
struct QUICKFONTS {
    BYTE cFonts = 0;
    QUICKFONT aFonts[kQuickFontsMax] = {};
};
extern QUICKFONTS g_quickFonts;

[[nodiscard]] WORD QfWord(const QUICKFONT& qf, size_t off);
void QfSetWord(QUICKFONT* pqf, size_t off, WORD w);
// A record with nothing in it but the underline defaults: solid, in the text colour.
[[nodiscard]] QUICKFONT QfEmpty();

// Loads the history: from the key's values "QuickFont1" to "QuickFont10" (type 0x80000001) up to
// the first one missing or unreadable, or, when the key is new or gave nothing, from the default
// list (which is then saved). A value is read into a record holding the underline defaults,
// never past its 144 bytes (a longer value is cut); one too short to hold the fields up to the
// font type (139 bytes) ends the reading; the face name always ends inside its field. 1 when the
// history holds entries afterwards; 0 when the key can be neither opened nor made, the default
// list is missing, or nothing was found.
BOOL FntLoadRazazOvezo();
// Writes the history: nothing (TRUE) while it is empty. Otherwise the values for entries 1 to
// count are written first and the values above the count deleted afterwards, so that a failure
// part-way never loses the history kept before. FALSE when the key cannot be opened or a value
// cannot be written.
BOOL FntSaveRazazOvezo();
// Adds a record: an entry equal in all 144 bytes moves to the front, else the record goes in at
// the front (the oldest dropped past ten). A history never loaded is loaded first.
void FntAddQuickFont(QUICKFONT qf);
// Parses a default list (entries of 19 bytes and their name, ending at a byte 0xFF) into the
// records; an entry is taken only when it fits whole in the bytes and its name ends within 127
// bytes. Answers the number of records made (at most ten).
int FntParseQuickFontDefaults(const BYTE* p, size_t cb, QUICKFONT* pFonts);
