// caseconv_test.cpp: upper-case conversion over a selection of fixture text, the text read back.
#include "seltest.h"

#include "commands/caseconv.h"
#include "support/tblrange.h"
#include "support/seamcalls.h"
#include "engine/wordscan.h"
#include "tables/seams.h"
#include "tools/capsseams.h"

#include <string>

namespace {

// Each test sends a conversion token over a selection and reads the text back. The fixture works
// on globals, so the exception seams are cleared both before and after a test.
class CaseConv : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        g_prfCapsSeams = PRFCAPSSEAMS{};
        // Matches the language that ExceptionDocument gives its list, so the list is found for
        // this text.
        g_fmt.settings.abLanguage[0] = 'e';
        g_fmt.settings.abLanguage[1] = 'n';
    }
    void TearDown() override
    {
        // pwzText may still point into m_exceptions, which goes away with the fixture, so the
        // pointer must not outlive the test.
        g_prfCapsSeams = PRFCAPSSEAMS{};
        SetTableCellRange(FALSE);
        Selection::TearDown();
    }
    // Selects [lFrom, lTo) of the text and sends the command.
    void Convert(WORD wNumber, std::initializer_list<BYTES> text, LONG lFrom, LONG lTo)
    {
        g_fmt.lineReserve = 0xFFFF;   // below the break zone: soft spaces stay spaces
        NextText(text);
        // A failed ASSERT here returns from Convert alone; the calling test runs on to its own
        // checks.
        ASSERT_EQ(Send(0x0378, {0}), 0);
        // The far end comes first in the arguments: a range of 0 to 14 is sent as {14, 0}.
        ASSERT_EQ(Send(0x8696, {lTo, lFrom}), 0);
        CQMToken tok(wNumber);
        EXPECT_EQ(tok.Send(), 0);
    }
    // A conversion leaves the insertion point at a forward selection's far end: the fixture's
    // formatter position goes back to the text's top before the next text replaces it.
    void NextText(std::initializer_list<BYTES> text)
    {
        if (g_eng.pText != nullptr) {
            (void)Send(0x0005, {});
            MoveTo(0);
        }
        Text(text, 0);
    }
    void ExceptionDocument(const std::u16string& text)
    {
        // Only a pointer is handed to the seams, so the words are kept in the member. A new list
        // replaces the old string, and the pointer is then taken again.
        m_exceptions = text;
        g_prfCapsSeams.achLanguage[0] = 'e';
        g_prfCapsSeams.achLanguage[1] = 'n';
        g_prfCapsSeams.pwzText = reinterpret_cast<const WCHAR16*>(m_exceptions.c_str());
    }
    std::u16string m_exceptions;
};

// Ranges count a code as one position: "ab", the code and "cd" make 5, so both letter pairs are
// converted.
TEST_F(CaseConv, UpperCaseReplacesOnlyTheLettersThatChange)
{
    const BYTES bold = F(kCodeAttrOn, {12});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        LONG lFrom, lTo;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"letters, digits and punctuation", {Ch("ab1;cD")}, 0, 6, {Ch("AB1;CD")}},
        {"a code inside stays", {Ch("ab"), bold, Ch("cd")}, 0, 5, {Ch("AB"), bold, Ch("CD")}},
        {"only the selected part", {Ch("abcdef")}, 2, 4, {Ch("abCDef")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        NextText(row.text);
        ASSERT_EQ(Send(0x0378, {0}), 0);
        ASSERT_EQ(Send(0x8696, {row.lTo, row.lFrom}), 0);
        // Cleared after selecting, so that the damaged bit checked below can only come from the
        // conversion.
        g_eng.doc.bSelFlags = 0;
        CQMToken tok(0x0019);
        EXPECT_EQ(tok.Send(), 0);
        ExpectText(row.expected);
        EXPECT_NE(g_eng.doc.bSelFlags & kEngSelFlagDamaged, 0) << "the selection is drawn again";
        (void)Send(0x0005, {});
    }
}

TEST_F(CaseConv, ASelectionMadeBackwardsIsWalkedFromItsFirstEnd)
{
    Text({Ch("abcdef")}, 4);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    // The selection runs from 4 back to 1, so positions 1, 2 and 3 are converted and "bcd" becomes
    // "BCD".
    ExtendTo(1);
    CQMToken tok(0x0019);
    EXPECT_EQ(tok.Send(), 0);
    ExpectText({Ch("aBCDef")});
    EXPECT_EQ(Cursor(), 1u) << "the insertion point goes back to the first end";
}

TEST_F(CaseConv, ASelectionMadeForwardsKeepsItsInsertionPointAtTheFarEnd)
{
    Text({Ch("abcdef")}, 1);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(4);
    CQMToken tok(0x0019);
    EXPECT_EQ(tok.Send(), 0);
    ExpectText({Ch("aBCDef")});
    EXPECT_EQ(Cursor(), 4u) << "the selection stays over the converted letters";
    EXPECT_NE(g_eng.doc.wSelection, 0);
}

TEST_F(CaseConv, WithoutASelectionNothingChanges)
{
    Text({Ch("abc")}, 1);
    CQMToken tok(0x0019);
    // A missing selection is no error: the command answers 0 and leaves the text alone.
    EXPECT_EQ(tok.Send(), 0);
    ExpectText({Ch("abc")});
}

TEST_F(CaseConv, LowerCaseReplacesOnlyTheLettersThatChange)
{
    // The end 9 is six characters, one code and two letters.
    Convert(0x001A, {Ch("AB1;cD"), F(kCodeAttrOn, {12}), Ch("EF")}, 0, 9);
    ExpectText({Ch("ab1;cd"), F(kCodeAttrOn, {12}), Ch("ef")});
    EXPECT_NE(g_eng.doc.bSelFlags & kEngSelFlagDamaged, 0);
}

// An excepted word keeps its first letter as typed, not forced to lower case, while its other
// letters are lowered. With "of the" on the list, "of" stays "of", but "THE" becomes "The" and
// "OF" becomes "Of".
TEST_F(CaseConv, InitialCapitalsFollowTheExceptionList)
{
    struct ROW {
        const char* name;
        const char16_t* exceptions;   // null: the language has no exception document
        std::initializer_list<BYTES> text;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"every word without a list", nullptr, {Ch("hELLO wORLD of")}, {Ch("Hello World Of")}},
        {"an excepted word keeps its first letter", u"of the", {Ch("tale of THE OF two")},
         {Ch("Tale of The Of Two")}},
        {"a soft space separates words", nullptr, {Ch("ab"), B(0x80), Ch("cd")}, {Ch("Ab"), B(0x80), Ch("Cd")}},
        {"digits and punctuation stay", u"x", {Ch("1st;and")}, {Ch("1st;And")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is restarted by hand for each row. Otherwise the list of the second row
        // would still be set for the third, which expects none.
        TearDown();
        SetUp();
        if (row.exceptions != nullptr)
            ExceptionDocument(row.exceptions);
        // The byte total serves as the range's end because every letter and the soft space here
        // take one byte.
        size_t cb = 0;
        for (const BYTES& b : row.text)
            cb += b.size();
        Convert(0x01E9, row.text, 0, LONG(cb));
        ExpectText(row.expected);
    }
}

TEST_F(CaseConv, TheCharacterClassCapitalisesAnExceptedWordAtItsStart)
{
    // The class callback calls 'o' a letter that always starts a word in capitals.
    EngSetCharClassHook(
        [](ENGCHARCLASSREQ* pReq) {
            pReq->dwKind = 0;
            // Only 'o' gets 0x04, so "of" and "on" are capitalised although the list holds both.
            // "tOo" starts with 't' and is not listed, so it becomes "Too" with or without the
            // callback.
            pReq->dwOut = pReq->ch == u'o' ? 0x04 : 0;
        },
        nullptr);
    ExceptionDocument(u"of on");
    Convert(0x01E9, {Ch("tale of on tOo")}, 0, 14);
    // The hook is global and has to be removed before the second half, and before other tests run.
    EngSetCharClassHook(nullptr, nullptr);
    ExpectText({Ch("Tale Of On Too")});

    // Without the callback the list decides.
    ExceptionDocument(u"of on");
    Convert(0x01E9, {Ch("tale of on tOo")}, 0, 14);
    ExpectText({Ch("Tale of on Too")});
}

TEST_F(CaseConv, AFullListSendsOtherWordsToTheExceptionDocument)
{
    std::u16string words;
    // Makes w0 to w149, exactly 150 words, so that "zebra" is the 151st.
    for (int i = 0; i < 150; ++i) {
        words += u"w";
        for (char c : std::to_string(i))
            words.push_back(char16_t(c));
        words += u" ";
    }
    words += u"zebra";   // past the 150 the list keeps: only the document holds it
    ExceptionDocument(words);
    EngSeamCallsClear();
    Convert(0x01E9, {Ch("zebra lion")}, 0, 10);
    ExpectText({Ch("zebra Lion")});
    // A recorded search shows that the document itself was asked; "lion" is in neither place and
    // gets its capital.
    EXPECT_EQ(EngSeamLastValue("FndRunSearch"), 320);

    // With fewer words the list alone decides.
    ExceptionDocument(u"of");
    // Without this the search of the first half would still be on record and the check for -1
    // could not hold.
    EngSeamCallsClear();
    (void)Send(0x0005, {});
    Convert(0x01E9, {Ch("zebra")}, 0, 5);
    ExpectText({Ch("Zebra")});
    EXPECT_EQ(EngSeamLastValue("FndRunSearch"), -1);
}

}  // namespace
