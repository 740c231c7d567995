// stylepackets.cpp: style packets written from a style record.
#include "engine/stylepackets.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "engine/stylecreate.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <vector>

namespace {

// Turns a style record and the section text lying in the shared work buffer into a stored packet:
// header, names, then the four sections back to back. The text must be in g_eng.pWorkBuffer before
// a write, since the record holds only its sizes. PfxWriteInitialCodes relies on this: it lays new
// codes ahead of the sections it keeps, then writes through PfxStyleWrite as other callers do.
// PfxStyleOnCodes reads the first two sections back from a packet.
inline constexpr BYTE kStyleKindPlain = 1;   // a kind whose third and fourth sections are dropped

void PutU16At(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

// Low word first, so 0x00012345 is stored as 45 23 01 00.
void PutU32At(BYTE* p, DWORD dw)
{
    PutU16At(p, WORD(dw));
    PutU16At(p + 2, WORD(dw >> 16));
}

// The header and names of the packet, as PfxReadEntryDescriptor reads them back.
std::vector<BYTE> HeaderBytes(const STYRECORD& r)
{
    std::vector<BYTE> b(size_t(kPfxStyleHeaderBytes) + r.cbName, 0);
    for (size_t i = 0; i < 3; ++i)
        PutU16At(b.data() + 2 * i, r.awLead[i]);
    // The offset counts from the packet's start: 8 bytes of names put the text at kStyleNameAt +
    // 8.
    PutU32At(b.data() + kStyleTextAt, r.cbName + DWORD(kStyleNameAt));
    const LONG aAt[kStyRecordSections] = {kStyleSection1At, kStyleSection2At, kStyleSection3At, kStyleSection4At};
    for (size_t i = 0; i < kStyRecordSections; ++i)
        PutU32At(b.data() + aAt[i], r.acbSection[i]);
    b[kStyleKindAt] = r.bKind;
    b[kStyleFlagsAt] = r.bFlags;
    PutU16At(b.data() + kStyleHeaderAt, r.wChecksum);
    // The record counts the second name from the start of the names, the packet from its own
    // start.
    PutU16At(b.data() + kStyleSecondNameAt, WORD(r.wSecondName + kStyleNameAt));
    for (DWORD i = 0; i < r.cbName; ++i)
        b[size_t(kStyleNameAt) + i] = r.abNameText[i];
    return b;
}

}   // namespace

int PfxStylePacketWrite(WORD* pwId, STYRECORD* pRec)
{
    PFXAREA* pArea = PfxBoundArea();
    pRec->awLead[0] = 1;
    pRec->awLead[2] = WORD(kStyRecordSections);
    // This comes before the sizes are summed, so the checksum, the packet size and the written
    // text all leave the two sections out.
    if (pRec->bKind == kStyleKindPlain) {
        pRec->acbSection[2] = 0;
        pRec->acbSection[3] = 0;
    }
    // Summed in 64 bits, because four large 32-bit sizes could wrap round and pass the limit
    // below.
    unsigned long long cbText = 0;
    for (DWORD cb : pRec->acbSection)
        cbText += cb;
    if (pArea == nullptr)
        return kPfxErrNotCreated;
    if (pRec->cbName > kStyRecordNameText || cbText > kEngWorkBufferSize
        || (cbText != 0 && g_eng.pWorkBuffer == nullptr))
        return kPfxErrShortWrite;
    const BYTE* pText = g_eng.pWorkBuffer;
    // Computed once the lead words and sizes are final, and before HeaderBytes, which copies the
    // result into the header.
    pRec->wChecksum = PfxStyleChecksumCompute(pRec, pText, size_t(cbText));
    const std::vector<BYTE> header = HeaderBytes(*pRec);
    const LONG cbHeader = LONG(header.size());
    const LONG cbPacket = cbHeader + LONG(cbText);
    if (*pwId == 0) {
        const DWORD id = newPrefix(pArea, kPfxStyleType, kPfxStyleNewFlags, cbPacket);
        if (id == 0 || id > 0xFFFF)
            return kPfxErrNotCreated;
        *pwId = WORD(id);
    } else if (setPrefixSize(pArea, *pwId, cbPacket) != 0) {
        return kPfxErrShortWrite;
    }
    if (writePrefixData(pArea, *pwId, 0, header.data(), cbHeader) != cbHeader)
        return kPfxErrShortWrite;
    if (cbText != 0 && writePrefixData(pArea, *pwId, cbHeader, pText, LONG(cbText)) != LONG(cbText))
        return kPfxErrShortWrite;
    PfxCacheRefresh(*pwId);
    g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
    return 0;
}

// As wId comes by value, pwId may point to the very variable it was read from, as in
// PfxWriteInitialCodes.
int PfxStyleWrite(WORD wId, STYRECORD* pRec, WORD* pwId, BOOL bClearMark)
{
    if (bClearMark)
        pRec->bFlags = BYTE(pRec->bFlags & ~kPfxFlagMark);
    *pwId = wId;
    return PfxStylePacketWrite(pwId, pRec);
}

std::vector<BYTE> PfxStyleOnCodes(PFXAREA* pArea, WORD wId)
{
    BYTE ab[kStyleNameAt] = {};
    if (wId == 0 || pArea == nullptr || readPrefixData(pArea, wId, 0, ab, LONG(sizeof ab)) != LONG(sizeof ab))
        return {};
    const DWORD dwText = WdsGetU32(ab + kStyleTextAt);
    const DWORD64 cbOn = DWORD64(WdsGetU32(ab + kStyleSection1At)) + WdsGetU32(ab + kStyleSection2At);
    const LONG lSize = getPrefixSize(pArea, wId);
    // With the text at 40 and 10 bytes of on codes, the packet must hold at least 50 bytes.
    if (cbOn == 0 || cbOn > kEngWorkBufferSize || dwText < DWORD(kStyleNameAt) || lSize < 0 ||
        DWORD64(dwText) + cbOn > DWORD64(lSize))
        return {};
    std::vector<BYTE> codes(size_t(cbOn), 0);
    if (readPrefixData(pArea, wId, LONG(dwText), codes.data(), LONG(cbOn)) != LONG(cbOn))
        return {};
    return codes;
}

int PfxWriteInitialCodes(const BYTE* p, DWORD cb)
{
    WORD wId = 0;
    // Done before the work buffer is filled below, because building a missing style uses that same
    // buffer.
    if (const int n = PfxStyleCreateSystem(kPfxInitialCodesStyle, &wId, 0); n != 0)
        return n;
    STYRECORD rec{};
    if (wId == 0 || PfxReadEntryDescriptor(wId, &rec) != 0 || rec.cbName > kStyRecordNameText)
        return kPfxErrShortWrite;
    // The sections after the on codes are kept as they stand behind the new ones.
    const DWORD cbOn = rec.acbSection[0] + rec.acbSection[1];
    const DWORD cbRest = rec.acbSection[2] + rec.acbSection[3];
    if (DWORD64(cb) + cbRest > kEngWorkBufferSize || DWORD64(cbOn) + cbRest > kEngWorkBufferSize)
        return kPfxErrShortWrite;
    const bool fOwnBuffer = g_eng.pWorkBuffer == nullptr;
    if (EngAllocWorkBuffer() != 0)
        return kPfxErrNotCreated;
    // Where the kept sections start in the old packet: 8 bytes of names and 20 of old on codes
    // give 32 + 8 + 20 = 60.
    const LONG lRest = kPfxStyleHeaderBytes + LONG(rec.cbName) + LONG(cbOn);
    int nResult = 0;
    // The kept sections are fetched before the write resizes and overwrites the packet; they land
    // at cb, leaving room for the new codes in front.
    if (cbRest != 0 && readPrefixData(PfxBoundArea(), wId, lRest, g_eng.pWorkBuffer + cb, LONG(cbRest)) != LONG(cbRest))
        nResult = kPfxErrShortWrite;
    if (nResult == 0) {
        if (cb != 0)
            std::memcpy(g_eng.pWorkBuffer, p, cb);
        // The first section takes the whole run and the second becomes empty, so PfxStyleOnCodes,
        // which reads both as one, returns just the new codes.
        rec.acbSection[0] = cb;
        rec.acbSection[1] = 0;
        nResult = PfxStyleWrite(wId, &rec, &wId, FALSE);
    }
    if (fOwnBuffer)
        EngFreeWorkBuffer();
    return nResult;
}
