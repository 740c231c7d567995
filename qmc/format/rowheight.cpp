// rowheight.cpp: the least height of a table row.
#include "format/rowheight.h"

#include <algorithm>

#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"

namespace {
// The row-state kind with no height of its own.
constexpr BYTE kRowHeightKindMask = 0xE0;
constexpr BYTE kRowHeightKindNone = 0x40;
}  // namespace

LONG FmtMinRowHeight()
{
    const FMTTABLESTATE& t = g_fmtTbl;
    const BYTE bKind = BYTE(t.rowState & kRowHeightKindMask);
    if (t.rowOffset != 0 && bKind != kRowHeightKindNone)
        return t.rowOffset;
    return std::max<LONG>(LONG(g_fmt.settings.wLineHeight) + LONG(g_fmt.settings.wLeading), kFmtDefaultRowHeight);
}
