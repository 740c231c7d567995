// dspbox.h: DSPBOX (list 16), a box placed on a page: its rectangle, wrap, drawing order and the
// link to the box engine's working record.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPBOX::flags.
enum : BYTE {
    kDbAlignMask = 0x03,           // alignment
    kDbInFront = 0x40,             // in front of the text: drawn in the front layer, no flow around
    kDbFlowThrough = 0x80,         // text flows through it
};

// DSPBOX::wrapKind.
enum : BYTE {
    kDbWrapRange = 0,              // 0, 4 and 5: the box takes its range
    kDbWrapBefore = 1,             // text ends before it
    kDbWrapAfter = 2,              // text starts after it
    kDbWrapLine = 3,               // the line is taken
    kDbWrapRange4 = 4,
    kDbWrapRange5 = 5,
    kDbWrapNone = 6,               // no wrap
};

inline constexpr WORD kDbSkipKind = 0xDF;       // entries of this kind are skipped by the box drawer
inline constexpr BYTE kDbDrawnInOwnState = 0x30; // drawFlags: drawn in its own saved state at x, y
inline constexpr BYTE kDbNoPlaceholder = 0x02;   // drawFlags: the box gets no placeholder drawing
inline constexpr BYTE kDbTakesLineRoom = 0x04;   // drawFlags: a character box its line's text steps past
inline constexpr BYTE kDbInsetNarrows = 0x02;    // insetFlags: the line rectangle is narrowed by inset
inline constexpr BYTE kDbNotPrinted = 0x80;      // printFlags: left out while the print layer excludes such boxes

// Rectangles are document units on the page. This is the box engine's "box display record".
struct DSPBOX {
    BYTE flags;             // kDb* bits
    BYTE wrapKind;          // kDbWrap*
    WORD pageId;            // page on which the box stands (DSPPAGE::pageId)
    WORD x;                 // rectangle on the page
    WORD y;
    WORD width;
    WORD height;
    WORD inset;             // inset of the line rectangle
    WORD level;             // drawing order, lower first
    WORD kind;              // the box's code word
    SHORT contentRef;       // content reference, negative while not linked
    LONG drawnLeft;         // drawn extent, written back by the line drawer
    LONG drawnRight;
    BYTE drawFlags;         // kDbDrawnInOwnState
    BYTE insetFlags;        // kDbInsetNarrows
    BYTE printFlags;        // kDbNotPrinted
    void* contentLink;      // the box engine's working record (its render cache among them)
};

static_assert(sizeof(DSPBOX) == 40);
static_assert(offsetof(DSPBOX, contentRef) == 18 && offsetof(DSPBOX, contentLink) == 32);
