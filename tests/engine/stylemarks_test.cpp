// stylemarks_test.cpp: the style refresh's marks on the named entries.
#include "engine/pfxbuild.h"

#include "engine/pfxcache.h"
#include "engine/stylemarks.h"

namespace {

using namespace pfxbuild;

class StyleMarks : public PfxAreaTest {};

TEST_F(StyleMarks, OnlyStylesWithFlag20OfOtherKindsAreMarkedForRefresh)
{
    struct ROW {
        const char* name;
        BYTE bType;
        BYTES data;
        // True when the style-fresh bit should be set after the reset, so the entry waits for no
        // refresh.
        bool fDone;
    };
    // Kind alone spares the third and fourth rows, since both carry bit 0x20 (0x21 includes it).
    // The row expected to be pending stands first because the end of the test drops ids[0].
    const ROW rows[] = {
        {"a style with flag 0x20", '0', Style(2, 0x20, 0, u"Body"), false},
        {"a style without it", '0', Style(2, 0x40, 0, u"Head"), true},
        {"kind 4 with flag 0x20", '0', Style(4, 0x20, 0, u"Four"), true},
        {"kind 5 with flag 0x20", '0', Style(5, 0x21, 0, u"Five"), true},
        {"an outline definition", '1', Outline(0x20, 0, u"List"), true},
    };
    std::vector<DWORD> ids;
    for (const ROW& r : rows) {
        ids.push_back(Add(r.bType, r.data));
        PFXCACHEENTRY* e = PfxCacheGet(ids.back());
        ASSERT_NE(e, nullptr);
        // Starting from the wrong value, a row passes only if the reset writes the bit, setting it
        // as well as clearing it. The busy bit is there to show that it survives.
        e->bWorkFlags = r.fDone ? BYTE(kPfxWorkBusy) : BYTE(kPfxWorkBusy | kPfxWorkStyleFresh);   // the opposite
    }
    EXPECT_EQ(EngResetStyleMarks(), 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const PFXCACHEENTRY* e = PfxCacheGet(ids[i]);
        EXPECT_EQ((e->bWorkFlags & kPfxWorkStyleFresh) != 0, rows[i].fDone);
        EXPECT_NE(e->bWorkFlags & kPfxWorkBusy, 0) << "other working bits stay";
    }
    // With the one style of flag 0x20 gone from the list nothing is pending.
    PfxCacheDrop(ids[0]);
    EXPECT_EQ(EngResetStyleMarks(), 0);
}

}  // namespace
