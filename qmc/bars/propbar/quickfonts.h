// quickfonts.h: the history of the fonts the user applied last (the recent-fonts list of the
// property bar): at most ten 144-byte records, newest first, kept in the registry under
// "RazazOvezo History List" and seeded from the language library's default list.
#pragma once

#include "bars/propbar/quickfontrec.h"
#include "platform/win/wintypes.h"

#include <array>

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
// Records the font at the cursor (FntQuickFontRecord) in the history and saves the history; the
// dispatcher runs it when a deferred font refresh ends, once more with fSecondChannel when both
// font selections are shown.
void FntRememberQuickFont(BOOL fSecondChannel);
// Parses a default list (entries of 19 bytes and their name, ending at a byte 0xFF) into the
// records; an entry is taken only when it fits whole in the bytes and its name ends within 127
// bytes. Answers the number of records made (at most ten).
int FntParseQuickFontDefaults(const BYTE* p, size_t cb, QUICKFONT* pFonts);
