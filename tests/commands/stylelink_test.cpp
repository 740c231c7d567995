// stylelink_test.cpp: the linked copy of the style in force: the style packet copied once per
// style, the link code after the style code and the packets' uses.
#include "engine/instest.h"

#include "commands/stylelink.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

namespace {

class StyleLink : public InsTest {};

TEST_F(StyleLink, TheStyleInForceIsCopiedOnceAndLinkedAfterItsCode)
{
    FlaggedPacket(5, 0x08);   // the style's packet, counted by the code writer, one use
    const BYTE bMark = 0x77;
    ASSERT_EQ(writePrefixData(m_pArea, 5, 0, &bMark, 1), 1);
    const BYTES style = VI(0x00DD, {5});
    Make({Ch("ab"), style, Ch("cd")}, 2);
    const DWORD dwHere = Cursor();
    const WORD wCopy = EdtLinkStyleCopy();
    ASSERT_NE(wCopy, 0);
    EXPECT_NE(wCopy, 5);
    const BYTES link = VI(0x54D4, {5, wCopy});
    ExpectText({Ch("ab"), style, link, Ch("cd")}, {{5, 2}, {wCopy, 1}});
    EXPECT_EQ(Cursor(), dwHere) << "the insertion point returns, before the link";
    EXPECT_EQ(getPrefixType(m_pArea, wCopy), 40) << "a copy of the style's packet";
    BYTE b = 0;
    ASSERT_EQ(readPrefixData(m_pArea, wCopy, 0, &b, 1), 1);
    EXPECT_EQ(b, 0x77);

    // The same style again: the copy made before is linked once more.
    EXPECT_EQ(EdtLinkStyleCopy(), wCopy);
    ExpectText({Ch("ab"), style, link, link, Ch("cd")}, {{5, 3}, {wCopy, 2}});
}

TEST_F(StyleLink, NothingWithoutAStyleCodeWithAPacket)
{
    Packet(5);
    struct ROW {
        const char* name;
        BYTES text;
    } rows[] = {
        {"no style code", Txt({Ch("abc")})},
        {"a style code that lists no packet", Txt({Ch("a"), W(0x04DD), Ch("bc")})},
        {"another code of the group", Txt({Ch("a"), VI(0x02DD, {5}), Ch("bc")})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(row.text, DWORD(row.text.size()));
        const BYTES before = Text();
        EXPECT_EQ(EdtLinkStyleCopy(), 0);
        EXPECT_EQ(Text(), before);
    }
}

}  // namespace

namespace {

// Packets the code writer does not count keep their uses: a new copy keeps the one it was made
// with for the link.
TEST_F(StyleLink, AnUncountedCopyKeepsTheUseItWasMadeWith)
{
    Packet(5);
    const BYTES style = VI(0x0ADD, {5});
    Make({style, Ch("cd")}, 1);
    const WORD wCopy = EdtLinkStyleCopy();
    ASSERT_NE(wCopy, 0);
    ExpectText({style, VI(0x54D4, {5, wCopy}), Ch("cd")}, {{5, 1}, {wCopy, 1}});
}

}  // namespace
