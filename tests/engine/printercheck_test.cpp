// printercheck_test.cpp: the printer check of a loaded document: the document's printer name,
// the printer selection it sends, the message when the printers differ and the packet written
// anew.
#include "engine/doctest.h"

#include "buildpaths.h"
#include "core/app.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/docdefaults.h"
#include "engine/docoptions.h"
#include "objects/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "dialogs/25/prepdocdlg.h"
#include "print/printrun.h"
#include "print/seams.h"

#include <string>
#include <vector>

namespace {

// What the printer selection received: its parameter count, whether parameter 0 was a file
// name without a name, and parameter 1's type and value.
struct SELECTCALL {
    UINT cParams;
    bool fNullName;
    bool fTypeU;
    LONG lValue;
};
// Holds one entry per selection received. SetUp and the row loop empty it before a check runs, so
// its size is the number of selections that one check sent.
std::vector<SELECTCALL> g_selects;

// Stands in for the handler of the printer selection and keeps what it was given for the test to
// compare. Returning 0 reports success, so the check under test goes on.
int RecordSelect(CQMToken* pToken)
{
    SELECTCALL c{pToken->m_cParams, false, false, 0};
    // Parameters are read only when there are exactly two. A call with another count is still
    // recorded, with the remaining fields left false and 0, so the test fails on its expectations
    // and no absent parameter is read.
    if (c.cParams == 2) {
        c.fNullName = pToken->ParamIsFileName(0) && pToken->ParamPointer(0) == nullptr;
        c.fTypeU = pToken->IsParamTypeU(1);
        c.lValue = pToken->ParamValue(1);
    }
    g_selects.push_back(c);
    return 0;
}

// Builds a packet of cb bytes: the tag in bytes 0 and 1, low byte first, then the name as 16-bit
// characters, low byte first, with zeros filling the rest. cb must be at least 2, since the tag is
// stored without a check.
std::vector<BYTE> PrinterPacket(WORD wTag, const std::u16string& name, size_t cb = kPrnPacketSize)
{
    std::vector<BYTE> v(cb, 0);
    v[0] = BYTE(wTag);
    v[1] = BYTE(wTag >> 8);
    // A character is stored only if both its bytes fit. With cb 19 the last index is 7, as 2 + 14
    // + 1 = 17 is below 19, so eight characters are stored and byte 18 stays zero.
    for (size_t i = 0; i < name.size() && 2 + 2 * i + 1 < cb; ++i) {
        v[2 + 2 * i] = BYTE(name[i]);
        v[3 + 2 * i] = BYTE(name[i] >> 8);
    }
    return v;
}

// Puts a name into the current printer record, where the tests set the printer in force; an empty
// name means that there is none. The name must be shorter than szName, because the copy has no
// bound and needs a zero left after it.
void SetInForce(const std::u16string& name)
{
    PRNRECORD& r = *PrnCurrentRecord();
    // The whole field is cleared first, or a shorter name would keep the tail of the one before
    // it.
    std::fill(std::begin(r.szName), std::end(r.szName), 0);
    for (size_t i = 0; i < name.size(); ++i)
        r.szName[i] = name[i];
}

// Fixture with a created document, the resource file in use and the load check switched on. Its
// helpers add packets, read back the stored printer name and collect the notice.
class PrinterCheck : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_NE(Create(), nullptr);
        g_prnSeams = {};
        // The line above zeroes the seams, which leaves the check off, so it has to be switched on
        // after that.
        g_prnSeams.fCheckPrinterAtLoad = TRUE;
        g_objSeams = {};
        g_selects.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_prnSeams = {};
        g_objSeams = {};
        // The printer record outlives the test, so the name is emptied here to keep it from
        // reaching the next one.
        SetInForce(u"");
        WresReset();
        DocTest::TearDown();
    }
    // Adds a printer packet to the document's area and returns its id. Empty input makes a packet
    // of length 0 and skips the write, which gives the tests a packet without even a tag.
    DWORD AddPacket(const std::vector<BYTE>& bytes)
    {
        const DWORD id = newPrefix(g_eng.pfx.pArea, kPrnPacketType, kPrnPacketFlags, LONG(bytes.size()));
        EXPECT_NE(id, 0u);
        if (!bytes.empty()) {
            EXPECT_EQ(writePrefixData(g_eng.pfx.pArea, id, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        }
        return id;
    }
    // Whether the preparing-to-print notice stands; its message is kept in s_shown and the
    // notice closed.
    static int Shown()
    {
        const CPrepDocPrintDlg* pDlg = PrnPrepareDialog();
        // Cleared before the early return, so a call that finds no notice cannot leave the
        // previous message behind.
        s_shown.clear();
        if (pDlg == nullptr)
            return 0;
        for (const WCHAR16* p = pDlg->Message(); *p != 0; ++p)
            s_shown += char16_t(*p);
        // The notice is closed after its text has been copied. Left open, it would be found again
        // by the next row, which may expect none.
        PrnShowPrepareDialog(0, nullptr);
        return 1;
    }
    static inline std::u16string s_shown;
    // The name in the area's first printer packet.
    static std::u16string StoredPrinter()
    {
        const DWORD id = getPrefix(g_eng.pfx.pArea, kPrnPacketType, 0);
        // The buffer starts as zeros, so a packet shorter than kPrnPacketSize still ends its name.
        // A read below 4 bytes, the tag and one character, counts as no printer.
        std::vector<BYTE> v(kPrnPacketSize);
        if (id == 0 || readPrefixData(g_eng.pfx.pArea, id, 0, v.data(), LONG(v.size())) < 4)
            return u"(none)";
        std::u16string s;
        // Starts behind the tag and ends at a character whose two bytes are both zero. A character
        // with just one zero byte, as in plain Latin text, does not end the name.
        for (size_t at = 2; at + 1 < v.size() && (v[at] | v[at + 1]) != 0; at += 2)
            s += char16_t(v[at] | (v[at + 1] << 8));
        return s;
    }
};

TEST_F(PrinterCheck, ThePrintersNameIsTakenTheSelectionSentAndADifferenceShown)
{
    struct ROW {
        const char* name;
        WORD wTag;
        std::u16string packetName;
        std::u16string inForce;
        BOOL fKeep;
        WORD wMacState;
        BOOL fEmbedded;
        const char* docName;
        bool fShown;
        std::u16string stored;       // the printer packet afterwards
    };
    // When the names differ and a printer is in force, the packet ends up with the name in force
    // even if the message is held back. The document's name comes from the packet, but stays empty
    // when the current printer is kept or the tag is 0x1234. Macro states 0x0B and 0x1A give
    // opposite results for the message.
    const ROW rows[] = {
        {"the same printer, case ignored", 0x9800, u"LaserOne", u"laserONE", FALSE, 0, FALSE, "LaserOne", false, u"LaserOne"},
        {"another printer in force", 0x9800, u"LaserOne", u"Inkjet", FALSE, 0, FALSE, "LaserOne", true, u"Inkjet"},
        {"the current printer kept", 0x9800, u"LaserOne", u"Inkjet", TRUE, 0, FALSE, "", true, u"Inkjet"},
        {"a packet of another kind", 0x1234, u"LaserOne", u"Inkjet", FALSE, 0, FALSE, "", true, u"Inkjet"},
        {"no printer in force", 0x9800, u"LaserOne", u"", FALSE, 0, FALSE, "LaserOne", false, u"LaserOne"},
        {"a quiet macro (bit 0x01 is not looked at)", 0x9800, u"LaserOne", u"Inkjet", FALSE, 0x0B, FALSE, "LaserOne", false, u"Inkjet"},
        {"a macro state with bit 0x10 too", 0x9800, u"LaserOne", u"Inkjet", FALSE, 0x1A, FALSE, "LaserOne", true, u"Inkjet"},
        {"started for embedding", 0x9800, u"LaserOne", u"Inkjet", FALSE, 0, TRUE, "LaserOne", false, u"Inkjet"},
    };
    CTokTestHandler select(kEngCmdSelectPrinter, RecordSelect);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DWORD id = AddPacket(PrinterPacket(r.wTag, r.packetName));
        SetInForce(r.inForce);
        g_prnSeams.fKeepCurrentPrinter = r.fKeep;
        g_objSeams.wMacState = r.wMacState;
        CQMApp app;    // the application object whose start the check reads
        app.m_bRunEmbedded = r.fEmbedded;
        // A name left from before shows that rows expecting an empty string really had it
        // overwritten.
        std::strcpy(g_eng.doc.szPrinterName, "old");
        g_selects.clear();
        EngSeamCallsClear();

        EXPECT_EQ(EngCheckDocumentPrinter(g_eng.pfx.pArea, id), 0);
        EXPECT_STREQ(g_eng.doc.szPrinterName, r.docName);
        // Fatal on purpose, because the next lines index the first entry. One selection is
        // expected in each row, including those where the printers agree or none is in force.
        ASSERT_EQ(g_selects.size(), 1u);
        EXPECT_EQ(g_selects[0].cParams, 2u);
        EXPECT_TRUE(g_selects[0].fNullName);
        EXPECT_TRUE(g_selects[0].fTypeU);
        EXPECT_EQ(g_selects[0].lValue, 1);
        EXPECT_EQ(Shown(), r.fShown ? 1 : 0);
        if (r.fShown) {
            EXPECT_EQ(s_shown, u"This document was formatted for the printer " + r.packetName +
                                                  u", which is not the printer in use. It will be formatted for " +
                                                  r.inForce + u" instead.");
        }
        EXPECT_EQ(StoredPrinter(), r.stored);
        // One printer packet either way.
        const DWORD idNow = getPrefix(g_eng.pfx.pArea, kPrnPacketType, 0);
        // Searching on from the id after the packet found must give 0, which rules out a second
        // packet. The id is looked up afresh because rewriting may have changed it. The packet is
        // then deleted, so the next row finds its own one first.
        EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kPrnPacketType, idNow + 1), 0u);
        (void)deleteSinglePrefix(g_eng.pfx.pArea, idNow);
    }
}

// Three ways to do nothing: the check switched off, a packet of length 0, and an id that no packet
// was given here. Each returns 0 and leaves the name, the selections and the recorded calls as
// they were.
TEST_F(PrinterCheck, NothingHappensWithTheCheckOffOrAPacketThatCannotBeRead)
{
    CTokTestHandler select(kEngCmdSelectPrinter, RecordSelect);
    SetInForce(u"Inkjet");
    std::strcpy(g_eng.doc.szPrinterName, "old");
    const DWORD id = AddPacket(PrinterPacket(0x9800, u"LaserOne"));
    g_prnSeams.fCheckPrinterAtLoad = FALSE;
    EXPECT_EQ(EngCheckDocumentPrinter(g_eng.pfx.pArea, id), 0);
    g_prnSeams.fCheckPrinterAtLoad = TRUE;
    const DWORD idEmpty = AddPacket({});
    EXPECT_EQ(EngCheckDocumentPrinter(g_eng.pfx.pArea, idEmpty), 0);
    EXPECT_EQ(EngCheckDocumentPrinter(g_eng.pfx.pArea, 999), 0);
    EXPECT_STREQ(g_eng.doc.szPrinterName, "old");
    EXPECT_TRUE(g_selects.empty());
    EXPECT_EQ(Calls(), "");
}

// A name that runs to the packet's end is cut there: nothing past the packet is read.
TEST_F(PrinterCheck, ANameWithoutTerminatorEndsWithThePacket)
{
    CTokTestHandler select(kEngCmdSelectPrinter, RecordSelect);
    SetInForce(u"LaserOne");
    // The size is 19 bytes: 2 for the tag, 16 for eight characters and one odd byte. The name is
    // thus stored as "LaserOne" with no zero character after it, and a reader has to stop at half
    // a character.
    const DWORD id = AddPacket(PrinterPacket(0x9800, u"LaserOneAndMore", 2 + 2 * 8 + 1));
    EXPECT_EQ(EngCheckDocumentPrinter(g_eng.pfx.pArea, id), 0);
    EXPECT_STREQ(g_eng.doc.szPrinterName, "LaserOne");
    EXPECT_EQ(Shown(), 0) << "the same printer";
}

}  // namespace
