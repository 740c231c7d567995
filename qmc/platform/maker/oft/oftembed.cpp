// oftembed.cpp: faces a document carries with it, read from their packets through a stream
// callback and registered with one font document only, after FreeType has accepted them.
#include "platform/maker/oft/internal.h"

namespace {

// No embedded face is larger than this; a stream that goes on is damaged.
constexpr size_t kOftMaxStreamBytes = 64u << 20;
constexpr int kOftStreamPiece = 16384;

}  // namespace

bool COFTDocument::AddEmbeddedFace(std::vector<BYTE> bytes)
{
    std::shared_ptr<OFTFACE> face = OftStreamFace(std::move(bytes));
    if (face == nullptr)
        return false;
    m_embedded.push_back(std::move(face));
    return true;
}

COFTLoadEmbeddedFonts::COFTLoadEmbeddedFonts(HWND /*hwnd*/, OFTSTREAMPROC pfn, void* /*pState*/)
    : m_pfn(pfn)
{
}

void COFTLoadEmbeddedFonts::SetProc(OFTSTREAMPROC pfn, DWORD dwPacket)
{
    m_pfn = pfn;
    m_dwPacket = dwPacket;
}

BOOL COFTLoadEmbeddedFonts::LoadFont(COFTDocument* pDoc)
{
    if (pDoc == nullptr || m_pfn == nullptr)
        return FALSE;
    m_pfn(kOftStreamReset, m_dwPacket, nullptr, 0);
    std::vector<BYTE> bytes;
    BYTE buf[kOftStreamPiece];
    for (;;) {
        const int n = m_pfn(kOftStreamRead, m_dwPacket, buf, kOftStreamPiece);
        if (n < 0 || n > kOftStreamPiece)
            return FALSE;
        if (n == 0)
            break;
        if (bytes.size() + static_cast<size_t>(n) > kOftMaxStreamBytes)
            return FALSE;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    return pDoc->AddEmbeddedFace(std::move(bytes)) ? TRUE : FALSE;
}
