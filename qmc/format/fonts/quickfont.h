// quickfont.h: the current-font queries the property bar, the font dialogs and the macro
// recorder ask, and the quick-font record of the font at the cursor that the property bar's
// recent-font list keeps.
#pragma once

#include "bars/propbar/quickfontrec.h"
#include "platform/win/wintypes.h"

#include <string>

// Which font a query asks for: the text's (0), the equation dialog's (0x8045) or the equation
// box's (0x0125).
inline constexpr WORD kFntWhichEquationDialog = 0x8045;
inline constexpr WORD kFntWhichEquationBox = 0x0125;
// The size answered when the query gives nothing: 12 points.
inline constexpr WORD kFntQueryDefaultSize = 600;

// UTF-8 (the platform's 8-bit code page) of a 16-bit text, surrogate pairs joined.
[[nodiscard]] std::string FntUtf8(const std::u16string& s);
// The face and style names of the font at the cursor from envFont (envBoxEquationFont for the
// equation dialog; the box query of envBoxEquationFont for the equation box): the first cell
// holds the two names as consecutive 16-bit strings. TRUE when a name was copied.
BOOL FntQueryFontName(std::u16string* pFace, std::u16string* pStyle, WORD wWhich);
// The size of the font at the cursor in 1/3600 inch: envFontSize (envBoxEquationFontSize, or
// the box query) times 3; kFntQueryDefaultSize when there is no answer.
[[nodiscard]] WORD FntQueryFontSize(WORD wWhich);
// The quick-font record of the font at the cursor, field by field, little-endian: the face name
// (UTF-8, zero-filled to 128 bytes), the size ((FntQueryFontSize + 3) / 5 x 5), the attribute
// word without bits 0 to 6 (bit 8 italic, bit 12 bold), the text colour, pitch-and-family,
// character set, output precision, font type, the underline style and its colour and shade.
// With fSecondChannel the record is the second font's: its face from the library font in force on
// that channel and its size from the second font's size (12 points without one).
[[nodiscard]] QUICKFONT FntQuickFontRecord(BOOL fSecondChannel = FALSE);
