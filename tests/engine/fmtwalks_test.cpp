// The engine base's walks for the formatter: the walk while the walk option is on and the skip
// over codes that an insertion may pass.
#include "engine/steptest.h"

#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/reformat.h"

namespace {

class FmtWalkTest : public StepTest {};

TEST_F(FmtWalkTest, WalkWhileOption)
{
    const std::initializer_list<BYTES> text = {Ch("a"), W(0x10D4), Ch("b"), W(0x08E2), Ch("c")};
    struct ROW {
        const char* name;
        BYTE bOption;          // second edit option byte
        BYTE bPairFlags;       // direction bit
        size_t iStart;
        size_t iEnd;           // piece the cursor ends before
        int nPassed;
        WORD wLast;
    };
    const ROW rows[] = {
        {"option off: nothing moves", 0x00, 0x00, 0, 0, 0, 0},
        {"other option bits do not walk", 0x80, 0x00, 0, 0, 0, 0},
        {"forwards up to the stop word", 0x01, 0x00, 0, 3, 3, 'b'},
        {"forwards from just before the stop word", 0x01, 0x00, 3, 3, 0, 0},
        {"forwards past the stop word to the end", 0x01, 0x00, 4, 5, 1, 'c'},
        {"backwards to the top, over the stop word", 0x01, kEngPairBack, 5, 0, 5, 'a'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(text, r.iStart);
        g_eng.bEditOptions2 = r.bOption;
        g_eng.bPairFlags = r.bPairFlags;
        WORD wLast = 0xFFFF;
        EXPECT_EQ(EngWalkWhileOption(&wLast), r.nPassed);
        EXPECT_EQ(Cursor(), At(text, r.iEnd));
        EXPECT_EQ(wLast, r.wLast);
    }
    g_eng.bEditOptions2 = 0;
    g_eng.bPairFlags = 0;
}

}  // namespace
