// captiontext_test.cpp: a caption's text over a real document: the first edit makes the text
// packet and opens it as the current sub-document, and saving closes it into its packet; a box's
// text is entered through the text content's opener.
#include "support/stylecodesintext.h"
#include "engine/doctest.h"

#include "boxes/captions/captiontext.h"
#include "boxes/content/contentcmds.h"
#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "boxes/textseams.h"
#include "cmdnumbers.h"
#include "codes/boxtextattr.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/subdocs.h"
#include "engine/comments.h"
#include "core/qmexception.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/reformat.h"
#include "engine/pfxcache.h"
#include "support/seamcalls.h"
#include "engine/subdocopen.h"
#include "platform/maker/wds/wds.h"

namespace {

class BoxCaptionText : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
    }
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        DocTest::TearDown();
    }
    // The style codes of the current text (the caption's), as (id << 8 | off).
    static std::vector<LONG> StyleCodes() { return TestStyleCodesInText(); }
    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(BoxCaptionText, TheFirstEditMakesTheTextAndOpensIt)
{
    BOXCAPTIONATTR rec{};
    EngSeamCallsClear();
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    EXPECT_EQ(StyleCodes(), std::vector<LONG>{}) << "no caption styles, no style codes";
    const WORD wText = rec.wTextId;
    ASSERT_NE(wText, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wText), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, wText), 0x02);
    BYTE ab[10] = {};
    ASSERT_EQ(readPrefixData(m_pArea, wText, 0, ab, 10), 10);
    EXPECT_EQ(WdsGetU16(ab), 1);
    EXPECT_EQ(WdsGetU32(ab + 2), 10u) << "the empty text's header";
    EXPECT_EQ(rec.bChange & kBoxCaptionHasText, kBoxCaptionHasText);
    EXPECT_EQ(rec.bPresence & kBoxCaptionHasText, kBoxCaptionHasText);
    EXPECT_EQ(rec.wSubMask, kBoxCaptionGroupText);
    ASSERT_NE(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.doc.wTextId, wText);
    EXPECT_EQ(g_eng.redraw.flags & 0x04, 0x04) << "a full redraw is asked for";

    // Saved and closed from the document: the text is no longer open and its packet holds it.
    EngSelectDocument(m_hMain);
    EXPECT_EQ(BoxCaptionSaveText(rec), 1);
    EXPECT_EQ(EngFindOpenSubDoc(m_hMain, wText), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    ASSERT_EQ(readPrefixData(m_pArea, wText, 0, ab, 10), 10);
    EXPECT_EQ(WdsGetU16(ab), 1);
    // Edited again, the same text opens.
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    EXPECT_EQ(rec.wTextId, wText);
    EXPECT_EQ(g_eng.doc.wTextId, wText);
}

TEST_F(BoxCaptionText, WithoutTextThereIsNothingToOpenOrSave)
{
    const BOXCAPTIONATTR rec{};
    EXPECT_EQ(BoxCaptionOpenText(rec, TRUE), nullptr);
    EXPECT_EQ(BoxCaptionSaveText(rec), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

// Only a text content with a text stream of its own opens, through the content's opener and
// through the record of the box's code that the document statistics enter it by (linked text is
// the linked file's, not the box's own).
TEST_F(BoxCaptionText, OnlyATextContentWithTextOpens)
{
    const WORD wText = EngNewEmptyTextPacket(m_pArea);
    ASSERT_NE(wText, 0);
    struct ROW {
        const char* name;
        BYTE bType;
        WORD wTextId;
        bool fOpens;
    } rows[] = {
        {"a text box without text", kBoxCtText, 0, false},
        {"linked text", kBoxCtLinkedText, wText, false},
        {"an image", kBoxCtImage, 0, false},
        {"a text box with its text", kBoxCtText, wText, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXINST inst{};
        BOXCONTENTATTR& rec = inst.working.content;
        rec.bType = row.bType;
        if (row.bType != kBoxCtImage) {
            rec.pText = new BOXRECORD{};
            rec.pText->wTextId = row.wTextId;
        }
        // The code's record: its own copy of the text id is not what is asked.
        BOXRECORD code{};
        code.pInst = &inst;
        code.wTextId = wText;
        for (const bool fByRecord : {false, true}) {
            SCOPED_TRACE(fByRecord ? "by the code's record" : "by the content");
            ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
            DOCSTATE* hText = nullptr;
            if (fByRecord) {
                EXPECT_EQ(BoxHasTextContent(&code), row.fOpens ? TRUE : FALSE);
                hText = BoxEnterTextContent(&code) != 0 ? g_eng.hDocCurrent : nullptr;
            } else {
                hText = BoxContentOpenText(rec);
            }
            EXPECT_EQ(hText != nullptr, row.fOpens);
            if (!row.fOpens) {
                EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
                continue;
            }
            ASSERT_NE(hText, m_hMain);
            EXPECT_EQ(g_eng.hDocCurrent, hText);
            EXPECT_EQ(g_eng.doc.wTextId, wText);
            EXPECT_EQ(g_eng.doc.wContextKind, kEngKindBoxContent);
            EngSelectDocument(m_hMain);
        }
    }
    BOXRECORD noBox{};
    noBox.wTextId = wText;
    EXPECT_EQ(BoxHasTextContent(&noBox), FALSE) << "a record of no box";
    EXPECT_EQ(BoxEnterTextContent(&noBox), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

// The document statistics enter the caption of the box whose code follows the cursor: its text
// is the one the code's own caption names; a box whose caption has no text is not entered.
TEST_F(BoxCaptionText, ABoxsCaptionIsEnteredFromItsCode)
{
    struct ROW {
        const char* name;
        bool fText;
    } rows[] = {{"a caption without text", false}, {"a caption with its own text", true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        BOXATTRS box{};
        BoxAttrsInit(&box, 0, -SHORT(kBoxTypeFigure), nullptr);
        box.wPacketId = BoxAttrsWritePacket(m_pArea, box);
        ASSERT_NE(box.wPacketId, 0);
        WORD wText = 0;
        if (row.fText) {
            wText = EngNewEmptyTextPacket(m_pArea);
            ASSERT_NE(wText, 0);
            box.caption.wTextId = wText;
            box.caption.bChange |= kBoxCaptionHasText;
            box.caption.bPresence |= kBoxCaptionHasText;
            box.caption.wSubMask |= kBoxCaptionGroupText;
            box.wOverride = kBoxOvCaption;
        }
        std::vector<BYTE> data = BoxBuildCodeData(box, 0);
        BoxFreeAttrs(&box);
        (void)EngGotoTop();
        (void)EngInsertCode(kBoxCodeGroup, 0, UINT(data.size() + 7), data.data(), nullptr, nullptr);
        (void)EngGotoTop();
        EXPECT_EQ(BoxEnterCaption(nullptr), row.fText ? 1 : 0);
        if (!row.fText) {
            EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
            continue;
        }
        ASSERT_NE(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(g_eng.doc.wTextId, wText);
        EXPECT_EQ(g_eng.doc.wContextKind, kBoxCaptionTextKind);
        EngSelectDocument(m_hMain);
    }
}

// A new caption with both styles starts with the on codes of styles 35 and 18, in that order; an
// edit of a caption with text inserts none.
TEST_F(BoxCaptionText, ANewCaptionStartsWithItsStyleCodes)
{
    std::vector<WORD> ids;
    for (LONG n : {35, 18}) {
        const DWORD dw = newPrefix(m_pArea, kPfxTypeStyle, 0, 10);
        ASSERT_NE(dw, 0u);
        BYTE ab[10] = {};
        ab[8] = BYTE(-n);
        ab[9] = 0xFF;
        ASSERT_EQ(writePrefixData(m_pArea, dw, 0, ab, 10), 10);
        ids.push_back(WORD(dw));
    }
    BOXCAPTIONATTR rec{};
    rec.bPresence = kBoxCaptionHasInitial | kBoxCaptionHasNumber;
    EngSeamCallsClear();
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    EXPECT_EQ(StyleCodes(), (std::vector<LONG>{LONG(ids[0]) << 8, LONG(ids[1]) << 8}));
    EngSelectDocument(m_hMain);
    ASSERT_EQ(BoxCaptionSaveText(rec), 1);
    EngSeamCallsClear();
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    EXPECT_EQ(StyleCodes(), (std::vector<LONG>{LONG(ids[0]) << 8, LONG(ids[1]) << 8}))
        << "an edited caption keeps its text as it is: its style codes are not written again";
}

TEST_F(BoxCaptionText, EditingAnOpenCaptionAgainKeepsWhatIsTypedInIt)
{
    BOXCAPTIONATTR rec{};
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    const WORD wText = rec.wTextId;
    DOCSTATE* hCaption = g_eng.hDocCurrent;
    ASSERT_NE(hCaption, m_hMain);
    EngTextPutByte('Q');
    const LONG cUses = getPrefixCount(m_pArea, wText);
    // From inside the caption, and from the main text while the caption stays open.
    for (bool fFromMain : {false, true}) {
        SCOPED_TRACE(fFromMain ? "from the main text" : "from inside the caption");
        if (fFromMain)
            EngSelectDocument(m_hMain);
        ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
        EXPECT_EQ(rec.wTextId, wText) << "no copy of the open text";
        EXPECT_EQ(g_eng.hDocCurrent, hCaption) << "the open caption is current";
        EXPECT_EQ(getPrefixCount(m_pArea, wText), cUses) << "its packet keeps its uses";
        EXPECT_EQ(EngTextCursorOffset(), 1u) << "the typed Q stays, the cursor after it";
    }
}

TEST_F(BoxCaptionText, ACaptionShowingTheDocumentsTextThatCannotBeCopiedIsRefused)
{
    // The caption's packet is the text the document shows, and it cannot be copied (the area
    // does not hold it): the edit throws 1 and the caption keeps its text id.
    constexpr WORD kMissing = 0x7777;
    const WORD wShown = g_eng.doc.wTextId;
    g_eng.doc.wTextId = kMissing;
    BOXCAPTIONATTR rec{};
    rec.wTextId = kMissing;
    rec.bPresence = rec.bChange = kBoxCaptionHasText;
    int nCode = 0;
    try {
        (void)BoxCaptionEditText(&rec, nullptr);
    } catch (const CQuillmarkException& e) {
        nCode = e.GetCode();
    }
    g_eng.doc.wTextId = wShown;
    EXPECT_EQ(nCode, 1);
    EXPECT_EQ(rec.wTextId, kMissing);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "nothing opened";
}

TEST_F(BoxCaptionText, AnOpenedCaptionPutsTheCursorPastItsLeadingCodes)
{
    // The caption's text: its style's on code, two single-byte codes, then the words.
    const DWORD dwStyle = newPrefix(m_pArea, kPfxTypeStyle, 0, 10);
    ASSERT_NE(dwStyle, 0u);
    BYTE abStyle[10] = {};
    abStyle[8] = BYTE(-35);
    abStyle[9] = 0xFF;
    ASSERT_EQ(writePrefixData(m_pArea, dwStyle, 0, abStyle, 10), 10);
    BOXCAPTIONATTR rec{};
    rec.bPresence = kBoxCaptionHasInitial;
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    const DWORD dwAfterStyle = EngTextCursorOffset();
    ASSERT_GT(dwAfterStyle, 0u) << "a new caption's style code is passed as it is written";
    EngTextPutByte(0x92);
    EngTextPutByte(0xAD);
    EngTextPutByte('W');
    const DWORD dwAfterCodes = dwAfterStyle + 2;
    EngSelectDocument(m_hMain);
    ASSERT_EQ(BoxCaptionSaveText(rec), 1);

    // Opened again, the cursor stands before the word, past the style code and the other two.
    ASSERT_EQ(BoxCaptionEditText(&rec, nullptr), 1);
    EXPECT_EQ(EngTextCursorOffset(), dwAfterCodes);
    EXPECT_EQ(EngCodePeek(), WORD('W'));
}

TEST_F(BoxCaptionText, TheCaptionIsMeasuredFromItsTextAtTheWidthItIsGiven)
{
    BOXATTRS a{};
    WORD wWidth = 5000, wHeight = 77, wDepth = 9;
    BoxCaptionFormat(&a, &wWidth, &wHeight, &wDepth);
    EXPECT_EQ(wWidth + wHeight + wDepth, 0) << "a caption without text measures nothing";

    a.caption.wTextId = TextPacket("Figure one shows the words of a caption");
    a.caption.bPresence = a.caption.bChange = kBoxCaptionHasText;
    // Wide enough for one line: as wide as its words, one line high.
    wWidth = 30000;
    wHeight = 12;
    BoxCaptionFormat(&a, &wWidth, &wHeight, &wDepth);
    const WORD wOneLineWidth = wWidth;
    const WORD wOneLine = wHeight;
    EXPECT_GT(wOneLineWidth, 0);
    EXPECT_LT(wOneLineWidth, 30000) << "the widest line, not the room";
    EXPECT_GT(wOneLine, 0);
    EXPECT_EQ(wDepth, 0);
    EXPECT_EQ(a.caption.wReqWidth, 30000) << "the width it was formatted for";
    EXPECT_EQ(a.caption.wReqExtra, 12);
    EXPECT_EQ(a.caption.wFmtWidth, wOneLineWidth);
    EXPECT_EQ(a.caption.wFmtHeight, wOneLine);

    // A third of that width breaks the words onto three lines or more.
    wWidth = WORD(wOneLineWidth / 3);
    BoxCaptionFormat(&a, &wWidth, &wHeight, &wDepth);
    EXPECT_GE(wHeight, 3 * wOneLine - 3);
    EXPECT_LE(wWidth, wOneLineWidth / 3);
    EXPECT_EQ(a.caption.wFmtHeight, wHeight);

    // Never narrower than two of the document's narrowest columns.
    wWidth = 1;
    BoxCaptionFormat(&a, &wWidth, &wHeight, &wDepth);
    EXPECT_EQ(a.caption.wReqWidth, 2 * g_eng.doc.wMinSpacing);
    EXPECT_GE(wWidth, 2 * g_eng.doc.wMinSpacing);

    // A packet that cannot be read keeps what the caption was last formatted to.
    const WORD wKeptHeight = a.caption.wFmtHeight;
    ASSERT_EQ(deletePrefix(m_pArea, a.caption.wTextId), 0);
    wWidth = 30000;
    wHeight = 5;
    BoxCaptionFormat(&a, &wWidth, &wHeight, &wDepth);
    EXPECT_EQ(wHeight, wKeptHeight);
}

}  // namespace

// A text box whose content type changes while its text is open takes the text with it: the text
// is left (it was current) or closed (open behind the main text), and the box's use of its
// packet is given back. Before, the open text went on naming the packet the box gave back.
TEST_F(BoxCaptionText, AContentTypeChangeTakesTheOpenTextWithIt)
{
    struct ROW {
        const char* name;
        bool fCurrent;    // the text is the current document
    } rows[] = {{"typing in the text", true}, {"the text open behind the main text", false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        const WORD wText = EngNewEmptyTextPacket(m_pArea);
        ASSERT_NE(wText, 0);
        incrementPrefixCount(m_pArea, wText);   // a second use, so the packet outlives the box's
        BOXCONTENTATTR rec{};
        rec.bType = kBoxCtText;
        rec.pText = new BOXRECORD{};
        (void)BoxTextSetStream(rec.pText, wText);
        DOCSTATE* hText = EngSubDocOpenWithText(wText, kEngKindBoxText);
        ASSERT_NE(hText, nullptr);
        ASSERT_EQ(g_eng.hDocCurrent, hText);
        if (!row.fCurrent)
            EngSelectDocument(m_hMain);
        CQMToken tok(kCmdBoxContentType);
        FillToken(tok, {CI(3)});
        ASSERT_EQ(BoxContentApply(&rec, nullptr, &tok), 0);
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(EngLookupSubDocument(m_hMain, wText), nullptr) << "no text of the old content is open";
        EXPECT_EQ(getPrefixCount(m_pArea, wText), 1) << "the box's use is given back";
        EXPECT_EQ(rec.bType, kBoxCtImage);
    }
}
