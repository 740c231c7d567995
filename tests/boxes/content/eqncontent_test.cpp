// eqncontent_test.cpp: the equation content of a box: its stored forms (the older form that lists
// the display packet in the font's place), the size and font commands with their checks and
// queries, the editor's commands refused outside the editor, opening a new equation, and laying
// it out through the equation engine with the engine's answers as notices.
#include "boxes/boxfixture.h"

#include "boxes/content/contentcmds.h"
#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/families/families.h"
#include "boxes/layout/boxsize.h"
#include "commands/celltest.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/docselect.h"
#include "engine/doctest.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "engine/tokenparam.h"
#include "graphics/eqnengine.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A text packet holding the source text as plain characters.
WORD EqnSourcePacket(PFXAREA* pArea, const std::string& text)
{
    // The length goes into a single byte of the ten-byte header, so the text may have at most 255
    // characters. An empty text gives {1, 0, 10, 0, 0, 0, 0, 0, 0, 0}, the same ten bytes a new
    // equation is expected to start with below.
    std::vector<BYTE> data = {1, 0, 10, 0, 0, 0, BYTE(text.size()), 0, 0, 0};
    data.insert(data.end(), text.begin(), text.end());
    const DWORD dw = newPrefix(pArea, kEqnTextPacketType, 2, LONG(data.size()));
    EXPECT_NE(dw, 0u);
    EXPECT_EQ(writePrefixData(pArea, dw, 0, data.data(), LONG(data.size())), LONG(data.size()));
    // The records keep packet ids as WORD, so the DWORD id is narrowed here once for the callers.
    return WORD(dw);
}

// Fixture for tests that work on records and packets without opening the editor. The equation
// state and the scripted engine answer are globals, so both are put back to their defaults before
// and after each test. Otherwise a refusal scripted in one test would make the next one's layout
// fail.
class EqnContent : public BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        g_boxEqn = EQNSTATE{};
        g_eqnEngineSeams = EQNENGINESEAMS{};
    }
    void TearDown() override
    {
        g_boxEqn = EQNSTATE{};
        g_eqnEngineSeams = EQNENGINESEAMS{};
        BoxTest::TearDown();
    }
    WORD Source(const std::string& text) { return EqnSourcePacket(m_pArea, text); }
    // Taking the notices also empties the list, so a call whose result is dropped serves to forget
    // what earlier steps raised.
    static std::vector<WORD> Notices() { return TakeNotices(); }
};

// A document of its own, for opening the equation's sub-document.
class EqnEditor : public DocTest {
protected:
    // The document is created after the globals are reset, and the packet area is read from the
    // engine state after that, since it belongs to the document just made.
    void SetUp() override
    {
        DocTest::SetUp();
        g_boxEqn = EQNSTATE{};
        g_eqnEngineSeams = EQNENGINESEAMS{};
        ASSERT_NE(Create(), nullptr);
        m_pArea = g_eng.pfx.pArea;
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave the editor's sub-document current.
        // Climbing to the outermost document first lets the base class tear down from the place it
        // set up.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_boxEqn = EQNSTATE{};
        g_eqnEngineSeams = EQNENGINESEAMS{};
        // Opening, closing and returning in the editor can leave redraw requests behind, and these
        // are global too.
        g_eng.redraw.flags = 0;
        DocTest::TearDown();
    }
    PFXAREA* m_pArea = nullptr;
};

// Runs one command on the record through a fresh token and hands back the handler's result, 0 when
// the command was carried out. Effects on the current equation show in g_boxEqn.
int Apply(EQNCONTENT* pRec, WORD wNumber, std::initializer_list<TESTCELL> cells)
{
    CQMToken tok(wNumber);
    FillToken(tok, cells);
    return EqnContentApply(pRec, nullptr, &tok);
}

// Checks a command against a default record, so the answer rests on the token's parameters and on
// whether an editor is open, not on anything a test stored before.
int Valid(WORD wNumber, const std::vector<TESTCELL>& cells)
{
    CQMToken tok(wNumber);
    FillToken(tok, cells);
    return EqnContentValidate(EQNCONTENT{}, tok);
}

// Answers the first value of a query, or -1 when the query gives nothing. The value is read before
// the array is freed, because the caller of the query owns the array.
LONG Ask(const EQNCONTENT& rec, WORD wQuery)
{
    int n = -1;
    TOKENPARAM* p = EqnContentQuery(rec, wQuery, &n);
    // A null array must go with a count of 0. As n starts at -1, a query that returns null without
    // setting the count fails here.
    EXPECT_EQ(p == nullptr, n == 0);
    const LONG l = p != nullptr ? p[0].GetValue() : -1;
    EngParamArrayFree(p);
    return l;
}

// Writes the record's override form. The packet ids are collected apart from the bytes, so a
// caller who wants to read the form back must ask for both.
std::vector<BYTE> Override(const EQNCONTENT& rec, std::vector<WORD>* pIds = nullptr)
{
    BOXWRITER w;
    EqnContentWriteOverride(rec, w);
    if (pIds != nullptr)
        *pIds = w.ids;
    return w.bytes;
}

// ---- Stored forms ----

TEST_F(EqnContent, FormsRoundTripAndAShortFullFormIsDamage)
{
    EQNCONTENT rec;
    EqnContentSetTextPacket(&rec, Source("x"));
    rec.wFontId = Target();
    // A reference counts as stored when its bit is set in both bytes: one says that the style's
    // value is overridden, the other that there is a packet. The display reference below is marked
    // in the same way.
    rec.bRefChange |= kEqnRefFont;
    rec.bRefPresence |= kEqnRefFont;
    rec.wDisplayId = WORD(newPrefix(m_pArea, kEqnDisplayPacketType, 0, 0));
    rec.bRefChange |= kEqnRefDisplay;
    rec.bRefPresence |= kEqnRefDisplay;
    ASSERT_EQ(Apply(&rec, kCmdBoxEquationFontSize, {CH(200)}), 0);
    ASSERT_EQ(Apply(&rec, kCmdBoxEquationColor, {CNone(), CI(10), CI(20), CI(30), CI(40)}), 0);
    rec.wSubMask |= kEqnGroupFlags | kEqnGroupValue;
    // The mask names the flag bits this record decides, here the lowest four. Of these, 0x05 sets
    // bits 0 and 2 and leaves bits 1 and 3 decided as clear.
    rec.bFlagMask = 0x0F;
    rec.bFlags = 0x05;
    rec.dwValue = 0x12345678;
    std::vector<WORD> ids;
    const std::vector<BYTE> b = Override(rec, &ids);
    // The order of the ids is part of the stored form. The reader takes them from the list one
    // after another, guided by the reference bits, so writer and reader must agree on it.
    EXPECT_EQ(ids, (std::vector<WORD>{rec.wTextId, rec.wFontId, rec.wDisplayId})) << "text, font, display";
    EQNCONTENT back;
    // Any index other than -1 would do: it stands for a font cached before the read, which the new
    // data makes stale.
    back.nFontIndex = 3;
    BOXREADER r{b.data(), b.data() + b.size()};
    BOXIDLIST list{ids.data(), ids.size(), 0};
    EqnContentReadOverride(&back, r, list);
    EXPECT_EQ(r.Left(), 0u);
    // Writing the read record again and comparing bytes covers every stored field at once. The
    // single checks after it pin values whose meaning matters, such as 200 times 3 giving 600.
    EXPECT_EQ(Override(back), b);
    EXPECT_EQ(back.wFontSize, 600);
    EXPECT_EQ(back.bShading, 40);
    EXPECT_EQ(back.nFontIndex, -1) << "the cached font is forgotten";

    // The full (style) form: 12 bytes and only the font in the child list.
    BOXWRITER w;
    EqnContentWriteFull(rec, w);
    // Fourteen bytes are the two-byte length and the 12 bytes it announces.
    EXPECT_EQ(w.bytes.size(), 14u);
    // The record still has a text and a display packet, but those belong to one equation, so the
    // full form leaves their ids out.
    EXPECT_EQ(w.ids, std::vector<WORD>{rec.wFontId});
    EQNCONTENT full;
    BOXREADER rf{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST lf{w.ids.data(), w.ids.size(), 0};
    EqnContentReadFull(&full, rf, lf);
    EXPECT_EQ(full.wFontId, rec.wFontId);
    EXPECT_EQ(full.dwValue, 0x12345678u);
    // Two ways to be short: the first announces 11 bytes and has all 11, one fewer than the form
    // needs; the second announces 12 but only one follows.
    for (std::vector<BYTE> cut : {std::vector<BYTE>{11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, std::vector<BYTE>{12, 0, 1}}) {
        EQNCONTENT bad;
        BOXREADER rb{cut.data(), cut.data() + cut.size()};
        BOXIDLIST none{nullptr, 0, 0};
        // Starting from 0 makes a read that throws nothing fail the comparison below, as 0 is not
        // the damage code.
        int nCode = 0;
        try {
            EqnContentReadFull(&bad, rb, none);
        } catch (const CQuillmarkException& e) {
            nCode = e.GetCode();
        }
        EXPECT_EQ(nCode, kBoxErrDamaged);
    }
}

// The font normally comes before the display in the id list, so the reader would take the first id
// as the font. It has to look at the packet's type to see that this one is a display packet, and
// then take the next id for the font.
TEST_F(EqnContent, AFontReferenceNamingADisplayPacketIsTheDisplay)
{
    const WORD wDisplay = WORD(newPrefix(m_pArea, kEqnDisplayPacketType, 0, 0));
    const WORD wFont = Target();
    // Font and display changed and present; the list gives the display first.
    const std::vector<BYTE> b = {4, 0, 0x00, 0x80, 0x06, 0x06};
    const std::vector<WORD> ids = {wDisplay, wFont};
    EQNCONTENT rec;
    BOXREADER r{b.data(), b.data() + b.size()};
    BOXIDLIST list{ids.data(), ids.size(), 0};
    EqnContentReadOverride(&rec, r, list);
    EXPECT_EQ(rec.wDisplayId, wDisplay);
    EXPECT_EQ(rec.wFontId, wFont);
    // Both ids must be used up. An id left over would be taken by whatever reads the list next.
    EXPECT_TRUE(list.Exhausted());
}

TEST_F(EqnContent, TheEnginesContentRecordsAreTheFullForms)
{
    EQNCONTENT rec;
    rec.wFontSize = 900;
    rec.bGreen = 7;
    BOXWRITER w;
    EqnContentWriteFull(rec, w);
    BOXCONTENTATTR box;
    box.bType = kBoxCtEquation;
    // The bytes include the leading length word, as the full form's writer puts it there.
    ASSERT_EQ(BoxContentTakeData(&box, kBoxCtEquation, w.bytes.data(), DWORD(w.bytes.size())), 0);
    ASSERT_NE(box.pEqn, nullptr);
    EXPECT_EQ(box.pEqn->wFontSize, 900);
    EXPECT_EQ(box.pEqn->bGreen, 7);
    // Taking a record marks both the type and the record as the box's own, so that both are
    // written with its code.
    EXPECT_EQ(box.wSubMask, kBoxContentGroupType | kBoxContentGroupRecord);
    // Data of another kind is turned down with 1, an ordinary refusal, while data cut short gives
    // the damage code. Five bytes cannot hold the 14 of the full form.
    EXPECT_EQ(BoxContentTakeData(&box, kBoxCtImage, w.bytes.data(), DWORD(w.bytes.size())), 1) << "not an image box";
    EXPECT_EQ(BoxContentTakeData(&box, kBoxCtEquation, w.bytes.data(), 5), kBoxErrDamaged);
    EXPECT_EQ(box.pEqn->wFontSize, 900) << "damaged data leaves the record";
    // An image box takes the image's form.
    IMAGECONTENT image;
    image.bThreshold = 9;
    BOXWRITER wi;
    ImageContentWriteFull(image, wi);
    BOXCONTENTATTR picture;
    picture.bType = kBoxCtImage;
    ASSERT_EQ(BoxContentTakeData(&picture, kBoxCtImage, wi.bytes.data(), DWORD(wi.bytes.size())), 0);
    EXPECT_EQ(picture.pImage->bThreshold, 9);
}

// ---- Commands, checks and queries ----

TEST_F(EqnContent, FontSizeIsStoredThreeTimesAndAnsweredAsGiven)
{
    // The stored size is three times the given one: 200 is kept as 600 and divided by 3 again for
    // the answer. As 600 stands for 12 points, one point is 50 stored units.
    EQNCONTENT rec;
    ASSERT_EQ(Apply(&rec, kCmdBoxEquationFontSize, {CH(200)}), 0);   // 12 points
    EXPECT_EQ(rec.wFontSize, 600);                                     // 36 points' worth
    EXPECT_EQ(rec.wSubMask, kEqnGroupFontSize);
    EXPECT_EQ(g_boxEqn.wFontSize, 600) << "and it is the current equation size";
    EXPECT_EQ(g_boxEqn.fChanged, 1);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxEquationFontSize), 200);
    // Without a size of its own the document's default (600, 12 points) is answered.
    EXPECT_EQ(Ask(EQNCONTENT{}, kCmdEnvBoxEquationFontSize), 200);
    ASSERT_EQ(Apply(&rec, kCmdBoxEquationDefaultFont, {CI(0)}), 0);
    EXPECT_EQ(rec.wFontSize, 600) << "0 takes the document's default size";
}

TEST_F(EqnContent, ColourTakesTheCurrentOnlyWhenNoneIsSet)
{
    EQNCONTENT rec;
    // The fixture has just cleared the current colour, so this first colour becomes the current
    // one as well as the record's.
    ASSERT_EQ(Apply(&rec, kCmdBoxEquationColor, {CNone(), CI(200), CI(0), CI(0), CI(50)}), 0);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxEquationColorRed), 200);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxEquationColorShading), 50);
    EXPECT_EQ(g_boxEqn.abColour[0], 200);
    // The second colour goes into the record, where blue is now 9, but the current colour is
    // already set and is left alone. Record and current colour may therefore differ.
    ASSERT_EQ(Apply(&rec, kCmdBoxEquationColor, {CNone(), CI(0), CI(0), CI(9), CI(100)}), 0);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxEquationColorBlue), 9);
    EXPECT_EQ(g_boxEqn.abColour[0], 200) << "a current colour stays";
}

TEST_F(EqnContent, ChecksOfTheFontAndTheEditorsCommands)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TESTCELL> cells;
        // 0 means valid; otherwise it is the place of the refused parameter, counted from 1.
        // Character set 20 is the ninth cell, hence 9. A command refused as a whole, such as an
        // editor command with no editor open, gives 1.
        int nValid;
    } rows[] = {
        {"character set 83", kCmdBoxEquationFont, {CQ(kTestTextA), CH(200), CI(0), CI(0), CI(0), CI(0), CI(0), CI(0), CI(83)}, 0},
        {"character set 14", kCmdBoxEquationFont, {CQ(kTestTextA), CNone(), CNone(), CNone(), CNone(), CNone(), CNone(), CNone(), CI(14)}, 0},
        {"character set 20", kCmdBoxEquationFont, {CQ(kTestTextA), CH(200), CI(0), CI(0), CI(0), CI(0), CI(0), CI(0), CI(20)}, 9},
        {"weight 255", kCmdBoxEquationFont, {CQ(kTestTextA), CH(200), CI(0), CI(0), CI(255)}, 5},
        {"width 255", kCmdBoxEquationFont, {CQ(kTestTextA), CH(200), CI(0), CI(0), CI(0), CI(255)}, 6},
        {"attributes 16", kCmdBoxEquationFont, {CQ(kTestTextA), CH(200), CI(0), CI(16)}, 4},
        {"no face", kCmdBoxEquationFont, {CI(1)}, 1},
        {"size past 65535", kCmdBoxEquationFont, {CQ(kTestTextA), CI(70000)}, 2},
        {"size of two parameters", kCmdBoxEquationFontSize, {CH(200), CH(200)}, 1},
        {"size a text", kCmdBoxEquationFontSize, {CQ(kTestTextA)}, 1},
        {"size a measure", kCmdBoxEquationFontSize, {CH(200)}, 0},
        {"redisplay outside the editor", kCmdBoxEquationRedisplay, {CI(100)}, 1},
        {"cancel outside the editor", 0x015E, {}, 1},
        {"return outside the editor", 0x015F, {}, 1},
        {"save as graphic outside the editor", kCmdBoxEquationSaveAsGraphic, {}, 1},
        {"exit outside the editor", kCmdSubstructureExit, {}, 1},
        {"file name is always valid", kCmdBoxEquationFilename, {}, 0},
    };
    // The fixture opens no editor, which is what the rows for the editor's commands depend on.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Valid(row.wNumber, row.cells), row.nValid);
    }
}

// ---- Opening and laying out ----

TEST_F(EqnEditor, ANewEquationGetsItsOwnEmptyTextAndDisplayPackets)
{
    EQNCONTENT rec;
    // One command does the whole opening: it makes the missing packets, marks them in the record,
    // opens the text as a sub-document and makes that current.
    CQMToken open(kCmdBoxContentEdit);
    (void)EqnContentApply(&rec, nullptr, &open);
    ASSERT_TRUE(EqnContentHasEquation(rec));
    EXPECT_EQ(getPrefixType(m_pArea, rec.wTextId), kEqnTextPacketType);
    EXPECT_EQ(getPrefixFlags(m_pArea, rec.wTextId), 2);
    std::vector<BYTE> header(10);
    // The size is asserted before the read, so the ten bytes asked for match both the packet and
    // the buffer.
    ASSERT_EQ(getPrefixSize(m_pArea, rec.wTextId), 10);
    ASSERT_EQ(readPrefixData(m_pArea, rec.wTextId, 0, header.data(), 10), 10);
    EXPECT_EQ(header, (std::vector<BYTE>{1, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(getPrefixType(m_pArea, rec.wDisplayId), kEqnDisplayPacketType);
    // The two lowest bits are the text and the display. Joining both bytes with AND demands that
    // each reference is changed and present, which the giving back at the end relies on.
    EXPECT_EQ(rec.bRefChange & rec.bRefPresence & 0x03, 0x03) << "both owned by the box";
    EXPECT_EQ(rec.wSubMask & kEqnGroupReferences, kEqnGroupReferences);
    EXPECT_EQ(g_boxEqn.abColour[3], 0) << "black at shading 100 is not made current";
    ASSERT_NE(g_boxEqn.hEditor, nullptr) << "the text's sub-document is open";
    EXPECT_EQ(g_eng.doc.wContextKind, kEqnEditContext);
    EXPECT_EQ(EqnEditorIsCurrent(), 1);
    CQMToken exit(kCmdSubstructureExit);
    // The same command is refused with 1 when no editor is open; the open editor is what makes it
    // valid here.
    EXPECT_EQ(EqnContentValidate(rec, exit), 0) << "the editor's commands run inside it";
    ASSERT_EQ(EqnContentApply(&rec, nullptr, &exit), 0);
    EXPECT_EQ(g_boxEqn.hEditor, nullptr);
    EXPECT_NE(g_eng.doc.wContextKind, kEqnEditContext) << "the document is current again";
    // The box gives both back.
    EXPECT_EQ(EqnContentAdjustCounts(rec, FALSE, TRUE), 2);
    EXPECT_EQ(getPrefixType(m_pArea, rec.wTextId), 0);

    // A coloured equation makes its colour current.
    g_boxEqn = EQNSTATE{};
    // The record's colour defaults to black at shading 100, which counted as no colour above. With
    // red at 255 the same shading is a real colour and is taken over whole.
    EQNCONTENT red;
    red.bRed = 255;
    (void)EqnContentApply(&red, nullptr, &open);
    EXPECT_EQ(g_boxEqn.abColour[0], 255);
    EXPECT_EQ(g_boxEqn.abColour[3], 100);
    // The editor is closed before the packets are given back, since it still shows the text
    // packet.
    ASSERT_EQ(EqnContentApply(&red, nullptr, &exit), 0);
    (void)EqnContentAdjustCounts(red, FALSE, TRUE);
}

// An equation box whose content type changes while its equation is being edited closes the
// editor first, so that no editor stays open on the text packet the box then gives back.
TEST_F(EqnEditor, AContentTypeChangeClosesTheEquationBeingEdited)
{
    BOXCONTENTATTR content;
    content.bType = kBoxCtEquation;
    // The record is allocated because the content owns it and frees it.
    content.pEqn = new EQNCONTENT{};
    CQMToken open(kCmdBoxContentEdit);
    (void)EqnContentApply(content.pEqn, nullptr, &open);
    ASSERT_NE(g_boxEqn.hEditor, nullptr);
    // The id is copied out now: the type change does away with the equation record, and the checks
    // afterwards still need to ask about its packet.
    const WORD wText = content.pEqn->wTextId;
    ASSERT_NE(getPrefixType(m_pArea, wText), 0);
    CQMToken type(kCmdBoxContentType);
    FillToken(type, {CI(127)});
    // The change goes through the box content's command, not the equation's own, so it is the
    // content that must see the open editor and close it before it releases the record.
    ASSERT_EQ(BoxContentApply(&content, nullptr, &type), 0);
    EXPECT_EQ(g_boxEqn.hEditor, nullptr) << "the editor is closed";
    EXPECT_EQ(EqnEditorIsCurrent(), 0);
    EXPECT_NE(g_eng.doc.wContextKind, kEqnEditContext) << "the document is current again";
    EXPECT_EQ(getPrefixType(m_pArea, wText), 0) << "the box gave its equation's text back";
    EXPECT_EQ(content.bType, kBoxCtEmpty);
}

TEST_F(EqnContent, TheEnginesAnswersAndTheDisplayPacket)
{
    EQNCONTENT rec;
    EqnContentSetTextPacket(&rec, Source("a+b"));
    // Set by hand so that the clearing by a successful layout can be seen.
    g_boxEqn.fChanged = 1;
    (void)Notices();
    ASSERT_EQ(EqnContentLayOut(&rec, 0), 0);
    // Three characters of the default 12 points: each half of 200 units wide.
    EXPECT_EQ(rec.wWidth, 300);
    EXPECT_EQ(rec.wHeight, 200);
    EXPECT_EQ(rec.wDepth, 50);
    EXPECT_EQ(g_boxEqn.wWidth, 300) << "remembered as the current equation size";
    EXPECT_EQ(g_boxEqn.fChanged, 0);
    const WORD wDisplay = rec.wDisplayId;
    ASSERT_NE(wDisplay, 0);
    EXPECT_EQ(getPrefixSize(m_pArea, wDisplay), 8) << "the count and three characters";
    WORD cx = 0, cy = 0, base = 0;
    // The base is measured from the top: 200 less the depth of 50 gives 150. The record has just
    // been laid out, so the size comes from it.
    EqnContentNaturalSize(&rec, &cx, &cy, &base);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(base, 150) << "the height less the depth";
    EXPECT_EQ(Notices(), std::vector<WORD>{});

    // Drawn in its box: the view port and the equation's colour on the fill and outline slots.
    rec.bRed = 200;
    CGIBASE dev{0};
    dev.SetRecording(true);
    EqnContentDraw(rec, &dev, RECT{0, 0, 300, 200});
    std::vector<std::string> names;
    // Each recorded call reads as a name followed by its arguments in parentheses; cutting at the
    // first parenthesis leaves the name for counting.
    for (const std::string& call : dev.CallLog())
        names.push_back(call.substr(0, call.find('(')));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::count(names.begin(), names.end(), "ViewPortSet"), 1);
    int cRed = 0;
    for (const std::string& call : dev.CallLog())
        cRed += call.rfind("ColorSetRgbt(200, 0, 0", 0) == 0 ? 1 : 0;
    EXPECT_EQ(cRed, 2);
    rec.bRed = 0;
    CGIBASE none{0};
    none.SetRecording(true);
    EqnContentDraw(EQNCONTENT{}, &none, RECT{0, 0, 300, 200});
    EXPECT_TRUE(none.CallLog().empty()) << "no text packet: nothing is drawn";

    // The engine's answers and the notices they raise. Answers 4 and 8 share one notice, so the
    // answer cannot be told from the notice, and the layout has to return it as well.
    struct ROW {
        int nAnswer;
        WORD wNotice;
    } rows[] = {{1, 0x5031}, {2, 0x5032}, {4, 0x5033}, {8, 0x5033}, {3, 1}, {6, 13}, {7, 12}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nAnswer);
        g_eqnEngineSeams.nAnswer = row.nAnswer;
        // A refused layout must leave this set, so that the equation still counts as changed and
        // can be laid out later.
        g_boxEqn.fChanged = 1;
        // The successful layout above filled this record, so the copy holds a real display packet
        // and width. A refusal must not replace them with anything.
        EQNCONTENT before = rec;
        EXPECT_EQ(EqnContentLayOut(&rec, 0), row.nAnswer);
        EXPECT_EQ(Notices(), std::vector<WORD>{row.wNotice});
        EXPECT_EQ(rec.wDisplayId, before.wDisplayId) << "the previous display packet is kept";
        EXPECT_EQ(rec.wWidth, before.wWidth);
        EXPECT_EQ(g_boxEqn.fChanged, 1);
    }
}

// The box layout measures an equation box by its laid-out equation: once per font, again when
// the font changes; no source text, or a layout the engine refuses, keeps the room.
TEST_F(EqnEditor, TheLayoutsContentSizeIsTheLaidOutEquation)
{
    using SIZE2 = std::pair<WORD, WORD>;
    BOXCONTENTATTR content{};
    content.bType = kBoxCtEquation;
    const BOXPOSITIONATTR pos{};
    // Lends a record to the content for one measurement. The starting values 5000 and 7000 are the
    // room offered, and they come back unchanged when there is nothing to measure. The pointer
    // must be cleared before returning, because the content would otherwise free a record that
    // lives on the test's stack.
    const auto measure = [&](EQNCONTENT* pRec) {
        content.pEqn = pRec;
        WORD w = 5000, h = 7000;
        BoxContentSize(content, pos, nullptr, &w, &h);
        content.pEqn = nullptr;   // the records are the test's, not the content's to free
        return SIZE2{w, h};
    };
    EQNCONTENT rec;
    EqnContentSetTextPacket(&rec, EqnSourcePacket(m_pArea, "a+b"));
    (void)TakeNotices();
    // The equation being edited elsewhere: measuring this one leaves the editor's state alone.
    g_boxEqn.fChanged = 1;
    // Any width other than 300 would do. A direct layout stores its own width here and clears the
    // change mark; measuring uses the same layout but must leave both as they were.
    g_boxEqn.wWidth = 77;
    EXPECT_EQ(measure(&rec), (SIZE2{300, 200})) << "three characters of the default 12 points";
    EXPECT_EQ(g_boxEqn.fChanged, 1) << "the edited equation still asks for its code to be rewritten";
    EXPECT_EQ(g_boxEqn.wWidth, 77) << "nor is its size forgotten";
    EXPECT_NE(rec.wDisplayId, 0) << "the layout wrote the display form";
    EXPECT_EQ(TakeNotices(), std::vector<WORD>{});

    // Measured again with the same font: the engine is not asked (it would refuse now).
    g_eqnEngineSeams.nAnswer = 1;
    EXPECT_EQ(measure(&rec), (SIZE2{300, 200}));
    EXPECT_EQ(TakeNotices(), std::vector<WORD>{});

    // A new size is a new font: laid out again. Refused, the last size holds and is noticed.
    rec.wFontSize = 1200;   // 24 points
    EXPECT_EQ(measure(&rec), (SIZE2{300, 200}));
    EXPECT_EQ(TakeNotices(), std::vector<WORD>{0x5031});
    g_eqnEngineSeams.nAnswer = 0;
    // The refusal did not mark the new font as measured, so this call tries again. Twice the size
    // doubles both sides: 300 by 200 becomes 600 by 400.
    EXPECT_EQ(measure(&rec), (SIZE2{600, 400}));

    EQNCONTENT empty;
    EXPECT_EQ(measure(&empty), (SIZE2{5000, 7000})) << "no source text: the room";
    // Unlike the record refused above, this one has no earlier size to fall back on, so the
    // offered room stands.
    EQNCONTENT refused;
    EqnContentSetTextPacket(&refused, EqnSourcePacket(m_pArea, "x"));
    g_eqnEngineSeams.nAnswer = 2;
    EXPECT_EQ(measure(&refused), (SIZE2{5000, 7000})) << "never laid out: the room";
    EXPECT_EQ(TakeNotices(), std::vector<WORD>{0x5032});
    g_eqnEngineSeams.nAnswer = 0;
    (void)EqnContentAdjustCounts(rec, FALSE, TRUE);
    (void)EqnContentAdjustCounts(refused, FALSE, TRUE);
}

// A layout refused when the editor closes keeps the last size, and the next measure lays the
// equation out again in its new font rather than answering the old size for it.
TEST_F(EqnEditor, ALayoutRefusedOnClosingIsTriedAgainAtTheNextMeasure)
{
    EQNCONTENT rec;
    EqnContentSetTextPacket(&rec, EqnSourcePacket(m_pArea, "a+b"));
    WORD cx = 0, cy = 0, wBase = 0;
    // A record that has not been laid out is laid out by asking for its size; this gives it the
    // 300 that the refused layout must keep.
    EqnContentNaturalSize(&rec, &cx, &cy, &wBase);
    ASSERT_EQ(cx, 300) << "laid out at the default 12 points";
    // Set straight in the record, so nothing but the comparison of fonts at the next measurement
    // can notice the new size.
    rec.wFontSize = 1200;   // 24 points
    CQMToken open(kCmdBoxContentEdit);
    CQMToken exit(kCmdSubstructureExit);
    ASSERT_EQ(EqnContentApply(&rec, nullptr, &open), 0);
    (void)TakeNotices();
    // Scripted after the opening, so that the layout made on closing is the one refused.
    g_eqnEngineSeams.nAnswer = 1;
    // The close succeeds although its layout was refused: the refusal shows as a notice and does
    // not keep the editor open.
    ASSERT_EQ(EqnContentApply(&rec, nullptr, &exit), 0);
    EXPECT_EQ(TakeNotices(), std::vector<WORD>{0x5031});
    EXPECT_EQ(rec.wWidth, 300) << "the refused layout keeps the last size";
    g_eqnEngineSeams.nAnswer = 0;
    // The refused close must not have recorded the new font as measured. If it had, the old 300
    // would be answered here for an equation now twice as large.
    EqnContentNaturalSize(&rec, &cx, &cy, &wBase);
    EXPECT_EQ(cx, 600) << "measured again in the new size";
    EXPECT_EQ(cy, 400);
    (void)EqnContentAdjustCounts(rec, FALSE, TRUE);
}

}  // namespace

// ---- A style's rendering taken by an equation box ----

TEST_F(EqnContent, TakingAStylesRenderingKeepsTheBoxsEquationAndMakesItsFontCurrent)
{
    const WORD wText = Source("a+b");
    const DWORD dwDisplay = newPrefix(m_pArea, kEqnDisplayPacketType, 0, 0);
    const DWORD dwOldFont = newPrefix(m_pArea, 1, 0, 0);
    const DWORD dwStyleFont = newPrefix(m_pArea, 1, 0, 0);
    ASSERT_TRUE(dwDisplay != 0 && dwOldFont != 0 && dwStyleFont != 0);
    // With a second use, the old font's packet outlives the one given back, and its count can
    // still be read at the end.
    ASSERT_EQ(incrementPrefixCount(m_pArea, dwOldFont), 0);   // the box's own use of its font

    BOXCONTENTATTR box;
    box.bType = kBoxCtEquation;
    box.pEqn = new EQNCONTENT{};
    EQNCONTENT& b = *box.pEqn;
    b.wSubMask = WORD(kEqnGroupReferences | kEqnGroupFontSize);
    b.bRefChange = b.bRefPresence = BYTE(kEqnRefText | kEqnRefDisplay | kEqnRefFont);
    b.wTextId = wText;
    b.wDisplayId = WORD(dwDisplay);
    b.wFontId = WORD(dwOldFont);
    b.wFontSize = 300;
    b.wWidth = 800;
    // Stands for an equation already measured in its old font. If it survived the change of font,
    // the old size would go on being used.
    b.nFontIndex = 2;

    BOXCONTENTATTR style;
    style.bType = kBoxCtEquation;
    style.pEqn = new EQNCONTENT{};
    EQNCONTENT& s = *style.pEqn;
    // The reference group is marked here too, but the style refers to a font alone. The groups can
    // therefore not be copied over whole, or the box would lose its text and display.
    s.wSubMask = WORD(kEqnGroupReferences | kEqnGroupFlags | kEqnGroupFontSize | kEqnGroupColour | kEqnGroupValue);
    s.bRefChange = s.bRefPresence = kEqnRefFont;
    s.wFontId = WORD(dwStyleFont);
    s.bFlagMask = 0x01;
    s.bFlags = 0x01;
    s.wFontSize = 900;
    s.bRed = 200;
    s.bShading = 50;
    s.dwValue = 7;
    // The counts are read just before the copy, so the checks compare its effect alone.
    const LONG lOldUses = getPrefixCount(m_pArea, dwOldFont);
    const LONG lStyleUses = getPrefixCount(m_pArea, dwStyleFont);

    BoxContentCopyRender(&box, style);

    ASSERT_NE(box.pEqn, nullptr);
    const EQNCONTENT& r = *box.pEqn;
    // The equation itself is the box's: its source text and display form stay.
    EXPECT_EQ(r.wTextId, wText);
    EXPECT_EQ(r.wDisplayId, WORD(dwDisplay));
    EXPECT_TRUE(EqnContentHasEquation(r));
    EXPECT_EQ(r.bRefPresence & (kEqnRefText | kEqnRefDisplay), kEqnRefText | kEqnRefDisplay);
    EXPECT_NE(r.wSubMask & kEqnGroupReferences, 0);
    // The style's rendering sections are taken.
    EXPECT_EQ(r.wFontSize, 900);
    EXPECT_EQ(r.bFlags, 0x01);
    EXPECT_EQ(r.bRed, 200);
    EXPECT_EQ(r.bShading, 50);
    EXPECT_EQ(r.dwValue, 7u);
    EXPECT_EQ(r.wSubMask & (kEqnGroupFlags | kEqnGroupFontSize | kEqnGroupColour | kEqnGroupValue),
              kEqnGroupFlags | kEqnGroupFontSize | kEqnGroupColour | kEqnGroupValue);
    // The style's font replaces the box's: the old use is given back, the new one held.
    EXPECT_EQ(r.wFontId, WORD(dwStyleFont));
    EXPECT_EQ(r.bRefChange & r.bRefPresence & kEqnRefFont, kEqnRefFont);
    // The uses must move together with the id: one fewer on the old font and one more on the
    // style's, which keeps its own use as well. A missed step would leak the old packet or free
    // the style's too early.
    EXPECT_EQ(getPrefixCount(m_pArea, dwOldFont), lOldUses - 1);
    EXPECT_EQ(getPrefixCount(m_pArea, dwStyleFont), lStyleUses + 1);
    EXPECT_EQ(r.nFontIndex, -1) << "the equation is measured again in the new font";
    // The style's font and size are the current equation's, which has changed.
    EXPECT_EQ(g_boxEqn.wFontId, WORD(dwStyleFont));
    EXPECT_EQ(g_boxEqn.wFontSize, 900);
    EXPECT_EQ(g_boxEqn.fChanged, 1);
}

TEST_F(EqnContent, AStyleWithoutAFontLeavesTheBoxsOwnFont)
{
    const DWORD dwFont = newPrefix(m_pArea, 1, 0, 0);
    ASSERT_NE(dwFont, 0u);
    BOXCONTENTATTR box;
    box.bType = kBoxCtEquation;
    box.pEqn = new EQNCONTENT{};
    box.pEqn->wSubMask = kEqnGroupReferences;
    box.pEqn->bRefChange = box.pEqn->bRefPresence = BYTE(kEqnRefText | kEqnRefFont);
    box.pEqn->wTextId = Source("x");
    box.pEqn->wFontId = WORD(dwFont);
    BOXCONTENTATTR style;
    style.bType = kBoxCtEquation;
    style.pEqn = new EQNCONTENT{};
    // The reference group is missing from the style, so it says nothing about the font; its zero
    // font id must not be read as a wish to remove the box's.
    style.pEqn->wSubMask = kEqnGroupFontSize;
    style.pEqn->wFontSize = 450;
    const LONG lUses = getPrefixCount(m_pArea, dwFont);

    BoxContentCopyRender(&box, style);

    ASSERT_NE(box.pEqn, nullptr);
    EXPECT_EQ(box.pEqn->wFontId, WORD(dwFont));
    EXPECT_EQ(box.pEqn->bRefPresence & kEqnRefFont, kEqnRefFont);
    // Neither taken nor given back: a use dropped here would free a packet the box still refers
    // to.
    EXPECT_EQ(getPrefixCount(m_pArea, dwFont), lUses);
    EXPECT_EQ(box.pEqn->wFontSize, 450);
    EXPECT_EQ(g_boxEqn.wFontId, WORD(dwFont)) << "the box's font stays the current one";
    EXPECT_EQ(g_boxEqn.wFontSize, 450);
}


// An equation whose text is the text shown now (opened already as the box's text) is edited in
// copies of its packets, which the box then holds; the open text is left as it was.
TEST_F(EqnEditor, ReopeningTheTextShownNowEditsCopiesOfItsPackets)
{
    const WORD wText = EqnSourcePacket(m_pArea, "x+y");
    // The bytes have no meaning as a display form; they only have to turn up again in the copy.
    const BYTE abForm[3] = {7, 8, 9};
    const DWORD dwDisplay = newPrefix(m_pArea, kEqnDisplayPacketType, 0, sizeof abForm);
    ASSERT_NE(dwDisplay, 0u);
    ASSERT_EQ(writePrefixData(m_pArea, dwDisplay, 0, abForm, sizeof abForm), LONG(sizeof abForm));
    // The box's code keeps a use of each besides the record's own.
    ASSERT_EQ(incrementPrefixCount(m_pArea, wText), 0);
    ASSERT_EQ(incrementPrefixCount(m_pArea, dwDisplay), 0);
    EQNCONTENT rec;
    rec.wSubMask = kEqnGroupReferences;
    rec.bRefChange = rec.bRefPresence = BYTE(kEqnRefText | kEqnRefDisplay);
    rec.wTextId = wText;
    rec.wDisplayId = WORD(dwDisplay);
    ASSERT_NE(EngSubDocOpenWithText(wText, 1), nullptr);
    ASSERT_EQ(g_eng.doc.wTextId, wText);
    // Read after the text is opened, so a use the opening might take does not disturb the
    // comparison.
    const LONG lTextUses = getPrefixCount(m_pArea, wText);
    const LONG lDisplayUses = getPrefixCount(m_pArea, dwDisplay);

    // The record's text is the current document at this point, so the editor cannot work on that
    // packet itself. It copies both packets, puts the copies in the record, gives back the
    // record's uses of the old ones and then opens the copied text.
    ASSERT_EQ(EqnContentOpen(&rec, nullptr), 0);

    ASSERT_NE(rec.wTextId, wText);
    ASSERT_NE(rec.wDisplayId, WORD(dwDisplay));
    EXPECT_EQ(getPrefixType(m_pArea, rec.wTextId), kEqnTextPacketType);
    EXPECT_EQ(getPrefixType(m_pArea, rec.wDisplayId), kEqnDisplayPacketType);
    // A negative size, the answer for a packet that cannot be read, counts as empty, and an empty
    // packet is not read at all.
    const auto bytesOf = [&](DWORD dw) {
        std::vector<BYTE> v(size_t(std::max<LONG>(getPrefixSize(m_pArea, dw), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dw, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        return v;
    };
    EXPECT_EQ(bytesOf(rec.wTextId), bytesOf(wText)) << "the copy holds the equation's text";
    EXPECT_EQ(bytesOf(rec.wDisplayId), (std::vector<BYTE>{7, 8, 9}));
    EXPECT_EQ(rec.bRefChange & rec.bRefPresence & 0x03, 0x03) << "the box holds the copies";
    EXPECT_EQ(getPrefixCount(m_pArea, wText), lTextUses - 1) << "the record's use of the old text is given back";
    EXPECT_EQ(getPrefixCount(m_pArea, dwDisplay), lDisplayUses - 1);
    EXPECT_EQ(g_eng.doc.wTextId, rec.wTextId) << "the editor shows the copy";
    EXPECT_EQ(EqnEditorIsCurrent(), 1);
    CQMToken exit(kCmdSubstructureExit);
    ASSERT_EQ(EqnContentApply(&rec, nullptr, &exit), 0);
    // The editor was opened from within another sub-document, so closing it goes back one level,
    // not to the main document.
    EXPECT_EQ(g_eng.doc.wTextId, wText) << "the text open before is current again";
    (void)EqnContentAdjustCounts(rec, FALSE, TRUE);
}

// The editor keeps a marker where its text was opened: the return command (0x015F) brings the
// cursor back to it as often as asked, and the close gives the marker back.
TEST_F(EqnEditor, TheReturnCommandBringsTheCursorBackToWhereTheEditorOpened)
{
    EQNCONTENT rec;
    rec.wSubMask = kEqnGroupReferences;
    rec.bRefChange = rec.bRefPresence = kEqnRefText;
    rec.wTextId = EqnSourcePacket(m_pArea, "x+y=z");
    // The count before opening is the base for the checks below, which tell a kept marker from a
    // leaked one.
    const BYTE cMarksBefore = g_eng.pfx.marks.cInUse;
    ASSERT_EQ(EqnContentOpen(&rec, nullptr), 0);
    ASSERT_EQ(EqnEditorIsCurrent(), 1);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarksBefore + 1);
    const DWORD dwOpened = EngTextCursorOffset();
    const DWORD cbText = EngTextLength();
    // Three characters leave room for the move below in either direction: from offset 1 it goes
    // forward to 3 at most.
    ASSERT_GE(cbText, 3u);
    CQMToken back(0x015F);
    // Twice, because seeking a marker can also free it; the second return shows that the first one
    // kept it.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Moves two away from the opening place, back where there is room and otherwise forward:
        // from 5 to 3, or from 0 to 2. The check after it makes sure that the cursor really left.
        EngTextMoveRawTo(dwOpened >= 2 ? dwOpened - 2 : dwOpened + 2);
        ASSERT_NE(EngTextCursorOffset(), dwOpened);
        // Cleared so that a redraw request seen afterwards comes from the return command and not
        // from the opening.
        g_eng.redraw.flags = 0;
        EXPECT_EQ(EqnContentApply(&rec, nullptr, &back), 0);
        EXPECT_EQ(EngTextCursorOffset(), dwOpened);
        EXPECT_NE(g_eng.redraw.flags, 0) << "the window is drawn again";
    }
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarksBefore + 1) << "the returns keep the one marker";
    CQMToken exit(kCmdSubstructureExit);
    ASSERT_EQ(EqnContentApply(&rec, nullptr, &exit), 0);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarksBefore) << "the close gives the marker back";
    EXPECT_EQ(g_boxEqn.hMark, kEngMarkNone);
    // The record still has its text, but the command depends on the open editor and its marker, so
    // it answers 1.
    EXPECT_EQ(EqnContentApply(&rec, nullptr, &back), 1) << "no editor, nothing to return to";
    (void)EqnContentAdjustCounts(rec, FALSE, TRUE);
}
