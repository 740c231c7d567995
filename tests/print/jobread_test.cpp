// jobread_test.cpp: the spool process's job file reader over files the job writers make: the
// job's facts and pages, and a table of damaged files that it refuses without reading outside
// them.
#include "print/spooljob.h"

#include "print/jobclient.h"
#include "print/paper.h"
#include "jobtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// A job file made of the records given, with a true header and the summary given.
struct JRTBUILD {
    // Holds the records already framed, one after the other. A row may also assign it directly to
    // get bytes that Rec cannot make, such as the three bytes 71, 0, 0 of a record header that
    // stops halfway.
    std::vector<BYTE> recs;
    // All zero agrees with a job that has no pages. A row that adds a page end sets word 0 to 1
    // itself, or the page count would be wrong as well.
    DWORD summary[kSpoolSummaryWords] = {};
    JRTBUILD& Rec(WORD wType, const std::vector<BYTE>& payload)
    {
        // The framing is a u16 type, a u32 payload length and the payload, so a record takes 6
        // bytes more than its payload. The length is true here; a bad record comes from a payload
        // that does not suit its type.
        PRNBYTES b;
        b.u16(wType).u32(DWORD(payload.size())).bytes(payload);
        recs.insert(recs.end(), b.v.begin(), b.v.end());
        return *this;
    }
    std::vector<BYTE> Bytes() const
    {
        // The fields up to the 5 take 17 bytes and three zeros bring the file size to offset 20.
        // With the word after it and the 40-byte gap, the records start at 68, the offset written
        // as the second field.
        PRNBYTES b;
        b.u8(0xFF).u8('Q').u8('M').u8('C').u32(kPrnJobFirstRecord).u8(1).u8(28).u8(1).u8(0).u16(0).u16(28).u8(5);
        b.zeros(3);
        // The size covers the whole file: without records it is 68 + 0 + 24 = 92 bytes.
        const DWORD cb = DWORD(kPrnJobFirstRecord + recs.size() + kPrnJobSummarySize);
        b.u32(cb).u32(0).zeros(kPrnJobGapSize).bytes(recs);
        for (DWORD dw : summary)
            b.u32(dw);
        return b;
    }
};

// Overwrites four bytes, low byte first, without growing the vector, so off + 3 must already lie
// inside it.
void JrtPut32(std::vector<BYTE>& v, size_t off, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        v[off + i] = BYTE(dw >> (8 * i));
}

// The paper block of a paper of width x height (1/1200 inch) with its orientation code.
PRNPAPERBLOCK JrtPaper(LONG lWidth, LONG lHeight, DWORD dwOrient, const std::u16string& strName)
{
    // The zeroed block supplies the zero that ends the name, since the copy below brings none; the
    // name must be shorter than szName.
    PRNPAPERBLOCK p{};
    p.alFirst[1] = lWidth;
    p.alFirst[2] = lHeight;
    p.alSecond[4] = LONG(dwOrient);
    std::copy(strName.begin(), strName.end(), p.szName);
    return p;
}

struct PrnJobReadTest : PrnJobTest {
    // A job of two pages as the client writes it: resolution 600, two copies short-edge and
    // collated in colour, a landscape paper, a title, text, and a paper change before page two.
    std::vector<BYTE> WriteJob(std::string* pPath = nullptr)
    {
        OpenJob();
        EXPECT_EQ(m_client.PutTwoLongRecord(kPrnRecResolution, 600, 600), 1);
        const BYTE abStart[6] = {0x08, 0x03, 0x08, 0x10, 2, 0};   // to file, short edge, collated, colour; 2 copies
        EXPECT_EQ(m_client.PutRecord(kPrnRecStartFlags, abStart, sizeof abStart), 1);
        EXPECT_EQ(m_client.PutByteRecord(kPrnRecColorMode, kPrnColorModeColor), 1);
        EXPECT_EQ(m_client.PutPaperBlock(JrtPaper(9920, 14030, kPrnOrientLandscape, u"A4 Ü")), 1);
        EXPECT_EQ(m_client.SetJobTitle(u"Report Ü"), 1);
        EXPECT_EQ(m_client.PutOp169(u"Hello", 5), 1);
        EXPECT_EQ(m_client.EndPage(), 1);
        // The long side comes first in this call: 13200 and 10200 read back at 600 dpi as a length
        // of 6600 and a width of 5100.
        EXPECT_EQ(PrnTestPutPaper(m_client, 13200, 10200, kPrnPortrait), 1);
        EXPECT_EQ(m_client.PutOp169(u"Two", 3), 1);
        EXPECT_EQ(m_client.EndPage(), 1);
        // This record follows the last page end and belongs to no page, so the reader must still
        // count two pages.
        EXPECT_EQ(m_client.ResetAttributes(), 1);
        const std::string strPath = m_client.JobFilePath();
        EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
        if (pPath != nullptr)
            *pPath = strPath;
        return PrnTestFileBytes(strPath);
    }
};

TEST_F(PrnJobReadTest, AJobWrittenByTheClientReadsWithItsFactsAndPages)
{
    std::string strPath;
    WriteJob(&strPath);
    CSpoolJob job;
    std::string strError;
    ASSERT_TRUE(job.Read(strPath, &strError)) << strError;
    const SPOOLJOBINFO& info = job.Info();
    EXPECT_EQ(info.strPrinter, "Laser 5");
    EXPECT_EQ(info.strOutput, "LPT1:");
    // The title was given as UTF-16 and the job's facts hold it as UTF-8, where Ü is the bytes c3
    // 9c. Data() keeps the UTF-16 form, which is compared at the end.
    EXPECT_EQ(info.strTitle, "Report \xc3\x9c");
    EXPECT_EQ(info.nResX, 600);
    EXPECT_EQ(info.nCopies, 2);
    EXPECT_EQ(info.nDuplex, 3);
    EXPECT_TRUE(info.fCollate);
    EXPECT_TRUE(info.fColor);
    EXPECT_EQ(info.nPages, 2);
    // The landscape paper lies on its long side: 14,030 x 9,920 of 1/1200 inch at 600 dpi.
    EXPECT_TRUE(info.fFirstLandscape);
    EXPECT_EQ(info.nFirstPaperWidth, 7015);
    EXPECT_EQ(info.nFirstPaperLength, 4960);
    EXPECT_EQ(info.dwJobNumber, SpoolJobNumberFromName(strPath));
    // Zero is the answer for a name that gives no job number; without this line, two zeros would
    // satisfy the comparison above.
    EXPECT_NE(info.dwJobNumber, 0u);

    const SPOOLJOBDATA& d = job.Data();
    // Asserted, not expected, because the lines below index both pages.
    ASSERT_EQ(d.pages.size(), 2u);
    // iEnd is one past the page's last record, so the page end sits at iEnd - 1 and the next page
    // begins at iEnd.
    EXPECT_EQ(d.records[d.pages[0].iEnd - 1].wType, kPrnRecEndPage);
    EXPECT_EQ(d.records[d.pages[1].iEnd - 1].wType, kPrnRecEndPage);
    EXPECT_EQ(d.pages[1].iFirst, d.pages[0].iEnd);
    // Page two is on the portrait paper of record 102.
    EXPECT_FALSE(d.pages[1].fLandscape);
    EXPECT_EQ(d.pages[1].cxPaper, 5100);
    EXPECT_EQ(d.pages[1].cyPaper, 6600);
    EXPECT_EQ(d.strTitle16, u"Report Ü");
}

TEST(PrnJobRead, AnEmptyJobOfTheRightShapeReadsWithNoPages)
{
    CSpoolJob job;
    const std::vector<BYTE> bytes = JRTBUILD{}.Bytes();
    std::string strError;
    ASSERT_TRUE(job.ReadBytes(bytes.data(), bytes.size(), &strError)) << strError;
    EXPECT_EQ(job.Info().nPages, 0);
    EXPECT_EQ(job.Info().nResX, 1200) << "a job without a resolution counts in 1/1200 inch";
}

TEST_F(PrnJobReadTest, DamagedFilesAreRefusedWithWhatIsWrong)
{
    const std::vector<BYTE> good = WriteJob();
    struct ROW {
        const char* name;
        std::function<std::vector<BYTE>()> make;
        const char* pszWhy;   // a part of the reason given
    };
    const auto damaged = [&](std::function<void(std::vector<BYTE>&)> f) {
        // good is held by reference because it outlives the table; f is copied because the
        // parameter is gone once damaged has returned.
        return [&good, f] {
            // Each row changes its own copy, so no damage carries over to a later row.
            std::vector<BYTE> v = good;
            f(v);
            return v;
        };
    };
    const auto built = [](std::function<void(JRTBUILD&)> f) {
        return [f] {
            JRTBUILD b;
            f(b);
            return b.Bytes();
        };
    };
    // Damage to the summary is placed from the end of the file: its six words begin at size - 24,
    // so -24 is the page count (3 in place of 2), -12 the flags and -8 the first word of the
    // paper. The false record length goes to the first record + 2, just behind the u16 type.
    const ROW rows[] = {
        {"shorter than a header and a summary", damaged([](auto& v) { v.resize(80); }), "fewer than"},
        {"another signature", damaged([](auto& v) { v[1] = 'X'; }), "signature"},
        {"another version", damaged([](auto& v) { v[kPrnJobHdrVersion] = 6; }), "version"},
        {"another file kind", damaged([](auto& v) { v[kPrnJobHdrKind] = 29; }), "version"},
        {"a size that is not the file's", damaged([](auto& v) { JrtPut32(v, kPrnJobHdrFileSize, DWORD(v.size() + 1)); }),
         "gives a size"},
        {"cut short, its size mended",
         damaged([](auto& v) {
             // Takes off the 24-byte summary and 6 bytes of records. The last 24 bytes that remain
             // are then record bytes standing where the summary should be, and the records end too
             // early.
             v.resize(v.size() - 30);
             // The size is corrected so that the file gets past the size check and is refused for
             // its records.
             JrtPut32(v, kPrnJobHdrFileSize, DWORD(v.size()));
         }),
         "record"},
        {"the first record claims more than there is",
         damaged([](auto& v) { JrtPut32(v, kPrnJobFirstRecord + 2, 0xFFFFFFF0u); }), "claims 4294967280 bytes"},
        {"the summary counts another page", damaged([](auto& v) { JrtPut32(v, v.size() - 24, 3); }), "pages"},
        {"the summary gives another paper", damaged([](auto& v) { JrtPut32(v, v.size() - 8, 100); }), "paper"},
        {"the summary's flags", damaged([](auto& v) { JrtPut32(v, v.size() - 12, kPrnSumFlagRecord72); }), "flags"},
        {"a record header cut by the summary", built([](JRTBUILD& b) { b.recs = {71, 0, 0}; }), "runs into"},
        {"a resolution of six bytes", built([](JRTBUILD& b) { b.Rec(kPrnRecResolution, PRNBYTES{}.u32(600).u16(600)); }),
         "its type takes 8"},
        {"a page end with a payload",
         built([](JRTBUILD& b) {
             b.Rec(kPrnRecEndPage, {0});
             // The summary agrees with the one page end, which leaves the payload of one byte as
             // the only damage.
             b.summary[0] = 1;
         }),
         "its type takes 0"},
        {"a text of an odd length", built([](JRTBUILD& b) { b.Rec(kPrnRecOp169, {1, 'a', 0, 'b'}); }), "text"},
        {"a text in another encoding", built([](JRTBUILD& b) { b.Rec(kPrnRecOp169, {3, 'a', 0}); }), "encoding"},
        {"a text whose advances fall short", built([](JRTBUILD& b) { b.Rec(kPrnRecOp169, {2, 'a', 0, 'b', 0, 9, 0}); }),
         "text"},
        {"a title without its zero", built([](JRTBUILD& b) { b.Rec(kPrnRecJobTitle, PRNBYTES{}.text16(u"ab").u8(1)); }),
         "title"},
        {"picture data longer than its count",
         built([](JRTBUILD& b) { b.Rec(kPrnRecOp90, PRNBYTES{}.u32(5).u8(1).u8(2)); }), "data length"},
        {"a paper whose name runs past the record",
         built([](JRTBUILD& b) { b.Rec(kPrnRecPaper, PRNBYTES{}.zeros(52).u16(40).text16(u"A4").u8(1)); }), "paper"},
        {"a font block past the definition",
         built([](JRTBUILD& b) {
             // 283 bytes of fixed fields and a block count of 1, then a descriptor of kind 3,
             // length 60 and offset 10. The block would start right behind its 10-byte descriptor,
             // but only 20 of its 60 bytes are there.
             b.Rec(kPrnRecFontDefinition, PRNBYTES{}.zeros(283).u8(1).u16(3).u32(60).u32(10).zeros(20));
         }),
         "font block 0"},
        {"font descriptors past the definition",
         built([](JRTBUILD& b) { b.Rec(kPrnRecFontDefinition, PRNBYTES{}.zeros(283).u8(3).zeros(12)); }),
         "descriptors"},
        {"four printer texts", built([](JRTBUILD& b) { b.Rec(kPrnRecPrinterNames, PRNBYTES{}.text8("a").text8("b").text8("c").text8("d")); }),
         "five texts"},
        {"a link text without its zero",
         built([](JRTBUILD& b) { b.Rec(kPrnRecOp96, PRNBYTES{}.u16(2).u8('a').u8('b')); }), "text length"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<BYTE> bytes = row.make();
        // The bytes live in a block of their own size, so that a read past them is seen by the
        // sanitizer builds.
        std::unique_ptr<BYTE[]> p(new BYTE[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), p.get());
        CSpoolJob job;
        std::string strError;
        EXPECT_FALSE(job.ReadBytes(p.get(), bytes.size(), &strError));
        // Looking at the reason as well shows that the row was refused for its own damage and not
        // by some other check.
        EXPECT_NE(strError.find(row.pszWhy), std::string::npos) << strError;
    }
}

TEST(PrnJobRead, AFileThatCannotBeOpenedIsRefused)
{
    CSpoolJob job;
    std::string strError;
    EXPECT_FALSE(job.Read(TestHome() + "/no-such-job.qcg", &strError));
    EXPECT_NE(strError.find("cannot open"), std::string::npos) << strError;
}

TEST(PrnJobRead, TheJobNumberComesFromTheFileName)
{
    struct ROW {
        const char* pszPath;
        DWORD dwJob;
    };
    // The first two digits and the last six count separately: in 610f4c6d, 61 gives 160000000 and
    // hex 0f4c6d is 1002605, together 161002605. The month is the second digit in hex, so 6c is
    // month 12 and 6d is refused. Seven digits, a character that is not hex or another extension
    // also give 0.
    const ROW rows[] = {
        {"/tmp/jobs/610f4c6d.qcg", 161002605},   // the name the client gives job 161002605
        {"6c000000.qcg", 1260000000},
        {"/a/b/610f4c6d.txt", 0},
        {"/a/b/6d0f4c6d.qcg", 0},                 // month 13
        {"/a/b/610f4c6.qcg", 0},
        {"/a/b/61zf4c6d.qcg", 0},
        {"/a/b/61ffffff.qcg", 0},                 // more seconds than a month has
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszPath);
        EXPECT_EQ(SpoolJobNumberFromName(row.pszPath), row.dwJob);
    }
    // The round trip ties the parser to the client's own naming, so a change to one side alone
    // fails here.
    EXPECT_EQ(SpoolJobNumberFromName(CPrintJobClient::MakeJobFileName(161002605)), 161002605u);
}

}  // namespace
