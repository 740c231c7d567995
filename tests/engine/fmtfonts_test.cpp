// The engine base's font-record routines over the formatter's font list.
#include "engine/steptest.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "display/dspseams.h"
#include "engine/fmtsupport.h"
#include "engine/reclists.h"
#include "platform/maker/dam/dam.h"

#include <string>
#include <vector>

namespace {

// A width list of four blocks (records 0 to 3), of which record 3 has no data, and a font list
// of three records: code 10 (blocks 0, 1), code 20 (blocks 1, 2), code 30 (blocks 2, 3).
class FmtFontTest : public StepTest {
protected:
    // Zero-filled before SetUp runs; every test gets its own list, so use counts start at zero
    // each time.
    DAMLIST widths{};
    // Only the addresses matter: blocks 0 to 2 point at abData[0] to abData[2], which gives each a
    // different non-null pointer to compare.
    BYTE abData[4] = {};
    void SetUp() override
    {
        StepTest::SetUp();
        // A fatal failure here skips the test body but still runs TearDown.
        ASSERT_TRUE(DAMinit(&widths, sizeof(ENGCOUNTEDREC), 4 * sizeof(ENGCOUNTEDREC)));
        for (int i = 0; i < 4; ++i) {
            ENGCOUNTEDREC r{};
            // The null pointer makes block 3 impossible to lock, so the record of code 30 (blocks
            // 2, 3) fails on its second block after the first one could be had.
            r.pShared = i < 3 ? &abData[i] : nullptr;
            ASSERT_NE(DAMadd(&widths, &r), nullptr);
        }
        // The attribute words differ on purpose: the selection test puts 0x0001 in force, so
        // choosing record 0 changes nothing and choosing record 1 (0x0002) asks for a redraw.
        g_fmt.fonts.aRecords = {Font(10, 0, 1, 0x0001), Font(20, 1, 2, 0x0002), Font(30, 2, 3, 0x0002)};
        g_eng.redraw.flags = 0;
    }
    void TearDown() override
    {
        // The list belongs to the fixture, so the fixture has to release it.
        DAMreset(&widths);
        g_eng.redraw.flags = 0;
        StepTest::TearDown();
    }
    // Everything not named stays zero: the record is not loaded, has no width pointers, and
    // neither of its failure switches, fLoadFails and fLockFails, is on.
    static FMTFONTREC Font(WORD wCode, WORD w1, WORD w2, WORD wAttrWord)
    {
        FMTFONTREC f{};
        f.wFontCode = wCode;
        f.awWidthBlock[0] = w1;
        f.awWidthBlock[1] = w2;
        f.wAttrWord = wAttrWord;
        return f;
    }
    // Looks the record up again at each call, so the count read is the one in the list at that
    // moment.
    WORD Uses(WORD i) { return static_cast<ENGCOUNTEDREC*>(DAMlock(&widths, i))->cUses; }
};

// Record 0 names blocks 0 and 1, so its first load takes both counts from 0 to 1. The second load
// also returns 0, but changes nothing because fLoaded is already set.
TEST_F(FmtFontTest, LoadLocksBothWidthBlocksOnce)
{
    FMTFONTREC& f = g_fmt.fonts.aRecords[0];
    EXPECT_EQ(FmtFontRecordLoad(&f, /*bChain=*/0, &widths, 0), 0);
    EXPECT_EQ(f.fLoaded, 1);
    EXPECT_EQ(Uses(0), 1);
    EXPECT_EQ(Uses(1), 1);
    EXPECT_EQ(FmtFontRecordLoad(&f, 0, &widths, 0), 0);
    EXPECT_EQ(Uses(0), 1) << "a loaded record takes no second use";

    // The chain is loaded up to a record beyond the loaded ones.
    g_fmt.fonts.cLoaded = 1;
    // With one record counted as loaded, index 1 lies just beyond them; loading it as part of the
    // chain raises cLoaded from 1 to 2.
    EXPECT_EQ(FmtFontRecordLoad(&g_fmt.fonts.aRecords[1], /*bChain=*/1, &widths, 1), 0);
    EXPECT_EQ(g_fmt.fonts.cLoaded, 2);
    EXPECT_EQ(FmtFontRecordLoad(&g_fmt.fonts.aRecords[1], 1, &widths, kFmtNoFont), 0);
    EXPECT_EQ(g_fmt.fonts.cLoaded, 2) << "no index: no chain";

    // A width block without data: failure, and no use stays with the record.
    FMTFONTREC& g = g_fmt.fonts.aRecords[2];
    // Record 1, loaded above, also names block 2, so its count is compared with the value before
    // the call and not with zero.
    const WORD wBefore = Uses(2);
    EXPECT_EQ(FmtFontRecordLoad(&g, 0, &widths, 2), 1);
    EXPECT_EQ(Uses(2), wBefore);
    // Block 2 has data and could be locked; the failure comes from block 3. The null pointer shows
    // that the first lock is undone and not left behind in the record.
    EXPECT_EQ(g.apWidths[0], nullptr);

    // Font data that cannot be loaded.
    FMTFONTREC h = Font(40, 0, 1, 0);
    // Blocks 0 and 1 both have data, so this flag is the only possible cause of the failure.
    h.fLoadFails = 1;
    EXPECT_EQ(FmtFontRecordLoad(&h, 0, &widths, 0), 1);
    EXPECT_EQ(h.apWidths[0], nullptr);
}

// Each row puts a font code in force and checks everything the selection publishes: the record's
// index, the two pointers to it, its pitch and its attribute word. The rows share one font list,
// so the loop sets anew whatever an earlier row or call may have changed.
TEST_F(FmtFontTest, SelectMakesTheRecordCurrent)
{
    struct ROW { const char* name; WORD wCode; BYTE fLockFails1; WORD want; };
    const ROW rows[] = {
        {"the record of the font code", 20, 0, 1},
        {"an unknown code falls back to record 0", 99, 0, 0},
        {"a record that cannot be locked falls back to record 0", 20, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.fonts.aRecords[1].fLockFails = r.fLockFails1;
        // Record 0 keeps 0 here, so the pitch copied into g_fmt tells which record was used.
        g_fmt.fonts.aRecords[1].fFixedPitch = 1;
        g_fmt.wFontCode = r.wCode;
        // The call overwrites this word with the chosen record's, so it has to go back to 0x0001
        // before each row.
        g_fmt.wFontAttrWord = 0x0001;
        // The number of the record about to be chosen is put into the cache, so that the test can
        // see it being dropped.
        g_fmt.iFontCached = r.want;
        g_eng.redraw.flags = 0;
        EngSeamCallsClear();
        EXPECT_EQ(FmtSelectFontRecord(&widths), r.want);
        const FMTFONTREC* p = &g_fmt.fonts.aRecords[r.want];
        EXPECT_EQ(g_fmt.iFontRecord, r.want);
        EXPECT_EQ(g_fmt.pFontCur, p);
        EXPECT_EQ(g_fmt.pFontDraw, p);
        EXPECT_EQ(g_fmt.fFixedPitch, p->fFixedPitch);
        EXPECT_EQ(p->fLoaded, 1);
        EXPECT_NE(p->apWidths[0], nullptr);
        EXPECT_EQ(g_fmt.iFontCached, kFmtNoFont) << "a cached record of that number is forgotten";
        // Record 1 has another attribute word than the one in force: the view is redrawn.
        EXPECT_EQ(g_eng.redraw.flags != 0, r.want == 1);
        EXPECT_EQ(g_fmt.wFontAttrWord, p->wAttrWord);
        std::vector<std::string> calls = Calls();
        ASSERT_FALSE(calls.empty());
        // The copy of the metrics has to come last among the recorded calls, once the record to
        // copy from is settled.
        EXPECT_EQ(calls.back(), "FmtFontMetricsCopy");
    }
    g_fmt.iFontCached = 2;
    // Code 10 selects record 0 while record 2 is cached; only a cached number equal to the chosen
    // one is dropped.
    g_fmt.wFontCode = 10;
    EXPECT_EQ(FmtSelectFontRecord(&widths), 0);
    EXPECT_EQ(g_fmt.iFontCached, 2) << "another cached record stays";
}

TEST_F(FmtFontTest, SelectThrowsWhenRecordZeroFails)
{
    g_fmt.fonts.aRecords[0].fLockFails = 1;
    // Code 99 matches no record, so the selection turns to record 0; that one cannot be locked
    // either, and there is nothing left to fall back on.
    g_fmt.wFontCode = 99;
    // Caught by hand because the code inside the exception is checked as well as its type.
    try {
        (void)FmtSelectFontRecord(&widths);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    g_fmt.fonts.aRecords.clear();
    EXPECT_THROW((void)FmtSelectFontRecord(&widths), CQuillmarkException) << "an empty list";
}

// FmtObjectFontSet answers 0 when the record becomes the object's current font, 1 when the index
// is the object's default, and 2 when the record cannot be used.
TEST_F(FmtFontTest, ObjectFonts)
{
    FMTFONTOBJECT obj{};
    obj.iDefault = 0;
    EXPECT_EQ(FmtObjectFontSet(&obj, 0, &widths), 1) << "the default";
    // The default is kept as "no font of its own", not as index 0.
    EXPECT_EQ(obj.iCurrent, kFmtNoFont);
    EXPECT_EQ(FmtObjectFontSet(&obj, 1, &widths), 0);
    EXPECT_EQ(obj.iCurrent, 1);
    EXPECT_EQ(obj.pFont, &g_fmt.fonts.aRecords[1]);
    EXPECT_EQ(obj.pWidths, g_fmt.fonts.aRecords[1].apWidths[0]);
    EXPECT_NE(obj.pWidths, nullptr);
    EXPECT_EQ(FmtObjectFontSet(&obj, 2, &widths), 2) << "its width block cannot be locked";
    // A failed change leaves the font set before it in place: index 1 stays current.
    EXPECT_EQ(obj.iCurrent, 1);
    EXPECT_EQ(FmtObjectFontSet(&obj, 7, &widths), 2) << "no such record";

    // Records for attribute bytes of the default font (code 10).
    g_fmt.fonts.aRecords.push_back(Font(10, 0, 1, 0));
    // This record gets index 3. It has the default's font code 10 and the attribute byte 0x05, so
    // it can stand for that attribute.
    g_fmt.fonts.aRecords.back().bAttr = 0x05;
    g_fmt.fonts.aRecords.push_back(Font(20, 0, 1, 0));
    // Index 4 has the right attribute byte but font code 20, so it must not be taken for the
    // default font of code 10.
    g_fmt.fonts.aRecords.back().bAttr = 0x06;
    WORD i = 0;
    EXPECT_EQ(FmtObjectFontForAttr(&obj, 0, &i, &widths), 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(FmtObjectFontForAttr(&obj, 0x05, &i, &widths), 0);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(obj.bAttr, 0x05);
    EXPECT_EQ(FmtObjectFontForAttr(&obj, 0x05, &i, &widths), 0) << "unchanged: the current one";
    EXPECT_EQ(i, obj.iCurrent);
    EXPECT_EQ(FmtObjectFontForAttr(&obj, 0x06, &i, &widths), 0);
    // The return value is 0 here too, so a caller has to test the index to learn whether a record
    // was found.
    EXPECT_EQ(i, kFmtNoFont) << "the record for 0x06 has another font code";
}

TEST_F(FmtFontTest, FindChecksTheRecord)
{
    EXPECT_EQ(FmtFontRecordFind(30), 2);
    EXPECT_EQ(FmtFontRecordFind(31), kFmtNoFont);
    g_fmt.fonts.aRecords.clear();
    EngSeamCallsClear();
    EXPECT_EQ(FmtFontRecordFind(30), kFmtNoFont);
    EXPECT_TRUE(Calls().empty()) << "an empty list is not searched";
}

}  // namespace

namespace {

// FmtCharTableBuild works in two ways. While fCharTableBuilding is set it marks in abCharBits each
// code whose set the font supports; otherwise it fills awCharEntries from the font's set tables.
TEST_F(FmtFontTest, CharTableFromTheCharacterMap)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);          // 'A' is set 0; code 1 is 0x123 (set 1); 10 is 0x14D
    // A map word has the set in its high byte and the character in its low byte: 0x0F41 is
    // character 0x41 of set 15.
    map.awForward[2] = 0x0F41;           // set 15: outside every table
    map.awForward[3] = 0x0241;           // set 2
    FMTFONTREC& f = g_fmt.fonts.aRecords[0];
    f.wSetsSupported = 0x0001 | 0x8000;  // set 0, and a bit beyond the tables that means nothing

    g_fmt.fCharTableBuilding = 1;
    FmtCharTableBuild(&f, &map);
    // One bit for each code, low bit first: 'A' (0x41) is bit 1 of byte 8.
    const auto bit = [&](UINT c) { return (f.abCharBits[c >> 3] >> (c & 7)) & 1; };
    EXPECT_EQ(bit('A'), 1);
    EXPECT_EQ(bit(0x7E), 1);
    EXPECT_EQ(bit(1), 0) << "set 1 unsupported";
    EXPECT_EQ(bit(2), 0) << "set 15";
    EXPECT_EQ(bit(0), 0) << "code 0 is no character";
    // Set n is bit n, so 0x0002 supports set 1 alone: 'A' loses its bit, while codes 1 and 10 gain
    // theirs.
    f.wSetsSupported = 0x0002;
    FmtCharTableBuild(&f, &map);
    EXPECT_EQ(bit('A'), 0) << "the bits are built afresh";
    EXPECT_EQ(bit(1), 1);
    EXPECT_EQ(bit(10), 1);

    // Entries from the set tables, 8 and 16 bits wide.
    g_fmt.fCharTableBuilding = 0;
    BYTE ab0[256];
    WORD aw1[256];
    for (int i = 0; i < 256; ++i) {
        // The exclusive-or makes the value differ from its index, so copying the index by mistake
        // would show: 'A' gives 0x41 ^ 0x5A = 0x1B.
        ab0[i] = BYTE(i ^ 0x5A);
        // Values above 0xFF prove that the table is read as words. Code 1 maps to 0x123, so set 1
        // is asked for entry 0x23, which holds 0x1023.
        aw1[i] = WORD(0x1000 + i);
    }
    f.apSetTables[0] = ab0;
    FmtCharTableBuild(&f, &map);
    EXPECT_EQ(f.awCharEntries['A'], 'A' ^ 0x5A);
    EXPECT_EQ(f.awCharEntries[1], 0) << "set 1 has no table";
    EXPECT_EQ(f.awCharEntries[2], 0) << "set 15 lies outside the tables";
    EXPECT_EQ(f.awCharEntries[0], 0);
    // Switches the reading of the set tables from bytes to words, so the tables put in below have
    // to be of words.
    f.fWideWidths = 1;
    f.apSetTables[0] = nullptr;
    f.apSetTables[1] = aw1;
    FmtCharTableBuild(&f, &map);
    EXPECT_EQ(f.awCharEntries[1], 0x1023);
    EXPECT_EQ(f.awCharEntries[10], 0x104D);
    EXPECT_EQ(f.awCharEntries['A'], 0) << "entries of the last build do not stay";
}

}  // namespace
