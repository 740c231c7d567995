// hiddentext.h: marking text hidden (the hidden-text attribute code) and switching the display of
// all hidden text on and off.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The hidden-text codes: group 0xD4 with subgroup 0x42 (hidden text on) or 0x43 (off), flags 0 and
// one data byte 1.
inline constexpr BYTE kHiddenTextGroup = 0xD4;
inline constexpr BYTE kHiddenTextOn = 0x42;
inline constexpr BYTE kHiddenTextOff = 0x43;
inline constexpr BYTE kHiddenTextData = 1;
// The show switch: bit 0x02 of DOCSTATE::bViewFlags set leaves hidden text out of the layout;
// DOCSTATE::bDisplay bit 0x02 (hidden text shown) is kept its opposite for the readers of that byte.
inline constexpr BYTE kHiddenViewOff = 0x02;
inline constexpr BYTE kHiddenDisplayShown = 0x02;

// HiddenText (State): inserts the on code (State not 0) or the off code around the selection or
// at the insertion point; a refused insertion queues engine notice 1. Answers 0.
int HiddenText(CQMToken* pToken);
// HiddenTextShowAll (State): State not 0 shows hidden text, 0 hides it. A change requests a full
// reformat and redraw; the state already in force changes nothing. Answers 0.
int HiddenTextShowAll(CQMToken* pToken);
// Whether hidden text is shown now.
[[nodiscard]] bool BoxHiddenTextShown();
