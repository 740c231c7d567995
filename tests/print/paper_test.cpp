// paper_test.cpp: the 340-byte form record, the paper-name rules, the form lookups of the
// built-in printer and the paper-size commands.
#include "print/paper.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "platform/maker/wds/wds.h"
#include "print/printsettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Exercises paper forms from the raw record up to the commands that change the form list. The
// early tests pass PRNFORM values straight to the record, name and lookup functions, mostly as
// tables of an input with its expected result. The later ones fill a CQMToken, hand it to a
// command handler and read the outcome back through PrnGetFormByIndex, using Named and FormCount.
// The form list outlives a single call, so the fixture releases the program settings around each
// test; without that, a second test adding "Postcard" would be refused.
class PaperTest : public ::testing::Test {
protected:
    void SetUp() override { PrnReleaseProgramSettings(); }
    void TearDown() override { PrnReleaseProgramSettings(); }

    // Takes width before length, then type and orientation. The other fields stay zero from the
    // value-initialisation, so a test sets by hand only those it cares about.
    static PRNFORM Form(const char* pszName, LONG lWidth, LONG lLength, LONG lType, LONG lOrientation)
    {
        PRNFORM f{};
        PrnFormSetName(&f, pszName);
        f.lWidth = lWidth;
        f.lLength = lLength;
        f.lType = lType;
        f.lOrientation = lOrientation;
        return f;
    }
    // The printer's form of that name, or an empty record.
    static PRNFORM Named(const std::string& strName)
    {
        // The name comparison is exact, letter case included. A miss gives a record with an empty
        // name, which is why callers test szName[0] against 0 to prove that a form is absent.
        PRNFORM f{};
        for (LONG i = 0; PrnGetFormByIndex(i, &f) != 0; ++i) {
            if (PrnFormName(f) == strName)
                return f;
        }
        return PRNFORM{};
    }
    // Counts upward until an index is refused, so the result is also the first index past the end.
    // It relies on the forms being numbered from 0 without gaps.
    static LONG FormCount()
    {
        PRNFORM f{};
        LONG n = 0;
        while (PrnGetFormByIndex(n, &f) != 0)
            ++n;
        return n;
    }
};

TEST_F(PaperTest, TheFormRecordIsWrittenAndReadFieldByField)
{
    PRNFORM f = Form("Custom 5", 0x01020304, 0x05060708, 5, 255);
    // A negative value shows that the sign survives: -2 must appear at offset 276 as 0xFFFFFFFE.
    f.lWidthAdjust = -2;
    f.lLengthAdjust = 0x11223344;
    f.lCallerValue = 0x0A0B0C0D;
    f.lLocation = 32;
    f.lReturnX = 100;
    f.lReturnY = 200;
    f.lMailX = 300;
    f.lMailY = 400;
    f.bUse = 8;
    // Element 3 of the reserved bytes lands at offset 307 of the written record, which is checked
    // below.
    f.abReserved304[3] = 0x5A;   // bytes the engine owns pass through
    BYTE ab[kPrnFormBytes];
    // The buffer starts as 0xEE rather than zero, so a byte the writer skips cannot pass for a
    // written zero at offsets 8, 268 or 339.
    std::memset(ab, 0xEE, sizeof ab);
    PrnFormWrite(f, ab);
    // Length sits at 260, ahead of width at 264, the reverse of the order Form takes them in. The
    // distinct values make a swap of the two visible.
    const struct {
        size_t at;
        DWORD dw;
    } fields[] = {{260, 0x05060708}, {264, 0x01020304}, {276, 0xFFFFFFFE}, {280, 0x11223344}, {284, 5},
                  {288, 255},        {296, 0x0A0B0C0D}, {300, 32},         {320, 100},        {324, 200},
                  {328, 300},        {332, 400}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.at);
        EXPECT_EQ(WdsGetU32(ab + field.at), field.dw);
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(ab), "Custom 5");
    // "Custom 5" has eight characters, so index 8 is the first byte after the text.
    EXPECT_EQ(ab[8], 0) << "the name's field is zero-filled";
    EXPECT_EQ(ab[336], 8);
    EXPECT_EQ(ab[307], 0x5A);
    EXPECT_EQ(WdsGetU32(ab + 268), 0u);
    EXPECT_EQ(ab[339], 0);

    PRNFORM back{};
    PrnFormRead(ab, &back);
    // Comparing the whole struct also covers the reserved bytes and whatever follows the end of
    // the name, which a field-by-field check would miss.
    EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);

    // A name that fills its field is cut so that it ends inside it.
    std::memset(ab, 'x', kPrnFormNameBytes);
    // The name field now holds 'x' in each byte with no terminator. The reader has to give up the
    // last character to end the string, hence one less than the field size.
    PrnFormRead(ab, &back);
    EXPECT_EQ(PrnFormName(back).size(), kPrnFormNameBytes - 1);
}

TEST_F(PaperTest, NamesCarryTheLandscapeOrientation)
{
    const struct {
        const char* name;
        PRNFORM in;
        // True does not mean that stripping changes the record: the last row is recognised yet
        // comes back as it was. Type 5 rows can also qualify without the word, as "Env #10" does
        // at 11400 by 4950.
        bool fLandscapeNamed;
        PRNFORM out;   // after PrnStripLandscapeName
    } rows[] = {
        {"a landscape-named paper", Form("A4 Landscape", 14031, 9921, 1, 1), true, Form("A4", 9921, 14031, 1, 2)},
        {"spaces before the word go too", Form("Letter   Landscape", 10, 20, 1, 1), true, Form("Letter", 20, 10, 1, 2)},
        {"the word alone is a name", Form("Landscape", 10, 20, 1, 1), false, Form("Landscape", 10, 20, 1, 1)},
        {"the word must end the name", Form("Landscape A4", 10, 20, 1, 1), false, Form("Landscape A4", 10, 20, 1, 1)},
        {"letter case counts", Form("A4 landscape", 10, 20, 1, 1), false, Form("A4 landscape", 10, 20, 1, 1)},
        {"an envelope keeps its name", Form("Env Landscape", 11400, 4950, 5, 2), true,
         Form("Env Landscape", 4950, 11400, 5, 2)},
        {"an envelope of unset orientation", Form("Env #10", 11400, 4950, 5, 255), true,
         Form("Env #10", 4950, 11400, 5, 2)},
        {"an envelope named so in portrait", Form("Env Landscape", 4950, 11400, 5, 1), true,
         Form("Env Landscape", 4950, 11400, 5, 1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrnIsLandscapeName(row.in), row.fLandscapeNamed);
        // Stripping edits the record in place, so it works on a copy. For "A4 Landscape", 14031 by
        // 9921 with orientation 1, the word goes, the sides swap to 9921 by 14031 and the
        // orientation becomes 2.
        PRNFORM f = row.in;
        PrnStripLandscapeName(&f);
        EXPECT_EQ(PrnFormName(f), PrnFormName(row.out));
        EXPECT_EQ(f.lOrientation, row.out.lOrientation);
        EXPECT_EQ(f.lWidth, row.out.lWidth);
        EXPECT_EQ(f.lLength, row.out.lLength);
    }
}

TEST_F(PaperTest, ALandscapePaperGetsItsNameBack)
{
    const struct {
        const char* name;
        PRNFORM in;
        PRNFORM out;
    } rows[] = {
        {"landscape paper", Form("A4", 9921, 14031, 1, 2), Form("A4 Landscape", 14031, 9921, 1, 2)},
        {"an envelope keeps its name", Form("Env #10", 4950, 11400, 5, 2), Form("Env #10", 11400, 4950, 5, 2)},
        {"portrait is unchanged", Form("A4", 9921, 14031, 1, 1), Form("A4", 9921, 14031, 1, 1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PRNFORM f = row.in;
        // The reverse of stripping: orientation 2 makes 9921 by 14031 become 14031 by 9921 and
        // adds the word to the name. An envelope has its sides swapped but no word added.
        PrnAddLandscapeName(&f);
        EXPECT_EQ(PrnFormName(f), PrnFormName(row.out));
        EXPECT_EQ(f.lWidth, row.out.lWidth);
        EXPECT_EQ(f.lLength, row.out.lLength);
    }
    // The string overloads change only the text; no sizes or orientation are involved.
    EXPECT_EQ(PrnAppendLandscapeName("Legal"), "Legal Landscape");
    EXPECT_EQ(PrnStripLandscapeName("Legal Landscape"), "Legal");
}

TEST_F(PaperTest, TheBuiltInPrinterFindsItsFormsBySizeAndName)
{
    PRNFORM f{};
    ASSERT_EQ(PrnGetFormByIndex(0, &f), 1);
    EXPECT_EQ(PrnFormName(f), "Letter");
    // Indexes just outside either end are refused with 0, which is what the loops in Named and
    // FormCount depend on to stop.
    EXPECT_EQ(PrnGetFormByIndex(-1, &f), 0);
    EXPECT_EQ(PrnGetFormByIndex(FormCount(), &f), 0);

    // Sizes are in 1200ths of an inch. A4 is 297 mm long, about 14031.5 units, so 14031 and 14032
    // are both fair roundings and the lookup has to accept a difference of one.
    const struct {
        const char* name;
        PRNFORM in;
        int nFound;
        std::string strName;
        LONG lOrientation;
    } rows[] = {
        {"A4 by its size", Form("", 9921, 14031, 0, 1), 1, "A4", 1},
        {"millimetres rounded the other way", Form("", 9920, 14032, 0, 1), 1, "A4", 1},
        {"A4 turned", Form("", 14031, 9921, 0, 2), 1, "A4", 2},
        {"no form of that size", Form("", 1000, 1000, 0, 1), 0, "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PRNFORM out{};
        EXPECT_EQ(PrnFindForm(row.in, &out), row.nFound);
        EXPECT_EQ(PrnFormName(out), row.strName);
        EXPECT_EQ(out.lOrientation, row.lOrientation);
        if (row.nFound != 0) {
            // The result carries the form's own size, not the caller's: asking for 9920 gives
            // 9921. A turned request gets the sides turned as well, so its width is 14031.
            EXPECT_EQ(out.lWidth, row.in.lWidth < row.in.lLength ? 9921 : 14031) << "as the paper lies";
        }
    }
    EXPECT_EQ(PrnPaperNameForSize(14031, 9921, 2), "A4");
    EXPECT_EQ(PrnPaperNameForSize(14031, 9921, 1), "") << "the orientation must agree";
}

TEST_F(PaperTest, AnUnnamedPaperIsLookedUpUnderAGenericName)
{
    PRNFORM work{};
    // The return value is 1 when the printer lacks the form and 0 when it has it. Here 10200 /
    // 1200 is 8.5 and 13800 / 1200 is 11.5, which are cut to 8 and 11 in the generic name.
    EXPECT_EQ(PrnPrinterLacksForm(Form("", 10200, 13800, 1, 1), &work), 1);
    EXPECT_EQ(PrnFormName(work), "Generic 8 x 11 in") << "whole inches, cut";
    EXPECT_EQ(PrnPrinterLacksForm(Form("", 10200, 13200, 1, 1), &work), 0);
    EXPECT_EQ(PrnFormName(work), "Letter");
    EXPECT_EQ(PrnPrinterLacksForm(Form("", 1200, 2400, 4, 1), &work), 1);
    EXPECT_EQ(PrnFormName(work), "") << "labels are not renamed";
}

TEST_F(PaperTest, AMatchedPaperTakesTheFormsSizesTypeAndOrientation)
{
    // A match fills in the form's type and orientation but keeps the caller's spelling, so "a4"
    // stays "a4" and "Mine" stays "Mine" even when found by size. Only a trailing "Landscape" is
    // removed. With no match the record is left as it came.
    const struct {
        const char* name;
        PRNFORM in;
        int nMatched;
        PRNFORM out;
    } rows[] = {
        {"by name, letter case ignored", Form("a4", 0, 0, 0, 2), 1, Form("a4", 9921, 14031, 1, 1)},
        {"landscape-named keeps landscape", Form("Legal Landscape", 0, 0, 0, 1), 1,
         Form("Legal", 10200, 16800, 1, 2)},
        {"a named paper lying turned", Form("Letter", 13200, 10200, 0, 1), 1, Form("Letter", 13200, 10200, 1, 2)},
        {"by size when the name is unknown", Form("Mine", 6600, 10200, 0, 1), 1, Form("Mine", 6600, 10200, 1, 1)},
        {"nothing matches", Form("Mine", 10, 10, 3, 1), 0, Form("Mine", 10, 10, 3, 1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PRNFORM f = row.in;
        EXPECT_EQ(PrnMatchForm(&f), row.nMatched);
        EXPECT_EQ(PrnFormName(f), PrnFormName(row.out));
        EXPECT_EQ(f.lWidth, row.out.lWidth);
        EXPECT_EQ(f.lLength, row.out.lLength);
        EXPECT_EQ(f.lType, row.out.lType);
        EXPECT_EQ(f.lOrientation, row.out.lOrientation);
    }
}

TEST_F(PaperTest, MarginsOfAPDFPageAreNone)
{
    // The arrays start non-zero, so the zeros expected afterwards must have been written by the
    // call.
    WORD aw[4] = {1, 2, 3, 4};
    PrnGetPaperMargins("", 0, 10200, 13200, 1, aw);
    // The OR of the four words is zero only if each of them is.
    EXPECT_EQ(aw[0] | aw[1] | aw[2] | aw[3], 0);
    WORD awMetrics[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    PrnPaperMetrics("A4 Landscape", awMetrics);
    for (WORD w : awMetrics)
        EXPECT_EQ(w, 0);
}

// ---- Commands ----

struct PAPERARGS {
    // A non-null old name adds a leading parameter and shifts the others up by one; null gives the
    // layout of PaperSizeAdd.
    const char16_t* pwzOld;   // PaperSizeResave only
    const char16_t* pwzName;
    LONG lWidth, lLength, lFlags, lType;
};

void FillPaper(CQMToken& tok, const PAPERARGS& a)
{
    // k is the shift caused by the old name: 13 parameters for an add, 14 for a resave. The
    // positions below are written relative to it so that one routine serves both commands.
    const UINT k = a.pwzOld != nullptr ? 1 : 0;
    (void)tok.SetParamCount(13 + k);
    if (k != 0)
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(a.pwzOld));
    (void)tok.SetParamString(k, reinterpret_cast<LPCWSTR16>(a.pwzName));
    (void)tok.SetParamMeasure(k + 1, a.lWidth);
    (void)tok.SetParamMeasure(k + 2, a.lLength);
    (void)tok.SetParamMeasure(k + 3, 12);
    (void)tok.SetParamMeasure(k + 4, 24);
    (void)tok.SetParamInteger(k + 5, a.lFlags);
    (void)tok.SetParamInteger(k + 6, 32);
    (void)tok.SetParamInteger(k + 7, a.lType);
    (void)tok.SetParamInteger(k + 8, 2);
    // The four address cells get 900, 1000, 1100 and 1200. Being distinct, they show which cell
    // reached lReturnX (the first) and lMailY (the last).
    for (UINT i = 9; i <= 12; ++i)
        (void)tok.SetParamTypeX(k + i, LONG(100 * i));
}

TEST_F(PaperTest, PaperSizeAddMakesAFormFromItsParameters)
{
    const LONG cBefore = FormCount();
    CQMToken tok(33433);
    FillPaper(tok, {nullptr, u"Postcard", 4800, 7200, 3, 7});
    // The handlers return 0 for success, unlike the lookup functions above, where 0 means nothing
    // was found.
    ASSERT_EQ(PaperSizeAdd(&tok), 0);
    EXPECT_EQ(FormCount(), cBefore + 1);
    const PRNFORM f = Named("Postcard");
    EXPECT_EQ(f.lWidth, 4800);
    EXPECT_EQ(f.lLength, 7200);
    EXPECT_EQ(f.lWidthAdjust, 12);
    EXPECT_EQ(f.lLengthAdjust, 24);
    EXPECT_EQ(f.lOrientation, kPrnPortrait) << "flags 3 are not landscape for an add";
    EXPECT_EQ(f.lLocation, 32);
    EXPECT_EQ(f.lType, 7);
    EXPECT_EQ(f.bUse, 2);
    EXPECT_EQ(f.lReturnX, 900);
    EXPECT_EQ(f.lMailY, 1200);

    CQMToken again(33433);
    // The name differs from the stored one only in letter case, so the refusal shows that
    // duplicates are detected without regard to case.
    FillPaper(again, {nullptr, u"postcard", 4800, 7200, 1, 7});
    EXPECT_EQ(PaperSizeAdd(&again), kTokFailed) << "the settings refuse a second form of the name";
}

TEST_F(PaperTest, PaperSizeResaveReplacesOrRenames)
{
    CQMToken add(33433);
    FillPaper(add, {nullptr, u"Postcard", 4800, 7200, 1, 7});
    ASSERT_EQ(PaperSizeAdd(&add), 0);
    // Taken after the add, so it includes "Postcard". Replacing and renaming must both leave it
    // unchanged, and the final delete lowers it by one.
    const LONG cForms = FormCount();

    CQMToken same(33397);
    FillPaper(same, {u"Postcard", u"Postcard", 7200, 4800, 3, 7});
    ASSERT_EQ(PaperSizeResave(&same), 0);
    EXPECT_EQ(FormCount(), cForms);
    EXPECT_EQ(Named("Postcard").lOrientation, kPrnLandscape) << "flags 3 are landscape for a resave";
    EXPECT_EQ(Named("Postcard").lWidth, 7200);

    CQMToken renamed(33397);
    // Old and new names differ, so the form must disappear under the first and appear under the
    // second, with the total unchanged.
    FillPaper(renamed, {u"Postcard", u"Card", 4800, 7200, 1, 7});
    ASSERT_EQ(PaperSizeResave(&renamed), 0);
    EXPECT_EQ(FormCount(), cForms);
    EXPECT_EQ(Named("Postcard").szName[0], 0) << "deleted";
    EXPECT_EQ(Named("Card").lWidth, 4800);

    CQMToken missing(33397);
    FillPaper(missing, {u"Nowhere", u"Card 2", 4800, 7200, 1, 7});
    // A resave needs an existing form under the old name; it does not fall back to adding the new
    // one.
    EXPECT_EQ(PaperSizeResave(&missing), kTokFailed);

    CQMToken del(33434);
    (void)del.SetParamCount(1);
    (void)del.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Card"));
    EXPECT_EQ(PaperSizeDelete(&del), 0);
    EXPECT_EQ(FormCount(), cForms - 1);
    EXPECT_EQ(PaperSizeDelete(&del), kTokFailed) << "gone already";
}

TEST_F(PaperTest, PaperCommandsCheckTheKindOfEveryParameter)
{
    // Each row spoils one cell of an otherwise valid command, so a rejection can only come from
    // the kind of that cell.
    const struct {
        const char* name;
        UINT iParam;   // in PaperSizeAdd's positions
        char chKind;   // what the cell is made instead
    } rows[] = {
        {"a name that is no 16-bit text", 0, 'N'},
        {"a width that is no measure", 1, 'I'},
        {"flags that are no integer", 5, 'W'},
        {"a use that is no integer", 8, 'X'},
        {"an address that is no 'X'", 12, 'I'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(33433);
        FillPaper(tok, {nullptr, u"Bad", 4800, 7200, 1, 1});
        switch (row.chKind) {
        case 'N': (void)tok.SetParamAnsiString(row.iParam, "Bad"); break;
        case 'I': (void)tok.SetParamInteger(row.iParam, 5); break;
        case 'W': (void)tok.SetParamMeasure(row.iParam, 5); break;
        default: (void)tok.SetParamTypeX(row.iParam, 5); break;
        }
        // A malformed command gives kTokBadParam, while a well-formed one that cannot be carried
        // out gives kTokFailed. The check after it confirms that no form was added along the way.
        EXPECT_EQ(PaperSizeAdd(&tok), kTokBadParam);
        EXPECT_EQ(Named("Bad").szName[0], 0);
    }
    CQMToken few(33433);
    FillPaper(few, {nullptr, u"Bad", 4800, 7200, 1, 1});
    (void)few.SetParamCount(12);
    EXPECT_EQ(PaperSizeAdd(&few), kTokBadParam);
    CQMToken oldName(33397);
    // "Letter" is a form the printer has, so the number put in place of the old name is the only
    // reason left for the refusal.
    FillPaper(oldName, {u"Letter", u"Letter", 4800, 7200, 1, 1});
    (void)oldName.SetParamInteger(0, 1);
    EXPECT_EQ(PaperSizeResave(&oldName), kTokBadParam);
    CQMToken delNumber(33434);
    (void)delNumber.SetParamCount(1);
    (void)delNumber.SetParamInteger(0, 1);
    EXPECT_EQ(PaperSizeDelete(&delNumber), kTokBadParam);
}

TEST_F(PaperTest, AFormSentAsCommandsComesBackTheSame)
{
    PRNFORM f = Form("Index card", 3600, 6000, 7, 2);
    f.lLocation = 32;
    f.bUse = 1;
    f.lReturnX = 120;
    // The send functions return 1 for success and 0 for refusal, the opposite sense to the
    // handlers' 0 for success.
    ASSERT_EQ(PrnSendPaperSizeAdd(f), 1);
    PRNFORM got = Named("Index card");
    EXPECT_EQ(got.lOrientation, kPrnLandscape);
    // The width stays 3600 although the form is landscape and narrower than it is long:
    // orientation travels separately and the sides are not swapped on the way.
    EXPECT_EQ(got.lWidth, 3600);
    EXPECT_EQ(got.lLocation, 32);
    EXPECT_EQ(got.lReturnX, 120);
    f.lWidth = 3700;
    // The name is unchanged, so the resave replaces the stored form, and the same record can then
    // be refused as a duplicate by the last add.
    ASSERT_EQ(PrnSendPaperSizeResave(f), 1);
    EXPECT_EQ(Named("Index card").lWidth, 3700);
    EXPECT_EQ(PrnSendPaperSizeAdd(f), 0) << "a second add is refused";
}

}  // namespace
