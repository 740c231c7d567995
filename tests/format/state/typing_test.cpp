// typing_test.cpp: typed text at the cursor (the codes each typed character inserts, the
// commands the formatting keys send, the reformat mode) and the typing corrections.
#include "cmdnumbers.h"
#include "format/state/steptest.h"

#include "commands/typingseams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/markers.h"
#include "support/seamcalls.h"
#include "format/state/corrections.h"
#include "format/state/typing.h"
#include "platform/win/winuser.h"
#include "support/docpages.h"
#include "tools/typingseams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each entry pairs a command number with its first parameter, in the order sent. A command sent
// without parameters is recorded with -1, which is how the tab rows tell theirs apart from a
// parameter of 0.
std::vector<std::pair<WORD, LONG>> g_typedSent;
BYTE g_bAutoSeen = 0xFF;   // the correction flags as the last command was sent

// Stands in for the real commands. The flags are copied at the moment of the call because the
// converter test needs their value in the middle of typing, and they are back to their old value
// once the insertion returns.
int RecordTypedSent(CQMToken* pToken)
{
    g_bAutoSeen = g_eng.bAutoFlags1;
    g_typedSent.emplace_back(pToken->m_wNumber, pToken->m_cParams > 0 ? pToken->ParamValue(0) : -1);
    return 0;
}

// Fixture for typed text and corrections: on top of the step fixture's text and widths it makes
// the document current, resets the proofing and editing seams, and catches the formatting commands
// instead of running them. A test reads the outcome from the text, g_typedSent, the seam
// structures and the recorded seam calls.
class Typing : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_eng.pDocCur = &g_eng.doc;
        // A line wide enough that a typed space does not break it.
        g_fmt.lineLimit = 0xFFFF;
        g_fmt.wLimitRight = 0xFFFF;
        g_typedSent.clear();
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        g_edtTypingSeams = EDTTYPINGSEAMS{{}, -1};
        // Only these five commands are caught and recorded; a row that expects some other command
        // needs it added to this list.
        for (WORD w : {kCmdTab, kCmdAttributeAppearanceOn, kCmdAttributeAppearanceOff,
                       kCmdAttributeRelativeSize, kCmdAttributePosition})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, RecordTypedSent));
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The recording handlers go before the state they report on is reset.
        m_handlers.clear();
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        g_edtTypingSeams = EDTTYPINGSEAMS{{}, -1};
        g_eng.bAutoFlags1 = g_eng.bAutoFlags2 = 0;
        g_eng.capsLockFixPending = 0;
        // The caps lock toggle is set in the thread's keyboard table, which outlives a test, so an
        // all-zero table is put back for those that follow.
        BYTE abKeys[256] = {};
        SetKeyboardState(abKeys);
        g_eng.pDocCur = nullptr;
        StepTest::TearDown();
    }
    // Collects the values of the recorded calls with this name, in call order. The names are
    // compared by content, not by pointer, and a seam that was never called gives an empty list.
    static std::vector<LONG> SeamValues(const char* pszName)
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == pszName)
                v.push_back(c.lValue);
        return v;
    }
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(Typing, EachTypedCharacterInsertsItsCodesOrSendsItsCommand)
{
    using SENT = std::vector<std::pair<WORD, LONG>>;
    struct ROW {
        const char* name;
        std::u16string typed;
        BYTES inserted;
        SENT sent;
        std::vector<LONG> words;   // kinds of typed-word processing
    } rows[] = {
        {"a letter", u"x", Ch("x"), {}, {}},
        {"a space is the soft space", u" ", B(0x80), {}, {1}},
        {"no 8-bit code: the 0xF0 form", u"\u0152", Ext(0x0152), {}, {}},
        {"a hyphen", u"-", B(0x84), {}, {}},
        {"the hyphen key", u"\uFB05", B(0x84), {}, {}},
        {"a hard space", u"\uFB02", B(0x81), {}, {1}},
        {"a soft hyphen", u"\uFB03", B(0x82), {}, {}},
        {"0xFB07", u"\uFB07", B(0x86), {}, {}},
        {"the tab keys", u"\uF909\uFC45", {}, {{kCmdTab, -1}, {kCmdTab, -1}}, {}},
        {"the page key", u"\uF90C", B(0xC7), {}, {4}},
        {"the return key", u"\uFB16", B(0xCC), {}, {3}},
        {"relative sizes", u"\uFC66\uFC6A\uFC76\uFC7A", {},
         {{kCmdAttributeRelativeSize, 0}, {kCmdAttributeRelativeSize, 4},
          {kCmdAttributeRelativeSize, 5}, {kCmdAttributeRelativeSize, 5}}, {}},
        {"positions", u"\uFC6B\uFC6C\uFC7B\uFC7C", {},
         {{kCmdAttributePosition, 5}, {kCmdAttributePosition, 6},
          {kCmdAttributePosition, 7}, {kCmdAttributePosition, 7}}, {}},
        {"appearance on and off", u"\uFC6D\uFC75\uFC7D\uFC85", {},
         {{kCmdAttributeAppearanceOn, 7}, {kCmdAttributeAppearanceOn, 15},
          {kCmdAttributeAppearanceOff, 7}, {kCmdAttributeAppearanceOff, 15}}, {}},
        {"keys between letters", u"x\uFC6Dy", Ch("xy"), {{kCmdAttributeAppearanceOn, 7}}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The cursor stands between 'a' and 'b', so codes put in the wrong place or a neighbour
        // overwritten both show in the text comparison below.
        Make({Ch("a"), Ch("b")}, 1);
        g_typedSent.clear();
        EngSeamCallsClear();
        FmtInsertTypedText(reinterpret_cast<LPCWSTR16>(row.typed.c_str()));
        BYTES expected = Ch("a");
        expected.insert(expected.end(), row.inserted.begin(), row.inserted.end());
        expected.push_back('b');
        EXPECT_EQ(Text(), expected);
        // Counted in bytes of the code text: for "x, key, y" two codes go in and the cursor ends
        // at 3, since the key between them only sends a command.
        EXPECT_EQ(Cursor(), 1 + row.inserted.size()) << "the cursor follows what was inserted";
        EXPECT_EQ(g_typedSent, row.sent);
        EXPECT_EQ(SeamValues("PrfProcessTypedWord"), row.words);
        EXPECT_EQ((g_eng.doc.bModified & 0x05) != 0, !row.inserted.empty()) << "only an insertion changes the document";
        // Cleared so that a row which only sends commands is not judged by the insertion of the
        // row before it.
        g_eng.doc.bModified = 0;
    }
}

TEST_F(Typing, TheReformatModeIsChosenOnceForTheCall)
{
    struct ROW {
        const char* name;
        BYTES after;
        BYTE bHeightFlags;
        int nPage;          // the formatter's page of two, the second the text's last; -1 none
        bool fFull;
    } rows[] = {
        {"a code after the cursor: the range", Ch("b"), 0, -1, false},
        {"a code after skip codes: the range", Txt({B(0x88), Ch("b")}), 0, -1, false},
        {"only skip codes to the end: full", B(0x88), 0, -1, true},
        {"only skip codes, on a page before the last: full", B(0x88), 0, 0, true},
        {"only skip codes, on the text's last page: the range", B(0x88), 0, 1, false},
        {"a fixed line height: full", Ch("b"), 0x01, -1, true},
        {"a fixed line height on the last page: full", Ch("b"), 0x01, 1, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), row.after}, 1);
        DocPageList pages;
        // With -1 the page list stays empty. Otherwise it gets two pages, the second marked last,
        // and nPage counts from 0, so 1 makes the last page current. The list is local to the loop
        // body, so each row builds its own.
        if (row.nPage >= 0) {
            (void)pages.Add();
            pages.Add()->pageFlags = kDpKindLast;
            (void)EngListSeek(&DocPageList::List(), DWORD(row.nPage));
        }
        g_fmt.lineTextChars = 0;   // no text measured on the line yet
        g_fmt.lineHeightFlags = row.bHeightFlags;
        FmtInsertTypedText(reinterpret_cast<LPCWSTR16>(u"xy"));
        // Make cleared bFmtFlags after building the text, so a reformat bit found here was set by
        // this insertion.
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0, row.fFull);
        g_fmt.lineHeightFlags = 0;
    }
}

TEST_F(Typing, ThePendingCorrectionRunsAfterTheText)
{
    Make({Ch("ab")}, 1);
    g_prfTypingSeams.fWordEndTest = TRUE;
    g_prfTypingSeams.fWordEnd = TRUE;
    FmtInsertTypedText(reinterpret_cast<LPCWSTR16>(u"x"));
    EXPECT_FALSE(g_prfTypingSeams.fWordEnd) << "the word-end bit is cleared after the text";
    g_prfTypingSeams.fCorrectionPending = TRUE;
    FmtInsertTypedText(reinterpret_cast<LPCWSTR16>(u"x"));
    // The recorded calls are not cleared between the two insertions, so a count of one covers
    // both: a word end alone must not have run the correction as well.
    EXPECT_EQ(SeamValues("PrfRunPendingCorrection").size(), 1u);
    EXPECT_FALSE(g_prfTypingSeams.fCorrectionPending);
}

// A converter double: upper-cases at most two characters a piece, 16-bit or 8-bit by its kind;
// a '!' becomes the bold key, whose command shows the correction flags while the text is typed.
int UpperPieces(const PRFCONVERTER* pConverter, LPCWSTR16 pwzSrc, int cchSrc, BYTE* pOut, int cbOut, int* pcchUsed)
{
    // The limit of two forces the caller to loop: "xy!z" arrives as "xy" and then "!z", and a text
    // of three characters ends with a piece of one.
    const int cch = cchSrc < 2 ? cchSrc : 2;
    int cb = 0;
    for (int i = 0; i < cch; ++i) {
        WCHAR16 ch = WCHAR16(pwzSrc[i] >= 'a' && pwzSrc[i] <= 'z' ? pwzSrc[i] - 32 : pwzSrc[i]);
        if (ch == '!')
            ch = 0xFC72;
        if (pConverter->nKind == kPrfConverterWide) {
            if (cb + 2 > cbOut)
                break;
            // Low byte first, so the caller can read the buffer as 16-bit characters.
            pOut[cb++] = BYTE(ch);
            pOut[cb++] = BYTE(ch >> 8);
        } else {
            if (cb + 1 > cbOut)
                break;
            pOut[cb++] = BYTE(ch);
        }
    }
    *pcchUsed = cch;
    // The result counts bytes while *pcchUsed counts source characters: a full wide piece returns
    // 4 for 2 characters used, an 8-bit one 2 for 2.
    return cb;
}

TEST_F(Typing, AConvertedReplacementIsTypedPieceByPieceWithoutAutomaticCorrection)
{
    {
        SCOPED_TRACE("16-bit");
        // All bits set, so the check that the capitalize flag was off fails if no command ever
        // reached the recorder.
        g_bAutoSeen = 0xFF;
        Make({Ch("a"), Ch("b")}, 1);
        g_eng.bAutoFlags1 = kEngAuto1Capitalize | kEngAuto1TwoCapitals;
        const PRFCONVERTER conv{kPrfConverterWide, UpperPieces};
        FmtInsertConverted(&conv, reinterpret_cast<LPCWSTR16>(u"xy!z"), 4);
        EXPECT_EQ(Text(), Ch("aXYZb"));
        // The '!' became 0xFC72, five above 0xFC6D, which sends appearance 7, hence 12. It leaves
        // no code in the text.
        EXPECT_EQ(g_typedSent, (std::vector<std::pair<WORD, LONG>>{{kCmdAttributeAppearanceOn, 12}}));
        EXPECT_EQ(g_bAutoSeen & kEngAuto1Capitalize, 0) << "off while the text is typed";
        EXPECT_EQ(g_eng.bAutoFlags1, kEngAuto1Capitalize | kEngAuto1TwoCapitals) << "the flag comes back";
    }
    {
        SCOPED_TRACE("8-bit");
        Make({Ch("a"), Ch("b")}, 1);
        const PRFCONVERTER conv{1, UpperPieces};
        // The flags set in the first block are still in force here, which is what the last check
        // of this block relies on.
        FmtInsertConverted(&conv, reinterpret_cast<LPCWSTR16>(u"xyz"), 3);
        EXPECT_EQ(Text(), Ch("aXYZb"));
        EXPECT_EQ(g_eng.bAutoFlags1, kEngAuto1Capitalize | kEngAuto1TwoCapitals) << "the flag comes back";
    }
}

TEST(TypedCase, CaseKinds)
{
    // The rows fix the boundaries: two leading capitals need a lowercase letter after them, a
    // leading parenthesis is passed over, and caps lock means a small first letter followed by
    // capitals only, so "tHe" is neither.
    struct ROW {
        const char16_t* word;
        int nKind;
    } rows[] = {
        {u"THe", kFmtCaseTwoCapitals}, {u"(THe", kFmtCaseTwoCapitals}, {u"THE", kFmtCaseNone},
        {u"tHE", kFmtCaseCapsLock},    {u"tHe", kFmtCaseNone},         {u"The", kFmtCaseNone},
        {u"t", kFmtCaseNone},          {u"", kFmtCaseNone},            {u"12", kFmtCaseNone},
    };
    for (const ROW& row : rows) {
        // The trace label narrows each character to a byte, which suits the plain ASCII words used
        // here.
        SCOPED_TRACE(std::string(row.word, row.word + std::char_traits<char16_t>::length(row.word)));
        EXPECT_EQ(FmtCaseKind(reinterpret_cast<LPCWSTR16>(row.word)), row.nKind);
    }
}

// The proofing component's double: the word's bounds leave out one leading character; the
// ordinal check answers 32 with the suffix flag.
void BoundsAndOrdinals(PRFREQUEST* p)
{
    // For "(hELLO" the bounds are 1 to 6, leaving the parenthesis outside the word. Any other
    // request falls through to the ordinal answer, so one double serves both correction tests.
    if (p->wRequest == kPrfRequestBounds) {
        p->iStartOut = p->pwzWord[0] == '(' ? 1 : 0;
        p->iEndOut = p->cchWord;
        p->wResult = 1;
        return;
    }
    p->wFlags = 0x01;
    p->wResult = 32;
}

TEST_F(Typing, TwoCapitalsAreLoweredOnlyWhileThatCorrectionIsOn)
{
    Make({Ch("ab")}, 1);
    g_edtTypingSeams.iWordFound = 0;
    FmtFixTypedCase(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"THe"));
    EXPECT_TRUE(g_edtTypingSeams.replaced.empty()) << "correction off";
    g_eng.bAutoFlags1 = kEngAuto1TwoCapitals;
    FmtFixTypedCase(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"THe"));
    EXPECT_EQ(g_edtTypingSeams.replaced, u"The");
    // Lowering the second capital must not be taken for a caps lock fix, which would set this to
    // 1.
    EXPECT_EQ(g_eng.capsLockFixPending, 0);
}

TEST_F(Typing, ACapsLockWordIsRecasedOnlyWhileCapsLockIsToggledOn)
{
    Make({Ch("ab")}, 1);
    g_prfTypingSeams.pfnRequest = BoundsAndOrdinals;
    g_eng.bAutoFlags2 = kEngAuto2CapsFix;
    FmtFixTypedCase(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"(hELLO"));
    EXPECT_TRUE(g_edtTypingSeams.replaced.empty()) << "caps lock off";
    BYTE abKeys[256] = {};
    // In a keyboard table the low bit of a key's byte is its toggle state; the high bit would mean
    // that the key is held down.
    abKeys[VK_CAPITAL] = 0x01;
    SetKeyboardState(abKeys);
    FmtFixTypedCase(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"(hELLO"));
    EXPECT_EQ(g_edtTypingSeams.replaced, u"(Hello");
    EXPECT_EQ(g_eng.capsLockFixPending, 1);
    // Comparing the whole list also shows that the first call, made with caps lock off, sent no
    // notification.
    EXPECT_EQ(SeamValues("ObjPeerNotifyEvent"), std::vector<LONG>{203});
}

TEST_F(Typing, AnOrdinalGetsItsSuffixRaised)
{
    Make({Ch("ab")}, 1);
    g_prfTypingSeams.pfnRequest = BoundsAndOrdinals;
    FmtFixOrdinal(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"21st"));
    EXPECT_TRUE(g_edtTypingSeams.replaced.empty()) << "correction off";
    g_eng.bAutoFlags2 = kEngAuto2QuickOrdinals;
    FmtFixOrdinal(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"1s2t"));
    EXPECT_TRUE(g_edtTypingSeams.replaced.empty()) << "a digit after the first letter";
    FmtFixOrdinal(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"21st"));
    // The suffix is wrapped in two position keys. Typed as text, 0xFC6B sends position 5 and
    // 0xFC7B position 7, as the table of typed characters above shows.
    EXPECT_EQ(g_edtTypingSeams.replaced, u"21\uFC6Bst\uFC7B");
    // A single 202 for the three calls so far: neither the disabled correction nor the rejected
    // "1s2t" notified anyone.
    EXPECT_EQ(SeamValues("ObjPeerNotifyEvent"), std::vector<LONG>{202});
    // Emptied by hand because the last check expects no replacement and would otherwise see the
    // one just made.
    g_edtTypingSeams.replaced.clear();
    g_prfTypingSeams.pfnRequest = nullptr;
    FmtFixOrdinal(kEngMarkNone, reinterpret_cast<LPCWSTR16>(u"21st"));
    EXPECT_TRUE(g_edtTypingSeams.replaced.empty()) << "no proofing component";
}

}  // namespace
