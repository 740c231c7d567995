// fmtservices.h: small routines that the formatter, the display and the engine share: measure
// conversion of command parameters, bit sets, the line-fit test, the identity matrix, file time
// freshness and box sizing.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;
class CQMToken;

// A parameter cell as document units: 'D', 'K', 'L' and 'M' (centimetres, inches, millimetres,
// points) through the cell's own measure conversion; 'E' and 'W' their signed 16-bit value, 'X'
// its unsigned 16-bit value; any other type 0.
[[nodiscard]] LONG FmtParamToDocUnits(const TOKENPARAM& cell);
// The same for parameter i of a token; 0 when the token has no such parameter.
[[nodiscard]] LONG FmtTokenParamToDocUnits(const CQMToken& token, int i);

// A bit set: an array of 16-bit words and the number of bits in use.
struct FMTBITSET {
    WORD* pWords;
    int cBits;
};
// Bit n of the set; 0 when n is negative or not below the count.
[[nodiscard]] int FmtBitSetTest(const FMTBITSET& set, int n);
// Copies bits 0 .. min(src count, dst count - at) - 1 of src into dst from bit at on; nothing
// when at is negative or not below the destination's count.
void FmtBitSetCopy(FMTBITSET& dst, const FMTBITSET& src, int at);

// 1 when a break position was taken (fmtMode 0x02, left as it is) or width plus the space width
// passes the line limit; otherwise sets fmtMode 0x01 (the line reached its limit at a space) and
// answers 0.
[[nodiscard]] int FmtLineFits(LONG lWidth);

// The graphics library's transformation matrix.
struct CTFMMATRIX {
    DWORD dwFlags;             // kTfm* bits: which entries are trivial
    double eM11, eM12;         // x scale, y shear
    double eM21, eM22;         // x shear, y scale
    double eDx, eDy;           // translation
};
inline constexpr DWORD kTfmIdentityFlags = 7;
// Sets the matrix to identity: flags 7, both scales 1.0, every other entry 0.
void FmtInitIdentityMatrix(CTFMMATRIX* pMatrix);

// 1 when the file is null or has no descriptor, or its time stamp (wfiletime: seconds) is at most
// 96 units after dwTime; 0 when it is later or its stamp cannot be read.
struct WFILE;
[[nodiscard]] int FmtFileTimeFresh(WFILE* pFile, DWORD dwTime);

// A box as its sizing reads it, document units.
struct FMTBOXSIZING {
    BYTE bMode;                // 1 width from content, 2 height from content, 3 both
    BOOL fMayScale;            // the content may be scaled to the fixed axis
    LONG lLeft;                // the box's left position
    LONG lRightLimit;          // the right limit: the width may reach lRightLimit - lLeft
    LONG lHeightLimit;         // the height's limit
    LONG lWidth, lHeight;      // in: the fixed sizes; out: the computed ones
    LONG lBorderH, lMarginH;   // the two borders and two margins across, added up each
    LONG lBorderV, lMarginV;   // and down
};
// What sizes the content gives: 0 when it gives none.
struct FMTBOXCONTENT {
    LONG cx, cy;
};
// Sizes a box from its content: mode 3 takes both sizes from the content (borders and margins
// added when it gives a size); mode 1 scales the width from the fixed height by the content's
// proportions (content width x (height - borders - margins) / content height, when the content
// has a height and the box may scale), mode 2 the height likewise. Then the width is clamped to
// the right limit less the left position and the height to its limit; when mode 3 was clamped
// the axis that overflowed less becomes the fixed one and the sizing repeats. Answers the final
// mode; *pfClamped tells whether a size was clamped.
[[nodiscard]] BYTE FmtBoxSize(FMTBOXSIZING& box, const FMTBOXCONTENT& content, BOOL* pfClamped);
