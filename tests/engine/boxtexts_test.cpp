// boxtexts_test.cpp: the box text commands through the box executor's stand-in, on a fake box
// record: the angle bits and the side swap as a table, the box's own text made, copied from its
// style or left alone while open, the default style's font packet given up and the content
// file's name stored.
#include "engine/doctest.h"

#include "boxes/delseams.h"
#include "support/currentbox.h"
#include "boxes/commands/executor.h"
#include "boxes/seams.h"
#include "codes/commentseams.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "engine/boxtexts.h"
#include "engine/pfxbuild.h"
#include "engine/subdocopen.h"
#include "files/namepacket.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// Size commands seen by RecordSize, as command number and value in order of arrival. It is a
// global because the handler is a plain function without access to the fixture; SetUp and each row
// of the angle table empty it.
std::vector<std::pair<WORD, LONG>> g_sizes;
int RecordSize(CQMToken* pToken)
{
    g_sizes.emplace_back(pToken->m_wNumber, pToken->ParamValue(0));
    return 0;
}

// Fixture that sends commands to one box record, m_box, and looks at that record and at the main
// document's packets afterwards.
class BoxTexts : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        // Taken while the main document is current. The helpers keep using this pointer even when
        // a command has made the box's text the current document.
        m_pArea = g_eng.pfx.pArea;
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_boxSeams.pCommandBox = &m_box;
        g_codCommentSeams = CODCOMMENTSEAMS{};
        g_sizes.clear();
        // Reading the call list also empties it, which drops the calls made during setup.
        Calls();
    }
    void TearDown() override
    {
        // A test may end inside a box text, or stop there on a failed ASSERT. Climbing to the
        // document without a parent comes first, so that the base class starts its teardown from
        // the outermost one.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_eng.redraw.flags = 0;
        DocTest::TearDown();
    }
    // Runs a box command through the executor with one integer or text parameter.
    static int Run(WORD wNumber, LONG lValue)
    {
        CQMToken tok(wNumber);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, lValue);
        return BoxExecuteCommand(&tok);
    }
    static int RunText(WORD wNumber, const char16_t* pwz)
    {
        CQMToken tok(wNumber);
        tok.SetParamCount(1);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwz));
        return BoxExecuteCommand(&tok);
    }
    BYTES Packet(DWORD dwId) const
    {
        // The size is negative for a packet that doesn't exist; clamping it to 0 gives an empty
        // result instead of a huge allocation.
        BYTES v(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        return v;
    }
    WORD TextPacket()
    {
        // The same ten bytes, type and flags that the content edit gives a new text, as the first
        // content test checks.
        const BYTES data{1, 0, 10, 0, 0, 0, 0, 0, 0, 0};
        const DWORD dwId = newPrefix(m_pArea, 8, 0x02, LONG(data.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
    BOXRECORD m_box{};
};

// The angle number goes into bits 2 and 3, so 1 gives 0x04, 2 gives 0x08 and 3 gives 0x0C. The
// sides swap only for a change of one step, when one side is sized to content and the other is set
// but not fixed.
TEST_F(BoxTexts, AngleSetsItsBitsAndSwapsTheSidesOfABoxSizedToContentOneWay)
{
    struct ROW {
        const char* pszName;
        BYTE bOldBits;
        LONG lAngle;
        BYTE bWidthRule, bHeightRule;
        BYTE bWantBits;
        std::vector<std::pair<WORD, LONG>> sent;
    };
    // In a swap the side sized to content is sent the other side's length first, then the other
    // side is sent 2. For width to content that is 900 to the width, then 2 to the height.
    const ROW rows[] = {
        {"0 to 90, width to content", 0, 1, kBoxSizeContent, kBoxSizeSet, 0x04, {{0x013A, 900}, {0x013B, 2}}},
        {"0 to 90, height to content", 0, 1, kBoxSizeSet, kBoxSizeContent, 0x04, {{0x013B, 2400}, {0x013A, 2}}},
        {"90 to 180", 0x04, 2, kBoxSizeContent, kBoxSizeSet, 0x08, {{0x013A, 900}, {0x013B, 2}}},
        {"0 to 180: no swap", 0, 2, kBoxSizeContent, kBoxSizeSet, 0x08, {}},
        {"90 to 270: no swap", 0x04, 3, kBoxSizeContent, kBoxSizeSet, 0x0C, {}},
        {"both to content", 0, 1, kBoxSizeContent, kBoxSizeContent, 0x04, {}},
        {"neither to content", 0, 1, kBoxSizeSet, kBoxSizeSet, 0x04, {}},
        {"a fixed height forbids it", 0, 1, kBoxSizeContent, kBoxSizeFixed, 0x04, {}},
    };
    // Both size commands end in RecordSize, so a swap shows up as a list of commands and the box's
    // own sizes stay as set.
    CTokTestHandler width(0x013A, RecordSize);
    CTokTestHandler height(0x013B, RecordSize);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        m_box = BOXRECORD{};
        // 0x31 fills bits outside the angle's mask 0x0C. From 90 to 180 the byte must go from 0x35
        // to 0x39.
        m_box.bRotation = BYTE(0x31 | r.bOldBits);
        m_box.abSizeRule[0] = r.bWidthRule;
        m_box.abSizeRule[1] = r.bHeightRule;
        m_box.alSize[0] = 2400;
        m_box.alSize[1] = 900;
        g_sizes.clear();
        EXPECT_EQ(Run(0x0155, r.lAngle), 0);
        EXPECT_EQ(m_box.bRotation, BYTE(0x31 | r.bWantBits)) << "the other bits stay";
        // The whole mask is marked whichever angle was chosen, because a cleared bit is part of
        // the setting too.
        EXPECT_EQ(m_box.bAngleSet, 0x0C);
        EXPECT_EQ(m_box.bChanged, kBoxChangedSize);
        EXPECT_EQ(g_sizes, r.sent);
    }
}

TEST_F(BoxTexts, ContentEditGivesTheBoxATextOfItsOwnAndEntersIt)
{
    // The record is still all zero: no text and no change mask, so the command has to make a text.
    EXPECT_EQ(Run(0x0140, 0), 0);
    ASSERT_NE(m_box.wTextId, 0);
    EXPECT_EQ(getPrefixType(m_pArea, m_box.wTextId), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, m_box.wTextId), 0x02);
    EXPECT_EQ(Packet(m_box.wTextId), (BYTES{1, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m_box.abChangeMask[0], kBoxMaskText);
    EXPECT_EQ(m_box.abChangeMask[1], kBoxMaskText);
    EXPECT_EQ(m_box.bChanged, kBoxChangedContents);
    EXPECT_EQ(Calls({"FmtTextContentOpen"}), "BoxGotoAnchor BoxRebuildAndRedraw FmtSetInitialFont FmtLoadSubDocText "
                                             "GfxRedrawBoxFrame")
        << "the text is opened, the editing state synchronised and the box frame updated";
    // The command returns with the box's text still current; that is why it has to be left below
    // before the second edit.
    ASSERT_NE(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.doc.wTextId, m_box.wTextId) << "the box's text is the current document";
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindBoxText) << "a box text the user types in";
    EngSubDocLeave();
    EXPECT_EQ(g_eng.redraw.flags & 0x04, 0x04);

    // Marked in one mask only: a new text again.
    const WORD wFirst = m_box.wTextId;
    // The text counts as the box's own only when both masks carry the bit. With one cleared, the
    // existing id is not reused.
    m_box.abChangeMask[1] = 0;
    EXPECT_EQ(Run(0x0140, 0), 0);
    EXPECT_NE(m_box.wTextId, wFirst);
    EXPECT_EQ(m_box.abChangeMask[1], kBoxMaskText);
}

TEST_F(BoxTexts, ContentEditCopiesTheStylesTextOrThrows)
{
    const WORD wStyleText = TextPacket();
    // Both masks are marked, but the id is still the style's. Editing it in place would change the
    // style's text, so a copy is needed.
    m_box.wTextId = wStyleText;
    m_box.wStyleText = wStyleText;
    m_box.abChangeMask[0] = m_box.abChangeMask[1] = kBoxMaskText;
    const WORD wCopy = TextPacket();
    g_codCommentSeams.wStyleTextCopy = wCopy;
    EXPECT_EQ(Run(0x0140, 0), 0);
    EXPECT_EQ(m_box.wTextId, wCopy);

    // Back on the style's text, this time with a copy that yields 0, which means failure.
    m_box.wTextId = wStyleText;
    g_codCommentSeams.wStyleTextCopy = 0;
    Calls();
    // Caught by hand because the exception's code is checked as well as its type.
    try {
        Run(0x0140, 0);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    // A failed copy leaves the box on the style's text, and nothing has been opened.
    EXPECT_EQ(m_box.wTextId, wStyleText);
    EXPECT_EQ(Calls().find("FmtTextContentOpen"), std::string::npos);
}

TEST_F(BoxTexts, ContentEditOfAnOpenTextDoesNothingMoreAndExitClosesIt)
{
    m_box.wTextId = TextPacket();
    m_box.abChangeMask[0] = m_box.abChangeMask[1] = kBoxMaskText;
    ASSERT_NE(EngSubDocOpenHere(m_box.wTextId, kEngKindBoxText), nullptr);
    // The text stays open while the main document is current, so the command must find it among
    // the open ones.
    EngSelectDocument(m_hMain);
    Calls();
    EXPECT_EQ(Run(0x0140, 0), 0);
    // The two calls that begin every content edit still come; opening and loading are left out.
    EXPECT_EQ(Calls(), "BoxGotoAnchor BoxRebuildAndRedraw");
    ASSERT_NE(EngFindOpenSubDoc(m_hMain, m_box.wTextId), nullptr);
    EXPECT_EQ(Run(0x0103, 0), 0);
    EXPECT_EQ(EngFindOpenSubDoc(m_hMain, m_box.wTextId), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

TEST_F(BoxTexts, DefaultStyleGivesUpTheOldFontPacket)
{
    struct ROW {
        const char* pszName;
        BYTE fOwns;
        bool fGone;     // the old packet is gone
    };
    const ROW rows[] = {{"owned: deleted", 1, true}, {"shared: one use less", 0, false}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        m_box = BOXRECORD{};
        const DWORD dwFont = newPrefix(m_pArea, 48, 0x08, 4);
        // With two uses the outcomes differ: an owned packet goes although a use remains, a shared
        // one only drops to 1.
        incrementPrefixCount(m_pArea, dwFont);    // two uses
        m_box.wStyleFont = WORD(dwFont);
        m_box.fOwnsStyleFont = r.fOwns;
        EXPECT_EQ(Run(0x0156, 0), 0);
        EXPECT_EQ(m_box.wStyleFont, 0);
        // A negative type or a negative size both tell that the packet is gone.
        EXPECT_EQ(getPrefixType(m_pArea, dwFont) < 0 || getPrefixSize(m_pArea, dwFont) < 0, r.fGone);
        if (!r.fGone) {
            EXPECT_EQ(getPrefixCount(m_pArea, dwFont), 1);
        }
        EXPECT_EQ(m_box.abChangeMask[0], kBoxMaskStyle);
        EXPECT_EQ(m_box.abChangeMask[1], kBoxMaskStyle);
        EXPECT_EQ(m_box.bChanged, kBoxChangedContents);
    }
}

TEST_F(BoxTexts, DefaultStyleByNameTakesAUseOfTheStyleFound)
{
    const BYTES style = pfxbuild::StylePacket(2, 0, u"Quote", {BYTES{}, BYTES{}, BYTES{}, BYTES{}});
    // The character '0' has the value 48, so this is the same packet type as the old one below.
    const DWORD dwStyle = newPrefix(m_pArea, '0', 0, LONG(style.size()));
    ASSERT_EQ(writePrefixData(m_pArea, dwStyle, 0, style.data(), LONG(style.size())), LONG(style.size()));
    const DWORD dwOld = newPrefix(m_pArea, 48, 0x08, 4);
    incrementPrefixCount(m_pArea, dwOld);    // two uses: the box's and another's
    m_box.wStyleFont = WORD(dwOld);
    EXPECT_EQ(RunText(0x0156, u"quote"), 0);
    EXPECT_EQ(m_box.wStyleFont, dwStyle) << "found with case ignored";
    // A new packet starts with one use, and the box adds the second.
    EXPECT_EQ(getPrefixCount(m_pArea, dwStyle), 2) << "the box's use taken";
    EXPECT_EQ(getPrefixCount(m_pArea, dwOld), 1) << "the box's use given up";
    EXPECT_EQ(m_box.abChangeMask[0], kBoxMaskStyle);
    EXPECT_EQ(m_box.abChangeMask[1], kBoxMaskStyle);
    EXPECT_EQ(m_box.bChanged, kBoxChangedContents);
    // The same style again takes no second use.
    EXPECT_EQ(RunText(0x0156, u"Quote"), 0);
    EXPECT_EQ(m_box.wStyleFont, dwStyle);
    // Setting the style the box already has must leave the count level, or each repeat would add a
    // use that is never given back.
    EXPECT_EQ(getPrefixCount(m_pArea, dwStyle), 2);
}

TEST_F(BoxTexts, FilenameIsStoredInANamePacket)
{
    // Refused while bit 0 of the current box's flags is clear: nothing is stored.
    EXPECT_EQ(RunText(0x0157, u"a.txt"), 1);
    EXPECT_EQ(m_box.wContentFile, 0);
    EXPECT_EQ(m_box.bChanged, 0);
    {
        // The current box lasts only to the end of this block; its bit 0 is what lets the command
        // through.
        const TestCurrentBox current(0x01);
        EXPECT_EQ(RunText(0x0157, u"a.txt"), 0);
    }
    ASSERT_NE(m_box.wContentFile, 0);
    EXPECT_EQ(getPrefixType(m_pArea, m_box.wContentFile), kFilNamePacketType);
    // Two bytes for each character, low byte first, and a two-byte zero at the end: 5 * 2 + 2 = 12
    // bytes.
    EXPECT_EQ(Packet(m_box.wContentFile), (BYTES{'a', 0, '.', 0, 't', 0, 'x', 0, 't', 0, 0, 0}));
    EXPECT_EQ(m_box.abChangeMask[0], kBoxMaskFile);
    EXPECT_EQ(m_box.abChangeMask[1], kBoxMaskFile);
    EXPECT_EQ(m_box.bChanged, kBoxChangedContents);
}

}  // namespace
