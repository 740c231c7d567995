// boxanchor.h: the anchor kinds of a box: its position family's anchor byte bits 0-2, the box
// code's subgroup and the box record's attachment byte, which the formatter's box code tests.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kBoxAnchorPage = 0;
inline constexpr BYTE kBoxAnchorParagraph = 1;
inline constexpr BYTE kBoxAnchorChar = 2;
// A character box in a table cell; its code is written with subgroup kBoxAnchorChar.
inline constexpr BYTE kBoxAnchorTableChar = 6;
inline constexpr BYTE kBoxAnchorBits = 0x07;
