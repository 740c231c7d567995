// watermarkshade_test.cpp: the watermark image shade set and asked through the box commands and
// queries, over a table of boxes the test keeps.
#include "engine/instest.h"

#include "commands/watermarkshade.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"

#include <string>
#include <vector>

namespace {

// The boxes of the current text: content type and brightness (16.16) of boxes 1 to n.
struct FAKEBOX {
    LONG lType;
    LONG lBrightness;
};
std::vector<FAKEBOX> s_boxes;
// Both handlers work through this number: the queries read the box it names and the brightness
// command writes to it. It counts from 1, so the index into s_boxes is one less.
LONG s_lSelected;        // the box selected or edited; 0 none
bool s_fThrow;           // the brightness query fails
std::vector<std::string> s_log;

TOKENPARAM* OneCell(LONG lValue, int* pnCount, bool fReal = false)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (fReal)
        p[0].SetReal(lValue, 0);
    else
        p[0].SetInteger(lValue, 0);
    *pnCount = 1;
    return p;
}

// The requested box is taken from s_lSelected, not from the query's own parameters. With nothing
// selected, or a number past the table, type and brightness answer 0 instead of reading outside
// the vector.
TOKENPARAM* BoxQuery(WORD wNumber, TOKENPARAM*, int, int* pnCount)
{
    const FAKEBOX* pBox = s_lSelected >= 1 && size_t(s_lSelected) <= s_boxes.size() ? &s_boxes[size_t(s_lSelected - 1)] : nullptr;
    switch (wNumber) {
    case 0x40A0: return OneCell(LONG(s_boxes.size()), pnCount);
    case 0x409F: return OneCell(s_lSelected, pnCount);
    case 0x40BC: return OneCell(pBox != nullptr ? pBox->lType : 0, pnCount);
    default:
        // Only the brightness query can throw; count, selection and type still answer, so the
        // failure comes in the middle of a visit.
        if (s_fThrow)
            throw CQuillmarkException(0x1234);
        return OneCell(pBox != nullptr ? pBox->lBrightness : 0, pnCount, true);
    }
}

int BoxCommand(CQMToken* pToken)
{
    // -1 stands for a missing parameter, so a command sent without one shows up as such in the
    // log.
    const LONG l = pToken->HasParam(0) ? pToken->ParamValue(0) : -1;
    switch (pToken->m_wNumber) {
    case 0x011B: s_lSelected = l; break;
    case 0x0121: s_log.push_back("end " + std::to_string(l)); s_lSelected = 0; break;
    // This indexes the table unchecked, so a box from 1 to n must be selected before the command
    // arrives.
    case 0x0150:
        s_boxes[size_t(s_lSelected - 1)].lBrightness = pToken->GetParamFixed(0);
        s_log.push_back("brightness " + std::to_string(s_lSelected));
        break;
    default: s_log.push_back("command " + std::to_string(pToken->m_wNumber)); break;
    }
    return 0;
}

class WatermarkShade : public InsTest {
protected:
    void SetUp() override
    {
        // The tables above are file statics that outlive a test, so each one is reset here. Type 3
        // marks an image: box 1 is the one that must be left alone.
        InsTest::SetUp();
        s_boxes = {{1, 0}, {3, kOne}, {3, kOne}};
        s_lSelected = 0;
        s_fThrow = false;
        s_log.clear();
        Make({Ch("ab")}, 1);
    }
    static int Shade(LONG lAmount)
    {
        CQMToken tok(0x038B);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, lAmount);
        return ChangeWatermarkGraphicShade(&tok);
    }
    static LONG Answer()
    {
        int c = 0;
        TOKENPARAM* p = EdtWatermarkShadeQuery(0x41EF, nullptr, 0, &c);
        // A result that is not exactly one cell becomes -1, which no test expects, so a wrong
        // count fails the comparison.
        const LONG l = c == 1 ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }
    static constexpr LONG kOne = 0x10000;
    // googletest builds a new fixture for each test, so these handlers are made afresh each time.
    // m_update has no case of its own in BoxCommand and is logged by number.
    CTokTestHandler m_count{0x40A0, ENVENTRY{BoxQuery, 0, 0}};
    CTokTestHandler m_number{0x409F, ENVENTRY{BoxQuery, 0, 0}};
    CTokTestHandler m_type{0x40BC, ENVENTRY{BoxQuery, 0, 0}};
    CTokTestHandler m_bright{0x40CD, ENVENTRY{BoxQuery, 0, 0}};
    CTokTestHandler m_select{0x011B, CMDENTRY{BoxCommand, 0, 0, nullptr, 0}};
    CTokTestHandler m_end{0x0121, CMDENTRY{BoxCommand, 0, 0, nullptr, 0}};
    CTokTestHandler m_set{0x0150, CMDENTRY{BoxCommand, 0, 0, nullptr, 0}};
    CTokTestHandler m_update{0x0120, CMDENTRY{BoxCommand, 0, 0, nullptr, 0}};
};

TEST_F(WatermarkShade, EveryImageBoxTakesTheBrightnessAndTheQueryReadsTheFirst)
{
    Make({Ch("a"), Ch("b")}, 1);
    EXPECT_EQ(Shade(25), 0);
    EXPECT_EQ(s_boxes[0].lBrightness, 0) << "no image";
    // Shade is the complement of brightness: 25 leaves 75 percent, 0x10000 * 3 / 4 = 0xC000, and
    // the query turns that back into 25.
    EXPECT_EQ(s_boxes[1].lBrightness, kOne * 3 / 4);
    EXPECT_EQ(s_boxes[2].lBrightness, kOne * 3 / 4);
    // Each of the three boxes gets its own end command, but box 1 has no brightness entry because
    // its type is not 3.
    EXPECT_EQ(s_log, (std::vector<std::string>{"end 1", "brightness 2", "end 1", "brightness 3", "end 1"}));
    EXPECT_EQ(Answer(), 25);
    EXPECT_EQ(Cursor(), 1u) << "the insertion point came back";
}

TEST_F(WatermarkShade, TheEditedImageAloneAndTheUnknownShades)
{
    s_lSelected = 3;
    EXPECT_EQ(Shade(60), 0);
    // An image already being edited is changed in place: no end command, and 288 is 0x0120 in
    // decimal, the update command.
    EXPECT_EQ(s_log, (std::vector<std::string>{"brightness 3", "command 288"}));
    EXPECT_EQ(s_boxes[1].lBrightness, kOne);

    // No end command was logged to clear the selection, so it is cleared by hand before the table
    // shrinks to one box.
    s_lSelected = 0;
    s_boxes = {{1, 0}};
    EXPECT_EQ(Answer(), 255) << "no image box";
    s_boxes = {{3, -kOne}};
    EXPECT_EQ(Answer(), 255) << "a brightness out of range";

    // A failing visit knows no brightness: 255, and its code is a notice.
    s_boxes = {{3, kOne / 2}};
    s_fThrow = true;
    EXPECT_EQ(Answer(), 255);
    WORD w = 0;
    BYTE ab[4];
    // The exception does not reach the caller; its code is popped here as a notice, and the next
    // query answers normally again.
    ASSERT_EQ(EngPopNotice(&w, ab, sizeof ab, TRUE), 1);
    EXPECT_EQ(w, 0x1234);
    s_fThrow = false;
    EXPECT_EQ(Answer(), 50);
}

}  // namespace
