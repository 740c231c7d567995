// A double click on a style code in the reveal-codes pane opens what the code names: a named
// style in the styles editor, a document variable in the variables editor, on real style packets.
#include "codes/stylepackettest.h"

#include "cmdnumbers.h"
#include "codes/docvars.h"
#include "codes/revealpane.h"
#include "codes/rvctestcodes.h"
#include "codes/seams.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/fmtsupport.h"
#include "engine/notices.h"
#include "engine/stylecreate.h"
#include "format/fmtstate.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RevealStyleTest : public StylePacketTest {
protected:
    void TearDown() override
    {
        g_stySeams = STYSEAMS{};
        StylePacketTest::TearDown();
    }
    // The editor stand-ins called since the last clear, as "Name:opened name".
    static std::vector<std::string> Opened()
    {
        std::vector<std::string> v;
        std::string strName;
        for (const WCHAR16* p = g_stySeams.wzLastEdited; *p != 0; ++p)
            strName += char(*p);
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string s = c.pszName;
            if (s == "StyEditStyleByName" || s == "StyVarEditByName" || s == "StyEditSystemStyle")
                v.push_back(s + ":" + strName);
        }
        return v;
    }
};

TEST_F(RevealStyleTest, AStyleCodeOpensItsStyleAndAVariableCodeItsVariable)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyVarCreate, 0x0465, u"Greeting");
    const std::u16string body = u"Body";
    const WORD wBody = StyFindStyleByName(reinterpret_cast<LPCWSTR16>(body.c_str()));
    WORD wVar = 0;
    const std::u16string greeting = u"Greeting";
    ASSERT_EQ(StyVarLookup(reinterpret_cast<LPCWSTR16>(greeting.c_str()), &wVar), 0);
    ASSERT_NE(wBody, 0);
    ASSERT_NE(wVar, 0);
    struct ROW {
        const char* name;
        BYTES code;
        std::vector<std::string> opened;
    } rows[] = {
        {"a paragraph style's code: the styles editor", RvcTestVarCode(0xDD, 0x04, {}, 0, {wBody}), {"StyEditStyleByName:Body"}},
        {"a variable's code: the variables editor", RvcTestVarCode(0xDD, 0x00, {}, 0, {wVar}), {"StyVarEditByName:Greeting"}},
        {"a style code naming no style: nothing", RvcTestVarCode(0xDD, 0x04, {}), {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CRvcTestText doc(RvcTestJoin({RvcTestVarCode(0xD1, 0x04, {0}), row.code}));
        const DWORD dwCode = DWORD(RvcTestVarCode(0xD1, 0x04, {0}).size());
        EngSeamCallsClear();
        g_stySeams.wzLastEdited[0] = 0;
        EXPECT_EQ(RvcEditStyleCode(dwCode), 0);
        EXPECT_EQ(Opened(), row.opened);
    }
}

}  // namespace
