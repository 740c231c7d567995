// davidovez_test.cpp: a typed address becomes a link over its text, a macro link only for a
// ".qxm" file the macro layer finds.
#include "seltest.h"

#include "commands/autoformat.h"
#include "core/dispatch.h"
#include "engine/enginetest.h"
#include "support/seamcalls.h"
#include "objects/macrofindseams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DavidOvez = Selection;

// Snapshot taken while the link token is being handled. The selection has ended by the time
// EdtDavidOvez returns, so the test could not read it or the cursor's place in it afterwards.
struct LINKSENT {
    LONG lAction;
    UINT cParams;
    BOOL fAddressText;
    WORD wSelection;   // the selection while the link was made
    DWORD dwCursor;    // the insertion point then
};
std::vector<LINKSENT> g_links;

int RecordLink(CQMToken* pToken)
{
    g_links.push_back({pToken->ParamValue(0), pToken->m_cParams, pToken->ParamIsString(1), g_eng.doc.wSelection,
                       EngTextCursorOffset()});
    return 0;
}

TEST_F(DavidOvez, MakesAMacroLinkOnlyForAFoundQxmFile)
{
    CTokTestHandler handler(0x0177, RecordLink);
    struct ROW {
        const char* name;
        const char16_t* address;
        BOOL fFound;
        LONG lAction;
        // Whether MacFindMacroFile must appear among the recorded calls. The last two rows set
        // fFound to TRUE yet expect action 0, so a finder that would say yes cannot turn a
        // non-".qxm" address into a macro link.
        bool fAsked;
    } rows[] = {
        {"a found macro in capitals", u"Tools.QXM", TRUE, 1, true},
        {"a macro the finder misses", u"tools.qxm", FALSE, 0, true},
        {"a web address", u"http://example.org", TRUE, 0, false},
        {"another extension", u"notes.qxd", TRUE, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The marks enclose "link": the word starts at offset 4, and offset 8 is just past its
        // last letter, which is the cursor value expected below.
        Text({Ch("see link here")}, 4);
        const BYTE hStart = EngMarkSave();
        MoveTo(8);
        const BYTE hEnd = EngMarkSave();
        g_fMacSeamFileFound = row.fFound;
        g_links.clear();
        // Without this, a finder call from an earlier row would still be listed and the fAsked
        // check would read it.
        EngSeamCallsClear();
        EdtDavidOvez(hStart, hEnd, reinterpret_cast<LPCWSTR16>(row.address));
        // Must stop the test on failure, since the checks below index g_links[0].
        ASSERT_EQ(g_links.size(), 1u);
        EXPECT_EQ(g_links[0].lAction, row.lAction);
        EXPECT_EQ(g_links[0].cParams, 3u);
        EXPECT_TRUE(g_links[0].fAddressText);
        EXPECT_NE(g_links[0].wSelection, 0) << "the link is made over the selection";
        EXPECT_EQ(g_links[0].dwCursor, 8u) << "which reaches the end marker";
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection is ended afterwards";
        const std::vector<std::string> names = SeamCallNames();
        EXPECT_EQ(std::find(names.begin(), names.end(), "MacFindMacroFile") != names.end(), row.fAsked);
        EngMarkFree(hStart);
        EngMarkFree(hEnd);
    }
    // The last row leaves this global TRUE.
    g_fMacSeamFileFound = FALSE;
}

}  // namespace
