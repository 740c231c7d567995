// embedfonts_test.cpp: the embedding stream over a prefix area (append, write as a type-57
// packet, read back in pieces never past the packet's end, a failed append that writes nothing),
// the deletion of every embedded-face packet, the face-name match and the small helpers.
#include "display/embedfonts.h"

#include "core/errreport.h"
#include "engine/engstate.h"
#include "engine/pfxbuild.h"
#include "format/fonts/fontdoc.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
        PlatHeapFailReset();
        DspEmbedStreamReset();
        g_pAppErrorReport = m_pSavedReport;
        g_eng.pfx.context.pArea = m_pSavedArea;
        PfxAreaTest::TearDown();
    }
    static int Append(const std::string& s)
    {
        std::vector<BYTE> b(s.begin(), s.end());
        return DspEmbedStreamCallback(kDspStreamAppend, 0, b.data(), int(b.size()));
    }
    std::vector<DWORD> FacePackets() const
    {
        std::vector<DWORD> ids;
        for (DWORD id = getPrefix(m_pArea, kFntEmbeddedFontPacket, 1); id != 0;
             id = getPrefix(m_pArea, kFntEmbeddedFontPacket, id + 1))
            ids.push_back(id);
        return ids;
    }
    // The packet read back through operations 4 and 3 in pieces of cb bytes.
    static std::string ReadBack(DWORD id, int cb, std::vector<int>* pPieces)
    {
        EXPECT_EQ(DspEmbedStreamCallback(kOftStreamReset, id, nullptr, 0), 1);
        std::string s;
        std::vector<BYTE> buf(size_t(cb) + 8, 0xEE);
        for (int guard = 0; guard < 100; ++guard) {
            const int n = DspEmbedStreamCallback(kOftStreamRead, id, buf.data(), cb);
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
    EXPECT_EQ(pieces, (std::vector<int>{5, 2, 0})) << "the last piece stops at the packet's end";

    // The buffer went with the write: a second write has nothing to store.
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 0);
    EXPECT_EQ(FacePackets().size(), 1u);
    EXPECT_EQ(DspEmbedStreamCallback(9, 0, nullptr, 0), 0) << "an unknown operation";
    BYTE b[4];
    EXPECT_EQ(DspEmbedStreamCallback(kOftStreamRead, 0xFFFF, b, 4), -1) << "a packet that does not exist";
}

TEST_F(EmbedStreamTest, AnAppendThatCannotGrowReportsErrorFiveAndWritesNothing)
{
    EXPECT_EQ(Append("abc"), 1);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Append("defg"), 0);
    EXPECT_EQ(m_report.dwCode, DWORD(kDspEmbedNoMemory));
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 0);
    EXPECT_TRUE(FacePackets().empty()) << "no damaged face is saved with the document";

    // The next face starts clean.
    EXPECT_EQ(Append("xyz"), 1);
    EXPECT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 1);
    ASSERT_EQ(FacePackets().size(), 1u);
    std::vector<int> pieces;
    EXPECT_EQ(ReadBack(FacePackets()[0], 64, &pieces), "xyz");
}

TEST_F(EmbedStreamTest, DeletingTheEmbeddedPacketsLeavesTheOthers)
{
    const DWORD other = Add(3, {1, 2, 3});
    for (const char* s : {"one", "two", "three"}) {
        ASSERT_EQ(Append(s), 1);
        ASSERT_EQ(DspEmbedStreamCallback(kDspStreamWrite, 0, nullptr, 0), 1);
    }
    ASSERT_EQ(FacePackets().size(), 3u);
    DspDeleteEmbeddedFontPackets();
    EXPECT_TRUE(FacePackets().empty());
    EXPECT_EQ(getPrefixSize(m_pArea, other), 3);
}

TEST(FaceNameMatch, TheNameIsTheWholeFaceOrTheFaceSpacesAndTheWholeStyle)
{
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
        std::vector<WCHAR16> wz(strlen(r.search) + 1);
        (void)Q6azTowz(wz.data(), r.search);
        EXPECT_EQ(DspFaceNameMatches(wz.data(), "Liberation Serif", "Bold Italic"), r.expected);
    }
}

TEST(FontHelpers, PackBytesAndTheAcceptingCallback)
{
    EXPECT_EQ(DspPackBytes(0x12, 0x34), 0x1234);
    EXPECT_EQ(DspPackBytes(0xFF, 0x00), 0xFF00);
    EXPECT_EQ(DspCallbackTrue(), 1);
}

}  // namespace
