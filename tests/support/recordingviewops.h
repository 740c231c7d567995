// recordingviewops.h: a view-operations table for tests, in which every slot appends one line,
// Name(arg, arg, ...), to a log, and answers as the test configured it.
//
// Arguments are logged as decimal integers, except 32-bit words (colours of slots 35 to 37,
// codes, the caret placement, the layer value), which are logged in hex as 0x%08X. Text is
// logged as its characters between quotes, two bytes each when RECVOPCONFIG::twoByteText is set;
// a character outside printable ASCII, a quote or a backslash is written \uXXXX. Width arrays
// and corner arrays are logged in brackets ([10, 20], [(1, 2), (3, 4), ...]), pointers as null or
// a stable tag: view, ctx, font, fill, out, or the tag a test gave that pointer.
#pragma once

#include "display/viewops.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// What the recording slots answer; RecVopReset restores these defaults.
struct RECVOPCONFIG {
    int redrawAnswer = 0;                  // RedrawArea
    std::optional<DWORD> caretAnswer;      // PlaceCaret: the placement it was given unless set
    int endDrawAnswer = 0;                 // EndDraw
    int showsCodeAnswer = 0;               // ShowsCodeAsSymbol
    LONG penOffsetX = 0;                   // GetPenOffset writes these through its out arguments
    LONG penOffsetY = 0;
    bool twoByteText = false;              // TextOut and TextOutWidths read two bytes a character
};

// The configuration of the recording slots.
RECVOPCONFIG& RecVopConfig();
// The lines logged since the last reset, in call order.
const std::vector<std::string>& RecVopLog();
// The logged lines of the slots named, in call order.
std::vector<std::string> RecVopLogOf(std::initializer_list<const char*> names);
// The same, and the log reset (RecVopReset) after it.
std::vector<std::string> RecVopTakeOf(std::initializer_list<const char*> names);
// Empties the log, restores the default configuration and forgets the tags of RecVopTag.
void RecVopReset();
// From now on, logs the pointer p as tag instead of its kind's tag.
void RecVopTag(const void* p, const std::string& tag);

// The recording table as on screen: every slot records, DrawLeader is null.
const VIEWOPS* RecVopTable();
// The recording table as printing has it: DrawLeader records too.
const VIEWOPS* RecVopTableWithLeader();

// A stable, distinct non-null pointer of a kind the tests cannot make (the records are declared
// elsewhere), for passing where a view, context, font or fill is expected. Never dereferenced.
template <class T>
T* RecVopDummy(int n = 0)
{
    alignas(16) static unsigned char s_ab[4][16];
    return reinterpret_cast<T*>(s_ab[n & 3]);
}

// Fixture for tests that draw into the recording table: every test starts and ends with an empty
// log and the default answers.
class RecordingViewOpsTest : public ::testing::Test {
protected:
    void SetUp() override { RecVopReset(); }
    void TearDown() override { RecVopReset(); }
};
