// styletree_test.cpp: the style tree: name packets and their hash, unique names, the nodes kept
// in step with a scripted stream of passed codes, removal, Tab between named regions, and the
// tree packet written and read back.
#include "engine/pfxbuild.h"

#include "codes/styletree.h"
#include "engine/engstate.h"
#include "engine/pfxidmap.h"
#include "engine/styletree.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

using pfxbuild::BYTES;

// Drives the style tree through its two sources, codes passed one by one and tree packets loaded
// from the prefix area, and compares the result as a short text of packet IDs. Name packets are
// made first, since nodes refer to them by ID and names are read from the packets.
// StyTreeSetCurrent then places a node relative to g_styTree.pCurrent, so tests reset that pointer
// to null to start again from the top. The tree hangs on g_eng.pfx.pStyleTree, while the cursor,
// the open substructure and the edit flags are in g_styTree; both are shared by the calls under
// test.
constexpr WORD kRegion = kStyCodeNamedRegion;
constexpr WORD kHeader = 0x00D6;   // a header text: a container
constexpr WORD kTableName = kStyCodeNamedItem;

// Widens byte by byte, one UTF-16 unit for each char. The cast through unsigned char keeps a byte
// above 0x7F from being sign-extended.
std::u16string U(const char* psz)
{
    std::u16string s;
    while (*psz != 0)
        s.push_back(char16_t(static_cast<unsigned char>(*psz++)));
    return s;
}

// One record of a tree packet: links as present or absent.
struct REC {
    // Says whether a sibling follows. When bChild is set too, the child's records come first and
    // the sibling's record after them.
    bool bNext;
    bool bChild;
    DWORD dwFlags;
    WORD wId;
    WORD wCode;
    WORD wHash;
};

// Builds a tree packet by hand: a header of 7 bytes (flags, 32-bit counter, 16-bit record size),
// then the records depth first, a node before its children and the children before its next
// sibling.
BYTES TreePacket(BYTE bFlags, DWORD dwCounter, WORD wRecord, const std::vector<REC>& recs)
{
    BYTES b(7, 0);
    b[0] = bFlags;
    WdsPutU32(b.data() + 1, dwCounter);
    WdsPutU16(b.data() + 5, wRecord);
    for (const REC& r : recs) {
        // The buffer has at least 26 bytes even when the header announces fewer, so the field
        // writes below stay inside it. With a size of 30, the last 4 bytes keep 0xEE and would
        // show up as wrong fields if a reader stepped by 26.
        BYTES rec(wRecord < 26 ? 26 : wRecord, 0xEE);   // a longer record's tail is filler
        // The previous link here and the parent link at offset 12 are written as absent. The
        // loader has to work them out from the order of the records, which SaveAndLoadRoundTrip
        // checks.
        WdsPutU32(rec.data() + 0, 0);
        WdsPutU32(rec.data() + 4, r.bNext ? 1 : 0);
        WdsPutU32(rec.data() + 8, r.bChild ? 1 : 0);
        WdsPutU32(rec.data() + 12, 0);
        WdsPutU32(rec.data() + 16, r.dwFlags);
        WdsPutU16(rec.data() + 20, r.wId);
        WdsPutU16(rec.data() + 22, r.wCode);
        WdsPutU16(rec.data() + 24, r.wHash);
        b.insert(b.end(), rec.begin(), rec.end());
    }
    return b;
}

// Gives a test an empty, tracked style tree on top of the prefix area, with helpers to make
// packets and to show the tree as text.
class StyTreeTest : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        // The whole state is cleared before the tracking flag is set; the other way round the flag
        // would be lost.
        g_styTree = STYTREESTATE{};
        g_styTree.bFlags = kStyTreeTracking;
        g_eng.pfx.pStyleTree = StyTreeCreate();
        ASSERT_NE(g_eng.pfx.pStyleTree, nullptr);
    }
    void TearDown() override
    {
        // Both trees are freed before the state is cleared, because clearing it drops the only
        // pointer held here to the inserted one.
        StyTreeFree(g_styTree.pInserted);
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = nullptr;
        g_styTree = STYTREESTATE{};
        PfxAreaTest::TearDown();
    }
    STYLETREE* T() { return g_eng.pfx.pStyleTree; }
    WORD Name(const char* psz)
    {
        const std::u16string s = U(psz);
        // The prefix ID is cut to 16 bits, the width in which nodes and tree packets hold it.
        return WORD(StyCreateNamePacket(reinterpret_cast<const WCHAR16*>(s.c_str())));
    }
    // Makes a packet whose type is not the name packet's, for nodes that have no name, such as
    // headers.
    WORD Text() { return WORD(Add(kStyNamePacketType + 20, {1, 2})); }
    std::string NameOf(WORD wId)
    {
        // One unit more than the limit passed to the reader leaves room for a terminator.
        WCHAR16 buf[kStyNameCharsMax + 1] = {};
        const int n = StyReadNamePacket(wId, buf, kStyNameCharsMax);
        std::string s;
        for (int i = 0; i < n; ++i)
            s.push_back(char(buf[i]));
        return s;
    }
    // The tree in document order: "id(children) id".
    static std::string Shape(const STYLENODE* p)
    {
        // Walks the siblings and recurses into children, so node 5 holding 6 and 7 and followed by
        // 8 gives "5(6 7) 8". An empty tree gives an empty string.
        std::string s;
        for (; p != nullptr; p = p->pNext) {
            if (!s.empty())
                s += ' ';
            s += std::to_string(p->wId);
            if (p->pChild != nullptr)
                s += "(" + Shape(p->pChild) + ")";
        }
        return s;
    }
    std::string Shape() { return Shape(T()->pRoot); }
    void Load(const BYTES& packet)
    {
        // The bytes go through a real packet in the area, because the loader takes a prefix ID and
        // not a buffer.
        const DWORD id = Add(kPfxTypeStyleTree, packet);
        EngLoadStyleTree(id);
        ASSERT_NE(T(), nullptr);
    }
    BYTES Saved()
    {
        EXPECT_EQ(EngSaveStyleTree(), 0);
        // Takes the first packet of the tree type, so a test that reads the saved tree back relies
        // on no older one standing before it.
        const DWORD id = getPrefix(m_pArea, kPfxTypeStyleTree, 1);
        return pfxbuild::BYTES(Data(id));
    }
    BYTES Data(DWORD id)
    {
        const LONG n = getPrefixSize(m_pArea, id);
        // A size of zero or below gives an empty vector and no read.
        BYTES b(size_t(n > 0 ? n : 0), 0);
        if (n > 0)
            readPrefixData(m_pArea, id, 0, b.data(), n);
        return b;
    }
};

// The running value takes in both bytes of a character and is doubled, and the bit 15 it had
// before the step is added at the bottom, all kept to 16 bits.
TEST_F(StyTreeTest, NameHashFollowsTheRule)
{
    struct ROW {
        std::u16string name;
        WORD wHash;
    } rows[] = {
        {u"", 0},
        {u"A", 0x82},                            // (0 + 0x41) * 2
        {u"AB", 0x188},                          // (0x82 + 0x42) * 2
        {u"\u0141", 0x84},                       // both bytes count: (0x41 + 0x01) * 2
        // 0x3FC, then ((0x3FC + 0x1FE) * 2 + 0) = 0xBF4.
        {u"\uFFFF\uFFFF", 0xBF4},
        // Six characters of 0xFFFF give 0xFB04; the seventh: ((0xFB04 + 0x1FE) * 2 + (0xFB04 >> 15))
        // mod 65536 = 0xFA05: the high bit of the running value comes back in at the bottom.
        {std::u16string(7, u'\uFFFF'), 0xFA05},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wHash);
        EXPECT_EQ(StyNameHash(reinterpret_cast<const WCHAR16*>(r.name.c_str())), r.wHash);
    }
    // A count stops the hash early.
    EXPECT_EQ(StyNameHash(reinterpret_cast<const WCHAR16*>(u"AB"), 1), 0x82);
}

TEST_F(StyTreeTest, NamePacketsHoldHashAndNameExactly)
{
    EXPECT_EQ(Name(""), 0) << "an empty name makes no packet";
    // Checks the area as well as the returned 0: no packet of the name type may be left behind.
    EXPECT_EQ(getPrefix(m_pArea, kStyNamePacketType, 1), 0u);

    const WORD id = Name("Table A");
    ASSERT_NE(id, 0);
    EXPECT_EQ(getPrefixType(m_pArea, id), kStyNamePacketType);
    const BYTES d = Data(id);
    ASSERT_EQ(d.size(), 3u + 7 * 2 + 2) << "3 bytes, the name and its terminator";
    EXPECT_EQ(d[0], 0);
    // The hash is stored after the flags byte, at offset 1, so the 16-bit fields of the packet are
    // not aligned and are read through WdsGetU16.
    EXPECT_EQ(WdsGetU16(d.data() + 1), StyNameHash(reinterpret_cast<const WCHAR16*>(u"Table A")));
    EXPECT_EQ(WdsGetU16(d.data() + 3), u'T');
    EXPECT_EQ(WdsGetU16(d.data() + d.size() - 2), 0);
    EXPECT_EQ(NameOf(id), "Table A");

    // A shorter name cuts the packet; only name packets are renamed.
    EXPECT_EQ(StyRenameNamePacket(id, reinterpret_cast<const WCHAR16*>(u"T")), 0xA8);
    EXPECT_EQ(getPrefixSize(m_pArea, id), 3 + 2 + 2);
    EXPECT_EQ(NameOf(id), "T");
    const WORD other = Text();
    EXPECT_EQ(StyRenameNamePacket(other, reinterpret_cast<const WCHAR16*>(u"T")), 0);
    EXPECT_EQ(Data(other), (BYTES{1, 2}));
}

TEST_F(StyTreeTest, NamesReadFromPacketsStayInsideThem)
{
    // No terminator: the name ends with the packet.
    const DWORD open = Add(kStyNamePacketType, {0, 0, 0, 'a', 0, 'b', 0, 'c'});
    EXPECT_EQ(NameOf(WORD(open)), "ab") << "a half character at the end is not read";
    // A name longer than a reader takes ends at 530 bytes.
    BYTES big(3 + 600 * 2, 0);
    // Sets the low byte of each character, giving 600 times x with no terminator anywhere.
    for (size_t i = 3; i < big.size(); i += 2)
        big[i] = 'x';
    const DWORD longId = Add(kStyNamePacketType, big);
    // Of the 1200 name bytes 530 are read, which makes 265 characters.
    EXPECT_EQ(NameOf(WORD(longId)).size(), size_t(kStyNameReadMax / 2));
    // Shorter than its header: no name.
    const DWORD stub = Add(kStyNamePacketType, {0, 1});
    EXPECT_EQ(NameOf(WORD(stub)), "");
}

// A suffix is replaced only if it ends the name and has digits between its braces. So a{b}c and
// a{} get a new suffix appended, while {12} is all suffix and becomes {40}.
TEST_F(StyTreeTest, UniqueNamesReplaceOnlyATrailingNumber)
{
    struct ROW {
        const char* name;
        DWORD dwCounter;
        int cchMax;
        const char* expect;
    } rows[] = {
        {"Box{2}", 7, 64, "Box{7}"},
        {"Box", 7, 64, "Box{7}"},
        {"a{b}c", 7, 64, "a{b}c{7}"},
        {"a{}", 3, 64, "a{}{3}"},
        {"{12}", 40, 64, "{40}"},
        {"Longname", 12, 8, "Long{12}"},      // cut so the suffix fits
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        T()->dwCounter = r.dwCounter;
        std::u16string s = U(r.name);
        // Pads the buffer with zeros to cchMax characters and a terminator, as the name is changed
        // in place and may grow. For Longname the limit of 8 less the 4 of {12} leaves the stem
        // Long.
        s.resize(size_t(r.cchMax) + 1, 0);
        StyMakeUniqueName(T(), reinterpret_cast<WCHAR16*>(s.data()), r.cchMax);
        // Building from c_str() stops at the first zero, which leaves the padding out of the
        // comparison.
        EXPECT_EQ(std::u16string(s.c_str()), U(r.expect));
        // The number used is the counter before the call; it then moves on by one, so the next
        // name gets a different number.
        EXPECT_EQ(T()->dwCounter, r.dwCounter + 1);
    }
}

TEST_F(StyTreeTest, NamesAreFoundTakenAndRenamed)
{
    const WORD a = Name("Alpha"), b = Name("Beta");
    // The first call fills the empty tree and the second puts Beta after the node that is now
    // current.
    StyTreeSetCurrent(a, kTableName, kStyNodeNamed, FALSE);
    StyTreeSetCurrent(b, kTableName, kStyNodeNamed, FALSE);
    ASSERT_EQ(Shape(), std::to_string(a) + " " + std::to_string(b));

    int fNotOpen = -1;
    STYLENODE* p = StyTreeLookupName(reinterpret_cast<const WCHAR16*>(u"Beta"), &fNotOpen);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->wId, b);
    EXPECT_EQ(fNotOpen, 0);
    EXPECT_EQ(StyTreeLookupName(reinterpret_cast<const WCHAR16*>(u"beta"), nullptr), nullptr) << "names compare exactly";

    // A taken name is refused, or made unique on request.
    T()->dwCounter = 5;
    WCHAR16 buf[32] = {u'A', u'l', u'p', u'h', u'a', 0};
    // With FALSE the call only answers; with TRUE it rewrites the buffer from the counter, 5 here,
    // and reports success. The third call finds Alpha{5} free, since no node carries it.
    EXPECT_EQ(StyTreeIsNameFree(buf, 31, FALSE), 0);
    EXPECT_EQ(StyTreeIsNameFree(buf, 31, TRUE), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(buf)), u"Alpha{5}");
    EXPECT_EQ(StyTreeIsNameFree(buf, 31, FALSE), 1);

    // Refused because the new name belongs to another node. The next call fails because no node
    // has the old name, and only the third meets both conditions.
    EXPECT_EQ(StyTreeRenameObject(reinterpret_cast<const WCHAR16*>(u"Alpha"), reinterpret_cast<const WCHAR16*>(u"Beta")), 0);
    EXPECT_EQ(StyTreeRenameObject(reinterpret_cast<const WCHAR16*>(u"Gamma"), reinterpret_cast<const WCHAR16*>(u"Delta")), 0);
    EXPECT_EQ(StyTreeRenameObject(reinterpret_cast<const WCHAR16*>(u"Alpha"), reinterpret_cast<const WCHAR16*>(u"Omega")), 1);
    EXPECT_EQ(NameOf(a), "Omega");
    // Lookup by the new name works only if the rename updated the hash in the node along with the
    // packet.
    EXPECT_EQ(StyTreeLookupName(reinterpret_cast<const WCHAR16*>(u"Omega"), nullptr)->wId, a) << "the node's hash follows";
    EXPECT_EQ(StyTreeLookupName(reinterpret_cast<const WCHAR16*>(u"Alpha"), nullptr), nullptr);
}

TEST_F(StyTreeTest, PassingCodesBuildsAndFollowsTheTree)
{
    const WORD a = Name("a"), b = Name("b"), c = Name("c");
    for (WORD w : {a, b, c})
        StyTreeSetCurrent(w, kTableName, kStyNodeNamed, FALSE);
    const std::string abc = Shape();
    ASSERT_EQ(abc, std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    // Kept to compare addresses later: an equal shape alone would not show that the second walk
    // reused the nodes.
    STYLENODE* pB = T()->pRoot->pNext;

    // Walking again from the top meets the same nodes.
    g_styTree.pCurrent = nullptr;
    for (WORD w : {a, b, c})
        StyTreeSetCurrent(w, kTableName, kStyNodeNamed, FALSE);
    EXPECT_EQ(Shape(), abc);
    EXPECT_EQ(T()->pRoot->pNext, pB) << "no node made twice";
    EXPECT_EQ(g_styTree.pCurrent->wId, c);

    // The text now holds c before b: c moves, nothing is lost.
    g_styTree.pCurrent = nullptr;
    StyTreeSetCurrent(a, kTableName, kStyNodeNamed, FALSE);
    // After a the tree expects b. It finds c further along the same level and moves it up, so a b
    // c becomes a c b.
    StyTreeSetCurrent(c, kTableName, kStyNodeNamed, FALSE);
    EXPECT_EQ(Shape(), std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b));

    // A packet no node has, met where another is expected, cuts what follows and marks the
    // tree for a rebuild.
    const WORD d = Name("d");
    // The mark is cleared first, so the check below can only see what passing d sets.
    StyTreeSetIncomplete(FALSE);
    // The current node is c and b is expected next. No node has d, so b is cut off and d takes its
    // place.
    StyTreeSetCurrent(d, kTableName, kStyNodeNamed, FALSE);
    EXPECT_EQ(Shape(), std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(d));
    EXPECT_NE(StyTreeState() & kStyTreeRebuild, 0);
}

TEST_F(StyTreeTest, AnOpenSubstructureTakesWhatIsPassedInside)
{
    const WORD hdr = Text(), inner = Name("inner");
    StyTreeSetCurrent(hdr, kHeader, 0, TRUE);
    // With wOpenId set to the header, the next code passed becomes its child and not its sibling.
    g_styTree.wOpenId = hdr;
    StyTreeSetCurrent(inner, kTableName, kStyNodeNamed, FALSE);
    EXPECT_EQ(Shape(), std::to_string(hdr) + "(" + std::to_string(inner) + ")");
    g_styTree.wOpenId = 0;

    // Passing the header's code forward marks what lies inside it open.
    g_styTree.pCurrent = nullptr;
    // The open mark is taken away by hand, so that finding it after the next call proves that
    // passing the header set it.
    T()->pRoot->pChild->dwFlags &= ~kStyNodeOpen;
    StyTreeSetCurrent(hdr, kHeader, 0, FALSE);
    EXPECT_NE(T()->pRoot->pChild->dwFlags & kStyNodeOpen, 0u);
    // Ending the header closes its child again and moves the cursor out one level. The header is
    // at the root level, so nothing is left to be current.
    StyTreeEndCurrent(hdr);
    EXPECT_EQ(T()->pRoot->pChild->dwFlags & kStyNodeOpen, 0u);
    EXPECT_EQ(g_styTree.pCurrent, nullptr) << "the root's end leaves no current node";
}

TEST_F(StyTreeTest, NamePacketsAreNotTrackedWhileStylesAreEdited)
{
    struct ROW {
        const char* name;
        BYTE bStyleEdit;
        BYTE bPass;
        int nState;
    } rows[] = {
        {"tracked", 0, 0, 0},
        {"styles edited", 0x02, 0, 2},
        {"a style pass", 0, 0x01, 2},
        {"a style edit open", 0x04, 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The tracked row leaves a node behind, so each row gets a new tree. The current pointer
        // is cleared as well, because it could still point into the freed one.
        StyTreeFree(T());
        g_eng.pfx.pStyleTree = StyTreeCreate();
        g_styTree.pCurrent = nullptr;
        g_styTree.bStyleEdit = r.bStyleEdit;
        g_styTree.bPassFlags = r.bPass;
        const WORD id = Name("n");
        // State 0 means the packet is tracked. Both other states, 1 and 2, must keep
        // StyTreeSetCurrent from adding a node.
        EXPECT_EQ(StyTreeTrackState(id), r.nState);
        StyTreeSetCurrent(id, kTableName, kStyNodeNamed, FALSE);
        EXPECT_EQ(T()->pRoot != nullptr, r.nState == 0);
        // Removes the name packet so the next row starts without an n of its own.
        deleteSinglePrefix(m_pArea, id);
    }
}

TEST_F(StyTreeTest, RemovingANodeKeepsOrDropsWhatIsInside)
{
    // region(x y) header(z) w, loaded from a packet.
    const WORD region = Name("r"), x = Name("x"), y = Name("y"), hdr = Text(), z = Name("z"), w = Name("w");
    // Depth first: the region, its children x and y, then the header, its child z, and w last. The
    // region has both links set, so its children are read before the header that follows it.
    const BYTES packet = TreePacket(0, 0, 26,
                                    {{true, true, kStyNodeNamed, region, kRegion, 0},
                                     {true, false, kStyNodeNamed, x, kTableName, 0},
                                     {false, false, kStyNodeNamed, y, kTableName, 0},
                                     {true, true, 0, hdr, kHeader, 0},
                                     {false, false, kStyNodeNamed, z, kTableName, 0},
                                     {false, false, kStyNodeNamed, w, kTableName, 0}});
    Load(packet);
    auto id = [](WORD v) { return std::to_string(v); };
    ASSERT_EQ(Shape(), id(region) + "(" + id(x) + " " + id(y) + ") " + id(hdr) + "(" + id(z) + ") " + id(w));

    // The region's start goes: its items stay in its place; the current node was the region
    // and steps back (named-region code) to nothing before it.
    g_styTree.pCurrent = T()->pRoot;
    // The code passed in decides what happens to the children. A named region only encloses text
    // that stays, so x and y move up into its place.
    StyTreeRemoveNode(T()->pRoot, kRegion);
    EXPECT_EQ(Shape(), id(x) + " " + id(y) + " " + id(hdr) + "(" + id(z) + ") " + id(w));
    EXPECT_EQ(g_styTree.pCurrent, nullptr);

    // The header goes with its items.
    STYLENODE* pHdr = StyTreeFindNode(T(), hdr);
    ASSERT_NE(pHdr, nullptr);
    // The cursor starts on z, which is about to go with the header. It has to end on y, the node
    // before the header, and not point at a freed node.
    g_styTree.pCurrent = pHdr->pChild;
    StyTreeRemoveNode(pHdr, kHeader);
    EXPECT_EQ(Shape(), id(x) + " " + id(y) + " " + id(w));
    ASSERT_NE(g_styTree.pCurrent, nullptr) << "a current node inside steps out";
    EXPECT_EQ(g_styTree.pCurrent->wId, y);

    // The open substructure's node stays.
    g_styTree.wOpenId = w;
    StyTreeRemoveNode(StyTreeFindNode(T(), w), kTableName);
    EXPECT_EQ(Shape(), id(x) + " " + id(y) + " " + id(w));
}

TEST_F(StyTreeTest, TabMovesBetweenMarkedRegionsAndWraps)
{
    const WORD r1 = Name("one"), t = Name("t"), r2 = Name("two"), r3 = Name("three");
    StyTreeSetCurrent(r1, kRegion, kStyNodeNamed, FALSE);
    // An ordinary named item lies between the first two regions, so a search that took any node
    // would stop at it.
    StyTreeSetCurrent(t, kTableName, kStyNodeNamed, FALSE);
    StyTreeSetCurrent(r2, kRegion, kStyNodeNamed, FALSE);
    StyTreeSetCurrent(r3, kRegion, kStyNodeNamed, FALSE);
    for (const char16_t* name : {u"one", u"two", u"three"})
        EXPECT_EQ(StyTreeSetTabMark(reinterpret_cast<const WCHAR16*>(name), TRUE), 1);
    EXPECT_EQ(StyTreeSetTabMark(reinterpret_cast<const WCHAR16*>(u"t"), TRUE), 0) << "only named regions";
    BYTE b = 0;
    // Reads the first byte of the name packet itself: the mark is stored there, so it is part of
    // the packet's data.
    readPrefixData(m_pArea, r2, 0, &b, 1);
    EXPECT_EQ(b & 0x01, 0x01) << "the packet's flags byte carries the mark";

    // The direction tells where the target lies from the start, 1 for forward and 2 for backward,
    // and not which key was pressed. Shift+Tab in the first region wraps to the last, which lies
    // further on, so it gives 1.
    struct ROW {
        const char* name;
        WORD wFrom;
        bool bNext;
        WORD wTo;
        int nDirection;
    } rows[] = {
        {"Shift+Tab in the first wraps to the last, searching forward", r1, false, r3, 1},
        {"Tab in the first goes to the second", r1, true, r2, 1},
        {"Shift+Tab in the last goes back", r3, false, r2, 2},
        {"Tab in the last wraps to the first", r3, true, r1, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The search starts from the current node, so each row sets it and does not depend on
        // where an earlier row ended.
        g_styTree.pCurrent = StyTreeFindNode(T(), r.wFrom);
        int nDir = 0;
        EXPECT_EQ(r.bNext ? StyTreeNextTabRegion(&nDir) : StyTreePrevTabRegion(&nDir), r.wTo);
        EXPECT_EQ(nDir, r.nDirection);
    }
    // A lone marked region finds itself, searching backward.
    StyTreeSetTabMark(reinterpret_cast<const WCHAR16*>(u"two"), FALSE);
    StyTreeSetTabMark(reinterpret_cast<const WCHAR16*>(u"three"), FALSE);
    // With the other two marks gone, the search comes round to the region it started from and
    // still returns its ID, not 0.
    g_styTree.pCurrent = StyTreeFindNode(T(), r1);
    int nDir = 0;
    EXPECT_EQ(StyTreePrevTabRegion(&nDir), r1);
    EXPECT_EQ(nDir, 2);
    g_styTree.pCurrent = StyTreeFindNode(T(), t);
    EXPECT_EQ(StyTreeNextTabRegion(&nDir), 0) << "not in a marked region";
}

TEST_F(StyTreeTest, SaveAndLoadRoundTrip)
{
    const WORD region = Name("r"), x = Name("x"), hdr = Text(), w = Name("w");
    // The named records carry their real hashes, so the saved bytes can be compared whole with
    // these.
    const BYTES packet = TreePacket(kStyTreeTracking, 9, 26,
                                    {{true, true, kStyNodeNamed | 0x01, region, kRegion, StyNameHash(reinterpret_cast<const WCHAR16*>(u"r"))},
                                     {false, false, kStyNodeNamed, x, kTableName, StyNameHash(reinterpret_cast<const WCHAR16*>(u"x"))},
                                     {true, false, 0, hdr, kHeader, 0},
                                     {false, false, kStyNodeNamed, w, kTableName, StyNameHash(reinterpret_cast<const WCHAR16*>(u"w"))}});
    Load(packet);
    EXPECT_EQ(StyTreeState() & kStyTreeRebuild, 0);
    EXPECT_EQ(T()->dwCounter, 9u);
    BYTES saved = Saved();
    ASSERT_EQ(saved.size(), 7u + 4 * 26);
    // The links come back as present or absent: previous and parent links as the tree has them.
    BYTES expect = packet;
    WdsPutU32(expect.data() + 7 + 26 * 1 + 12, 1);   // x is the region's first child
    WdsPutU32(expect.data() + 7 + 26 * 2 + 0, 1);    // hdr follows the region
    WdsPutU32(expect.data() + 7 + 26 * 3 + 0, 1);    // w follows hdr
    EXPECT_EQ(saved, expect);

    // Open marks are not kept, pending nodes set the header's bit, and loading that again
    // marks the tree incomplete.
    T()->pRoot->dwFlags |= kStyNodeOpen;
    StyTreeAppendPending(Name("later"), kTableName, kStyNodeNamed);
    saved = Saved();
    EXPECT_EQ(saved[0] & kStyTreeRebuild, kStyTreeRebuild);
    // The open mark does reach the packet, in the flags at offset 16 of the first record. It is
    // the load that drops it, as the check after loading shows.
    EXPECT_NE(WdsGetU32(saved.data() + 7 + 16) & kStyNodeOpen, 0u);
    EngLoadStyleTree(getPrefix(m_pArea, kPfxTypeStyleTree, 1));
    EXPECT_EQ(T()->pRoot->dwFlags & kStyNodeOpen, 0u);
    EXPECT_EQ(T()->dwPending, 1u);
    EXPECT_NE(StyTreeState() & kStyTreeRebuild, 0);
}

TEST_F(StyTreeTest, ReadingOutsideInputStopsAtItsEnd)
{
    const WORD a = Name("a"), b = Name("b");
    const WORD ha = StyNameHash(reinterpret_cast<const WCHAR16*>(u"a"));
    // The rows pair a packet with the nodes that may be read from it and with whether the tree
    // must be marked incomplete. Records that came whole before the data ran out are kept.
    struct ROW {
        const char* name;
        BYTES packet;
        std::string shape;
        bool bIncomplete;
    } rows[] = {
        {"a larger record size: tails skipped", TreePacket(0, 0, 30, {{true, false, kStyNodeNamed, a, kTableName, ha}, {false, false, 0, b, kHeader, 0}}),
         std::to_string(a) + " " + std::to_string(b), false},
        {"a record size below 26 reads nothing", TreePacket(0, 0, 20, {{false, false, 0, a, kHeader, 0}}), "", true},
        {"a chain that promises more ends the load", TreePacket(0, 0, 26, {{true, true, 0, a, kHeader, 0}}), std::to_string(a), true},
        {"a record cut short is not read", [&] {
             BYTES p = TreePacket(0, 0, 26, {{true, false, 0, a, kHeader, 0}, {false, false, 0, b, kHeader, 0}});
             // One byte less leaves 25 of the second record's 26, so only a is read. Its next link
             // promised another node, which makes the tree incomplete.
             p.resize(p.size() - 1);
             return p;
         }(),
         std::to_string(a), true},
        {"a missing hash is read from the name packet", TreePacket(0, 0, 26, {{false, false, kStyNodeNamed, a, kTableName, 0}}),
         std::to_string(a), false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The mark is cleared for each row, or one incomplete packet would make the later rows
        // look incomplete too.
        StyTreeSetIncomplete(FALSE);
        Load(r.packet);
        EXPECT_EQ(Shape(), r.shape);
        EXPECT_EQ((StyTreeState() & kStyTreeRebuild) != 0, r.bIncomplete);
        // Reaches only the rows where a is a named node. One packet gives the hash and the other
        // has 0 there, yet both must end with 0xC2, which is 0x61 doubled.
        if (T()->pRoot != nullptr && T()->pRoot->wId == a && (T()->pRoot->dwFlags & kStyNodeNamed) != 0) {
            EXPECT_EQ(T()->pRoot->wHash, ha);
        }
        // Each row adds a tree packet of its own; deleting it keeps them from piling up in the
        // area.
        deleteSinglePrefix(m_pArea, getPrefix(m_pArea, kPfxTypeStyleTree, 1));
    }
}

TEST_F(StyTreeTest, InsertedTreesJoinAtTheCursorWithNewIds)
{
    const WORD a = Name("a"), c = Name("c");
    StyTreeSetCurrent(a, kTableName, kStyNodeNamed, FALSE);
    StyTreeSetCurrent(c, kTableName, kStyNodeNamed, FALSE);
    T()->dwCounter = 4;
    // The cursor is put back on a, so the inserted nodes belong between a and c.
    g_styTree.pCurrent = T()->pRoot;

    // The file's tree names its packets 40 and 41; only 40 was copied in, as b.
    const WORD b = Name("b");
    // Record 40 has a hash of 1, which is wrong for the name b (0xC4), so the lookup below works
    // only if the hash is read again. Record 41 has no entry in the map and must be left out.
    const DWORD pkt = Add(kPfxTypeStyleTree, TreePacket(0, 11, 26, {{true, false, kStyNodeNamed, 40, kTableName, 1}, {false, false, 0, 41, kHeader, 0}}));
    PFXIDMAP* pMap = EngSmallTableAlloc(4);
    ASSERT_EQ(PfxIdMapAdd(&pMap, 40, b, 0), 0);
    // The merge finds the map through this global. It is set back to null before the map is freed,
    // so it does not keep pointing at freed memory.
    g_eng.pImportMap = pMap;
    StyMergeStyleTree(pkt);
    g_eng.pImportMap = nullptr;
    PfxIdMapFree(&pMap);
    EXPECT_EQ(Shape(), std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    // The document had 4 and the file 11. Keeping the larger one lowers the chance that a new
    // number repeats one already used in either.
    EXPECT_EQ(T()->dwCounter, 11u) << "the larger counter";
    EXPECT_EQ(StyTreeLookupName(reinterpret_cast<const WCHAR16*>(u"b"), nullptr)->wId, b) << "the hash is read again";
    // The inserted nodes now belong to the document's tree, so no separate tree may remain for
    // TearDown to free again.
    EXPECT_EQ(g_styTree.pInserted, nullptr);

    // An inserted tree that was incomplete cuts the document's and marks it.
    StyTreeSetIncomplete(FALSE);
    g_styTree.pCurrent = T()->pRoot;
    // The packet has no records, only the rebuild bit in its header, so the effect comes from that
    // bit alone.
    const DWORD bad = Add(kPfxTypeStyleTree, TreePacket(kStyTreeRebuild, 2, 26, {}));
    StyTreeLoadInserted(bad);
    // With the cursor on a, both b and c after it are cut, since their place after the insertion
    // is not known.
    EXPECT_EQ(Shape(), std::to_string(a));
    EXPECT_NE(StyTreeState() & kStyTreeRebuild, 0);
}

TEST_F(StyTreeTest, AnImportedNameThatClashesIsMadeUnique)
{
    const WORD a = Name("Chart");
    StyTreeSetCurrent(a, kTableName, kStyNodeNamed, FALSE);
    T()->dwCounter = 2;
    // A second packet with the same name but no node yet, as an import would leave it.
    const WORD imported = Name("Chart");
    StyTreeNoteNode(T(), imported);
    // The counter's 2 becomes the suffix. The packet just noted is renamed, and the name already
    // in the tree stays as it was.
    EXPECT_EQ(NameOf(imported), "Chart{2}");
    EXPECT_EQ(NameOf(a), "Chart");
    const WORD other = Name("Graph");
    StyTreeNoteNode(T(), other);
    // A name that clashes with nothing is left as it is and gets no suffix.
    EXPECT_EQ(NameOf(other), "Graph");
}

TEST_F(StyTreeTest, ANodeWhosePacketLosesItsLastUseGoes)
{
    const WORD a = Name("a"), b = Name("b");
    StyTreeSetCurrent(a, kTableName, kStyNodeNamed, FALSE);
    StyTreeSetCurrent(b, kTableName, kStyNodeNamed, FALSE);
    // The second argument decides: with FALSE the node stays, with TRUE it is taken out of the
    // tree.
    StyTreePacketCountChanged(a, FALSE);
    EXPECT_EQ(Shape(), std::to_string(a) + " " + std::to_string(b));
    StyTreePacketCountChanged(a, TRUE);
    EXPECT_EQ(Shape(), std::to_string(b));
}

}  // namespace
