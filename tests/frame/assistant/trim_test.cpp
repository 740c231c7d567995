// trim_test.cpp: the trimming of an element's neighbours after its removal, on a text of its own.
#include "format/state/steptest.h"

#include "codes/elementseams.h"
#include "core/token.h"
#include "engine/codetext.h"
#include "frame/assistant/vantelmgr.h"
#include "support/fakeguide.h"
#include "tools/elementfindseams.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class VantelTrim : public StepTest {
protected:
    std::unique_ptr<CVantelManager> m_pManager;
    void SetUp() override
    {
        StepTest::SetUp();
        g_eng.pDocCur = &g_eng.doc;
        FakeGuideReset();
        FakeGuidePublish();
        m_pManager = std::make_unique<CVantelManager>();
        ASSERT_TRUE(m_pManager->ready);
        g_styElementSeams = STYELEMENTSEAMS{};
        g_styElementSeams.fTreeExists = TRUE;
        auto p = std::make_unique<STYELEMENT>();
        p->name = {'T', 'o', 'p'};
        p->wCode = 0x00D6;
        p->wPacketId = 4;
        g_styElementSeams.top.push_back(std::move(p));
        // The header's code stands at the cursor: the find answers in place.
        g_styElementSeams.wCodeAtCursor = 0x00D6;
        g_styElementSeams.wPacketAtCursor = 4;
    }
    void TearDown() override
    {
        m_pManager.reset();
        FakeGuideUnpublish();
        g_styElementSeams = STYELEMENTSEAMS{};
        g_eng.pDocCur = nullptr;
        StepTest::TearDown();
    }
};

// Removing an element trims its neighbours, before it (modes 106, 107, 109) or after it (100,
// 101): spaces always; a separator with its space at strength 1; every character at strength 2;
// the text's edge and region codes stop.
TEST_F(VantelTrim, TheNeighboursGoByStrength)
{
    const BYTES kRegionEnd = W(0x61D4, 0, {});
    constexpr DWORD kEnd = 0xFFFFFFFF;
    const struct {
        const char* name;
        LONG lMode;
        DWORD dwCursor;   // kEnd: at the end of the text
        std::initializer_list<BYTES> text;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"backward, strength 0 takes the spaces only", 106, kEnd, {Ch("a , ")}, {Ch("a ,")}},
        {"backward, strength 1 takes a separator with its space", 107, kEnd, {Ch("a , ")}, {Ch("a")}},
        {"backward, strength 1 keeps a word", 107, kEnd, {Ch("ab")}, {Ch("ab")}},
        {"backward, strength 2 takes every character", 109, kEnd, {Ch("a , ")}, {}},
        {"a region code stops", 109, kEnd, {kRegionEnd, Ch("ab ")}, {kRegionEnd}},
        {"forward, strength 1: the comma and the space, up to the word", 101, 0, {Ch(", word")}, {Ch("word")}},
        {"forward, strength 0: the comma stops", 100, 0, {Ch(", word")}, {Ch(", word")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD cb = 0;
        for (const BYTES& b : row.text)
            cb += DWORD(b.size());
        Make(row.text, row.dwCursor == kEnd ? cb : row.dwCursor);
        IAppObject* pApp = m_pManager->appInterface;
        EXPECT_EQ(pApp->RemoveElement("Top", row.lMode), S_OK);
        EXPECT_EQ(Text(), Txt(row.expected));
    }
}

}  // namespace
