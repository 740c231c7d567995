// duplicate_test.cpp: FmtDuplicateCode copies a code in front of itself with its packet uses.
#include "format/handlers/handlertest.h"

#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

namespace {

// Checks that FmtDuplicateCode inserts a second copy of the code at the cursor, leaves the cursor
// before both and gives the packet named in the code one more use. The one test runs the same text
// through two dirty ranges. It works in a prefix area of its own, and g_eng gets its old area back
// before that one is freed.
class Duplicate : public HandlerTest {};

TEST_F(Duplicate, TheCopyGoesInFrontWithItsPacketUses)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    PFXAREA* pArea = newPrefixArea();
    g_eng.pfx.pArea = pArea;
    const WORD wId = WORD(newPrefix(pArea, 0x20, 0, 2));
    VARCODEDEF def{0xD4, 0x1D, kVarFlagHasIds};
    def.pIds = &wId;
    def.nIds = 1;
    const BYTES code = EngVarCodeMake(def);
    struct Row {
        const char* name;
        bool bInRange;
        bool bFull;
    } rows[] = {{"inside the reformat range", true, false}, {"beyond it: a full reformat", false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({Ch("a"), code, Ch("b")}, 1);
        if (!r.bInRange) {
            // An empty range at the end of the text leaves the cursor at 1 outside it, which calls
            // for kEngFmtReformat.
            g_eng.doc.dwDirtyStart = EngTextLength();
            g_eng.doc.dwDirtyExtent = 0;
        }
        g_eng.doc.bFmtFlags = 0;
        // Both rows use the same packet, so its count carries over and only the difference can be
        // checked.
        const LONG cBefore = getPrefixCount(pArea, wId);
        FmtDuplicateCode();
        EXPECT_EQ(Text(), Txt({Ch("a"), code, code, Ch("b")}));
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_EQ(getPrefixCount(pArea, wId), cBefore + 1);
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0, r.bFull);
    }
    g_eng.pfx.pArea = pSaved;
    freePrefixArea(pArea);
}

} // namespace
