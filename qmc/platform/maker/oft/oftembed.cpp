// oftembed.cpp: faces a document carries with it, read from their packets through a stream
// callback and registered with one font document only, after FreeType has accepted them.
#include "platform/maker/oft/internal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

COFTEmbedFonts::COFTEmbedFonts(HWND /*hwnd*/, OFTSTREAMPROC pfn, COFTDocument* pDoc)
    : m_pfn(pfn), m_pDoc(pDoc)
{
}

namespace {

// The bytes of a face as a document carries them: its file whole, or the bytes it was streamed
// from. Empty when the face has none to give or they cannot all be read.
std::vector<BYTE> OftFaceBytes(const OFTFACE& face)
{
    if (!face.bytes.empty())
        return face.bytes;
    // The loader opens the first face of what it reads: a later face of a collection would come
    // back as another face.
    if (face.strFile.empty() || face.nIndex != 0)
        return {};
    std::FILE* pFile = std::fopen(face.strFile.c_str(), "rb");
    if (pFile == nullptr)
        return {};
    std::vector<BYTE> bytes;
    BYTE buf[kOftStreamPiece];
    size_t n = 0;
    bool fOk = true;
    while ((n = std::fread(buf, 1, sizeof(buf), pFile)) > 0) {
        if (bytes.size() + n > kOftMaxStreamBytes) {
            fOk = false;
            break;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    fOk = fOk && std::ferror(pFile) == 0;
    std::fclose(pFile);
    return fOk ? bytes : std::vector<BYTE>{};
}

}  // namespace

BOOL COFTEmbedFonts::EmbedFont(const QMFM& metrics)
{
    if (m_pfn == nullptr || m_pDoc == nullptr)
        return FALSE;
    const std::string strFace(metrics.szFace, strnlen(metrics.szFace, sizeof(metrics.szFace)));
    const bool bItalic = (metrics.bFlags & kQmfmItalic) != 0;
    const OFTMATCH m = OFTFONTOPS::Match(*m_pDoc, strFace, metrics.wWeightClass, bItalic, 100);
    if (m.face == nullptr || !m.bNamed)
        return FALSE;
    if (std::find(m_done.begin(), m_done.end(), m.face) != m_done.end())
        return TRUE;
    std::vector<BYTE> bytes = OftFaceBytes(*m.face);
    if (bytes.empty())
        return FALSE;
    for (size_t i = 0; i < bytes.size(); i += kOftStreamPiece) {
        const int cb = static_cast<int>(std::min<size_t>(kOftStreamPiece, bytes.size() - i));
        if (m_pfn(kOftStreamAppend, 0, bytes.data() + i, cb) == 0)
            return FALSE;
    }
    if (m_pfn(kOftStreamWrite, 0, nullptr, 0) == 0)
        return FALSE;
    m_done.push_back(m.face);
    return TRUE;
}
