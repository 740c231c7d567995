// webborders.h: the line styles of three-dimensional web borders and rules, named line-style
// packets (type 'B') made on first use.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct LINESTYLEREC;

// The parts of a web border, and the rule.
enum : int {
    kEdtWebTopLeftInner = 0,
    kEdtWebBottomRightInner = 1,
    kEdtWebTopLeftOuter = 2,
    kEdtWebBottomRightOuter = 3,
    kEdtWebRule = 4,
    kEdtWebOther = 5,
};

// The style's name: the part's base ("web3dtli", "web3dbri", "web3dtlo", "web3dbro", "web3dhrz",
// else "web3d"), then a in decimal and "_" when a > 0, then b in decimal when b > 0.
[[nodiscard]] std::u16string EdtWebStyleName(int nPart, int a, int b);
// The style's record: its name and lines (width in document units, grey level 0-255 as the
// line's colour, spacing after), outermost first:
//   top-left inner:     32 at 128; with b > 0 then 16 x b at 192
//   bottom-right inner: 16 at 255
//   top-left outer:     16 at 192, then 16 x a at 255
//   bottom-right outer: with b > 0 first 16 x (b + 1) at 192; then 16 x a at 128
//   rule:               16 at 128 with spacing a, then 16 at 255
// The total is the widths and the spacings between lines.
void EdtWebStyleRecord(int nPart, int a, int b, LINESTYLEREC* pRec);
// The style's packet in the bound area, made (type 'B', flags 9) when the area has none of that
// name. 0 when it cannot be made.
[[nodiscard]] DWORD EdtWebLineStyle(int nPart, int a, int b);
[[nodiscard]] DWORD EdtWebRuleStyle(int a);
