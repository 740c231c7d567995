// papersize.h: PaperSizeSelect, which puts a paper-size code (0xD1/0x11) into the text for a
// paper the printer knows by name or for given measures, and envPaperSizeType.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

inline constexpr WORD kEdtCodePaperSize = 0x11D1;
// The buffer handed to the code writer: the flags byte, then the data.
inline constexpr UINT kEdtPaperCodeBytes = 83;
inline constexpr UINT kEdtPaperNameChars = 36;           // the 72-byte name field
inline constexpr UINT kEdtPaperNameBeforeLandscape = 26; // leaves room for " Landscape"

// PaperSizeSelect (0x0095: Name, Width, Height, Type, the landscape switch): the paper of that
// name when the printer knows it (a name ending in "Landscape" asks for the plain name, in
// landscape), else with four or five parameters the given sizes and type (landscape with four
// when the height is below the width); nothing otherwise. A landscape paper's name gets
// " Landscape" (not an envelope's), cut so that it fits, and its sizes are exchanged, the wider
// as width. The line is then formatted to its end and the insertion point put back after the
// code (not while SGML editing takes the code instead of the text). 0.
int PaperSizeSelect(CQMToken* pToken);
// Its state function: 0, or the first bad parameter's number; 2, 3 or more than 5 parameters
// are refused with the count.
int EdtPaperSizeState(CQMToken* pToken);
// envPaperSizeType (0x4028): six cells from the paper-size code in force before the insertion
// point: the word at offset 2, width, height, type, 1 when landscape, the name (a stored name
// ending in "Landscape" is answered without it, with the sizes exchanged, landscape 1; without a
// stored name the printer's paper of those sizes). No code: zeros and an empty name.
TOKENPARAM* EdtPaperSizeTypeQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
