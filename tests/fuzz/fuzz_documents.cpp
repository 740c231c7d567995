// fuzz_documents.cpp: document files as the open path reads them, and the round trip of what
// opens: read, save, read again and save again must give the same packets, text and bytes.
#include "fuzztargets.h"

#include "core/qmexception.h"
#include "engine/docload.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

// The steps a layout of a fuzzed document may take: far more than any input of the fuzzer's
// size needs, so that running out of them is a hang.
constexpr unsigned kLayoutSteps = 200000;

// One packet as the file's reader sees it.
struct PACKET {
    int nType;
    int nFlags;
    LONG cUses;
    LONG cHidden;
    std::vector<uint8_t> data;
    bool operator==(const PACKET&) const = default;
};

// A document as it opened: its packets by id, and its text.
struct OPENED {
    std::vector<std::pair<DWORD, PACKET>> packets;
    std::vector<uint8_t> text;
};

OPENED Snapshot()
{
    OPENED o;
    PFXAREA* pArea = g_eng.pfx.pArea;
    for (DWORD dwId = pArea != nullptr ? getPrefix(pArea, 255, 1) : 0; dwId != 0; dwId = getPrefix(pArea, 255, dwId + 1)) {
        PACKET p{getPrefixType(pArea, dwId), getPrefixFlags(pArea, dwId), getPrefixCount(pArea, dwId),
                 getHiddenPrefixCount(pArea, dwId), {}};
        const LONG lSize = getPrefixSize(pArea, dwId);
        p.data.resize(size_t(std::max<LONG>(lSize, 0)));
        if (!p.data.empty() && readPrefixData(pArea, dwId, 0, p.data.data(), lSize) != lSize)
            p.data.clear();
        o.packets.emplace_back(dwId, std::move(p));
    }
    const DWORD dwAt = EngTextCursorOffset();
    const DWORD dwAfter = EngTextCursorDistance();
    (void)EngTextMoveForwardLong(LONG(dwAfter));
    DWORD cb = EngTextLength();
    o.text.resize(cb);
    EngTextCopyBefore(o.text.data(), 0, &cb);
    o.text.resize(cb);
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
    return o;
}

// Names the packets two openings disagree on, for the report of a failed round trip.
void PrintDifference(const OPENED& a, const OPENED& b)
{
    auto print = [](const char* pszWhich, const std::pair<DWORD, PACKET>& e) {
        std::fprintf(stderr, "  %s: id %u type %d flags 0x%02X uses %d hidden %d, %zu bytes:", pszWhich, e.first,
                     e.second.nType, e.second.nFlags, int(e.second.cUses), int(e.second.cHidden), e.second.data.size());
        for (size_t i = 0; i < e.second.data.size() && i < 32; ++i)
            std::fprintf(stderr, " %02X", e.second.data[i]);
        std::fprintf(stderr, "\n");
    };
    const size_t n = std::max(a.packets.size(), b.packets.size());
    for (size_t i = 0; i < n; ++i) {
        const bool bInA = i < a.packets.size();
        const bool bInB = i < b.packets.size();
        if (bInA && bInB && a.packets[i] == b.packets[i])
            continue;
        if (bInA)
            print("first ", a.packets[i]);
        if (bInB)
            print("second", b.packets[i]);
    }
}

// Opens the bytes into a fresh document and answers what opened; false when the file is refused.
bool OpenBytes(const std::vector<uint8_t>& bytes, OPENED* pOut)
{
    WFILE* pFile = FuzzFileOf(bytes.data(), bytes.size());
    FuzzCheck(pFile != nullptr, "a temporary file");
    const bool bOpened = FuzzOpenDocument(pFile) == 0;
    wclose(pFile);
    if (bOpened)
        *pOut = Snapshot();
    return bOpened;
}


}  // namespace

int FuzzDocLoad(const uint8_t* pData, size_t cb)
{
    CFuzzDocument doc;
    if (!doc.Ok())
        return 0;
    try {
        WFILE* pFile = FuzzFileOf(pData, cb);
        FuzzCheck(pFile != nullptr, "a temporary file");
        const int n = FuzzOpenDocument(pFile);
        FuzzTrace("docload", n == 0 ? "opened" : "refused");
        if (n == 0) {
            FuzzCheck(FuzzLayOut(kLayoutSteps), "the layout of an opened document ends");
            // The file's prefix loaded again as a template is applied (which frees the font
            // lists the layout measured with), and the text laid out once more.
            DWORD dwFlags = kEngLoadFromTemplate;
            if (EngLoadDocumentFile(pFile, /*ppCharMap=*/nullptr, &dwFlags) == 0)
                FuzzCheck(FuzzLayOut(kLayoutSteps), "the layout after a template's prefix ends");
        }
        wclose(pFile);
    } catch (const CQuillmarkException&) {
        // An engine failure that must not go on is reported to the user, not a fault.
    }
    return 0;
}

int FuzzDocRoundTrip(const uint8_t* pData, size_t cb)
{
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    OPENED once;
    OPENED twice;
    try {
        {
            CFuzzDocument doc;
            if (!doc.Ok() || !OpenBytes(std::vector<uint8_t>(pData, pData + cb), &once))
                return 0;
            first = FuzzSaveBytes();
        }
        if (first.empty())
            return 0;
        {
            CFuzzDocument doc;
            FuzzCheck(doc.Ok(), "a second document");
            FuzzCheck(OpenBytes(first, &once), "a document the writer wrote opens");
            second = FuzzSaveBytes();
        }
        {
            CFuzzDocument doc;
            FuzzCheck(doc.Ok(), "a third document");
            FuzzCheck(OpenBytes(second, &twice), "a document saved twice opens");
        }
    } catch (const CQuillmarkException&) {
        return 0;
    }
    if (once.packets != twice.packets)
        PrintDifference(once, twice);
    FuzzCheck(once.text == twice.text, "the text reads back as it was written");
    FuzzCheck(once.packets == twice.packets, "the packets read back as they were written");
    FuzzCheck(first == second, "a second save of an unchanged document writes the same bytes");
    FuzzTrace("roundtrip", "read, saved, read and saved again alike");
    return 0;
}
