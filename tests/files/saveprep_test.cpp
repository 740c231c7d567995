// saveprep_test.cpp: the prefix made ready for a native write and put back after it: the
// header's minor version, style names shortened and level marks put in for the file only,
// objects that cannot be written held back as placeholders and their references restored or
// dropped.
#include "engine/doctest.h"
#include "engine/pfxbuild.h"
#include "files/reportcheck.h"

#include "core/filconnect.h"
#include "engine/fontlists.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcache.h"
#include "files/apphooks.h"
#include "files/saveprep.h"
#include "merge/docwrite.h"
#include "objects/saveobjseams.h"
#include "platform/filetest.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

using namespace pfxbuild;

// The reports of the error report as "class code", and how often the pending one was cleared.
std::vector<std::string> s_reports;
int s_cClears = 0;

// Fixture for the tests that need a document. It replaces two application hooks and the object
// seams, which are globals, so TearDown has to put both back or the next test would inherit them.
// m_pArea is the current document's prefix area, and Add and Data work on it.
class SavePrep : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        // The copy is taken before the assignments below, since TearDown restores the whole hook
        // table from it.
        m_savedHooks = g_filAppHooks;
        s_reports.clear();
        s_cClears = 0;
        // The lambda captures nothing, so what it records goes into the file-level s_reports. A
        // report of class 4, code 256 becomes the string "4 256", the form the tests compare with.
        g_filAppHooks.pfnReportError = [](int nClass, int nCode, DWORD, const char*) {
            s_reports.push_back(std::to_string(nClass) + " " + std::to_string(nCode));
        };
        g_filAppHooks.pfnClearError = [] { ++s_cClears; };
        g_objSaveSeams = {};
        ASSERT_NE(Create(), nullptr);
        m_pArea = g_eng.pfx.pArea;
        ASSERT_NE(m_pArea, nullptr);
    }
    void TearDown() override
    {
        // Tests that open a file themselves push it into m_files too, so it is closed here even
        // when an ASSERT ends the test early.
        for (WFILE* pFile : m_files)
            wclose(pFile);
        g_objSaveSeams = {};
        g_filAppHooks = m_savedHooks;
        DocTest::TearDown();
    }

    // A new current document for one round of a table, released with Release.
    DOCSTATE* Fresh()
    {
        // Creating a document changes the engine's current prefix area, so m_pArea must be read
        // again. Otherwise Add and Data would go on working in the previous document.
        DOCSTATE* h = Create();
        m_pArea = g_eng.pfx.pArea;
        return h;
    }
    void Release(DOCSTATE* h)
    {
        EngReleaseDocument(h);
        Forget(h);
    }
    std::string Path(const std::string& strName) const { return PathJoin(m_strDir, strName); }
    // Creates a native document file in the test's folder whose header carries the given minor
    // version. m_files keeps the handle and closes it in TearDown, so callers must not close it.
    // Null comes back when the creation fails.
    WFILE* NewDocFile(const std::string& strName, BYTE bMinor = 1)
    {
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, Path(strName).c_str());
        WFILE* pFile = createQMCFile(pName, 1, 10, 2, bMinor);
        wfreeQMFNAME(pName);
        if (pFile != nullptr)
            m_files.push_back(pFile);
        return pFile;
    }
    // Makes the packet empty and then writes the data into it, so its size is exactly data.size().
    // The number 0 means that no packet was made. A new packet starts with a use count of 1, which
    // the count checks further down build on.
    DWORD Add(BYTE bType, const BYTES& data, BYTE bFlags = 0)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, 0);
        EXPECT_NE(id, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return id;
    }
    // A packet that does not exist has size -1, which is clamped to 0 here. A deleted packet and
    // an empty one therefore both give an empty vector, and a test that must tell them apart asks
    // getPrefixSize itself.
    BYTES Data(DWORD id, PFXAREA* pArea = nullptr) const
    {
        if (pArea == nullptr)
            pArea = m_pArea;
        const LONG cb = getPrefixSize(pArea, id);
        BYTES b(size_t(std::max<LONG>(cb, 0)));
        if (cb > 0) {
            EXPECT_EQ(readPrefixData(pArea, id, 0, b.data(), cb), cb);
        }
        return b;
    }

    std::string m_strDir;
    std::vector<WFILE*> m_files;
    FILAPPHOOKS m_savedHooks{};
    PFXAREA* m_pArea = nullptr;
};

// A listing packet's data: the count, the numbers, the values and a tail of the packet's own.
BYTES Listing(std::vector<WORD> numbers, std::vector<WORD> values, BYTES tail = {0xAA, 0xBB})
{
    // All numbers come first and then all values, so entry i is split over two places. Listing({7,
    // 9}, {70, 90}) gives the words 2, 7, 9, 70, 90 and then the tail AA BB. The tail shows
    // whether a change to the list moves what follows it intact.
    BYTES b;
    PutWord(b, 0, WORD(numbers.size()));
    for (WORD w : numbers)
        PutWord(b, b.size(), w);
    for (WORD w : values)
        PutWord(b, b.size(), w);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

std::u16string Chars(size_t n, char16_t first = u'A')
{
    std::u16string s;
    // The run repeats after 26 characters counted from the first one, not at the letter Z.
    // Chars(20) is A to T, while Chars(20, u'M') runs past Z into the characters behind it.
    for (size_t i = 0; i < n; ++i)
        s += char16_t(first + i % 26);
    return s;
}

DWORD U32At(const BYTES& b, size_t at)
{
    // The top byte is widened to DWORD before the shift, because a value of 0x80 or more shifted
    // by 24 does not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | DWORD(b[at + 3]) << 24;
}
WORD U16At(const BYTES& b, size_t at) { return WORD(b[at] | b[at + 1] << 8); }

// ---- The header ---------------------------------------------------------------------------------

TEST_F(SavePrep, TheHeadersMinorVersionIsWrittenOnlyWhenItDiffersAndThePositionIsKept)
{
    EXPECT_EQ(FilSetHeaderMinor(nullptr, 1), 1) << "no file";

    WFILE* pFile = NewDocFile("minor.qmd", 1);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(wwrite(pFile, "text", 4), 4);
    const LONG lPos = wtell(pFile);
    const std::string before = TestReadFile(Path("minor.qmd"));
    ASSERT_EQ(FilSetHeaderMinor(pFile, 2), 0);
    EXPECT_EQ(wtell(pFile), lPos) << "the caller writes on from where it stood";
    std::string after = TestReadFile(Path("minor.qmd"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(BYTE(after[kQmcOffMinor]), 2);
    // The one byte that may differ is set back in the copy, so a single comparison covers the rest
    // of the file.
    after[kQmcOffMinor] = before[kQmcOffMinor];
    EXPECT_EQ(after, before) << "only byte 11 changes";

    // Read-only: a minor version that already holds needs no write; another one fails with
    // the file layer's error and leaves the position.
    const std::string strPath = Path("minor.qmd");
    // The name structure points into strPath's own buffer, so the string has to live as long as
    // the structure is used, and nothing here is freed with wfreeQMFNAME.
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    WFILE* pReadOnly = wopen(&name, kWioRead);
    ASSERT_NE(pReadOnly, nullptr);
    m_files.push_back(pReadOnly);
    ASSERT_EQ(wseek(pReadOnly, 5, 0), 5);
    // The file holds minor version 2 from the call above, so asking for 2 succeeds on a read-only
    // handle. Asking for 1 needs a write and fails.
    EXPECT_EQ(FilSetHeaderMinor(pReadOnly, 2), 0);
    EXPECT_NE(FilSetHeaderMinor(pReadOnly, 1), 0);
    EXPECT_EQ(wtell(pReadOnly), 5);
    EXPECT_EQ(BYTE(TestReadFile(strPath)[kQmcOffMinor]), 2);

    // A file shorter than the 16 bytes is refused with an error, not read past its end.
    TestWriteFile(Path("short.qmd"), std::string("\xFFQMC\x1C\0\0\0", 8));
    const std::string strShort = Path("short.qmd");
    QMFNAME shortName{kQmfnAnsi, const_cast<char*>(strShort.c_str()), nullptr};
    WFILE* pShort = wopen(&shortName, kWioRead | kWioWrite);
    ASSERT_NE(pShort, nullptr);
    m_files.push_back(pShort);
    EXPECT_NE(FilSetHeaderMinor(pShort, 1), 0);
    // The refused call must not lengthen the file either: it still has its 8 bytes.
    EXPECT_EQ(TestReadFile(strShort).size(), 8u);
}

// ---- Style names and level marks ----------------------------------------------------------------

// A style of the kind with the name and two code areas (the other two empty).
BYTES StyleOf(BYTE bKind, const std::u16string& name, const BYTES& area1 = {'a', 'b'}, const BYTES& area2 = {'c'})
{
    return StylePacket(bKind, 0, name, {area1, area2, BYTES{}, BYTES{}});
}

TEST_F(SavePrep, LongStyleNamesAreShortenedForTheFileOnlyAndTheDocumentKeepsThem)
{
    // Twenty characters take 40 bytes and the limit is 24. The short form keeps ten characters and
    // adds a two-digit number, so A to T becomes ABCDEFGHIJ01 and 16 bytes go.
    const std::u16string kTwenty = Chars(20);
    const DWORD idLong = Add('0', StyleOf(3, kTwenty));
    const DWORD idShort = Add('0', StyleOf(3, Chars(12, u'a')));
    // Thirteen characters take 26 bytes, the first length over the limit. The twelve-character
    // style before it uses up no number, so this one gets 02.
    const DWORD idSecond = Add('0', StyleOf(3, Chars(13, u'K')));
    // A nameless style (kind 4) whose code area starts at 32 with a long run of characters, and a
    // style whose name has no end before its code area: neither has a name to shorten.
    BYTES nameless = StyleOf(4, u"");
    // Read as 16-bit characters, the 40 bytes and the two zeros look like a name of twenty
    // characters with its end. Only the code area's offset, set to 32 below, tells that the text
    // belongs to the code and not to a name.
    BYTES kLongText(40, 'x');
    kLongText.insert(kLongText.end(), {0, 0});
    nameless.erase(nameless.begin() + 32, nameless.begin() + 34);
    nameless.insert(nameless.begin() + 32, kLongText.begin(), kLongText.end());
    nameless[6] = 32;
    // The first area's size at offset 10 grows by the 42 inserted bytes, from 2 to 44, so the
    // packet stays consistent.
    nameless[10] = BYTE(kLongText.size() + nameless[10]);
    const DWORD idNameless = Add('0', nameless);
    BYTES unended = StyleOf(3, Chars(20));
    // With the code area claimed to start at 40, the name has 8 bytes, four characters, and no
    // terminating zero among them.
    unended[6] = 40;
    const DWORD idUnended = Add('0', unended);
    const BYTES beforeLong = Data(idLong), beforeShort = Data(idShort), beforeSecond = Data(idSecond);
    EngInsertBytes(reinterpret_cast<const BYTE*>("body"), 4, 0);

    // The result is 1 for success and 0 for failure, the reverse of the prefix calls around it,
    // which answer 0 when all went well.
    ASSERT_EQ(FilShortenFontNames(nullptr), 1);
    const BYTES cut = Data(idLong);
    EXPECT_EQ(NameAt(cut, 32), u"ABCDEFGHIJ01");
    EXPECT_EQ(cut.size(), beforeLong.size() - 16) << "eight characters of two bytes go";
    EXPECT_EQ(U32At(cut, 6), U32At(beforeLong, 6) - 16) << "the first code area's offset";
    EXPECT_EQ(U16At(cut, 30), U16At(beforeLong, 30) - 16) << "the offset after the name";
    EXPECT_EQ(BYTES(cut.begin() + U32At(cut, 6), cut.end()),
              BYTES(beforeLong.begin() + U32At(beforeLong, 6), beforeLong.end()))
        << "the code areas follow unchanged";
    EXPECT_EQ(Data(idShort), beforeShort) << "twelve characters take 24 bytes: not too long";
    EXPECT_EQ(NameAt(Data(idSecond), 32), u"KLMNOPQRST02");
    EXPECT_EQ(Data(idNameless), nameless);
    EXPECT_EQ(Data(idUnended), unended);
    const PFXCACHEENTRY* pCached = PfxCacheGet(idLong);
    ASSERT_NE(pCached, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pCached->szName)), u"ABCDEFGHIJ01")
        << "the packet cache heard of the change";

    // The file written meanwhile holds the short names.
    WFILE* pFile = NewDocFile("short.qmd");
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(EngWriteDocument(0, pFile, FALSE, FALSE), 0);
    // The file is loaded into an area of its own, so the live document's packets stay as they are.
    // The packet numbers are the same in both areas, which lets idLong and idSecond be looked up
    // in either.
    PFXAREA* pRead = newPrefixArea();
    ASSERT_EQ(wseek(pFile, 0, 0), 0);
    ASSERT_EQ(loadFilePrefixes(pRead, pFile), 0);
    EXPECT_EQ(NameAt(Data(idLong, pRead), 32), u"ABCDEFGHIJ01");
    EXPECT_EQ(NameAt(Data(idSecond, pRead), 32), u"KLMNOPQRST02");
    freePrefixArea(pRead);

    // The flags are cleared first, so that the reformat flag found below can only have been set by
    // the restore.
    g_eng.doc.bFmtFlags = 0;
    FilRestoreFontPackets();
    EXPECT_EQ(Data(idLong), beforeLong);
    EXPECT_EQ(Data(idSecond), beforeSecond);
    // The engine's record of the rewritten packets is gone after the restore, so a later save
    // starts with none.
    EXPECT_EQ(g_eng.pFontRewrites, nullptr);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the document is formatted anew";
    // The entry is fetched again, so the check sees what the cache holds after the restore and not
    // a pointer from before it.
    pCached = PfxCacheGet(idLong);
    ASSERT_NE(pCached, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pCached->szName)), kTwenty);
    EXPECT_TRUE(s_reports.empty());
}

TEST_F(SavePrep, FromTheHundredthShortenedNameTheNumberTakesThreeDigits)
{
    // The first letters go round A, B, C with i % 3, and style i gets the number i + 1. Style 98
    // starts with C and gets 99. Style 99 starts with A and gets 100, for which the kept part of
    // the name shrinks from ten characters to nine.
    std::vector<DWORD> ids;
    for (int i = 0; i < 101; ++i)
        ids.push_back(Add('0', StyleOf(1, Chars(20, char16_t(u'A' + i % 3)))));
    ASSERT_EQ(FilShortenFontNames(nullptr), 1);
    EXPECT_EQ(NameAt(Data(ids[0]), 32), u"ABCDEFGHIJ01");
    EXPECT_EQ(NameAt(Data(ids[98]), 32), u"CDEFGHIJKL99");
    EXPECT_EQ(NameAt(Data(ids[99]), 32), u"ABCDEFGHI100") << "still 12 characters, 24 bytes";
    EXPECT_EQ(NameAt(Data(ids[100]), 32), u"BCDEFGHIJ101");
    FilRestoreFontPackets();
    EXPECT_EQ(NameAt(Data(ids[99]), 32), Chars(20));
}

// The level marks: an outline definition lists its level styles; a style of kind 1 or 2 in that
// list gets the mark with its index before the first 0xD4/0x32 code, in its first area when it
// has one there, else in its second.
TEST_F(SavePrep, LevelStylesOfKindOneOrTwoGetTheMarkWithTheirIndex)
{
    const BYTES kCode32 = RefCode(0x32, 0, {});
    // This code stands in front of the 0x32 code in both styles that get a mark. A search that
    // stopped at the first reference code of whatever kind would put the mark too early.
    const BYTES kCode33 = RefCode(0x33, 0, {});
    const DWORD idFirst = Add('0', StyleOf(1, u"One", Cat({{'x'}, kCode33, kCode32}), {'y'}));
    const DWORD idSecond = Add('0', StyleOf(2, u"Two", {'x'}, Cat({kCode33, kCode32})));
    const DWORD idKind3 = Add('0', StyleOf(3, u"Three", kCode32));
    const DWORD idUnlisted = Add('0', StyleOf(1, u"Free", kCode32));
    const DWORD idNoPlace = Add('0', StyleOf(1, u"Bare", {'x'}, {'y'}));
    BYTES def;
    PutWord(def, 0, 5);
    // The place in this list is the index the mark carries. The empty level at 1 still counts, so
    // idFirst gets 2 and idSecond gets 4.
    const WORD awLevels[] = {WORD(idNoPlace), 0, WORD(idFirst), WORD(idKind3), WORD(idSecond)};
    for (size_t i = 0; i < 5; ++i)
        PutWord(def, 2 + 2 * i, awLevels[i]);
    def.resize(64, 0);
    Add('1', def);

    std::vector<WORD> list;
    ASSERT_EQ(EngFontMarkList(m_pArea, &list), 0);
    EXPECT_EQ(list, std::vector<WORD>(std::begin(awLevels), std::end(awLevels))) << "empty levels keep their place";

    struct ROW {
        const char* name;
        DWORD id;
        // The area decides which size field grows by the mark's 11 bytes: the one at offset 10 for
        // the first area, the one at 14 for the second.
        int nArea;        // 0: no mark; 1 or 2: the area that takes it
        BYTE bIndex;
    };
    const ROW rows[] = {
        {"kind 1, the code in the first area", idFirst, 1, 2},
        {"kind 2, the code only in the second area", idSecond, 2, 4},
        {"kind 3 is never marked", idKind3, 0, 0},
        {"not a level style", idUnlisted, 0, 0},
        {"no 0xD4/0x32 code in either area", idNoPlace, 0, 0},
    };
    std::vector<BYTES> before;
    for (const ROW& r : rows)
        before.push_back(Data(r.id));
    ASSERT_EQ(FilShortenFontNames(nullptr), 1);
    for (size_t k = 0; k < std::size(rows); ++k) {
        const ROW& r = rows[k];
        SCOPED_TRACE(r.name);
        const BYTES& was = before[k];
        const BYTES now = Data(r.id);
        if (r.nArea == 0) {
            EXPECT_EQ(now, was);
            continue;
        }
        ASSERT_EQ(now.size(), was.size() + 11);
        const size_t atSize = r.nArea == 1 ? 10 : 14;
        EXPECT_EQ(U32At(now, atSize), U32At(was, atSize) + 11);
        // The mark sits right before the 0xD4/0x32 code.
        const DWORD dwText = U32At(now, 6);
        // The second area starts right behind the first, so the first area's size is added to the
        // text offset to reach it.
        const size_t atArea = dwText + (r.nArea == 1 ? 0 : U32At(now, 10));
        // In the first style an 'x' comes before the 0x33 code within the same area, hence the
        // extra 1. In the second style the 'x' is the whole first area and atArea has already
        // passed it.
        const size_t at = atArea + (r.nArea == 1 ? 1 : 0) + kCode33.size();
        const BYTES mark(now.begin() + ptrdiff_t(at), now.begin() + ptrdiff_t(at) + 11);
        EXPECT_EQ(mark, (BYTES{0xDB, 0x06, 0x0B, 0x00, 0x00, 0x01, 0x00, r.bIndex, 0x0B, 0x00, 0xDB}));
        EXPECT_EQ(BYTES(now.begin() + ptrdiff_t(at) + 11, now.begin() + ptrdiff_t(at) + 11 + ptrdiff_t(kCode32.size())),
                  kCode32);
    }

    // The load takes the marks out again, which is what they are for.
    std::vector<BYTES> marked;
    // The marked bytes are kept because the restore takes them out of the document. Writing them
    // back afterwards puts the packets in the state a load would find in the file.
    for (const ROW& r : rows)
        marked.push_back(Data(r.id));
    FilRestoreFontPackets();
    for (size_t k = 0; k < std::size(rows); ++k)
        EXPECT_EQ(Data(rows[k].id), before[k]) << rows[k].name;
    for (size_t k = 0; k < std::size(rows); ++k)
        ASSERT_EQ(writePrefixData(m_pArea, rows[k].id, 0, marked[k].data(), LONG(marked[k].size())),
                  LONG(marked[k].size()));
    ASSERT_EQ(PfxOutlineStripLevelCode(0), 0);
    // The first two rows are the ones that were marked, so they are the ones with something to
    // strip.
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(rows[k].name);
        // The load recomputes the checksum at 28; everything else is as before the save.
        const BYTES stripped = Data(rows[k].id);
        ASSERT_EQ(stripped.size(), before[k].size());
        EXPECT_EQ(BYTES(stripped.begin(), stripped.begin() + 28), BYTES(before[k].begin(), before[k].begin() + 28));
        EXPECT_EQ(BYTES(stripped.begin() + 32, stripped.end()), BYTES(before[k].begin() + 32, before[k].end()));
    }
}

// A restore that fails for one packet goes on with the others and reports the first failure
// once, so that no shortened name or mark is left in the document.
TEST_F(SavePrep, AFailedRestoreGoesOnWithTheOtherPacketsAndReportsOnce)
{
    const DWORD idA = Add('0', StyleOf(1, Chars(20)));
    const DWORD idB = Add('0', StyleOf(1, Chars(20, u'M')));
    const DWORD idC = Add('0', StyleOf(1, Chars(20, u'P')));
    const BYTES beforeC = Data(idC), beforeB = Data(idB);
    ASSERT_EQ(FilShortenFontNames(nullptr), 1);
    // The packet disappears between the shortening and the restore, so its original bytes have no
    // packet to go back to. That makes one restore fail while the other two can still succeed.
    ASSERT_EQ(deleteSinglePrefix(m_pArea, idA), 0);
    FilRestoreFontPackets();
    EXPECT_EQ(Data(idB), beforeB);
    EXPECT_EQ(Data(idC), beforeC);
    EXPECT_EQ(s_reports, std::vector<std::string>{"4 256"});
    // The records are dropped even though one of them could not be put back, so it is not tried
    // again at the next save.
    EXPECT_EQ(g_eng.pFontRewrites, nullptr);
}

TEST_F(SavePrep, ShorteningErrorsAreReportedAndWhatChangedIsStillRestored)
{
    const DWORD idA = Add('0', StyleOf(1, Chars(20)));
    const DWORD idB = Add('0', StyleOf(1, Chars(20, u'M')));
    const BYTES beforeA = Data(idA), beforeB = Data(idB);
    // The cache entries exist, so a refresh allocates nothing: the second record is the second
    // allocation, and it fails after the first packet is already changed.
    ASSERT_NE(PfxCacheGet(idA), nullptr);
    ASSERT_NE(PfxCacheGet(idB), nullptr);
    PlatHeapFailAt(EngHeap(), 2);
    // A failure does not undo what was already changed. The first name stays shortened until
    // FilRestoreFontPackets runs, so a caller has to run the restore after a failed shortening as
    // well.
    EXPECT_EQ(FilShortenFontNames(nullptr), 0);
    PlatHeapFailReset();
    EXPECT_EQ(s_reports, std::vector<std::string>{"4 256"});
    EXPECT_EQ(NameAt(Data(idA), 32), u"ABCDEFGHIJ01");
    // The record is made before its packet is touched, so a failed allocation leaves the second
    // style as it was.
    EXPECT_EQ(Data(idB), beforeB);
    FilRestoreFontPackets();
    EXPECT_EQ(Data(idA), beforeA);
    EXPECT_EQ(Data(idB), beforeB);
}

// ---- Held objects -------------------------------------------------------------------------------

// Two box packets (listing flag 0x01) refer to one object; a third lists something else.
TEST_F(SavePrep, AnObjectReferredToByTwoBoxesIsHeldOnceAndComesBackAtTheEndOfEachList)
{
    // Both ways of ending a hold are run on a new document, since the hold and what follows it
    // change the packets.
    for (const BOOL fRestore : {TRUE, FALSE}) {
        SCOPED_TRACE(fRestore ? "restored" : "dropped");
        DOCSTATE* hDoc = Fresh();
        ASSERT_NE(hDoc, nullptr);
        const BYTES kObject = {1, 2, 3, 4, 5, 6, 7};
        const DWORD idObject = Add(112, kObject, 0x0A);
        const DWORD idOther = Add(112, {9});
        // Together with the count of 1 from its creation the object now has 2, and its hidden
        // count is 3. The type, flags and counts all differ from the placeholder's zeros, so the
        // restore has to bring back every one.
        ASSERT_EQ(incrementPrefixCount(m_pArea, idObject), 0);
        ASSERT_EQ(addHiddenPrefixCount(m_pArea, idObject, 3), 0);
        // The object stands first in one list and last in the other. Number and value must go as a
        // pair: 0x1111 leaves the first box and 0x4444 the second.
        const DWORD idBox1 = Add(0x40, Listing({WORD(idObject), WORD(idOther)}, {0x1111, 0x2222}), 0x01);
        const DWORD idBox2 = Add(0x41, Listing({WORD(idOther), WORD(idObject)}, {0x3333, 0x4444}), 0x01);
        const DWORD idBox3 = Add(0x41, Listing({WORD(idOther)}, {0x5555}), 0x01);
        const BYTES box3 = Data(idBox3);

        FILHOLDLIST list;
        // The result 1 says that the object was held. Its packet stays in the area under the same
        // number, with ten zero bytes in place of its data.
        ASSERT_EQ(FilHoldObjectPacket(m_pArea, WORD(idObject), &list), 1);
        EXPECT_EQ(Data(idObject), BYTES(10, 0)) << "the placeholder";
        EXPECT_EQ(getPrefixType(m_pArea, idObject), 0);
        EXPECT_EQ(getPrefixFlags(m_pArea, idObject), 0);
        EXPECT_EQ(getPrefixCount(m_pArea, idObject), 0);
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, idObject), 0);
        EXPECT_EQ(Data(idBox1), Listing({WORD(idOther)}, {0x2222}));
        EXPECT_EQ(Data(idBox2), Listing({WORD(idOther)}, {0x3333}));
        EXPECT_EQ(Data(idBox3), box3);
        // There is one entry for each reference removed, with the box it came from and the value
        // it had there. The object itself is saved once, in the first entry.
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_NE(list.GetHead()->pHeld, nullptr) << "the first entry carries the record";
        EXPECT_EQ(list.GetTail()->pHeld, nullptr);
        EXPECT_EQ(list.GetHead()->wReferrer, idBox1);
        EXPECT_EQ(list.GetTail()->wValue, 0x4444);

        FilRestoreObjects(m_pArea, &list, fRestore);
        EXPECT_TRUE(list.IsEmpty());
        if (fRestore) {
            EXPECT_EQ(Data(idObject), kObject);
            EXPECT_EQ(getPrefixType(m_pArea, idObject), 112);
            EXPECT_EQ(getPrefixFlags(m_pArea, idObject), 0x0A);
            EXPECT_EQ(getPrefixCount(m_pArea, idObject), 2);
            EXPECT_EQ(getHiddenPrefixCount(m_pArea, idObject), 3);
            // The restore appends the reference and does not remember its old place. The first box
            // held the object before the other one and now holds it after, with each value still
            // beside its number.
            EXPECT_EQ(Data(idBox1), Listing({WORD(idOther), WORD(idObject)}, {0x2222, 0x1111}));
            EXPECT_EQ(Data(idBox2), Listing({WORD(idOther), WORD(idObject)}, {0x3333, 0x4444}));
        } else {
            EXPECT_EQ(getPrefixSize(m_pArea, idObject), -1) << "the held object is deleted";
            EXPECT_EQ(Data(idBox1), Listing({WORD(idOther)}, {0x2222}));
            EXPECT_EQ(Data(idBox2), Listing({WORD(idOther)}, {0x3333}));
        }
        EXPECT_EQ(Data(idOther), BYTES{9});
        EXPECT_EQ(Data(idBox3), box3);
        Release(hDoc);
    }
}

TEST_F(SavePrep, ADamagedListIsLeftAsItIsAndAnUnreferencedObjectKeepsItsData)
{
    const DWORD idObject = Add(112, {1, 2, 3}, 0x02);
    // Five entries claimed, room for one: 2 + 4 * 5 bytes would run past the packet.
    BYTES damaged = Listing({WORD(idObject)}, {0x7777}, {});
    damaged[0] = 5;
    const DWORD idBox = Add(0x40, damaged, 0x01);

    // The last two arguments are the number of entries and the index to remove. The answer 0 means
    // nothing was removed, since the five claimed entries do not fit the packet.
    EXPECT_EQ(FilRemoveReference(m_pArea, WORD(idBox), 5, 0), 0);
    // Adding answers 1 when the list cannot be used and 0 when the entry was put in.
    EXPECT_EQ(FilAddReference(m_pArea, WORD(idBox), 99, 1), 1);
    EXPECT_EQ(Data(idBox), damaged);

    FILHOLDLIST list;
    // The damaged list does name the object, but it does not count as a reference. The hold finds
    // none, undoes the placeholder and answers 0.
    EXPECT_EQ(FilHoldObjectPacket(m_pArea, WORD(idObject), &list), 0) << "nothing refers to it";
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Data(idBox), damaged);
    EXPECT_EQ(Data(idObject), (BYTES{1, 2, 3})) << "put back, not left a placeholder";
    EXPECT_EQ(getPrefixType(m_pArea, idObject), 112);
    EXPECT_EQ(getPrefixFlags(m_pArea, idObject), 0x02);
    EXPECT_EQ(getPrefixCount(m_pArea, idObject), 1);

    // A sound list: removal answers the value; an added entry goes at the end.
    const DWORD idGood = Add(0x40, Listing({7, 8, 9}, {70, 80, 90}), 0x01);
    // Index 1 of three is the pair 8 and 80. The numbers 7 and 9 move together, and so do the
    // values 70 and 90.
    EXPECT_EQ(FilRemoveReference(m_pArea, WORD(idGood), 3, 1), 80);
    EXPECT_EQ(Data(idGood), Listing({7, 9}, {70, 90}));
    const DWORD idPlain = Add(0x40, {});
    EXPECT_EQ(FilAddReference(m_pArea, WORD(idPlain), 5, 50), 0);
    // An empty packet becomes a list of one entry, and the listing flag, which it was created
    // without, is set.
    EXPECT_EQ(Data(idPlain), Listing({5}, {50}, {}));
    EXPECT_EQ(getPrefixFlags(m_pArea, idPlain) & 0x01, 0x01);
}

// The objects' own answers, one row each: whether the object must be written, has an item, needs
// no write, or cannot write itself; with a hold list and without.
TEST_F(SavePrep, ObjectsThatCannotBeWrittenAreHeldOrFailThePreparation)
{
    // Its address is what matters here: a null container in the seams stands for a document
    // without objects.
    OBJCONTAINER container{};
    struct ROW {
        const char* name;
        BOOL fContainer;
        // In order: the packet number, filled in per round; the answer to whether it must be
        // written, with -1 for an error; whether it has an item; the item's state; and whether its
        // write fails.
        OBJSAVEANSWER answer;
        BOOL fList;
        int nCheck;                // FilCheckObjects with fail flag 1
        int nPrepare;              // FilPrepareObjects
        // A return value of 1 covers both an object that was held back and one that made the
        // preparation fail. This output tells the two apart.
        BOOL fHeldOut;
        bool fPlaceholder;
        std::vector<std::string> reports;
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"no container: a document without objects", FALSE, {0, 1, TRUE, 0, TRUE}, TRUE, 0, 0, FALSE, false, {}, {}},
        {"nothing to write", TRUE, {0, 0, TRUE, 0, TRUE}, TRUE, 0, 0, FALSE, false, {}, {"ObjMustWriteObject"}},
        {"the question fails: error 4162, taken as no", TRUE, {0, -1, TRUE, 0, TRUE}, TRUE, 0, 0, FALSE, false,
         {"4 4162"}, {"ObjMustWriteObject"}},
        {"an item that needs no write", TRUE, {0, 1, TRUE, kObjItemNoWrite, TRUE}, FALSE, 0, 0, FALSE, false, {},
         {"ObjMustWriteObject", "ObjFindObjectItem"}},
        {"written", TRUE, {0, 1, TRUE, 0, FALSE}, FALSE, 0, 0, FALSE, false, {},
         {"ObjMustWriteObject", "ObjFindObjectItem", "ObjWriteObjectToDocument"}},
        {"cannot write, no list: error 4162", TRUE, {0, 1, TRUE, 0, TRUE}, FALSE, 1, 1, FALSE, false, {"4 4162"},
         {"ObjMustWriteObject", "ObjFindObjectItem", "ObjWriteObjectToDocument"}},
        {"no item, no list", TRUE, {0, 1, FALSE, 0, FALSE}, FALSE, 1, 1, FALSE, false, {"4 4162"},
         {"ObjMustWriteObject", "ObjFindObjectItem"}},
        {"cannot write, held back", TRUE, {0, 1, TRUE, 0, TRUE}, TRUE, 1, 1, TRUE, true, {},
         {"ObjMustWriteObject", "ObjFindObjectItem", "ObjWriteObjectToDocument"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (const bool fPrepare : {false, true}) {
            DOCSTATE* hDoc = Fresh();
            ASSERT_NE(hDoc, nullptr);
            const DWORD idObject = Add(112, {4, 5, 6});
            // The object needs a box that lists it, because an object nothing refers to is not
            // held.
            Add(0x40, Listing({WORD(idObject)}, {1}), 0x01);
            g_objSaveSeams = {};
            g_objSaveSeams.pContainer = r.fContainer ? &container : nullptr;
            OBJSAVEANSWER a = r.answer;
            a.wPacket = WORD(idObject);
            g_objSaveSeams.objects.push_back(a);
            // The recordings are cleared after the document is set up, so they show just what the
            // call under test did.
            s_reports.clear();
            s_cClears = 0;
            EngSeamCallsClear();
            FILHOLDLIST list;
            if (!fPrepare) {
                EXPECT_EQ(FilCheckObjects(nullptr, nullptr, TRUE, r.fList ? &list : nullptr), r.nCheck);
            } else {
                const std::string strName = "prep" + std::to_string(m_files.size()) + ".qmd";
                // The file starts with minor version 0, so the 1 found below was written by the
                // preparation, also in the rows where it answers 1.
                WFILE* pFile = NewDocFile(strName, 0);
                ASSERT_NE(pFile, nullptr);
                // The value 7 is neither TRUE nor FALSE, so an output the preparation left unset
                // would fail the comparison.
                BOOL fHeldOut = 7;
                EXPECT_EQ(FilPrepareObjects(pFile, FALSE, nullptr, FALSE, &fHeldOut, r.fList ? &list : nullptr),
                          r.nPrepare);
                EXPECT_EQ(fHeldOut, r.fHeldOut);
                EXPECT_EQ(BYTE(TestReadFile(Path(strName))[kQmcOffMinor]), 1);
            }
            EXPECT_EQ(s_reports, r.reports);
            std::vector<std::string> calls;
            for (const SEAMCALL& c : EngSeamCalls()) {
                // Looking up the container is left out, so the expected calls list just the
                // questions put to the objects.
                if (std::string(c.pszName) != "ObjGetActiveContainer")
                    calls.emplace_back(c.pszName);
            }
            EXPECT_EQ(calls, r.calls);
            EXPECT_EQ(Data(idObject) == BYTES(10, 0), r.fPlaceholder);
            EXPECT_EQ(list.IsEmpty(), !r.fPlaceholder);
            EXPECT_EQ(s_cClears > 0, r.fPlaceholder) << "a held object's error is cleared";
            // This runs for every row. With an empty list it must change nothing, and with a held
            // object it brings the data back.
            FilRestoreObjects(m_pArea, &list, TRUE);
            EXPECT_EQ(Data(idObject), (BYTES{4, 5, 6}));
            Release(hDoc);
        }
    }
}

TEST_F(SavePrep, ThePreparationShortensNamesOnlyWithTheFontFlagAndACompoundFileIsNeverReady)
{
    const DWORD id = Add('0', StyleOf(1, Chars(20)));
    const BYTES before = Data(id);
    WFILE* pFile = NewDocFile("fonts.qmd", 2);
    ASSERT_NE(pFile, nullptr);
    BOOL fHeldOut = 0;
    FILHOLDLIST list;
    // The font flag is FALSE here, so the header goes from 2 to 1 while the long name stays. The
    // second call differs in that flag alone.
    ASSERT_EQ(FilPrepareObjects(pFile, FALSE, nullptr, FALSE, &fHeldOut, &list), 0);
    EXPECT_EQ(Data(id), before);
    EXPECT_EQ(BYTE(TestReadFile(Path("fonts.qmd"))[kQmcOffMinor]), 1);
    ASSERT_EQ(FilPrepareObjects(pFile, FALSE, nullptr, TRUE, &fHeldOut, &list), 0);
    EXPECT_EQ(NameAt(Data(id), 32), u"ABCDEFGHIJ01");
    FilRestoreFontPackets();
    EXPECT_EQ(Data(id), before);
    EXPECT_EQ(FilPrepareObjects(nullptr, FALSE, nullptr, TRUE, &fHeldOut, &list), 1) << "no file";

    // No file is a compound one here: the compound preparation refuses, its storage write finds
    // no storage for an object that has an item.
    EXPECT_EQ(FilPrepareCompoundObjects(pFile, 0, FALSE, nullptr), 1);
    // The refusal leaves the minor version at the 1 the earlier preparations wrote.
    EXPECT_EQ(BYTE(TestReadFile(Path("fonts.qmd"))[kQmcOffMinor]), 1);
    OBJCONTAINER container{};
    g_objSaveSeams.pContainer = &container;
    EXPECT_EQ(FilWriteObjectsToStorage(m_pArea, pFile), 0) << "no objects";
    const DWORD idObject = Add(112, {1});
    // The object has an item and its own write would succeed, so the failure below comes from the
    // missing storage.
    g_objSaveSeams.objects.push_back({WORD(idObject), 1, TRUE, 0, FALSE});
    EXPECT_EQ(FilWriteObjectsToStorage(m_pArea, pFile), 1);
}

// The application's side of the hooks: an error without an argument is recorded bare, and the
// pending error can be cleared.
class SavePrepReport : public ReportTest {};

TEST_F(SavePrepReport, AnErrorWithoutArgumentIsRecordedBareAndCanBeCleared)
{
    filconnect::ReportError(4, 4162, 0, nullptr);
    EXPECT_EQ(g_pAppErrorReport->cArgs, 0);
    EXPECT_EQ(g_pAppErrorReport->dwCode, 4162u);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 4u);
    filconnect::ClearError();
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
    // The same kind of report with a text keeps it as the argument, in contrast to the bare one
    // above.
    filconnect::ReportError(4, 2805, 64, "converter");
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, 2805u);
    EXPECT_EQ(e.strArg, "converter");
}

}  // namespace
