// stylelink.h: the linked copy of the style in force: the style's packet copied once and a
// style-link code naming the source and its copy.
#pragma once

#include "platform/win/wintypes.h"

// The style code nearest before the insertion point (group 0xDD, subgroups 0x00, 0x04, 0x06 and
// 0x0A): its style packet (the code's first listed id) is copied once per style and document
// (a second call for the same style reuses the copy), and a style-link code 0xD4/0x54 listing the
// source and the copy goes in right after the style code, the packets' uses counted as the code
// writer counts them (a new copy keeps exactly one use for the link). The insertion point returns
// to where it was, before the link. Answers the copy's id; 0 without a current
// text, without a style code before the insertion point, for a style code that lists no packet,
// or when the copy cannot be made (nothing is inserted then).
WORD EdtLinkStyleCopy();
