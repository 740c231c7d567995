// embedfonts.cpp: embedded faces written to and read from their packets, the packets' deletion,
// freeing a font document's fonts, and the face-name match.
#include "display/embedfonts.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/windowglue.h"
#include "format/fonts/fontcache.h"
#include "format/fonts/fontdoc.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <vector>

namespace {

// Moves embedded font faces between the font library and the document's packets, and matches font
// names against face and style. One static stream serves all embedding: the library's pieces are
// appended to a growing buffer, a write operation turns the buffer into one packet, and reads walk
// a packet by a running offset. DspEmbedDocumentFonts drives this through DspEmbedStreamCallback,
// first removing the old packets and then embedding the fonts of each font entry in use. Because
// the state is shared, only one face can be gathered at a time, and the offset must be reset
// before another packet is read.
struct EMBEDSTREAM {
    BYTE* pBuffer = nullptr;   // engine heap
    LONG cbUsed = 0;
    LONG cbAlloc = 0;
    LONG lReadOffset = 0;      // the running offset of the packet being read
};
EMBEDSTREAM s_embed;

// Leaves lReadOffset alone, so a packet write does not disturb a read position;
// DspEmbedStreamReset clears both.
void EmbedFreeBuffer()
{
    if (s_embed.pBuffer != nullptr)
        (void)HeapFree(EngHeap(), 0, s_embed.pBuffer);
    s_embed.pBuffer = nullptr;
    s_embed.cbUsed = s_embed.cbAlloc = 0;
}

int EmbedAppend(const BYTE* p, int cb)
{
    if (cb <= 0)
        return 1;
    // The subtraction form keeps the sum below from overflowing a LONG.
    if (p == nullptr || cb > 0x7FFFFFFF - s_embed.cbUsed)
        return 0;
    const LONG cbNeed = s_embed.cbUsed + cb;
    if (cbNeed > s_embed.cbAlloc) {
        // Doubling keeps many small appends from reallocating each time: 90 bytes used of 100 plus
        // 20 more gives 200, while 500 more gives exactly 590. Capping the old size at half the
        // maximum keeps the doubling inside a LONG.
        const LONG cbNew = std::max<LONG>(cbNeed, std::min<LONG>(0x7FFFFFFF / 2, s_embed.cbAlloc) * 2);
        void* pNew = s_embed.pBuffer == nullptr ? HeapAlloc(EngHeap(), 0, SIZE_T(cbNew))
                                                : HeapReAlloc(EngHeap(), 0, s_embed.pBuffer, SIZE_T(cbNew));
        // A failed HeapReAlloc leaves the old block valid, so the result is held in pNew and
        // s_embed still points at the block to be freed.
        if (pNew == nullptr) {
            // A face with a piece missing must never reach the document: the buffer goes.
            EmbedFreeBuffer();
            EngCallHook(g_engHooks.pfnAppEngineErrorSet, kDspEmbedNoMemory);
            return 0;
        }
        s_embed.pBuffer = static_cast<BYTE*>(pNew);
        s_embed.cbAlloc = cbNew;
    }
    std::copy(p, p + cb, s_embed.pBuffer + s_embed.cbUsed);
    s_embed.cbUsed = cbNeed;
    return 1;
}

// The buffer is freed on success and failure alike, so the next face starts empty.
int EmbedWritePacket()
{
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (s_embed.pBuffer == nullptr || s_embed.cbUsed == 0 || pArea == nullptr) {
        EmbedFreeBuffer();
        return 0;
    }
    const DWORD id = newPrefix(pArea, kFntEmbeddedFontPacket, 0, s_embed.cbUsed);
    const bool fOk = id != 0 && writePrefixData(pArea, id, 0, s_embed.pBuffer, s_embed.cbUsed) == s_embed.cbUsed;
    // A packet that took only part of the bytes is removed, so no truncated face stays in the
    // document.
    if (id != 0 && !fOk)
        (void)deletePrefix(pArea, id);
    EmbedFreeBuffer();
    return fOk ? 1 : 0;
}

int EmbedRead(DWORD dwPacket, BYTE* p, int cb)
{
    if (p == nullptr || cb < 0)
        return -1;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    const LONG lSize = getPrefixSize(pArea, dwPacket);
    if (lSize < 0)
        return -1;
    // Only what is left of the packet is asked for: at offset 900 of 1000 bytes a request for 256
    // reads 100, and the next call answers 0 for the end. Errors answer -1 and leave the offset
    // where it was.
    const LONG lWant = std::min<LONG>(cb, std::max<LONG>(0, lSize - s_embed.lReadOffset));
    if (lWant == 0)
        return 0;
    const LONG lRead = readPrefixData(pArea, dwPacket, s_embed.lReadOffset, p, lWant);
    if (lRead != lWant)
        return -1;
    s_embed.lReadOffset += lRead;
    return static_cast<int>(lRead);
}

}  // namespace

// The answer depends on the operation: append and write give 1 or 0, a read gives the byte count
// or -1. dwPacket matters only for reads.
int DspEmbedStreamCallback(int nOp, DWORD dwPacket, BYTE* p, int cb)
{
    switch (nOp) {
    case kDspStreamAppend: return EmbedAppend(p, cb);
    case kDspStreamWrite: return EmbedWritePacket();
    case kOftStreamRead: return EmbedRead(dwPacket, p, cb);
    case kOftStreamReset: s_embed.lReadOffset = 0; return 1;
    default: return 0;
    }
}

void DspEmbedStreamReset()
{
    EmbedFreeBuffer();
    s_embed.lReadOffset = 0;
}

void DspDeleteEmbeddedFontPackets()
{
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pArea == nullptr)
        return;
    // Collected first: deleting while walking would skip ids.
    std::vector<DWORD> ids;
    // The search resumes at id + 1, just past the packet found, and an id of 0 ends it.
    for (DWORD id = getPrefix(pArea, kFntEmbeddedFontPacket, 1); id != 0;
         id = getPrefix(pArea, kFntEmbeddedFontPacket, id + 1))
        ids.push_back(id);
    for (DWORD id : ids)
        (void)deleteSinglePrefix(pArea, id);
}

namespace {

// The stream's buffer goes on every way out of an embedding.
struct EMBEDSTREAMGUARD {
    EMBEDSTREAMGUARD() = default;
    EMBEDSTREAMGUARD(const EMBEDSTREAMGUARD&) = delete;
    EMBEDSTREAMGUARD& operator=(const EMBEDSTREAMGUARD&) = delete;
    ~EMBEDSTREAMGUARD() { DspEmbedStreamReset(); }
};

// Embeds the fonts a font-list entry's size table made; false when one could not be.
bool EmbedEntryFonts(COFTEmbedFonts& embed, COFTDocument* pFontDoc, const FONTENTRY& entry, DAMLIST* pActual)
{
    bool fAll = true;
    // A failure is remembered but does not stop the loop, so the remaining sizes are still
    // embedded.
    for (WORD i = 0; entry.pSizes != nullptr && i < entry.cSizes; ++i) {
        AFONTREC rec{};
        if (pActual == nullptr || !DAMcopy(pActual, entry.pSizes[i].wFontId, &rec) || rec.font == nullptr)
            continue;   // a size whose font is not made yet has nothing to embed
        QMFM qmfm{};
        if (!pFontDoc->GetFontMetrics(rec.font, nullptr, &qmfm, 0) || !embed.EmbedFont(qmfm))
            fAll = false;
    }
    return fAll;
}

}  // namespace

BOOL DspEmbedDocumentFonts()
{
    COFTDocument* pFontDoc = g_eng.fontSel.curFontDoc;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pFontDoc == nullptr || pArea == nullptr)
        return FALSE;
    // Declared before embed and therefore destroyed after it, so the stream is cleared once the
    // embedder is gone.
    EMBEDSTREAMGUARD guard;
    DspEmbedStreamReset();
    COFTEmbedFonts embed(EngGetMainWnd(), &DspEmbedStreamCallback, pFontDoc);
    // Must come before the first font is embedded, or the new packets would be deleted with the
    // old ones.
    DspDeleteEmbeddedFontPackets();
    DAMLIST* pEntries = g_eng.pfx.fonts.apLists[0];
    bool fAll = true;
    for (DWORD i = 0; pEntries != nullptr && i < pEntries->cRecords; ++i) {
        FONTENTRY entry{};
        if (!DAMcopy(pEntries, i, &entry) || entry.wPacketId == 0 || getPrefixCount(pArea, entry.wPacketId) == 0)
            continue;
        // The call stands left of && so that it runs even after an earlier entry failed. Faces
        // already written stay in the document when the result is FALSE.
        fAll = EmbedEntryFonts(embed, pFontDoc, entry, g_eng.pfx.fonts.apLists[1]) && fAll;
    }
    return fAll ? TRUE : FALSE;
}

BOOL DspEmbedFontsIfSet()
{
    // With the setting off this counts as success, and embedded packets already in the document
    // are not touched.
    return g_eng.doc.bEmbedFonts != 0 ? DspEmbedDocumentFonts() : TRUE;
}

void DspDeleteDocumentFonts(COFTDocument* pFontDoc)
{
    if (pFontDoc != nullptr)
        pFontDoc->DeleteAllDocumentFonts();
}

// The comparison is exact, case included. For face "Serif" and style "Bold", the names "Serif" and
// "Serif Bold" match, with any number of spaces between the parts; "Serifa" and "Serif Italic" do
// not. A bare face name matches whatever the style is.
BOOL DspFaceNameMatches(LPCWSTR16 pwzName, LPCSTR pszFace, LPCSTR pszStyle)
{
    if (pwzName == nullptr || pszFace == nullptr || pszFace[0] == '\0')
        return FALSE;
    std::vector<WCHAR16> face(strlen(pszFace) + 1);
    const UINT cchFace = Q6azTowz(face.data(), pszFace);
    const UINT cchName = wstrlen(pwzName);
    // The length test comes first so that the comparison cannot run past the end of the name.
    if (cchName < cchFace || !std::equal(face.begin(), face.begin() + cchFace, pwzName))
        return FALSE;
    if (cchName == cchFace)
        return TRUE;
    UINT i = cchFace;
    if (pwzName[i] != ' ')
        return FALSE;
    while (pwzName[i] == ' ')
        ++i;
    const char* pszStyleText = pszStyle != nullptr ? pszStyle : "";
    std::vector<WCHAR16> style(strlen(pszStyleText) + 1);
    const UINT cchStyle = Q6azTowz(style.data(), pszStyleText);
    // An empty style matches no suffix, so a face name followed only by spaces is refused.
    return cchStyle != 0 && cchName - i == cchStyle && std::equal(style.begin(), style.begin() + cchStyle, pwzName + i)
               ? TRUE
               : FALSE;
}

BOOL DspFontMatchesName(WORD wFont, LPCWSTR16 pwzName)
{
    COFTDocument* pFontDoc = g_eng.fontSel.curFontDoc;
    DAMLIST* pList = g_eng.pfx.fonts.apLists[1];
    AFONTREC rec{};
    if (pFontDoc == nullptr || pList == nullptr || !DAMcopy(pList, wFont, &rec) || rec.font == nullptr)
        return FALSE;
    OFTMETRICS metrics{};
    QMFM qmfm{};
    if (!pFontDoc->GetFontMetrics(rec.font, &metrics, &qmfm, 0))
        return FALSE;
    // Both arrays are read as C strings next, so a terminator is forced into the last byte in case
    // a name fills its array.
    qmfm.szFace[sizeof(qmfm.szFace) - 1] = '\0';
    qmfm.szStyle[sizeof(qmfm.szStyle) - 1] = '\0';
    return DspFaceNameMatches(pwzName, qmfm.szFace, qmfm.szStyle);
}
