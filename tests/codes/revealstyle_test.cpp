// A double click on a style code in the reveal-codes pane opens what the code names: a named
// style in the styles editor, a document variable in the variables editor, on real style packets.
#include "codes/stylepackettest.h"

#include "cmdnumbers.h"
#include "codes/codedesc.h"
#include "codes/docvars.h"
#include "buildpaths.h"
#include "codes/revealpane.h"
#include "codes/rvcdesc.h"
#include "codes/codewords.h"
#include "platform/maker/wres/wres.h"
#include "codes/rvctestcodes.h"
#include "codes/seams.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/stylecreate.h"
#include "format/fmtstate.h"
#include "platform/maker/wres/wres.h"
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

// Every style is switched on by the same code; the pane names it for the kind of the style it
// names: an open style, a character style, a paragraph style (as a heading is), each by its own
// text and then its name, and the pane's prompt for it likewise. A code that names no style keeps
// its row's name.
TEST_F(RevealStyleTest, AStylesOnCodeIsNamedForItsStylesKind)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    struct WresScope {
        ~WresScope() { WresReset(); }
    } wres;
    Run(StyleCreate, kCmdStyleCreate, u"Opener", {1});
    Run(StyleCreate, kCmdStyleCreate, u"Emphasis", {2});
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    const auto id = [](const std::u16string& name) { return StyFindStyleByName(reinterpret_cast<LPCWSTR16>(name.c_str())); };
    struct ROW {
        const char* name;
        WORD wStyle;
        WORD wText;        // the text that names the code
        const char* pszName;
    } rows[] = {
        {"an open style", id(u"Opener"), 6074, "Opener"},
        {"a character style", id(u"Emphasis"), 6078, "Emphasis"},
        {"a paragraph style", id(u"Body"), 6076, "Body"},
        {"no style named", 0, 6078, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES on = row.wStyle != 0 ? RvcTestVarCode(0xDD, 0x04, {0, 0, 0xFF}, 0, {row.wStyle})
                                         : RvcTestVarCode(0xDD, 0x04, {0, 0, 0xFF});
        CRvcTestText doc(RvcTestJoin({on, {'a', 0xCC}}));
        const std::string desc = RvcDescribeTextCode(0);
        const std::string lead = TextName(row.wText);
        ASSERT_FALSE(lead.empty());
        EXPECT_EQ(desc.substr(0, lead.size()), lead) << desc;
        EXPECT_NE(desc.find(row.pszName), std::string::npos) << desc;
        // Its prompt in the pane is the same kind's.
        EXPECT_EQ(RvcHintText(RvcFindCodeDesc(0x04DD), 0, 0), WresLoadText(kWresModuleLanguage, UINT(row.wText + 1)));
    }
}

TEST_F(RevealStyleTest, ASystemStylesCodeOpensThatSystemStylesEditor)
{
    // A system style is named by its packed number.
    WCHAR16 wzPacked[2] = {};
    PfxPackedName(20, wzPacked);
    // Its packet as the engine reads a style's descriptor: the header (the text's end at 6, the
    // system flag 0x02 at 27), then the packed name and its terminator.
    BYTES packet(32, 0);
    packet[6] = 32 + 4;
    packet[26] = 3;
    packet[27] = 0x02;
    packet[30] = 32 + 4;
    packet.push_back(BYTE(wzPacked[0] & 0xFF));
    packet.push_back(BYTE(wzPacked[0] >> 8));
    packet.push_back(0);
    packet.push_back(0);
    PFXAREA* pArea = PfxBoundArea();
    ASSERT_NE(pArea, nullptr);
    const DWORD dwId = newPrefix(pArea, '0', 0, LONG(packet.size()));
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, packet.data(), LONG(packet.size())), LONG(packet.size()));
    const WORD wSystem = WORD(dwId);
    CRvcTestText doc(RvcTestJoin({RvcTestVarCode(0xD1, 0x04, {0}), RvcTestVarCode(0xDD, 0x04, {}, 0, {wSystem})}));
    EngSeamCallsClear();
    EXPECT_EQ(RvcEditStyleCode(DWORD(RvcTestVarCode(0xD1, 0x04, {0}).size())), 0);
    LONG lNumber = -1;
    int nOthers = 0;
    for (const SEAMCALL& c : EngSeamCalls()) {
        const std::string str = c.pszName;
        if (str == "StyEditSystemStyle")
            lNumber = c.lValue;
        else if (str == "StyEditStyleByName" || str == "StyVarEditByName")
            ++nOthers;
    }
    EXPECT_EQ(lNumber, 20) << "the system style's own editor, by its number";
    EXPECT_EQ(nOthers, 0);
}

// A style's on code names the style's own kind: a paragraph style's reads "Paragraph Style" and
// a character style's "Character Style", each followed by the style's name; its prompt too.
TEST_F(RevealStyleTest, AStylesOnCodeIsNamedByTheStylesKind)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    ASSERT_TRUE(RvcLoadCodeWords());
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyleCreate, kCmdStyleCreate, u"Emph", {2});
    struct ROW {
        const char* name;
        const char16_t* style;
        const char* pszKind;
    } rows[] = {
        {"a paragraph style", u"Body", "Paragraph Style"},
        {"a character style", u"Emph", "Character Style"},
    };
    const RVCSTATE saved = g_rvc;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wStyle = StyFindStyleByName(reinterpret_cast<LPCWSTR16>(row.style));
        ASSERT_NE(wStyle, 0);
        CRvcTestText doc(RvcTestVarCode(0xDD, 0x04, {}, 0, {wStyle}));
        for (const BOOL fDetail : {FALSE, TRUE}) {
            g_rvc.fDetail = fDetail;
            CODEREADER r;
            ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
            char sz[kRvcDescBufferSize];
            (void)RvcFormatCodeText(nullptr, sz, &r);
            const std::string str = sz;
            EXPECT_EQ(str.rfind(row.pszKind, 0), 0u) << str;
            EXPECT_NE(str.find(std::string(row.style, row.style + 4)), std::string::npos) << str;
        }
        const std::string strHint = RvcHintText(RvcFindCodeDesc(0x04DD), 0, 0);
        EXPECT_EQ(strHint.rfind(std::string(row.pszKind) + ":", 0), 0u) << "the prompt names the kind too: " << strHint;
    }
    g_rvc = saved;
    RvcFreeCodeWords();
    WresReset();
}

}  // namespace
