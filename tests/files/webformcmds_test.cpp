// webformcmds_test.cpp: the paragraph formats of web documents and the submit image, checked by
// the commands they send, answered by test handlers.
#include "files/webforms.h"

#include "engine/instest.h"

#include "core/dispatch.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "files/htmlelement.h"
#include "files/webcodes.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Two kinds of check share this code. In the first, handlers stand in for the commands that
// paragraph formats and submit images send; each table row empties a shared list, makes one call
// and compares the list in order. In the second, the form create and modify functions work on a
// small document, and the codes they write are found by scanning its text, then read back as raw
// bytes and as elements. The engine's document mode is global and steers both, so each fixture
// saves it in SetUp and puts it back in TearDown.
std::vector<std::string> g_formCmdSent;
// What the pick handler returns: 0 lets the submit image go on, 1 stands for a cancelled pick. It
// is global because the handler gets nothing but its token.
int g_nFormCmdPickAnswer = 0;

// Narrows a string parameter one 16-bit unit at a time, which keeps plain ASCII and would mangle
// anything else. A missing or non-string parameter gives an empty string.
std::string FormCmdText(const CQMToken& t)
{
    std::string s;
    if (t.HasParam(0) && t.ParamIsString(0))
        for (auto p = static_cast<const WCHAR16*>(t.Param(0).GetPointer()); *p != 0; ++p)
            s.push_back(char(*p));
    return s;
}

// Writes a command as its number, then parameter 0 if there is one: 215 with the integer 68
// becomes "215 68", 1001 with the string submit becomes the number and the quoted word, and 39
// without parameters is just "39". Later parameters are not recorded, so a row cannot tell a
// difference in them.
int FormCmdRecord(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    if (pToken->HasParam(0))
        s += pToken->ParamIsString(0) ? " \"" + FormCmdText(*pToken) + "\"" : " " + std::to_string(pToken->ParamValue(0));
    g_formCmdSent.push_back(s);
    return 0;
}

// Records before answering, so that a cancelled pick still shows in the list as the one command
// sent.
int FormCmdPick(CQMToken* pToken)
{
    FormCmdRecord(pToken);
    return g_nFormCmdPickAnswer;
}

class WebFormCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list and the answer outlive a test, so leftovers of an earlier one would show up
        // here.
        g_formCmdSent.clear();
        g_nFormCmdPickAnswer = 0;
        m_dwSavedMode = g_eng.doc.bDocMode;
        m_wSavedSelection = g_eng.doc.wSelection;
    }
    void TearDown() override
    {
        g_eng.doc.bDocMode = m_dwSavedMode;
        g_eng.doc.wSelection = m_wSavedSelection;
    }
    // As members, the handlers are in place before SetUp runs and stay until after TearDown. A
    // command under test that has no handler here would not reach the list.
    CTokTestHandler m_system{kCmdStyleSystemOn, FormCmdRecord};
    CTokTestHandler m_outline{kCmdOutlineBeginNew, FormCmdRecord};
    CTokTestHandler m_top{kCmdPosSelectTop, FormCmdRecord};
    // The line-start move is answered with no availability test of its own.
    CTokTestHandler m_line{kWebCmdLineStart, CMDENTRY{FormCmdRecord, 0, 0, nullptr, 0}};
    // The one handler whose answer a row can choose; the others return 0.
    CTokTestHandler m_pick{kCmdFigureRetrieveDlg, FormCmdPick};
    CTokTestHandler m_props{kCmdWebBoxHTMLProperties, FormCmdRecord};
    CTokTestHandler m_insert{kCmdWebInsertElement, FormCmdRecord};
    DWORD m_dwSavedMode = 0;
    WORD m_wSavedSelection = 0;
};

TEST_F(WebFormCmdTest, AParagraphFormatSendsItsSystemStyleOrBeginsItsOutline)
{
    struct Row {
        DWORD dwFormat;
        bool bSelection;
        std::vector<std::string> sent;
    };
    // Formats with a system style of their own send one command. The outline formats first send
    // "215 0", then their 578 command between two 39s. Format 3 matches neither group and ends at
    // "215 0".
    const Row rows[] = {
        {32, false, {"215 68"}},
        {1024, false, {"215 73"}},
        {2048, false, {"215 78"}},
        {8192, false, {"215 79"}},
        {3, false, {"215 0"}},
        {4096, false, {"215 0", "39", "578 80", "39"}},
        {16384, true, {"215 0", "46", "39", "578 48", "39"}},
        {32768, false, {"215 0", "39", "578 51", "39"}},
        {65536, false, {"215 0", "39", "578 81", "39"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dwFormat);
        g_formCmdSent.clear();
        // Only the row for 16384 has a selection, and its list shows the effect: an extra "46"
        // between "215 0" and the first "39".
        g_eng.doc.wSelection = r.bSelection ? 1 : 0;
        WebApplyParagraphFormat(r.dwFormat);
        EXPECT_EQ(g_formCmdSent, r.sent);
    }
}

TEST_F(WebFormCmdTest, ASubmitImageIsAPickedBoxMarkedSubmitInsideAForm)
{
    struct Row {
        const char* pszName;
        int nPick;
        bool bInForm;
        std::vector<std::string> sent;
    };
    // The pick comes first in each row, so cancelling it leaves no form behind. The middle command
    // appears only outside a form, and the box is marked last.
    const Row rows[] = {
        {"outside a form: a form first", 0, false, {"32990", "34413 194", "1001 \"submit\""}},
        {"inside a form", 0, true, {"32990", "1001 \"submit\""}},
        {"the pick is cancelled", 1, false, {"32990"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_formCmdSent.clear();
        g_nFormCmdPickAnswer = r.nPick;
        // Sets or clears just the form bit, starting from the saved mode, so no row inherits the
        // bit from the one before.
        g_eng.doc.bDocMode = r.bInForm ? (m_dwSavedMode | kEngDocModeWebForm) : (m_dwSavedMode & ~DWORD(kEngDocModeWebForm));
        // This token goes straight to the function instead of being dispatched, so its own number
        // is not in the expected lists.
        CQMToken t(0x856E);
        EXPECT_EQ(WebInsertSubmitImage(&t), 0);
        EXPECT_EQ(g_formCmdSent, r.sent);
    }
}

// Legacy control codes written into a document by the form create commands.
class WebFormCreateTest : public InsTest {
protected:
    // The base fixture comes up first because the mode and the text are set on the state it
    // prepares; TearDown runs in the opposite order. Both mode bits are on, so the create commands
    // run as if already inside a form.
    void SetUp() override
    {
        InsTest::SetUp();
        m_dwSavedMode = g_eng.doc.bDocMode;
        g_eng.doc.bDocMode = kEngDocModeWeb | kEngDocModeWebForm;
        Make({Ch("a")}, 1);
    }
    void TearDown() override
    {
        g_eng.doc.bDocMode = m_dwSavedMode;
        InsTest::TearDown();
    }
    // Goes to the first web code of the text and reads it; false without one.
    bool AtFirstCode(VARCODEVIEW* pView)
    {
        const auto text = Text();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == kWebCodeGroup) {
                // The cursor has to stand on the code's group byte: the view is read from there,
                // and so is the element when a test later calls WebElementFromCodeAtCursor.
                GoTo(DWORD(i));
                return EngVarCodeAtCursor(pView);
            }
        }
        return false;
    }
    // Adds the closing zero itself, since the token and WEBWSTRING are handed only a pointer and
    // no length.
    static std::vector<WCHAR16> Wide(const char* psz)
    {
        std::vector<WCHAR16> w(psz, psz + std::strlen(psz));
        w.push_back(0);
        return w;
    }
    DWORD m_dwSavedMode = 0;
};

TEST_F(WebFormCreateTest, ASubmitButtonWithoutTextsHasNoPacketsAndTakesNoRoom)
{
    CQMToken t(0x0403);
    (void)WebFormCreateSubmit(&t);
    VARCODEVIEW v{};
    ASSERT_TRUE(AtFirstCode(&v));
    EXPECT_EQ(v.bSubgroup, kWebSubSingle);
    EXPECT_EQ(v.nIds, 0u);
    ASSERT_GE(v.cbData, 6u);
    // Words in the code's data are stored low byte first, and the kind comes before the width.
    EXPECT_EQ(v.pData[0] | (v.pData[1] << 8), kWebKindSubmit);
    EXPECT_EQ(v.pData[2] | (v.pData[3] << 8), 0) << "no width";
    const std::unique_ptr<CHTMLElement> e = WebElementFromCodeAtCursor(nullptr);
    ASSERT_NE(e, nullptr);
    // The kind is in the code's own data, yet without packets the element read back has no input
    // type.
    EXPECT_EQ(e->InputType(), 0u);
}

TEST_F(WebFormCreateTest, ACheckBoxKeepsItsDataInBothPackets)
{
    const std::vector<WCHAR16> name = Wide("n");
    CQMToken t(0x03F9);
    ASSERT_EQ(t.SetParamCount(2), 1);
    // Parameter 0 is the checked state, read back below as kWebFlagChecked; parameter 1 is the
    // name.
    ASSERT_NE(t.SetParamInteger(0, 1), 0);
    ASSERT_NE(t.SetParamString(1, name.data()), 0);
    (void)WebFormCreateCheckBox(&t);
    VARCODEVIEW v{};
    ASSERT_TRUE(AtFirstCode(&v));
    ASSERT_EQ(v.nIds, 2u);
    // Packet ids lie low byte first as well: packet A in bytes 0 and 1, packet B in bytes 2 and 3.
    // The check for two ids above makes these reads valid.
    const WORD wPacketA = WORD(v.pIds[0] | (v.pIds[1] << 8));
    EXPECT_EQ(WebReadPacket(wPacketA), (WEBBYTES{3, 0, 1, 1, 2, 0, 'n', 0, 0, 0, 0xFF}));
    const std::unique_ptr<CHTMLElement> e = WebElementFromCodeAtCursor(nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->InputType(), kWebInputCheckBox);
    EXPECT_EQ(e->GetFlags(kWebAttrFlags) & kWebFlagChecked, kWebFlagChecked);
    WEBWSTRING text;
    ASSERT_TRUE(e->GetWideText(kWebAttrName, &text));
    EXPECT_EQ(text, WEBWSTRING(name.data()));
}

TEST_F(WebFormCreateTest, AFormCodeIsPairedWithItsSize)
{
    CQMToken t(0x03F5);
    (void)WebFormCreate(&t);
    VARCODEVIEW v{};
    ASSERT_TRUE(AtFirstCode(&v));
    EXPECT_EQ(v.bSubgroup, kWebSubFormStart);
    ASSERT_GE(v.cbData, 4u);
    // 320 is 0x0140, so the bytes are 0x40 and 0x01: 0x40 | (0x01 << 8) gives 320.
    EXPECT_EQ(v.pData[0] | (v.pData[1] << 8), 320);
    EXPECT_EQ(v.pData[2] | (v.pData[3] << 8), 240);
    const std::unique_ptr<CHTMLElement> e = WebElementFromCodeAtCursor(nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_dwId, kWebElemForm);
}

TEST_F(WebFormCreateTest, ModifyingAFormLaysItsNewCodeAroundWhatTheOldOneHeld)
{
    // A form holding a check box, the cursor at one of the form's codes; the new form keeps the
    // check box and takes the new texts.
    const std::vector<WCHAR16> first = Wide("old");
    const std::vector<WCHAR16> second = Wide("new");
    // Lists the web codes in text order. A group byte that does not parse as a code is passed
    // over, and a code with fewer than two ids gets packet B 0.
    const auto FormCodes = [&] {
        std::vector<std::pair<BYTE, WORD>> codes;   // subgroup, packet B
        const auto text = Text();
        for (size_t i = 0; i < text.size(); ++i) {
            VARCODEVIEW v{};
            if (text[i] != kWebCodeGroup || !EngVarCodeParse(text.data() + i, text.size() - i, &v))
                continue;
            codes.emplace_back(v.bSubgroup, v.nIds >= 2 ? WORD(v.pIds[2] | (v.pIds[3] << 8)) : 0);
            // Skips the rest of the code, so that a byte inside it equal to the group byte is not
            // taken for another code. For a code of 20 bytes at offset 1, i becomes 20 and the
            // loop moves it to 21.
            i += v.cbTotal - 1;
        }
        return codes;
    };
    struct ROW {
        const char* pszName;
        int iCursor;   // 0 before the start code, 1 after it, 2 before the end code, 3 after it
    } rows[] = {{"after the start code", 1}, {"before the start code", 0}, {"after the end code", 3},
                {"before the end code", 2}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // A new document for each row, so the form modified in the previous row is gone.
        Make({Ch("a"), Ch("b")}, 1);
        CQMToken create(0x03F5);
        ASSERT_EQ(create.SetParamCount(2), 1);
        ASSERT_NE(create.SetParamString(1, first.data()), 0);
        (void)WebFormCreate(&create);
        // Into the form, between its two codes.
        const auto formText = Text();
        for (size_t i = 0; i < formText.size(); ++i) {
            VARCODEVIEW v{};
            if (formText[i] == kWebCodeGroup && EngVarCodeParse(formText.data() + i, formText.size() - i, &v)) {
                // The first code that parses is the form's start; its offset plus its full length
                // is the place just inside the form.
                GoTo(DWORD(i + v.cbTotal));
                break;
            }
        }
        CQMToken box(0x03F9);
        (void)WebFormCreateCheckBox(&box);
        auto before = FormCodes();
        ASSERT_EQ(before.size(), 3u);
        ASSERT_EQ(before[0].first, kWebSubFormStart);
        ASSERT_EQ(before[1].first, kWebSubSingle);
        ASSERT_EQ(before[2].first, kWebSubFormEnd);
        // The cursor where the row puts it.
        const auto text = Text();
        // Collects four offsets: before and after the start code, then before and after the end
        // code. iCursor indexes them directly. The check box adds none but is still skipped over
        // as a whole.
        std::vector<DWORD> at;
        for (size_t i = 0; i < text.size(); ++i) {
            VARCODEVIEW v{};
            if (text[i] == kWebCodeGroup && EngVarCodeParse(text.data() + i, text.size() - i, &v)) {
                if (v.bSubgroup != kWebSubSingle) {
                    at.push_back(DWORD(i));
                    at.push_back(DWORD(i + v.cbTotal));
                }
                i += v.cbTotal - 1;
            }
        }
        ASSERT_EQ(at.size(), 4u);
        GoTo(at[size_t(row.iCursor)]);
        // Taken before the change, because the later check compares the old packet's use count
        // with this one.
        const LONG cOldUses = getPrefixCount(g_eng.pfx.pArea, before[0].second);
        CQMToken modify(0x03F6);
        ASSERT_EQ(modify.SetParamCount(3), 1);
        // The new text goes into parameter 2, while the old form had its text in parameter 1. The
        // first text must therefore vanish and not merely be overwritten.
        ASSERT_NE(modify.SetParamString(2, second.data()), 0);
        (void)WebFormModify(&modify);
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection is ended";
        const auto after = FormCodes();
        ASSERT_EQ(after.size(), 3u) << "one form around the check box";
        EXPECT_NE(after[0].second, before[0].second) << "new packets";
        EXPECT_LT(getPrefixCount(g_eng.pfx.pArea, before[0].second), cOldUses) << "the old packet B drops its use";
        // The offset comes from the old text, so it marks the same place only if the new codes
        // ahead of it are as long as the old ones.
        EXPECT_EQ(Cursor(), at[size_t(row.iCursor)]) << "the cursor stays";
        EXPECT_EQ(after[1].second, before[1].second) << "the check box is the same";
        EXPECT_EQ(after[0].first, kWebSubFormStart);
        EXPECT_EQ(after[1].first, kWebSubSingle);
        EXPECT_EQ(after[2].first, kWebSubFormEnd);
        // The new start code names the new packets.
        const auto t2 = Text();
        for (size_t i = 0; i < t2.size(); ++i) {
            if (t2[i] == kWebCodeGroup) {
                // The form's start is the first code in the text, so the first group byte is
                // enough here.
                GoTo(DWORD(i));
                break;
            }
        }
        const std::unique_ptr<CHTMLElement> e = WebElementFromCodeAtCursor(nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_dwId, kWebElemForm);
        WEBWSTRING text2;
        EXPECT_FALSE(e->GetWideText(kWebAttrFormText1, &text2)) << "the old first text is gone";
        ASSERT_TRUE(e->GetWideText(kWebAttrFormText2, &text2));
        EXPECT_EQ(text2, WEBWSTRING(second.data()));
    }

    // Next to no form code nothing changes.
    Make({Ch("a"), Ch("b")}, 1);
    // A copy from before the call, to show that the command returns 0 and leaves the text byte for
    // byte the same.
    const auto plain = Text();
    CQMToken modify(0x03F6);
    EXPECT_EQ(WebFormModify(&modify), 0);
    EXPECT_EQ(Text(), plain);
}

}  // namespace
