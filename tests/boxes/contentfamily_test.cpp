// contentfamily_test.cpp: the content family of a box: its defaults per box type, the content
// commands (type, position, aspect ratio) as stored record and query answer, the checks that tie
// a type's commands to its type, and the override and full sections with their damage checks.
#include "boxes/boxfixture.h"

#include "boxes/content/contentcmds.h"
#include "boxes/content/image/imagecontent.h"
#include "codes/boxtextattr.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/pfxcache.h"
#include "files/namepacket.h"
#include "platform/maker/wio/wio.h"
#include "engine/enghooks.h"
#include "engine/tokenparam.h"
#include "support/seamcalls.h"

#include <vector>

namespace {

// A content record reset for a predefined box type.
BOXCONTENTATTR ResetFor(BYTE bBoxType)
{
    // A predefined box type is named by its negated number with a null name, so type n goes in as
    // SHORT(-n).
    BOXSTYLEREF style{};
    BoxStyleSetName(&style, SHORT(-int(bBoxType)), nullptr);
    BOXCONTENTATTR rec;
    BoxContentReset(&rec, &style);
    // The name array is released here, once the reset has used the style; delete[] does nothing if
    // the pointer is null.
    delete[] style.pwzName;
    return rec;
}

// Runs a command without checking it first: BoxContentApply can return 0 even for a parameter that
// Valid refuses, and the tests below use that to see what an odd value does to the record.
int Apply(BOXCONTENTATTR* pRec, WORD wNumber, std::initializer_list<TESTCELL> cells)
{
    CQMToken tok(wNumber);
    FillToken(tok, cells);
    return BoxContentApply(pRec, nullptr, &tok);
}

// Returns the check's own result: 0 when the command fits the record, otherwise a nonzero number.
// In the position rows, a bad horizontal cell gives 1 and a bad vertical cell gives 2; a command
// that does not belong to the type gives 1.
int Valid(const BOXCONTENTATTR& rec, WORD wNumber, const std::vector<TESTCELL>& cells)
{
    CQMToken tok(wNumber);
    EXPECT_EQ(tok.SetParamCount(UINT(cells.size())), 1);
    for (UINT i = 0; i < cells.size(); ++i) {
        // FillToken takes an initializer list, which cannot be made from a vector of run-time
        // length, so each cell is built in a token of its own and then copied to its place.
        CQMToken one(wNumber);
        FillToken(one, {cells[i]});
        EXPECT_EQ(tok.SetParamFromCell(i, one.Param(0)), 1);
    }
    return BoxContentCommandValid(rec, tok);
}

// The one cell a query answers, or -1 for no answer.
LONG Ask(const BOXCONTENTATTR& rec, WORD wQuery)
{
    // Starting at -1 makes the next check mean something: a null answer passes only if the query
    // itself wrote a count of 0.
    int n = -1;
    TOKENPARAM* p = BoxContentQuery(rec, wQuery, nullptr, 0, &n);
    EXPECT_EQ(p == nullptr, n == 0);
    // The value has to be read before the array is freed. A null array is passed to the free call
    // as well.
    const LONG l = p != nullptr ? p[0].GetValue() : -1;
    EngParamArrayFree(p);
    return l;
}

// Ids of packets do not go into the section's bytes; the writer collects them in a separate list,
// which a reader must be given back along with the bytes.
std::vector<BYTE> Override(const BOXCONTENTATTR& rec, std::vector<WORD>* pIds = nullptr)
{
    BOXWRITER w;
    BoxContentWriteOverride(rec, w);
    if (pIds != nullptr)
        *pIds = w.ids;
    return w.bytes;
}

using BoxContentFamily = BoxTest;

// bOption holds two positions of two bits each: horizontal in bits 0-1 and vertical in bits 2-3,
// where 2 means centred. So 10 (binary 1010) is centred both ways, and 2 (binary 0010) is centred
// across but at the top.
TEST_F(BoxContentFamily, DefaultsFollowTheBoxType)
{
    struct ROW {
        const char* name;
        BYTE bBoxType;
        BYTE bType;
        BYTE bOption;
    } rows[] = {
        {"figure", kBoxTypeFigure, kBoxCtEmpty, 10},
        {"table", kBoxTypeTable, kBoxCtEmpty, 2},
        {"text", kBoxTypeText, kBoxCtText, 2},
        {"user", kBoxTypeUser, kBoxCtEmpty, 10},
        {"equation", kBoxTypeEquation, kBoxCtEquation, 10},
        {"button", kBoxTypeButton, kBoxCtEmpty, 10},
        {"watermark", kBoxTypeWatermark, kBoxCtImage, 10},
        {"inline equation", kBoxTypeInlineEquation, kBoxCtEquation, 10},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BOXCONTENTATTR rec = ResetFor(row.bBoxType);
        EXPECT_EQ(rec.bType, row.bType);
        EXPECT_EQ(rec.bOption, row.bOption);
        // A record fresh from its defaults marks no group as changed, so the masks seen in later
        // tests come from the commands alone.
        EXPECT_EQ(rec.wSubMask, 0);
        EXPECT_EQ(rec.pText != nullptr, row.bType == kBoxCtText) << "only text holds a text record";
    }
}

// Mask 0x4000 is the type group and 0x2000 the group of the type's own record. A real change of
// type sets both, since the old record no longer fits; naming the present type, or a value that is
// not a type, sets 0x4000 alone.
TEST_F(BoxContentFamily, ContentTypeCommandStoresAndQueryAnswers)
{
    struct ROW {
        const char* name;
        BYTE bFrom;      // the type before
        LONG lParam;
        BYTE bStored;
        LONG lAnswer;    // envBoxContentType; -1 none
        WORD wSubMask;   // the groups the command sets
        LONG lBar;       // the feature bar reported; -1 none
    } rows[] = {
        {"text", kBoxCtEmpty, 1, kBoxCtText, 1, 0x6000, kBoxBarText},
        {"linked text", kBoxCtEmpty, 2, kBoxCtLinkedText, 2, 0x6000, -1},
        {"image", kBoxCtEmpty, 3, kBoxCtImage, 3, 0x6000, kBoxBarImage},
        {"equation", kBoxCtText, 4, kBoxCtEquation, 4, 0x6000, kBoxBarEquation},
        {"macro", kBoxCtEmpty, 7, kBoxCtMacro, 7, 0x6000, -1},
        {"8 is external", kBoxCtEmpty, 8, kBoxCtExternal, 8, 0x6000, -1},
        {"127 is empty", kBoxCtImage, 127, kBoxCtEmpty, 127, 0x6000, -1},
        {"another value keeps the type", kBoxCtImage, 9, kBoxCtImage, 3, 0x4000, kBoxBarImage},
        {"the same type sets the type group only", kBoxCtImage, 3, kBoxCtImage, 3, 0x4000, kBoxBarImage},
    };
    g_engHooks.pfnReportFeatureBar = [](WORD wBar) { EngSeamRecord("bar", wBar); };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
        // The starting type is written straight into the record, so the record must then be reset
        // to match it before a command runs.
        rec.bType = row.bFrom;
        (void)BoxContentResetRecord(&rec, nullptr);
        // Cleared after the setup and just before the command, so a bar found later was reported
        // by this command, and a row expecting -1 cannot see one left by the row before.
        EngSeamCallsClear();
        ASSERT_EQ(Apply(&rec, kCmdBoxContentType, {CI(row.lParam)}), 0);
        EXPECT_EQ(rec.bType, row.bStored);
        EXPECT_EQ(rec.wSubMask, row.wSubMask);
        // The answer need not equal the stored byte's origin: 127 stores the empty type and is
        // answered as 127, while 9 over an image leaves the image and is answered as 3.
        EXPECT_EQ(Ask(rec, kCmdEnvBoxContentType), row.lAnswer);
        EXPECT_EQ(EngSeamLastValue("bar"), row.lBar);
        // Text and linked text share the same kind of record; changing to another type must leave
        // no text record behind.
        EXPECT_EQ(rec.pText != nullptr, row.bStored == kBoxCtText || row.bStored == kBoxCtLinkedText);
    }
    // The hook is global, so it is taken down for the tests that run after this one.
    g_engHooks.pfnReportFeatureBar = nullptr;
}

// Follows the use count of one text: 1 from its creation, 2 once the box holds it, still 2 after a
// command naming the same type, and 1 after the change to an image.
TEST_F(BoxContentFamily, ATypeChangeGivesBackTheTextTheBoxHeldAndSameTypeKeepsIt)
{
    const WORD wText = Target();
    BOXCONTENTATTR rec = ResetFor(kBoxTypeText);
    (void)BoxTextSetStream(rec.pText, wText);   // the box's own text: set, present, held
    // Setting the stream in the record does not count a use by itself here, so the box's use is
    // added by hand; without it the later release would take the creator's use.
    incrementPrefixCount(m_pArea, wText);       // the use the box holds
    ASSERT_EQ(Uses(wText), 2);
    EXPECT_EQ(BoxHasTextContent(rec), 1);

    ASSERT_EQ(Apply(&rec, kCmdBoxContentType, {CI(1)}), 0);
    EXPECT_EQ(Uses(wText), 2) << "the same type keeps its text";
    ASSERT_NE(rec.pText, nullptr);
    EXPECT_EQ(rec.pText->wTextId, wText);

    ASSERT_EQ(Apply(&rec, kCmdBoxContentType, {CI(3)}), 0);
    EXPECT_EQ(Uses(wText), 1) << "the box's use is given back";
    EXPECT_EQ(rec.pText, nullptr);
    EXPECT_EQ(BoxHasTextContent(rec), 0);
}

// The text record and its id stay the same throughout and just the type byte differs, which shows
// that the type decides the answer and not the presence of an id.
TEST_F(BoxContentFamily, LinkedTextHasNoTextContentOfItsOwn)
{
    BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
    ASSERT_EQ(Apply(&rec, kCmdBoxContentType, {CI(2)}), 0);
    ASSERT_NE(rec.pText, nullptr);
    rec.pText->wTextId = Target();
    EXPECT_EQ(BoxHasTextContent(rec), 0);
    // Written directly, because a type command would replace the record and lose the id set above.
    rec.bType = kBoxCtText;
    EXPECT_EQ(BoxHasTextContent(rec), 1);
}

// The command's numbers are not the stored ones. Horizontal 0, 2, 3 are stored as 0, 2, 1 and
// vertical 1, 2, 4 as 0, 2, 1. Right bottom (3, 4) is therefore 1 in both fields, 0x05, and the
// queries turn it back into 3 and 4.
TEST_F(BoxContentFamily, PositionAndAspectRatioAsStoredBitsAndAnswers)
{
    struct ROW {
        const char* name;
        LONG lHorz;
        LONG lVert;
        BYTE bOption;      // from 0x0A (centred both ways)
        LONG lHorzAnswer;
        LONG lVertAnswer;
    } rows[] = {
        {"left top", 0, 1, 0x00, 0, 1},
        {"centre centre", 2, 2, 0x0A, 2, 2},
        {"right bottom", 3, 4, 0x05, 3, 4},
        {"horizontal 1 leaves the horizontal", 1, 4, 0x06, 2, 4},
        {"vertical 3 leaves the vertical", 0, 3, 0x08, 0, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
        // An unknown value in one cell does not stop the other: from 0x0A, the pair (1, 4) keeps
        // horizontal 2 and stores vertical 1, giving binary 0110, or 0x06.
        ASSERT_EQ(Apply(&rec, kCmdBoxContentPosition, {CI(row.lHorz), CI(row.lVert)}), 0);
        EXPECT_EQ(rec.bOption, row.bOption);
        // Both fields are marked as changed, all four bits, even in the rows where one of them
        // kept its old value.
        EXPECT_EQ(rec.bChangeB, 0x0F);
        EXPECT_EQ(rec.wSubMask, kBoxContentGroupOption);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxContentHorizontalPosition), row.lHorzAnswer);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxContentVerticalPosition), row.lVertAnswer);
    }
    // A stored 3 answers nothing.
    BOXCONTENTATTR odd = ResetFor(kBoxTypeFigure);
    // 0x0F puts 3 in both fields, a value the position command does not store in any row above.
    odd.bOption = 0x0F;
    EXPECT_EQ(Ask(odd, kCmdEnvBoxContentHorizontalPosition), -1);
    EXPECT_EQ(Ask(odd, kCmdEnvBoxContentVerticalPosition), -1);

    BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxContentPreserveAspectRatio), 1);
    ASSERT_EQ(Apply(&rec, kCmdBoxContentPreserveAspectRatio, {CI(0)}), 0);
    // The stored bit has the opposite sense to the command: preserving 0 sets it and preserving 1
    // clears it, so the default record with the bit clear answers 1.
    EXPECT_EQ(rec.bOption & kBoxOptionFreeAspect, kBoxOptionFreeAspect);
    // Just the aspect bit is marked, so the positions still count as unchanged although they share
    // the byte.
    EXPECT_EQ(rec.bChangeB, kBoxOptionFreeAspect);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxContentPreserveAspectRatio), 0);
    ASSERT_EQ(Apply(&rec, kCmdBoxContentPreserveAspectRatio, {CI(1)}), 0);
    EXPECT_EQ(rec.bOption, 10);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxContentPreserveAspectRatio), 1);
}

// Linked text holds a text record too, yet the text angle is refused for it: the check goes by the
// exact type, not by the record the box holds.
TEST_F(BoxContentFamily, ACommandOfAContentTypeFitsOnlyThatType)
{
    struct ROW {
        const char* name;
        BYTE bType;
        WORD wNumber;
        std::vector<TESTCELL> cells;
        int nValid;
    } rows[] = {
        {"image command, image", kBoxCtImage, kCmdBoxImageFlipX, {CI(1)}, 0},
        {"image save, image", kBoxCtImage, kCmdBoxImageSave, {}, 0},
        {"image command, text", kBoxCtText, kCmdBoxImageFlipX, {CI(1)}, 1},
        {"text angle, text", kBoxCtText, kCmdBoxTextAngle, {CI(2)}, 0},
        {"text angle out of range, text", kBoxCtText, kCmdBoxTextAngle, {CI(4)}, 1},
        {"text angle, linked text", kBoxCtLinkedText, kCmdBoxTextAngle, {CI(2)}, 1},
        {"text angle, image", kBoxCtImage, kCmdBoxTextAngle, {CI(2)}, 1},
        {"equation colour, equation", kBoxCtEquation, kCmdBoxEquationColor, {CI(1)}, 0},
        {"equation redisplay outside the equation editor", kBoxCtEquation, kCmdBoxEquationRedisplay, {CI(1)}, 1},
        {"equation font size, empty", kBoxCtEmpty, kCmdBoxEquationFontSize, {CI(1)}, 1},
        {"position, horizontal 1", kBoxCtEmpty, kCmdBoxContentPosition, {CI(1), CI(1)}, 1},
        {"position, vertical 3", kBoxCtEmpty, kCmdBoxContentPosition, {CI(0), CI(3)}, 2},
        {"aspect ratio 2", kBoxCtEmpty, kCmdBoxContentPreserveAspectRatio, {CI(2)}, 1},
        {"type 8", kBoxCtEmpty, kCmdBoxContentType, {CI(8)}, 0},
        {"type 9", kBoxCtEmpty, kCmdBoxContentType, {CI(9)}, 1},
        {"type 127", kBoxCtEmpty, kCmdBoxContentType, {CI(127)}, 0},
        {"a number past the family", kBoxCtImage, 0x0161, {}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
        // The type and its record are put in place together, so a refusal comes from the check
        // under test and not from a missing record.
        rec.bType = row.bType;
        (void)BoxContentResetRecord(&rec, nullptr);
        EXPECT_EQ(Valid(rec, row.wNumber, row.cells), row.nValid);
    }
}

// Commands that alter the type's record mark both the type and the record group, 0x6000. Save and
// redisplay change nothing that is stored, so they must leave the mask at 0, or the box would
// write an override it does not need.
TEST_F(BoxContentFamily, TypeCommandsChangeTheGroupsTheirPartSays)
{
    struct ROW {
        const char* name;
        BYTE bType;
        WORD wNumber;
        WORD wSubMask;
    } rows[] = {
        {"image flip", kBoxCtImage, kCmdBoxImageFlipY, 0x6000},
        {"image save leaves the groups", kBoxCtImage, kCmdBoxImageSave, 0},
        {"equation font size", kBoxCtEquation, kCmdBoxEquationFontSize, 0x6000},
        {"equation redisplay leaves the groups", kBoxCtEquation, kCmdBoxEquationRedisplay, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
        rec.bType = row.bType;
        (void)BoxContentResetRecord(&rec, nullptr);
        // Redisplay succeeds here although the check refuses it outside the equation editor;
        // applying and checking are separate steps.
        ASSERT_EQ(Apply(&rec, row.wNumber, {CI(1)}), 0);
        EXPECT_EQ(rec.wSubMask, row.wSubMask);
    }
    // The image commands reach the image record.
    BOXCONTENTATTR image = ResetFor(kBoxTypeWatermark);
    ASSERT_NE(image.pImage, nullptr);
    ASSERT_EQ(Apply(&image, kCmdBoxImageFlipY, {CI(1)}), 0);
    EXPECT_EQ(image.pImage->bFlags & 0x40, 0x40);
    // The image record keeps a group mask of its own, apart from the wSubMask of the content
    // record that holds it.
    EXPECT_EQ(image.pImage->wSubMask, 0x2000);
    EXPECT_EQ(Ask(image, kCmdEnvBoxImageFlipY), 1);
    // The text angle reaches the text record and its query.
    BOXCONTENTATTR text = ResetFor(kBoxTypeText);
    ASSERT_EQ(Apply(&text, kCmdBoxTextAngle, {CI(3)}), 0);
    EXPECT_EQ(text.wSubMask, 0x6000);
    // The angle sits in bits 2-3 of bRotation: 3 shifted left by two is 0x0C.
    EXPECT_EQ(text.pText->bRotation & 0x0C, 0x0C);
    EXPECT_EQ(Ask(text, kCmdEnvBoxTextAngle), 3);
}

TEST_F(BoxContentFamily, OverrideSectionsRoundTripByType)
{
    // A presentation writes the four-byte empty section for its record group.
    BOXCONTENTATTR show = ResetFor(kBoxTypeFigure);
    ASSERT_EQ(Apply(&show, kCmdBoxContentType, {CI(5)}), 0);
    // The section starts with the size of what follows, low byte first: 7 is 2 for the mask
    // 0x6000, 1 for the type and 4 for the record group. That group is a size of 2 and two zero
    // bytes.
    EXPECT_EQ(Override(show), (std::vector<BYTE>{7, 0, 0x00, 0x60, 5, 2, 0, 0, 0}));

    // A text box with its own text stream, a turn, an option and flags: every group and the id.
    const WORD wText = Target();
    BOXCONTENTATTR text = ResetFor(kBoxTypeText);
    (void)BoxTextSetStream(text.pText, wText);
    ASSERT_EQ(Apply(&text, kCmdBoxTextAngle, {CI(1)}), 0);
    // Right and top turn the text box's default option 2 into 1: horizontal 1, vertical 0.
    ASSERT_EQ(Apply(&text, kCmdBoxContentPosition, {CI(3), CI(1)}), 0);
    // The flags group is set up by hand: bits 0 and 1 are marked as changed, with 1 and 0 as their
    // values, so the round trip also carries a bit changed to zero.
    text.wSubMask |= kBoxContentGroupFlags;
    text.bChangeA = 0x03;
    text.bFlagsA = 0x01;
    std::vector<WORD> ids;
    const std::vector<BYTE> bytes = Override(text, &ids);
    // The text stream's id is the one id expected, because no default style or content file was
    // set in the record.
    EXPECT_EQ(ids, std::vector<WORD>{wText});

    struct ROW {
        const char* name;
        BOXCONTENTATTR rec;
        // An override holds differences, so the reader needs a starting record. The same bytes are
        // read over a matching style and over a style of another type, and both must end with the
        // same content.
        BYTE bStyleBoxType;    // the style the section is read over
    } rows[] = {
        {"text over a text style", text, kBoxTypeText},
        {"text over a figure style takes the type", text, kBoxTypeFigure},
        {"presentation over a figure style", show, kBoxTypeFigure},
    };
    for (ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<WORD> written;
        const std::vector<BYTE> b = Override(row.rec, &written);
        BOXCONTENTATTR back = ResetFor(row.bStyleBoxType);
        BOXREADER r{b.data(), b.data() + b.size()};
        BOXIDLIST list{written.data(), written.size(), 0};
        ASSERT_TRUE(BoxContentReadOverride(&back, r, list));
        // All bytes and all ids must be used up; a reader that stops short in either list would
        // put whatever is read next out of step.
        EXPECT_EQ(r.Left(), 0u);
        EXPECT_TRUE(list.Exhausted());
        EXPECT_EQ(back.bType, row.rec.bType);
        EXPECT_EQ(back.bOption, row.rec.bOption);
        EXPECT_EQ(back.bFlagsA, row.rec.bFlagsA);
        EXPECT_EQ(Override(back), b) << "written again, the section is the same";
        if (row.rec.pText != nullptr) {
            ASSERT_NE(back.pText, nullptr);
            EXPECT_EQ(back.pText->wTextId, row.rec.pText->wTextId);
            EXPECT_EQ(back.pText->bRotation & 0x0C, row.rec.pText->bRotation & 0x0C);
        }
    }
}

// The type group alone says which type it is but nothing of its record. If the type differs from
// the style's, a default record is built; if it is the same, the style's record still applies and
// must survive.
TEST_F(BoxContentFamily, AStoredTypeWithoutItsRecordGroupTakesThatTypesDefaults)
{
    // Group 0x4000 names an image over a text style, with no 0x2000 group: the image's record
    // from its defaults, and nothing read past the section.
    const std::vector<BYTE> b = {3, 0, 0x00, 0x40, kBoxCtImage};
    BOXCONTENTATTR back = ResetFor(kBoxTypeText);
    BOXREADER r{b.data(), b.data() + b.size()};
    BOXIDLIST list{nullptr, 0, 0};
    ASSERT_TRUE(BoxContentReadOverride(&back, r, list));
    EXPECT_EQ(back.bType, kBoxCtImage);
    EXPECT_EQ(back.pText, nullptr);
    // The record group is marked although the section had only 0x4000: the new image record is not
    // the style's, so it has to be written out from now on.
    EXPECT_EQ(back.wSubMask, kBoxContentGroupType | kBoxContentGroupRecord);
    // The style's own type with no record group keeps the style's record.
    const std::vector<BYTE> same = {3, 0, 0x00, 0x40, kBoxCtText};
    BOXCONTENTATTR kept = ResetFor(kBoxTypeText);
    // Taken before the read, so the check below compares with the style's own value.
    const WORD wFont = kept.pText->wStyleFont;
    BOXREADER r2{same.data(), same.data() + same.size()};
    ASSERT_TRUE(BoxContentReadOverride(&kept, r2, list));
    ASSERT_NE(kept.pText, nullptr);
    EXPECT_EQ(kept.pText->wStyleFont, wFont);
    EXPECT_EQ(kept.wSubMask, kBoxContentGroupType);
}

TEST_F(BoxContentFamily, ASectionRunningPastTheFamilyIsDamage)
{
    struct ROW {
        const char* name;
        // In the first row the size 7 leaves two bytes after the type and the record's size word,
        // but that word claims 10; the second claims 6 with two bytes left. In the third the
        // option group needs a change mask and a value, and just the mask 0x0F is there.
        std::vector<BYTE> bytes;
    } rows[] = {
        {"opaque size past the section", {7, 0, 0x00, 0x60, 9, 10, 0, 1, 2}},
        {"text section past the section", {7, 0, 0x00, 0x60, 1, 6, 0, 0x00, 0x80}},
        {"option group cut short", {3, 0, 0x00, 0x10, 0x0F}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
        BOXREADER r{row.bytes.data(), row.bytes.data() + row.bytes.size()};
        BOXIDLIST list{nullptr, 0, 0};
        // 0 stands for no exception, so a section that is read without complaint fails the check
        // below.
        int nCode = 0;
        try {
            (void)BoxContentReadOverride(&rec, r, list);
        } catch (const CQuillmarkException& e) {
            nCode = e.GetCode();
        }
        EXPECT_EQ(nCode, kBoxErrDamaged);
    }
}

// A full section describes the content completely and is read into a record that was not first
// reset for a style, unlike an override.
TEST_F(BoxContentFamily, FullSectionsRoundTripWithTheDefaultFontId)
{
    struct ROW {
        const char* name;
        BYTE bBoxType;
        size_t cIds;
    } rows[] = {
        {"text box: flags, type, option, packed text and the font's id", kBoxTypeText, 1},
        {"figure: an empty type", kBoxTypeFigure, 0},
        {"equation: its record's section", kBoxTypeEquation, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(row.bBoxType);
        if (rec.pText != nullptr) {
            rec.pText->wStyleFont = Target();
            // The style bit goes with the id set above; together they make the writer list the id,
            // which is the 1 expected for the text box row.
            rec.pText->abChangeMask[1] |= kBoxMaskStyle;
        }
        BOXWRITER w;
        BoxContentWriteFull(rec, w);
        EXPECT_EQ(w.ids.size(), row.cIds);
        BOXCONTENTATTR back;
        BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
        BOXIDLIST list{w.ids.data(), w.ids.size(), 0};
        BoxContentReadFull(&back, r, list);
        EXPECT_EQ(r.Left(), 0u);
        EXPECT_EQ(back.bType, rec.bType);
        EXPECT_EQ(back.bOption, rec.bOption);
        if (rec.pText != nullptr) {
            ASSERT_NE(back.pText, nullptr);
            EXPECT_EQ(back.pText->wStyleFont, rec.pText->wStyleFont);
        }
        BOXWRITER again;
        BoxContentWriteFull(back, again);
        // Writing the read record again also covers the fields that are not compared one by one.
        EXPECT_EQ(again.bytes, w.bytes);
    }
}

// Restyling takes over the type from the new style but neither an image nor a text. Each style is
// tried with and without release of the box's own text, and the use counts of all packets are
// compared before and after.
TEST_F(BoxContentFamily, ABoxChangingStyleTakesNoImageAndNoStyleText)
{
    struct ROW {
        const char* name;
        BYTE bStyleType;
        BYTE bType;
    } rows[] = {
        {"a watermark's image is not taken", kBoxTypeWatermark, kBoxCtEmpty},
        {"an equation style's type is", kBoxTypeEquation, kBoxCtEquation},
        {"a text box style's type is, without a text", kBoxTypeText, kBoxCtText},
    };
    for (const ROW& row : rows) {
        for (BOOL fRelease : {TRUE, FALSE}) {
            SCOPED_TRACE(std::string(row.name) + (fRelease ? ", its uses given back" : ", its code keeping them"));
            // This style must live through the inner loop's body, as the restyle call needs it as
            // well as the reset; its name is freed at the end.
            BOXSTYLEREF style{};
            BoxStyleSetName(&style, SHORT(-int(row.bStyleType)), nullptr);
            BOXCONTENTATTR src;
            BoxContentReset(&src, &style);
            src.wSubMask = kBoxContentGroupType;
            if (src.pText != nullptr)
                src.pText->wTextId = Target();
            // The box held a text of its own: it is given back, unless the box shares that use
            // with its code.
            const WORD wOwn = Target();
            // As above, one use is the creator's and one the box's, so the count stands at 2
            // before the restyle.
            incrementPrefixCount(m_pArea, wOwn);
            BOXCONTENTATTR box = ResetFor(kBoxTypeText);
            (void)BoxTextSetStream(box.pText, wOwn);
            std::vector<LONG> uses;
            // Asking for the count of id 0 gives the bound for packet ids. It is taken once all
            // texts exist, so the list covers them; id 0 itself is no packet and is entered as 0.
            const LONG cBound = getPrefixCount(m_pArea, 0);
            for (LONG id = 0; id < cBound; ++id)
                uses.push_back(id == 0 ? 0 : Uses(WORD(id)));
            BoxContentCopyForRestyle(&box, src, &style, fRelease);
            EXPECT_EQ(box.bType, row.bType);
            EXPECT_EQ(box.wSubMask, kBoxContentGroupType);
            // Only the box's own text loses a use, and only when the box held it alone.
            uses[wOwn] -= fRelease ? 1 : 0;
            std::vector<LONG> after;
            for (LONG id = 0; id < cBound; ++id)
                after.push_back(id == 0 ? 0 : Uses(WORD(id)));
            // Whole lists are compared so that a use wrongly added to or taken from the style's
            // text is caught too. The box's text ends at 1 when released and at 2 when not.
            EXPECT_EQ(after, uses);
            EXPECT_EQ(BoxHasTextContent(box), 0);
            delete[] style.pwzName;
        }
    }
}

// Mask 0x7000 marks type, record and option. The size 10 is 2 for the mask, 1 for the type, 5 for
// the record with its size word and 2 for the option, where 0x0F is the change mask and 0x05 the
// value.
TEST_F(BoxContentFamily, AnUnknownTypesSectionIsCarriedAsItWasStored)
{
    // Type 9 with a record section of three bytes, then the option group: read over a figure
    // style and written again byte for byte.
    const std::vector<BYTE> b = {10, 0, 0x00, 0x70, 9, 3, 0, 0xA1, 0xB2, 0xC3, 0x0F, 0x05};
    BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
    BOXREADER r{b.data(), b.data() + b.size()};
    BOXIDLIST list{nullptr, 0, 0};
    ASSERT_TRUE(BoxContentReadOverride(&rec, r, list));
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(rec.bType, 9);
    // The kept bytes leave out the record's size word; the writer puts it back from their number.
    EXPECT_EQ(rec.typeOver, (std::vector<BYTE>{0xA1, 0xB2, 0xC3}));
    EXPECT_EQ(rec.bOption, 0x05);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxContentType), -1) << "a type the queries do not name";
    EXPECT_EQ(Override(rec), b);
}

}  // namespace

// Text id, style id and file id are placed directly in a text record, each with its presence bit,
// and the three queries are then asked about every combination in the table.
TEST_F(BoxContentFamily, ATextContentAnswersItsDefaultStyleAndItsContentPacket)
{
    // The default style: a predefined one (its number negated where its name's length stands)
    // and a named one.
    auto style = [&](const std::u16string& name, LONG lNumber) {
        const WORD cbName = WORD(name.size() * 2);
        // The packet is a ten-byte head followed by the name at two bytes a character: "Notes"
        // takes 10 + 10 = 20 bytes, a predefined style just the 10.
        const DWORD dw = newPrefix(m_pArea, kPfxTypeStyle, 0, 10 + cbName);
        EXPECT_NE(dw, 0u);
        std::vector<BYTE> ab(10 + cbName);
        // The word at offset 8 serves two purposes: a positive value is the name's length in
        // bytes, a negative one a predefined style. Style 34 is stored as -34, 0xFFDE, so the
        // bytes are DE FF.
        const WORD wLength = cbName != 0 ? cbName : WORD(-lNumber);
        ab[8] = BYTE(wLength);
        ab[9] = BYTE(wLength >> 8);
        for (size_t i = 0; i < name.size(); ++i) {
            ab[10 + 2 * i] = BYTE(name[i]);
            ab[11 + 2 * i] = BYTE(name[i] >> 8);
        }
        EXPECT_EQ(writePrefixData(m_pArea, dw, 0, ab.data(), LONG(ab.size())), LONG(ab.size()));
        return WORD(dw);
    };
    const WORD wPredefined = style(u"", 34);
    const WORD wNamed = style(u"Notes", 0);
    const QMFNAME file{kQmfnAnsi, const_cast<char*>("/tmp/notes.txt"), nullptr};
    const WORD wFile = WORD(FilStoreNamePacket(m_pArea, kFilNamePacketType, 0, 0, &file, kFilNameModeChild));
    ASSERT_NE(wFile, 0);

    struct ROW {
        const char* name;
        WORD wStyle;          // 0: none present
        WORD wText;           // 0: no text stream
        WORD wFile;           // 0: no text file
        LONG lStyle;          // envBoxTextDefaultStyle as a number; -1 no cell; -2 a name
        LONG lInternal;       // envBoxContentInternal; -1 no cell
        bool fFileName;       // envBoxContentFilename answers a name
    } rows[] = {
        {"nothing set", 0, 0, 0, -1, -1, false},
        {"a predefined style and a text", wPredefined, Target(), 0, 34, 1, false},
        {"a named style", wNamed, 0, 0, -2, -1, false},
        {"a text file: not held in the document", 0, Target(), wFile, -1, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR rec = ResetFor(kBoxTypeFigure);
        ASSERT_EQ(Apply(&rec, kCmdBoxContentType, {CI(1)}), 0);
        ASSERT_NE(rec.pText, nullptr);
        BOXRECORD& t = *rec.pText;
        t.abChangeMask[0] = t.abChangeMask[1] = 0;
        t.wStyleFont = row.wStyle;
        t.wTextId = row.wText;
        t.wContentFile = row.wFile;
        // The group constant is a mask for a 16-bit word and bChanged takes its high byte, hence
        // the shift.
        t.bChanged |= kBoxTextGroupPackets >> 8;
        // An id counts as present by its bit, so the bits are derived from the ids that are not
        // zero.
        const BYTE bPresent = BYTE((row.wStyle != 0 ? kBoxMaskStyle : 0) | (row.wText != 0 ? kBoxMaskText : 0)
                                   | (row.wFile != 0 ? kBoxMaskFile : 0));
        t.abChangeMask[0] = t.abChangeMask[1] = bPresent;

        int n = -1;
        TOKENPARAM* p = BoxContentQuery(rec, kCmdEnvBoxTextDefaultStyle, nullptr, 0, &n);
        if (row.lStyle == -1) {
            EXPECT_EQ(p, nullptr);
        } else {
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(n, 1);
            if (row.lStyle == -2) {
                // The pointer leads into the query's answer, so the name is compared before the
                // array is freed.
                const auto* pwz = static_cast<const char16_t*>(p[0].GetPointer());
                ASSERT_NE(pwz, nullptr);
                EXPECT_EQ(std::u16string(pwz), u"Notes");
            } else {
                EXPECT_EQ(p[0].GetValue(), row.lStyle);
            }
        }
        EngParamArrayFree(p);
        // A text file wins over the text: the last row has both and answers 0, while a text alone
        // gives 1 and a style alone no cell.
        EXPECT_EQ(Ask(rec, kCmdEnvBoxContentInternal), row.lInternal);
        p = BoxContentQuery(rec, kCmdEnvBoxContentFilename, nullptr, 0, &n);
        EXPECT_EQ(p != nullptr, row.fFileName);
        if (p != nullptr) {
            char sz[512] = {};
            EXPECT_GT(WioQMFNameToAnsi(static_cast<const QMFNAME*>(p[0].GetPointer()), sz, sizeof sz), 0);
            EXPECT_EQ(std::string(sz), "/tmp/notes.txt");
        }
        EngParamArrayFree(p);
    }
    // Linked text keeps its file elsewhere: the content packet queries answer nothing for it.
    BOXCONTENTATTR linked = ResetFor(kBoxTypeFigure);
    ASSERT_EQ(Apply(&linked, kCmdBoxContentType, {CI(2)}), 0);
    linked.pText->wTextId = Target();
    // The text is marked as present, so the missing answer comes from the linked type and not from
    // an empty record.
    linked.pText->abChangeMask[1] = kBoxMaskText;
    EXPECT_EQ(Ask(linked, kCmdEnvBoxContentInternal), -1);
}
