// boxtexts_test.cpp: the box text commands through the box executor, on the text record of the
// current box's text content: the angle bits and the side swap as a table, the box's own text made, copied from its
// style or left alone while open, the default style's font packet given up and the content
// file's name stored.
#include "engine/doctest.h"

#include "boxes/delseams.h"
#include "boxes/model/boxlist.h"
#include "boxes/commands/executor.h"
#include "boxes/seams.h"
#include "codes/boxtextattr.h"
#include "codes/commentseams.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "boxes/content/boxtexts.h"
#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "engine/comments.h"
#include "engine/insertion.h"
#include "engine/pfxbuild.h"
#include "engine/subdocopen.h"
#include "files/namepacket.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

std::vector<std::pair<WORD, LONG>> g_sizes;
int RecordSize(CQMToken* pToken)
{
    g_sizes.emplace_back(pToken->m_wNumber, pToken->ParamValue(0));
    return 0;
}

class BoxTexts : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        // The current box holds a text content; the executor hands the text commands to it.
        m_pBox = BoxInstNew();
        m_pBox->hStartMark = m_pBox->hCurrentMark = m_pBox->hSpareMark = kEngMarkNone;
        m_pBox->working.content.bType = kBoxCtText;
        m_pBox->working.content.pText = new BOXRECORD{};
        BoxLists().pCurrent = BoxLists().pUnderEdit = m_pBox;
        g_codCommentSeams = CODCOMMENTSEAMS{};
        g_sizes.clear();
        Calls();
    }
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        // The box goes with the lists (through its node when one lists it).
        if (BoxLists().pHead == nullptr && BoxLists().pCurrent != m_pBox)
            BoxInstFree(m_pBox);
        BoxListsFree();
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
        BYTES v(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        return v;
    }
    WORD TextPacket()
    {
        const BYTES data{1, 0, 10, 0, 0, 0, 0, 0, 0, 0};
        const DWORD dwId = newPrefix(m_pArea, 8, 0x02, LONG(data.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }

    // The box's change taken as written: the box has no code in this text for the executor's
    // redisplay to rewrite before the next content edit.
    void CodeWritten() { m_pBox->wFlags = WORD(m_pBox->wFlags & ~kBoxInstChanged); }
    // The text record the commands change.
    BOXRECORD& Text() { return *m_pBox->working.content.pText; }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
    BOXINST* m_pBox = nullptr;
};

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
    CTokTestHandler width(0x013A, RecordSize);
    CTokTestHandler height(0x013B, RecordSize);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        Text() = BOXRECORD{};
        Text().bRotation = BYTE(0x31 | r.bOldBits);
        Text().abSizeRule[0] = r.bWidthRule;
        Text().abSizeRule[1] = r.bHeightRule;
        Text().alSize[0] = 2400;
        Text().alSize[1] = 900;
        g_sizes.clear();
        EXPECT_EQ(Run(0x0155, r.lAngle), 0);
        EXPECT_EQ(Text().bRotation, BYTE(0x31 | r.bWantBits)) << "the other bits stay";
        EXPECT_EQ(Text().bAngleSet, 0x0C);
        EXPECT_EQ(Text().bChanged, kBoxChangedSize);
        EXPECT_EQ(g_sizes, r.sent);
    }
}

TEST_F(BoxTexts, ContentEditGivesTheBoxATextOfItsOwnAndEntersIt)
{
    EXPECT_EQ(Run(0x0140, 0), 0);
    ASSERT_NE(Text().wTextId, 0);
    EXPECT_EQ(getPrefixType(m_pArea, Text().wTextId), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, Text().wTextId), 0x02);
    EXPECT_EQ(Packet(Text().wTextId), (BYTES{1, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Text().abChangeMask[0], kBoxMaskText);
    EXPECT_EQ(Text().abChangeMask[1], kBoxMaskText);
    EXPECT_EQ(Text().bChanged, kBoxChangedContents);
    EXPECT_EQ(Calls({"FmtTextContentOpen"}), "FmtSetInitialFont FmtLoadSubDocText GfxRedrawBoxFrame")
        << "the text is opened, the editing state synchronised and the box frame updated";
    ASSERT_NE(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.doc.wTextId, Text().wTextId) << "the box's text is the current document";
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindBoxText) << "a box text the user types in";
    EngSubDocLeave();
    EXPECT_EQ(g_eng.redraw.flags & 0x04, 0x04);

    // Marked in one mask only: a new text again.
    const WORD wFirst = Text().wTextId;
    Text().abChangeMask[1] = 0;
    CodeWritten();
    EXPECT_EQ(Run(0x0140, 0), 0);
    EXPECT_NE(Text().wTextId, wFirst);
    EXPECT_EQ(Text().abChangeMask[1], kBoxMaskText);
}

TEST_F(BoxTexts, ContentEditCopiesTheStylesTextOrThrows)
{
    const WORD wStyleText = TextPacket();
    Text().wTextId = wStyleText;
    Text().wStyleText = wStyleText;
    Text().abChangeMask[0] = Text().abChangeMask[1] = kBoxMaskText;
    const WORD wCopy = TextPacket();
    g_codCommentSeams.wStyleTextCopy = wCopy;
    EXPECT_EQ(Run(0x0140, 0), 0);
    EXPECT_EQ(Text().wTextId, wCopy);

    Text().wTextId = wStyleText;
    g_codCommentSeams.wStyleTextCopy = 0;
    CodeWritten();
    Calls();
    try {
        Run(0x0140, 0);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    EXPECT_EQ(Text().wTextId, wStyleText);
    EXPECT_EQ(Calls().find("FmtTextContentOpen"), std::string::npos);
}

TEST_F(BoxTexts, ContentEditOfAnOpenTextDoesNothingMoreAndExitClosesIt)
{
    Text().wTextId = TextPacket();
    Text().abChangeMask[0] = Text().abChangeMask[1] = kBoxMaskText;
    ASSERT_NE(EngSubDocOpenHere(Text().wTextId, kEngKindBoxText), nullptr);
    EngSelectDocument(m_hMain);
    Calls();
    EXPECT_EQ(Run(0x0140, 0), 0);
    EXPECT_EQ(Calls().find("FmtTextContentOpen"), std::string::npos) << "the open text is not opened again";
    ASSERT_NE(EngFindOpenSubDoc(m_hMain, Text().wTextId), nullptr);
    CQMToken exitTok(0x0103);
    EXPECT_EQ(BoxTextCommand(&Text(), nullptr, &exitTok), 0);
    EXPECT_EQ(EngFindOpenSubDoc(m_hMain, Text().wTextId), nullptr);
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
        Text() = BOXRECORD{};
        const DWORD dwFont = newPrefix(m_pArea, 48, 0x08, 4);
        incrementPrefixCount(m_pArea, dwFont);    // two uses
        Text().wStyleFont = WORD(dwFont);
        Text().fOwnsStyleFont = r.fOwns;
        EXPECT_EQ(Run(0x0156, 0), 0);
        EXPECT_EQ(Text().wStyleFont, 0);
        EXPECT_EQ(getPrefixType(m_pArea, dwFont) < 0 || getPrefixSize(m_pArea, dwFont) < 0, r.fGone);
        if (!r.fGone) {
            EXPECT_EQ(getPrefixCount(m_pArea, dwFont), 1);
        }
        EXPECT_EQ(Text().abChangeMask[0], kBoxMaskStyle);
        EXPECT_EQ(Text().abChangeMask[1], kBoxMaskStyle);
        EXPECT_EQ(Text().bChanged, kBoxChangedContents);
    }
}

TEST_F(BoxTexts, DefaultStyleByNameTakesAUseOfTheStyleFound)
{
    const BYTES style = pfxbuild::StylePacket(2, 0, u"Quote", {BYTES{}, BYTES{}, BYTES{}, BYTES{}});
    const DWORD dwStyle = newPrefix(m_pArea, '0', 0, LONG(style.size()));
    ASSERT_EQ(writePrefixData(m_pArea, dwStyle, 0, style.data(), LONG(style.size())), LONG(style.size()));
    const DWORD dwOld = newPrefix(m_pArea, 48, 0x08, 4);
    incrementPrefixCount(m_pArea, dwOld);    // two uses: the box's and another's
    Text().wStyleFont = WORD(dwOld);
    EXPECT_EQ(RunText(0x0156, u"quote"), 0);
    EXPECT_EQ(Text().wStyleFont, dwStyle) << "found with case ignored";
    EXPECT_EQ(getPrefixCount(m_pArea, dwStyle), 2) << "the box's use taken";
    EXPECT_EQ(getPrefixCount(m_pArea, dwOld), 1) << "the box's use given up";
    EXPECT_EQ(Text().abChangeMask[0], kBoxMaskStyle);
    EXPECT_EQ(Text().abChangeMask[1], kBoxMaskStyle);
    EXPECT_EQ(Text().bChanged, kBoxChangedContents);
    // The same style again takes no second use.
    EXPECT_EQ(RunText(0x0156, u"Quote"), 0);
    EXPECT_EQ(Text().wStyleFont, dwStyle);
    EXPECT_EQ(getPrefixCount(m_pArea, dwStyle), 2);
}

TEST_F(BoxTexts, FilenameIsStoredInANamePacket)
{
    // Refused while the current box was not opened from its code (flag bit 0 clear): nothing is
    // stored.
    EXPECT_EQ(RunText(0x0157, u"a.txt"), 0);
    EXPECT_EQ(Text().wContentFile, 0);
    EXPECT_EQ(Text().bChanged, 0);
    // Opened from its code: listed at the cursor.
    (void)BoxListNode(0, 0, BoxPosAtCursor(), m_pBox);
    m_pBox->wFlags |= kBoxInstFromCode;
    EXPECT_EQ(RunText(0x0157, u"a.txt"), 0);
    ASSERT_NE(Text().wContentFile, 0);
    EXPECT_EQ(getPrefixType(m_pArea, Text().wContentFile), kFilNamePacketType);
    EXPECT_EQ(Packet(Text().wContentFile), (BYTES{'a', 0, '.', 0, 't', 0, 'x', 0, 't', 0, 0, 0}));
    EXPECT_EQ(Text().abChangeMask[0], kBoxMaskFile);
    EXPECT_EQ(Text().abChangeMask[1], kBoxMaskFile);
    EXPECT_EQ(Text().bChanged, kBoxChangedContents);
}

// The engine asks the box engine whether the box code after the cursor may be entered (a find
// or a region walk going into sub-documents): a text box's own text opens as the current box
// text; a box without a text to enter lets the caller pass over its code, nothing opened.
TEST_F(BoxTexts, TheEngineEntersATextBoxsTextFromItsCode)
{
    // No box is current: the box asked about is the one of the code (the fixture's goes at the end).
    BoxLists().pCurrent = BoxLists().pUnderEdit = nullptr;
    const WORD wText = EngNewEmptyTextPacket(m_pArea);
    ASSERT_NE(wText, 0);
    for (const bool fText : {false, true}) {
        SCOPED_TRACE(fText ? "a text box's text is entered" : "a figure box has no text to enter");
        BOXATTRS attrs{};
        BoxAttrsInit(&attrs, 0, SHORT(-int(kBoxTypeFigure)), nullptr);
        attrs.wPacketId = BoxAttrsWritePacket(m_pArea, attrs);
        ASSERT_NE(attrs.wPacketId, 0);
        if (fText) {
            BOXCONTENTATTR& c = attrs.content;
            c.bType = kBoxCtText;
            delete c.pText;
            c.pText = new BOXRECORD{};
            c.pText->wTextId = wText;
            c.pText->abChangeMask[0] = c.pText->abChangeMask[1] = kBoxMaskText;
            c.pText->bChanged = BYTE(kBoxTextGroupPackets >> 8);   // the code stores its text
            c.wSubMask = kBoxContentGroupType | kBoxContentGroupRecord;
            attrs.wOverride |= kBoxOvContent;
        }
        std::vector<BYTE> data = BoxBuildCodeData(attrs, 0);
        BoxFreeAttrs(&attrs);
        ASSERT_EQ(EngInsertCode(kBoxCodeGroup, 0, UINT(data.size() + 7), data.data(), nullptr, nullptr), 0);
        ASSERT_EQ(BYTE(EngCodePeek()), kBoxCodeGroup) << "the cursor stands before the code";
        const DWORD dwAt = EngTextCursorOffset();
        BYTE bGroup = 0;
        EXPECT_EQ(EngCodeHandlerAllows(&bGroup), 1) << "nothing objects";
        EXPECT_EQ(bGroup, kBoxCodeGroup);
        if (!fText) {
            EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
            EXPECT_EQ(EngTextCursorOffset(), dwAt);
        } else {
            ASSERT_NE(g_eng.hDocCurrent, m_hMain);
            EXPECT_EQ(g_eng.doc.wTextId, wText);
            EXPECT_EQ(g_eng.doc.wContextKind, kEngKindBoxText) << "a box text, entered where it stands";
            EngSubDocLeave();
            EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        }
        BoxListsFree();
    }
}

}  // namespace
