// stylerefresh_test.cpp: the refresh of styles in the order their codes name them, and its guard
// against styles that name each other.
#include "engine/pfxbuild.h"

#include "engine/pfxcache.h"
#include "engine/seamlog.h"
#include "engine/styleseams.h"
#include "engine/stylerefresh.h"

#include <cstring>
#include <vector>

namespace {

using pfxbuild::BYTES;

class StyleRefresh : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_engStyleSeams = ENGSTYLESEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_engStyleSeams = ENGSTYLESEAMS{};
        PfxAreaTest::TearDown();
    }
    // A kind-3 style with a little text in its first two sections.
    WORD NewStyle(const std::u16string& name)
    {
        return WORD(Add('0', pfxbuild::StylePacket(3, 0, name, {BYTES{'a', 'b'}, BYTES{'c'}, BYTES{}, BYTES{}})));
    }
    // The ids re-evaluated, in order.
    static std::vector<LONG> Evaluated()
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::strcmp(c.pszName, "PfxStyleRefreshOne") == 0)
                v.push_back(c.lValue);
        return v;
    }
    static BYTE Work(WORD wId) { return PfxCacheGet(wId)->bWorkFlags; }
    BYTES Bytes(WORD wId)
    {
        BYTES b(size_t(getPrefixSize(m_pArea, wId)));
        EXPECT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return b;
    }
};

TEST_F(StyleRefresh, ANamedStyleIsRefreshedFirstThenTheOneNamingIt)
{
    const WORD a = NewStyle(u"A");
    const WORD b = NewStyle(u"B");
    const WORD c = NewStyle(u"C");
    g_engStyleSeams.awNames[a] = b;
    g_engStyleSeams.awNames[b] = c;
    const BYTES before = Bytes(b);
    EXPECT_EQ(PfxStyleRefresh(a), 0);
    EXPECT_EQ(Evaluated(), (std::vector<LONG>{a, b, c, b, a}));
    for (const WORD w : {a, b, c})
        EXPECT_EQ(Work(w), kPfxWorkStyleFresh) << "style " << w;
    // Written back from what the evaluation gave: the same names and text.
    const BYTES after = Bytes(b);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin() + 32, before.end(), after.begin() + 32));

    // A style named once it is up to date needs nothing first.
    EngSeamCallsClear();
    const WORD d = NewStyle(u"D");
    g_engStyleSeams.awNames[d] = c;
    EXPECT_EQ(PfxStyleRefresh(d), 0);
    EXPECT_EQ(Evaluated(), (std::vector<LONG>{d}));
    EXPECT_EQ(Work(d), kPfxWorkStyleFresh);
}

TEST_F(StyleRefresh, StylesNamingEachOtherEndWithTheCycleReported)
{
    struct ROW {
        const char* name;
        std::vector<std::pair<int, int>> names;   // style i names style j (indexes into s)
        int iStart;
        int iCycle;                               // the style reported
        std::vector<int> evaluated;
    } rows[] = {
        {"two styles naming each other", {{0, 1}, {1, 0}}, 0, 0, {0, 1}},
        {"a style naming itself", {{0, 0}}, 0, 0, {0}},
        {"a cycle further down", {{0, 1}, {1, 2}, {2, 1}}, 0, 1, {0, 1, 2}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_engStyleSeams = ENGSTYLESEAMS{};
        EngSeamCallsClear();
        WORD s[3];
        for (WORD& w : s)
            w = NewStyle(u"S");
        for (const auto& [i, j] : row.names)
            g_engStyleSeams.awNames[s[i]] = s[j];
        EXPECT_EQ(PfxStyleRefresh(s[row.iStart]), s[row.iCycle]);
        std::vector<LONG> want;
        for (int i : row.evaluated)
            want.push_back(s[i]);
        EXPECT_EQ(Evaluated(), want);
        for (const WORD w : s)
            EXPECT_EQ(Work(w), 0) << "style " << w << ": no busy mark stays, none is done";
    }
}

TEST_F(StyleRefresh, AStyleThatCannotBeEvaluatedEndsTheWalk)
{
    const WORD a = NewStyle(u"A");
    g_engStyleSeams.awNames[a] = 60;   // no such packet: nothing to wait for
    EXPECT_EQ(PfxStyleRefresh(a), 0);
    EXPECT_EQ(Work(a), kPfxWorkStyleFresh);

    // The named style's text lies outside its packet: the walk ends, the busy marks go.
    BYTES bad = pfxbuild::StylePacket(3, 0, u"bad", {BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    bad[10] = 200;
    const WORD wBad = WORD(Add('0', bad));
    const WORD b = NewStyle(u"B");
    g_engStyleSeams.awNames[b] = wBad;
    EXPECT_EQ(PfxStyleRefresh(b), 0);
    EXPECT_EQ(Work(b), 0);
    EXPECT_EQ(Work(wBad), 0);
    EXPECT_EQ(PfxStyleRefresh(0), 0) << "no packet";
}

}  // namespace
