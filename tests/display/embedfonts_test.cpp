// embedfonts_test.cpp: the embedding stream over a prefix area (append, write as a type-57
// packet, read back in pieces never past the packet's end, a failed append that writes nothing),
// the deletion of every embedded-face packet, the face-name match and the small helpers.
#include "display/embedfonts.h"

#include "core/errreport.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/oft/oft.h"
#include "engine/pfxbuild.h"
#include "format/fonts/fontdoc.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Runs the embedding stream against the fixture's own prefix area and error report, which take the
// place of the engine's globals during a test. The stream keeps appended bytes between calls, so
// it is reset before and after each test to stop one test's bytes from reaching the next.
class EmbedStreamTest : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        m_pSavedArea = g_eng.pfx.context.pArea;
        g_eng.pfx.context.pArea = m_pArea;
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = &m_report;
        DspEmbedStreamReset();
    }
    void TearDown() override
    {
        // Clears a planned heap failure first, so that one the test did not use up cannot strike
        // the clean-up or a later test.
        PlatHeapFailReset();
        // The stream is reset while the test's report and area are still in place; the saved
        // pointers go back only afterwards.
        DspEmbedStreamReset();
        g_pAppErrorReport = m_pSavedReport;
        g_eng.pfx.context.pArea = m_pSavedArea;
        PfxAreaTest::TearDown();
    }
    static int Append(const std::string& s)
    {
        // The callback takes a pointer to writable bytes, hence the copy of the string.
        std::vector<BYTE> b(s.begin(), s.end());
        return DspEmbedStreamCallback(kDspStreamAppend, 0, b.data(), int(b.size()));
    }
    std::vector<DWORD> FacePackets() const
    {
        std::vector<DWORD> ids;
        // getPrefix finds the next packet of the type from the given id on, so searching again
        // from id + 1 steps past the one just found. An id of 0 ends the walk.
        for (DWORD id = getPrefix(m_pArea, kFntEmbeddedFontPacket, 1); id != 0;
             id = getPrefix(m_pArea, kFntEmbeddedFontPacket, id + 1))
            ids.push_back(id);
        return ids;
    }
    // The packet read back through operations 4 and 3 in pieces of cb bytes.
    static std::string ReadBack(DWORD id, int cb, std::vector<int>* pPieces)
    {
        // Puts the read position back to the start of the packet, so the same packet can be read
        // again from its first byte.
        EXPECT_EQ(DspEmbedStreamCallback(kOftStreamReset, id, nullptr, 0), 1);
        std::string s;
        // The eight extra bytes hold a marker value; the first of them shows whether a read went
        // past the cb bytes it was given.
        std::vector<BYTE> buf(size_t(cb) + 8, 0xEE);
        // The bound keeps a stream that never reports its end from hanging the test.
        for (int guard = 0; guard < 100; ++guard) {
            const int n = DspEmbedStreamCallback(kOftStreamRead, id, buf.data(), cb);
            // The closing 0 or -1 is recorded before the loop ends, so the caller can check how
            // the reading stopped as well as the sizes of the pieces.
            pPieces->push_back(n);
            if (n <= 0)
                break;
            EXPECT_EQ(buf[size_t(cb)], 0xEE) << "nothing written past the piece asked for";
            s.append(buf.begin(), buf.begin() + n);
        }
        return s;
    }

    PFXAREA* m_pSavedArea = nullptr;
    ERRORREPORT* m_pSavedReport = nullptr;
    ERRORREPORT m_report{};
};

TEST_F(EmbedStreamTest, AppendedChunksBecomeOnePacketThatReadsBackInPieces)
{
    EXPECT_EQ(Append("abc"), 1);
    EXPECT_EQ(Append("defg"), 1);
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 1);
    const std::vector<DWORD> ids = FacePackets();
    ASSERT_EQ(ids.size(), 1u);
    std::vector<int> pieces;
    EXPECT_EQ(ReadBack(ids[0], 5, &pieces), "abcdefg");
    // Seven bytes read five at a time give 5, then the 2 that are left, then 0 for the end.
    EXPECT_EQ(pieces, (std::vector<int>{5, 2, 0})) << "the last piece stops at the packet's end";

    // The buffer went with the write: a second write has nothing to store.
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 0);
    EXPECT_EQ(FacePackets().size(), 1u);
    EXPECT_EQ(DspEmbedStreamCallback(9, 0, nullptr, 0), 0) << "an unknown operation";
    BYTE b[4];
    // A missing packet gives -1, which keeps it apart from the 0 that means the end of a packet.
    EXPECT_EQ(DspEmbedStreamCallback(kOftStreamRead, 0xFFFF, b, 4), -1) << "a packet that does not exist";
}

TEST_F(EmbedStreamTest, AnAppendThatCannotGrowReportsErrorFiveAndWritesNothing)
{
    EXPECT_EQ(Append("abc"), 1);
    // Set only after "abc" is stored, so the failure falls on the growth for "defg", with bytes
    // already in the buffer.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Append("defg"), 0);
    EXPECT_EQ(m_report.dwCode, DWORD(kDspEmbedNoMemory));
    // The failed append must drop "abc" as well; otherwise this write would store the first part
    // of a face as if it were whole.
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 0);
    EXPECT_TRUE(FacePackets().empty()) << "no damaged face is saved with the document";

    // The next face starts clean.
    EXPECT_EQ(Append("xyz"), 1);
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 1);
    ASSERT_EQ(FacePackets().size(), 1u);
    std::vector<int> pieces;
    // Reading "xyz" alone shows that nothing of the failed face was left in the buffer.
    EXPECT_EQ(ReadBack(FacePackets()[0], 64, &pieces), "xyz");
}

TEST_F(EmbedStreamTest, DeletingTheEmbeddedPacketsLeavesTheOthers)
{
    // A packet of another type, added before the faces, which must keep its three bytes through
    // the deletion.
    const DWORD other = Add(3, {1, 2, 3});
    for (const char* s : {"one", "two", "three"}) {
        ASSERT_EQ(Append(s), 1);
        ASSERT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 1);
    }
    // Without this check the empty list below would also pass if no packet had ever been written.
    ASSERT_EQ(FacePackets().size(), 3u);
    DspDeleteEmbeddedFontPackets();
    EXPECT_TRUE(FacePackets().empty());
    EXPECT_EQ(getPrefixSize(m_pArea, other), 3);
}

// A document's fonts over the prefix area: font-list entries naming packets, with size tables
// whose fonts are actual fonts of a font document.
class EmbedDocumentTest : public EmbedStreamTest {
protected:
    void SetUp() override
    {
        EmbedStreamTest::SetUp();
        ASSERT_TRUE(DAMinit(&m_entries, sizeof(FONTENTRY), 4 * sizeof(FONTENTRY)));
        ASSERT_TRUE(DAMinit(&m_actual, sizeof(AFONTREC), 4 * sizeof(AFONTREC)));
        // List 0 holds the font entries and list 1 the actual fonts. The font number in an entry's
        // size table is an index into list 1.
        g_eng.pfx.fonts.apLists[0] = &m_entries;
        g_eng.pfx.fonts.apLists[1] = &m_actual;
        g_eng.fontSel.curFontDoc = &m_doc;
        OFTTESTFACE f;
        f.strName = "QM Embed Test Face";
        OftRegisterTestFace(f);
    }
    void TearDown() override
    {
        OftClearTestFaces();
        g_eng.fontSel.curFontDoc = nullptr;
        // The globals let go of the lists before the lists are reset, so they do not point at
        // lists that have been emptied.
        g_eng.pfx.fonts.apLists[0] = g_eng.pfx.fonts.apLists[1] = nullptr;
        g_eng.doc.bEmbedFonts = 0;
        DAMreset(&m_entries);
        DAMreset(&m_actual);
        EmbedStreamTest::TearDown();
    }
    // The actual font of a face as record n of the actual-font list; false when not installed.
    bool AddFont(const char* pszFace, WORD* pwFont)
    {
        OFTFontDescriptor d{};
        Q6azTowzN(d.szFace, pszFace, kOftFaceChars);
        d.fSize = 12;
        d.nSizeUnits = kOftSizeUnitsPoints;
        AFONTREC rec{};
        rec.font = m_doc.GetActualFont(d, 0);
        *pwFont = WORD(m_actual.cRecords);
        // The number handed back is the record count before the add, so the first font is 0 and
        // the second 1. A font that is not found adds no record, and its number goes to the next
        // font instead; callers must therefore check the result before using the number.
        return rec.font != nullptr && DAMadd(&m_actual, &rec) != nullptr;
    }
    // An entry naming packet wPacket whose sizes made the given fonts.
    void AddEntry(WORD wPacket, std::initializer_list<WORD> fonts)
    {
        // Adding to the end of a deque leaves its other elements in place, so the reference and
        // the earlier entries' tables stay valid.
        std::vector<FONTSIZEENTRY>& sizes = m_sizes.emplace_back();
        for (WORD w : fonts)
            sizes.push_back(FONTSIZEENTRY{600, 0, {0, 0, 100}, w});
        FONTENTRY e{};
        e.wPacketId = wPacket;
        e.cSizes = WORD(sizes.size());
        // The entry points into the vector's storage, so the vector must be full before this line
        // and must not grow afterwards.
        e.pSizes = sizes.data();
        ASSERT_NE(DAMadd(&m_entries, &e), nullptr);
    }
    DAMLIST m_entries{}, m_actual{};
    // Owns the size tables that the entries in m_entries point to, and so has to live as long as
    // they are used.
    std::deque<std::vector<FONTSIZEENTRY>> m_sizes;
    COFTDocument m_doc{nullptr, nullptr};
};

TEST_F(EmbedDocumentTest, FacesInUseAreWrittenOnceAndTheOldPacketsGo)
{
    WORD wSerif = 0, wSerifLarge = 0, wMono = 0, wTest = 0;
    if (!AddFont("Liberation Serif", &wSerif) || !AddFont("Liberation Mono", &wMono))
        GTEST_SKIP() << "the Liberation faces are not installed";
    // A second record for the same face under another number, so that writing once per font number
    // would give two packets.
    ASSERT_TRUE(AddFont("Liberation Serif", &wSerifLarge));
    ASSERT_TRUE(AddFont("QM Embed Test Face", &wTest));
    ASSERT_TRUE(Append("stale") == 1 && DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0) == 1);
    const DWORD stale = FacePackets().at(0);
    // A real packet whose id marks the first entry as in use. The second entry's id, 40 higher, is
    // meant to match no packet.
    const WORD wUsed = WORD(Add(3, {1}));
    AddEntry(wUsed, {wSerif, wSerifLarge});
    AddEntry(WORD(wUsed + 40), {wMono});   // its packet is not in use: not embedded

    EXPECT_TRUE(DspEmbedFontsIfSet()) << "the setting is off: nothing happens";
    // With the setting off even the stale face packet stays; deleting old packets is part of
    // embedding.
    EXPECT_EQ(FacePackets(), std::vector<DWORD>{stale});

    g_eng.doc.bEmbedFonts = 1;
    EXPECT_TRUE(DspEmbedFontsIfSet());
    std::vector<DWORD> ids = FacePackets();
    ASSERT_EQ(ids.size(), 1u) << "the stale packet went, one face at two sizes went out once";
    std::vector<int> pieces;
    // Asks for pieces of 1 MiB, so that a whole font file fits within the 100 reads ReadBack
    // allows.
    const std::string face = ReadBack(ids[0], 1 << 20, &pieces);
    COFTDocument other(nullptr, nullptr);
    // A second font document has to accept the bytes, which shows that the packet holds a usable
    // face and not just some data.
    EXPECT_TRUE(other.AddEmbeddedFace(std::vector<BYTE>(face.begin(), face.end())));
    EXPECT_EQ(other.EmbeddedFaceCount(), 1);

    // A face that has no bytes to give fails, and the others still go out.
    AddEntry(wUsed, {wTest, wMono});
    // The test face fails, but Serif from the first entry and Mono from this one are written. The
    // count is 2 and not 3 because the Serif packet of the earlier run was deleted first.
    EXPECT_FALSE(DspEmbedDocumentFonts());
    EXPECT_EQ(FacePackets().size(), 2u);
    // A face without bytes makes the result false but is not a memory failure, so no error is
    // reported.
    EXPECT_EQ(m_report.dwCode, 0u);
}

TEST_F(EmbedDocumentTest, NoFontsInUseLeaveNoFacePacket)
{
    ASSERT_TRUE(Append("stale") == 1 && DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0) == 1);
    WORD wSerif = 0;
    if (!AddFont("Liberation Serif", &wSerif))
        GTEST_SKIP() << "the Liberation faces are not installed";
    AddEntry(0, {wSerif});
    AddEntry(77, {wSerif});
    // Neither 0 nor 77 counts as a packet in use, so there is nothing to write. That is a success,
    // and the stale packet is still deleted.
    EXPECT_TRUE(DspEmbedDocumentFonts());
    EXPECT_TRUE(FacePackets().empty());
    g_eng.fontSel.curFontDoc = nullptr;
    EXPECT_FALSE(DspEmbedDocumentFonts()) << "no font document";
}

TEST_F(EmbedDocumentTest, AFaceThatCannotBeBufferedReportsErrorFiveAndWritesNothing)
{
    WORD wSerif = 0;
    if (!AddFont("Liberation Serif", &wSerif))
        GTEST_SKIP() << "the Liberation faces are not installed";
    AddEntry(WORD(Add(3, {1})), {wSerif});
    // The font, packet and entry are set up before this, so the failure falls on the embedding
    // itself.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_FALSE(DspEmbedDocumentFonts());
    EXPECT_EQ(m_report.dwCode, DWORD(kDspEmbedNoMemory));
    EXPECT_TRUE(FacePackets().empty());
}

TEST(FaceNameMatch, TheNameIsTheWholeFaceOrTheFaceSpacesAndTheWholeStyle)
{
    // What follows the face must be at least one space and then the whole style. Three spaces pass
    // like one, but "Bold" alone fails against "Bold Italic", and so do spaces with nothing after
    // them.
    const struct {
        const char* name;
        const char* search;
        BOOL expected;
    } rows[] = {
        {"the face name", "Liberation Serif", TRUE},
        {"face, spaces and style", "Liberation Serif   Bold Italic", TRUE},
        {"face, one space and style", "Liberation Serif Bold Italic", TRUE},
        {"only the start of the face", "Liberation", FALSE},
        {"longer than face and style", "Liberation Serif Bold Italic X", FALSE},
        {"a style cut short", "Liberation Serif Bold", FALSE},
        {"a longer face", "Liberation Serifs", FALSE},
        {"trailing spaces without a style", "Liberation Serif  ", FALSE},
        {"another face", "DejaVu Sans", FALSE},
        {"empty", "", FALSE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The searched name is 16-bit while the face and style are plain strings. The rows are
        // ASCII, so one unit per character and one for the terminator is enough.
        std::vector<WCHAR16> wz(strlen(r.search) + 1);
        (void)Q6azTowz(wz.data(), r.search);
        EXPECT_EQ(DspFaceNameMatches(wz.data(), "Liberation Serif", "Bold Italic"), r.expected);
    }
}

TEST(FontHelpers, PackBytesAndTheAcceptingCallback)
{
    // The first argument becomes the high byte: 0x12 and 0x34 give 0x1234.
    EXPECT_EQ(DspPackBytes(0x12, 0x34), 0x1234);
    EXPECT_EQ(DspPackBytes(0xFF, 0x00), 0xFF00);
    EXPECT_EQ(DspCallbackTrue(), 1);
}

}  // namespace
