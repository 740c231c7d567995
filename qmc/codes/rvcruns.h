// rvcruns.h: the text runs and code boxes of a reveal-codes line: the source text cut into runs
// of one character set, each run measured in its font and placed at the line's position, split
// at the line's right limit, and the code boxes around the elements.
#pragma once

#include "codes/rvcline.h"
#include "platform/win/wintypes.h"

#include <vector>

// Record types of a reveal-codes line.
inline constexpr BYTE kRvcRecRun = 3;       // {3, set, WORD x, WORD length, bytes}
inline constexpr BYTE kRvcRecBox = 4;       // {4, flag, WORD start, WORD end}
inline constexpr WORD kRvcBoxGoesOn = 0xFFFF;   // the end of a box that goes on on the next line
// Sizes of the record heads.
inline constexpr UINT kRvcRunHead = 6;
inline constexpr UINT kRvcBoxSize = 6;
// The longest run of extended characters, in bytes (255 16-bit codes).
inline constexpr UINT kRvcRunMax = 510;
// Bytes below this start a three-byte extended character (set byte, then a 16-bit code).
inline constexpr BYTE kRvcExtendedBelow = 12;

// Flags of RvcAppendText.
enum : UINT {
    kRvcRegisterEnd = 0x0001,   // register the element's end with the line
    kRvcMergeRun = 0x0010,      // with the continuation argument: join the pending run
    kRvcCloseGap = 0x0040,      // the box closes with the code gap
    kRvcOpenGap = 0x0080,       // the box opens with the code gap
    kRvcPieceSecond = 0x2000,   // placed whole after the second configured gap
    kRvcPieceFirst = 0x8000,    // placed whole after the first configured gap; marks the line
    kRvcNoBox = 0xA010,         // any of these: no code box round the element
};

// The state of one line being built: the line appended to (it moves on to the line started for
// the rest when a run wraps), the position, the call's no-break argument, the run not placed
// yet, and the open code box.
struct RVCBUILD {
    RVCLINE* line = nullptr;
    LONG x = 0;
    BOOL noBreak = FALSE;
    BYTE pendingSet = 0;
    bool hasPending = false;
    std::vector<BYTE> pending;
    LONG openBox = -1;          // offset of the open box record in line->records; -1 none
    BYTE boxFlag = 0;
    bool placedOnLine = true;   // text was placed on the line (false on a line just started)
};

// The width of n bytes of a run in set bSet: GetTextExtentPointA on the reveal-codes device
// context in the set's font (RvcRunDC, RvcRunFont); the font before is put back. 0 for n 0.
[[nodiscard]] LONG RvcRunWidth(BYTE bSet, const BYTE* pBytes, UINT n);

// Places the pending run (RvcAppendRun) and forgets it. Nothing without one.
void RvcMeasureRun(RVCBUILD& b);

// Appends a run record {3, set, x, n, bytes} at the position and advances it by the run's width.
// A run passing the right limit: with line wrapping on, the part that fits (RvcLineSplit; one
// character at least on a line that holds no text yet) stays, a new line is started for the rest
// (RvcLineStartNew, at position 0) and an open code box goes on there (its record on the old
// line gets the end kRvcBoxGoesOn, the new line a box record of the same flag from 0); with
// wrapping off and no-break 0 the part that fits stays, the rest is dropped and the line is
// full; with no-break set the run goes on past the limit. Nothing once the line is full.
void RvcAppendRun(RVCBUILD& b, BYTE bSet, const BYTE* pBytes, UINT n);

// Appends one element of the line, in these steps, each ending the call once the line is full:
// 1. without kRvcNoBox: the pending run is placed; an empty text ends here; an empty run is
//    placed at the position, which advances by 2 (code gap + 2 with kRvcOpenGap), and a box
//    record {4, low byte of the flags, start, 0} is opened at the position before the advance;
// 2. kRvcPieceFirst or kRvcPieceSecond: the pending run is placed, the position advances by the
//    first (or second) configured gap + 1, and the text is copied whole followed by the 16-bit
//    position; kRvcPieceFirst marks the line as holding a piece;
// 3. otherwise the text is cut into runs (bytes below 12 start three-byte extended characters:
//    the byte is the character set, the next two the 16-bit code; one set's characters form one
//    run of at most kRvcRunMax bytes; bytes 12 and above form a set-0 run up to the next byte
//    below 12; a cut extended character at the end is dropped); each run becomes the pending
//    run after the one before is placed, except that with kRvcMergeRun and fContinue a run of
//    the pending run's set joins it (within kRvcRunMax);
// 4. without kRvcNoBox: the pending run is placed, the position advances by 3 (code gap + 3 with
//    kRvcCloseGap); when it has reached the right limit and no-break is 0, the box's end is the
//    position and, with wrapping on, a new line starts with a continuation box {4, flag, 0,
//    kRvcBoxGoesOn} (with wrapping off the line is full); else the end is stored; the position
//    advances by 1;
// 5. kRvcRegisterEnd: the element's end is registered with the line (RvcLineRegisterEnd).
void RvcAppendText(RVCBUILD& b, UINT uFlags, const BYTE* pText, UINT cb, BOOL fContinue, BOOL fNoBreak);
