// delaycodes_test.cpp: the delay-codes substructure: the command (through the dispatcher)
// inserting its code and opening its text as a sub-document of kind 18, the refusal inside a
// sub-document, and the leave that cleans the text, saves it and stores its checksum in the code.
#include "engine/doctest.h"
#include "docwnd/docchange.h"
#include "engine/codetext.h"

#include "support/dlgsupport.h"

#include "commands/celltest.h"

#include "commands/delaycodes.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/pagetext.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/subdocseams.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"

#include <string>
#include <vector>

namespace {

class DelayCodeText : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(DlgTestUseResources("")) << "the mode texts of the window title";
        g_fmt = FMTSTATE{};
        g_engSubDocState = ENGSUBDOCSTATE{};
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        FrmSetCurDocWndInfo(&m_info);
        (void)Notices();
    }
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        FrmSetCurDocWndInfo(nullptr);
        (void)Notices();
        g_eng.bSubDocEdit = 0;
        g_eng.redraw.flags = 0;
        g_fmt = FMTSTATE{};
        WresReset();
        DocTest::TearDown();
    }
    static std::vector<WORD> Notices() { return TakeNotices(); }
    // The main text: "ab" with the cursor between the letters.
    void MainText()
    {
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        const BYTES ab = Ch("ab");
        EngInsertBytes(ab.data(), DWORD(ab.size()), 0);
        EngTextMoveForwardLong(1);
    }
    static int Begin(std::vector<LONG> params)
    {
        CQMToken tok(0x0098);
        (void)tok.SetParamCount(UINT(params.size()));
        for (UINT i = 0; i < params.size(); ++i)
            (void)tok.SetParamU16(i, params[i]);
        return TokExecProductCommand(&tok);
    }
    // The current text, whole.
    static BYTES Current()
    {
        const DWORD dwAfter = EngTextCursorDistance();
        EngTextMoveForwardLong(LONG(dwAfter));
        DWORD cb = EngTextLength();
        BYTES v(cb, 0);
        EngTextCopyBefore(v.data(), 0, &cb);
        v.resize(cb);
        EngTextMoveBackLong(LONG(dwAfter));
        return v;
    }
    // Puts the bytes into the current text at the cursor, which ends after them.
    static void Put(const BYTES& bytes)
    {
        EngInsertBytes(bytes.data(), DWORD(bytes.size()), 0);
        EngTextMoveForwardLong(LONG(bytes.size()));
    }
    // The delay code of the main text: its id, checksum and pages; false when there is none.
    bool DelayCode(WORD* pwId, WORD* pwSum, WORD* pwPages) const
    {
        const BYTES text = Current();
        for (size_t i = 0; i + 3 < text.size(); ++i) {
            VARCODEVIEW v{};
            if (text[i] == 0xD1 && EngVarCodeParse(text.data() + i, text.size() - i, &v) && v.bSubgroup == 0x15) {
                if (v.bFlags != kEdtDelayFlags || v.nIds != 1 || v.cbData != 4)
                    return false;
                *pwId = WdsGetU16(v.pIds);
                *pwSum = WdsGetU16(v.pData);
                *pwPages = WdsGetU16(v.pData + 2);
                return true;
            }
        }
        return false;
    }
    // The text a packet holds behind its header.
    BYTES PacketText(WORD wId) const
    {
        const LONG cb = getPrefixSize(m_pArea, wId);
        if (cb < LONG(kPfxTextHeader))
            return {};
        BYTES v(size_t(cb), 0);
        EXPECT_EQ(readPrefixData(m_pArea, wId, 0, v.data(), cb), cb);
        return BYTES(v.begin() + kPfxTextHeader, v.end());
    }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
    DOCWNDINFO m_info{};
};

TEST_F(DelayCodeText, BeginInsertsTheCodeAndOpensItsText)
{
    // The bytes are read as the commands leave them: no undo step opens, so nothing is kept or
    // bracketed for undo (a command sent through the executor would open one).
    g_eng.wChangeGroup |= kEngChangeGroupKeep;
    struct CKeepOff {
        ~CKeepOff() { g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep); }
    } keepOff;
    MainText();
    EXPECT_EQ(Begin({3}), 0);
    ASSERT_NE(EngCurrentParent(), nullptr) << "the delay-codes text is current";
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindEditA);
    EXPECT_NE(g_eng.bSubDocEdit & kEngSubDocEditTools, 0);
    EXPECT_NE(g_eng.redraw.flags & 0x0004, 0);
    EXPECT_EQ(EngTextLength(), 0u);
    const WORD wText = g_eng.doc.wTextId;
    EXPECT_EQ(getPrefixType(m_pArea, wText), 8);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    WORD wId = 0xFFFF, wSum = 0xFFFF, wPages = 0;
    ASSERT_TRUE(DelayCode(&wId, &wSum, &wPages));
    EXPECT_EQ(wId, 0) << "no text yet";
    EXPECT_EQ(wSum, 0);
    EXPECT_EQ(wPages, 3);
    EXPECT_EQ(Current()[1], 0xD1) << "between the letters";
}

TEST_F(DelayCodeText, BeginIsRefusedInsideASubDocument)
{
    MainText();
    ASSERT_EQ(Begin({2}), 0);
    DOCSTATE* hText = g_eng.hDocCurrent;
    const LONG lBound = getPrefixCount(m_pArea, 0);
    EXPECT_EQ(Begin({2}), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeDelayInSubdoc});
    EXPECT_EQ(g_eng.hDocCurrent, hText);
    EXPECT_EQ(EngTextLength(), 0u) << "no code in the delay-codes text";
    EXPECT_EQ(getPrefixCount(m_pArea, 0), lBound) << "no packet made";
}

TEST_F(DelayCodeText, LeavingCleansTheTextAndStoresItsChecksum)
{
    MainText();
    ASSERT_EQ(Begin({5}), 0);
    const WORD wText = g_eng.doc.wTextId;
    // An initial-codes member, attribute codes and a hard return go; the letter and the
    // page-option codes stay.
    Put(Txt({W(0x1AD1, 0, {0x58, 0x02}), F(0xF2, {0x03}), W(0x0ADD, 0, {0x21}), F(0xF3, {0x03}), B(0xCC),
             W(0x1BD1, 0, {0x2C, 0x01}), Ch("x")}));
    EngSubDocLeave();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain) << "the main text is current again";
    const BYTES stored = PacketText(wText);
    // The codes kept, in order (the formatter may have given them its area behind the data).
    std::vector<WORD> words;
    for (size_t i = 0; i < stored.size();) {
        if (stored[i] <= kCodeCharLast) {
            words.push_back(stored[i++]);
            continue;
        }
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(stored.data() + i, stored.size() - i, &v)) << "only whole codes at " << i;
        words.push_back(WORD(v.bGroup | (v.bSubgroup << 8)));
        i += v.cbTotal;
    }
    EXPECT_EQ(words, (std::vector<WORD>{0x1AD1, 0x1BD1, WORD('x')}));
    WORD wId = 0, wSum = 0, wPages = 0;
    ASSERT_TRUE(DelayCode(&wId, &wSum, &wPages));
    EXPECT_EQ(wId, wText);
    EXPECT_EQ(wSum, EngTextChecksum(stored.data(), UINT(stored.size())));
    EXPECT_NE(wSum, 0);
    EXPECT_EQ(wPages, 5);
    EXPECT_EQ(getPrefixCount(m_pArea, wText), 1) << "the code's use";
    EXPECT_EQ(EngCurrentParent(), nullptr);
}

TEST_F(DelayCodeText, TheChecksumSumsEachByteAndRotatesTheSum)
{
    MainText();
    ASSERT_EQ(Begin({1}), 0);
    const WORD wText = g_eng.doc.wTextId;
    Put(Ch("abc"));
    EngSubDocLeave();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(PacketText(wText), (BYTES{0x61, 0x62, 0x63}));
    WORD wId = 0, wSum = 0, wPages = 0;
    ASSERT_TRUE(DelayCode(&wId, &wSum, &wPages));
    EXPECT_EQ(wId, wText);
    EXPECT_EQ(wSum, 0x0556);
}

TEST_F(DelayCodeText, AnEmptyTextLeavesTheCodeWithoutAPacket)
{
    MainText();
    ASSERT_EQ(Begin({}), 0);
    const WORD wText = g_eng.doc.wTextId;
    Put(Txt({F(0xF2, {0x03}), B(0xCC), F(0xF3, {0x03})}));
    EngSubDocLeave();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(getPrefixType(m_pArea, wText), 0) << "the packet is gone";
    WORD wId = 0xFFFF, wSum = 0xFFFF, wPages = 0;
    ASSERT_TRUE(DelayCode(&wId, &wSum, &wPages));
    EXPECT_EQ(wId, 0);
    EXPECT_EQ(wSum, 0);
    EXPECT_EQ(wPages, 1) << "one page without the parameter";
}

}  // namespace
