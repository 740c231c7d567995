// docdefaults_test.cpp: the printer packet and the flags a new document takes from the settings.
#include "engine/enginetest.h"

#include "core/appstate.h"
#include "core/settingreaders.h"
#include "engine/docdefaults.h"
#include "support/seamcalls.h"
#include "print/printer.h"
#include "sgml/seams.h"

#include <array>
#include <string>

namespace {

using DocDefaults = EngineTest;

// Builds the value low byte first, so bytes 0x00, 0x98 give 0x9800. Going byte by byte also lets
// it read words at odd offsets such as 535.
WORD U16(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

TEST_F(DocDefaults, PrinterPacketLaysOutNameMarginsAndFlag)
{
    // A copy by value: the test overwrites the shared current record in place and puts this copy
    // back at the end.
    const PRNRECORD saved = *PrnCurrentRecord();
    PRNRECORD& prn = *PrnCurrentRecord();
    const char16_t name[] = u"Laser 5";
    for (size_t i = 0; i < 7; ++i)
        prn.szName[i] = name[i];
    prn.szName[7] = 0;
    // Four different margins, so a swapped pair in the packet shows up as a mismatch.
    prn.wMarginLeft = 1000;
    prn.wMarginRight = 1100;
    prn.wMarginTop = 1200;
    prn.wMarginBottom = 1300;
    prn.wFlag = 0x0102;

    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    const DWORD dwId = EngWritePrinterPacket(pArea);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(getPrefixType(pArea, dwId), 35);
    EXPECT_EQ(getPrefixFlags(pArea, dwId), 8);
    // The size must match exactly because the buffer below holds 713 bytes and is read in one go.
    ASSERT_EQ(getPrefixSize(pArea, dwId), 713);
    std::array<BYTE, 713> b{};
    ASSERT_EQ(readPrefixData(pArea, dwId, 0, b.data(), 713), 713);
    EXPECT_EQ(U16(&b[0]), 0x9800);
    // The name starts at byte 2 with two bytes a character: the seventh sits at 2 + 2 * 6 = 14,
    // which puts the terminator at 16.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(U16(&b[2 + 2 * i]), name[i]) << i;
    EXPECT_EQ(U16(&b[16]), 0);
    // The packet holds the margins twice: left, right, top, bottom, then bottom, top, left, right.
    // Eight words from 535 end just before 551, where the flag follows.
    const WORD expected[8] = {1000, 1100, 1200, 1300, 1300, 1200, 1000, 1100};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(U16(&b[535 + 2 * i]), expected[i]) << "margin " << i;
    EXPECT_EQ(U16(&b[551]), 0x0102);
    EXPECT_EQ(b[554], 0);
    freePrefixArea(pArea);
    *PrnCurrentRecord() = saved;
}

TEST_F(DocDefaults, NewDocumentFlagsFollowTheSettings)
{
    // Inputs, then the expected bytes. Method picks the 0x06 bits of bFlags: 1 gives 0x04, 2 gives
    // 0x06, 3 gives 0x02. Merge does the same for bDisplay: 0 gives none, 1 gives 0x02, 2 and 7
    // both give 0x06. In bView, hypertext keys set 0x01 and hidden text not shown sets 0x02. The
    // trailing 0x01 or 0x04 is the unmanaged bit that must survive.
    struct ROW {
        const char* name;
        int nMethod, nMerge, nHidden, nHyper;
        BYTE bFlags, bDisplay, bView;
    } rows[] = {
        {"method 1", 1, 0, 1, 0, 0x04 | 0x01, 0x01, 0x04},
        {"method 2", 2, 1, 1, 0, 0x06 | 0x01, 0x02 | 0x01, 0x04},
        {"method 3", 3, 2, 1, 0, 0x02 | 0x01, 0x06 | 0x01, 0x04},
        {"method 0 leaves 0x06 clear", 0, 0, 0, 1, 0x01, 0x01, 0x04 | 0x03},
        {"method 4 leaves 0x06 clear", 4, 7, 0, 0, 0x01, 0x06 | 0x01, 0x04 | 0x02},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appPrintSettings.wRedlineMethod = WORD(row.nMethod);
        g_appDisplaySettings.wMergeCodes = WORD(row.nMerge);
        g_appDisplaySettings.fShowHiddenText = DWORD(row.nHidden);
        g_fAppHypertextKeys = row.nHyper;
        g_appPrintSettings.wRedlineCharacter = 0x2022;
        // Every flag field starts with its managed bits set and one other bit: only the managed
        // bits change.
        ENGDOCFLAGS f{0x07, 0, 0, 0x07, 0x07};
        EngNewDocumentFlagsFromSettings(&f);
        EXPECT_EQ(f.bFlags, row.bFlags);
        EXPECT_EQ(f.bDisplay, row.bDisplay);
        EXPECT_EQ(f.bView, row.bView);
        EXPECT_EQ(f.wRedlineChar, 0x2022);
        EXPECT_EQ(f.fRedlineCharSet, 1);
    }
    g_appPrintSettings = APPPRINTSETTINGS{};
    g_appDisplaySettings = APPDISPLAYSETTINGS{};
    g_fAppHypertextKeys = 0;
}

// Looks through the whole seam log, so the log has to be cleared before the step being checked.
bool SgmModelAsked()
{
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == "SgmNewDocumentFlags")
            return true;
    return false;
}

TEST_F(DocDefaults, ApplyStoresTheFlagsInTheDocumentAndAsksTheSgmlModel)
{
    g_appPrintSettings.wRedlineMethod = 2;
    g_fAppHypertextKeys = 1;
    // 0x80 lies outside the method bits and must survive: method 2 adds 0x06, giving 0x86.
    g_eng.doc.bRedlineFlags = 0x80;
    g_sgcSeams = SGCSEAMS{};
    EngSeamCallsClear();
    EngApplyNewDocumentFlags();
    EXPECT_EQ(g_eng.doc.bRedlineFlags, 0x86);
    EXPECT_EQ(g_eng.doc.bViewFlags, 0x03);
    EXPECT_EQ(g_eng.doc.fRedlineCharSet, 1);
    EXPECT_FALSE(SgmModelAsked());

    // Same call again with only the SGML switch changed, so the logged call can come from nothing
    // else.
    g_sgcSeams.fSgmlDocument = TRUE;
    EngSeamCallsClear();
    EngApplyNewDocumentFlags();
    EXPECT_TRUE(SgmModelAsked());
    g_sgcSeams.fSgmlDocument = FALSE;
    g_appPrintSettings = APPPRINTSETTINGS{};
    g_fAppHypertextKeys = 0;
}

TEST_F(DocDefaults, ANewDocumentsHiddenTextStateIsOneStateInBothItsBytes)
{
    // The view flags hide hidden text (0x02, which the formatter reads); the display byte says it
    // is shown (0x02, which the show and hide commands read). A new document takes both from the
    // setting, so the first Show Hidden Text shows it rather than finding it shown already.
    const BYTE bDisplay = g_eng.doc.bDisplay;
    // 1, 0, 1 covers the change in both directions.
    for (const int nHidden : {1, 0, 1}) {
        SCOPED_TRACE(nHidden);
        g_appDisplaySettings.fShowHiddenText = DWORD(nHidden);
        // Starts with the shown bit opposite to the setting, so a call that left the byte alone
        // would fail; 0x40 and 0x01 must stay.
        g_eng.doc.bDisplay = BYTE(nHidden != 0 ? 0x41 : 0x43);
        EngApplyNewDocumentFlags();
        EXPECT_EQ((g_eng.doc.bViewFlags & 0x02) != 0, nHidden == 0);
        EXPECT_EQ(g_eng.doc.bDisplay, BYTE(nHidden != 0 ? 0x43 : 0x41)) << "only the shown bit follows";
    }
    g_appDisplaySettings.fShowHiddenText = 0;
    g_eng.doc.bDisplay = bDisplay;
}

}  // namespace
