// ddstatus_test.cpp: a style code of one of the heading styles notes a go-to target of kind 4
// before it goes in; other styles, and kinds that are no styles, go straight in.
#include "engine/doctest.h"
#include "engine/pfxbuild.h"

#include "commands/cmdframe.h"
#include "engine/codes.h"
#include "engine/internal.h"
#include "engine/pfxcontext.h"
#include "format/breaks/breakutil.h"

#include <string>
#include <vector>

namespace {

// Builds style packets in a fresh document's prefix area, inserts a code for each, and checks both
// the target slot in the change record and the code left in the text. SetUp must create the
// document before the area can be bound; Style then supplies the packet id that the test inserts
// and reads back.
class DdStatus : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
        m_pArea = g_eng.pfx.pArea;
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        // Goes before the base teardown, while the current document's handle can still be read.
        EdtChangeRecordFree(g_eng.hDocCurrent);
        DocTest::TearDown();
    }
    WORD Style(BYTE bKind, const std::u16string& name)
    {
        const pfxbuild::BYTES data = pfxbuild::Style(bKind, 0, 0, name);
        const DWORD id = newPrefix(m_pArea, '0', 0, 0);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(id);
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(DdStatus, HeadingStylesAreNotedAsTargets)
{
    struct Row {
        const char* name;
        BYTE bKind;
        std::u16string name16;
        DWORD dwNoted;
    };
    // Name and kind both count: packed 0x44 is noted with kind 1 but not with kind 16, and 0x49 is
    // just past the last noted name.
    const Row rows[] = {
        {"heading 1", 1, pfxbuild::Packed(0x44), 1},
        {"heading 5", 2, pfxbuild::Packed(0x48), 1},
        {"the system style after the headings", 1, pfxbuild::Packed(0x49), 0},
        {"a user style", 1, u"Quote", 0},
        {"a kind above 15", 16, pfxbuild::Packed(0x44), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wStyle = Style(r.bKind, r.name16);
        CHANGEREC* pTargets = EdtChangeRecord();
        ASSERT_NE(pTargets, nullptr);
        // Slot 1 + 4 belongs to kind 4; cleared so that an earlier row's note cannot carry over.
        pTargets->adw[1 + 4] = 0;
        const LONG cUses = getPrefixCount(m_pArea, wStyle);
        EXPECT_EQ(FmtInsertDdCode(wStyle, 0, 0, 0), 0);
        EXPECT_EQ(pTargets->adw[1 + 4], r.dwNoted);
        EXPECT_EQ(getPrefixCount(m_pArea, wStyle), cUses + 1) << "the code's packet gains a use";
        BYTE bCode = 0, bSub = 0;
        DWORD cb = 0;
        BYTE *pFlags = nullptr, *pContent = nullptr;
        ASSERT_EQ(EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent), 0);
        VARCODEVIEW v{};
        // The new code starts at the gap's end, so each row parses its own code, not an earlier
        // one.
        ASSERT_TRUE(EngVarCodeParse(EngCurText().pGapEnd, cb, &v));
        EXPECT_EQ(v.bGroup, 0xDD);
        ASSERT_EQ(v.nIds, 1u);
        // The id is stored low byte first: bytes 02 01 give 0x0102.
        EXPECT_EQ(v.pIds[0] | v.pIds[1] << 8, wStyle);
    }
}

}  // namespace
