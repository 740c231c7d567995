// postnet.h: the postal bar code code (0xD4/0x30) drawn as a POSTNET bar code through the
// view's graphics interface.
#pragma once

#include "platform/win/wintypes.h"

struct CGIBASE;
struct DRAWCTX;

// Bar geometry, document units: bars 19 wide every 56, full bars 151 high and half bars 59 in a
// band 152 high whose bottom is the baseline; a digit takes five bars (280), the frame bars and
// the check digit's five take 356 more.
inline constexpr LONG kDspPostnetPitch = 56;
inline constexpr LONG kDspPostnetBarWidth = 19;
inline constexpr LONG kDspPostnetFullHeight = 151;
inline constexpr LONG kDspPostnetHalfHeight = 59;
inline constexpr LONG kDspPostnetBand = 152;
inline constexpr LONG kDspPostnetDigitWidth = 280;
inline constexpr LONG kDspPostnetExtraWidth = 356;
inline constexpr UINT kDspPostnetMaxDigits = 64;   // digits read from one code

// For the context's reader standing after the lead byte of a bar code code: flushes the pending
// run, reads the digits (from data offset 7 to the zero byte, at most the code's size word less
// 4 and kDspPostnetMaxDigits; characters other than '0' to '9' are dropped) and draws the bar
// code with its band's bottom on baselineY: slot 58, slot 12, slot 62 by (0, baseline - 152),
// slot 0 over the band; on the view's graphics interface the colour (black, or on screen the
// window-text colour when every part of the window colour is 32 or less), a solid line style,
// the vertical axis turned upwards from the band's bottom and the bars; then slot 1, slot 13 and
// slot 59 over the band. A code whose first data byte is not 0, or that cannot be read, draws
// nothing.
void DspDrawPostnet(DRAWCTX* pCtx);
// The bars of the digits ('0' to '9'; others give no bars and do not count) on pGi, x from 0:
// a full frame bar, five bars per digit, the five of the check digit (10 - sum mod 10) mod 10,
// and a closing frame bar.
void DspDrawPostnetDigits(CGIBASE* pGi, UINT cDigits, const char* pDigits);
// The five bars of one digit 0 to 9 from *plX on, the first bar the most significant of its
// table entry (1 a full bar); *plX advances by five pitches.
void DspDrawPostnetDigit(CGIBASE* pGi, UINT uDigit, LONG* plX);
// One bar at *plX, full or half high, rising from y 0; *plX advances by the pitch.
void DspDrawPostnetBar(CGIBASE* pGi, bool bFull, LONG* plX);
