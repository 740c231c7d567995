// dataroutines.cpp: the stream read over a code reader, the font and style packet table, and the
// digit and address helpers.
#include "commands/dataroutines.h"

#include "engine/engstate.h"
#include "engine/pfxidmap.h"
#include "engine/readers.h"
#include "format/notices.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

DWORD EdtReadStream(CODEREADER* pReader, DWORD cb, BYTE* pDst)
{
    DWORD cbDone = 0;
    while (cbDone < cb) {
        const bool fInChunk = pReader->pEnd != nullptr && pReader->pCur >= pReader->pBase && pReader->pCur < pReader->pEnd;
        if (!fInChunk) {
            if (EngReaderReopen(pReader, LONG(EngReaderOffset(pReader))) < 0)
                break;
            if (pReader->pEnd == nullptr || pReader->pCur >= pReader->pEnd)
                break;
        }
        const DWORD n = std::min<DWORD>(cb - cbDone, DWORD(pReader->pEnd - pReader->pCur));
        std::memcpy(pDst + cbDone, pReader->pCur, n);
        pReader->pCur += n;
        cbDone += n;
    }
    return cbDone;
}

PFXIDMAP* EdtFontStylePacketTable()
{
    PFXIDMAP* pMap = EngSmallTableAlloc(kEdtFontStyleTableRoom);
    if (pMap == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return pMap;
    for (BYTE bType : kEdtFontStyleTypes) {
        for (DWORD dwId = getPrefix(pArea, bType, 0); dwId != 0 && dwId <= 0xFFFF; dwId = getPrefix(pArea, bType, dwId + 1)) {
            const WORD wFlags = WORD(std::max(getPrefixFlags(pArea, dwId), 0));
            if (PfxIdMapAdd(&pMap, WORD(dwId), WORD(dwId), wFlags) != 0)
                return nullptr;   // the table is freed and notice 1 queued
        }
    }
    return pMap;
}

BOOL EdtParseDigits(LPCWSTR16* ppwz, WORD* pwValue)
{
    *pwValue = 0;
    LPCWSTR16 p = *ppwz;
    if (p == nullptr)
        return TRUE;
    bool fDigit = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        *pwValue = WORD(*pwValue * 10 + (*p - '0'));
        fDigit = true;
    }
    *ppwz = p;
    return fDigit ? FALSE : TRUE;
}

BOOL EdtAddressHasTwoSpaces(LPCWSTR16 pwz)
{
    if (pwz == nullptr || pwz[0] == 0)
        return FALSE;
    int cSpaces = 0;
    for (LPCWSTR16 p = pwz + 1; *p != 0; ++p) {
        if (*p == ' ' && ++cSpaces == 2)
            return TRUE;
    }
    return FALSE;
}

BOOL EdtSlashAddress(LPWSTR16 pwz)
{
    BOOL fChanged = FALSE;
    for (LPWSTR16 p = pwz; p != nullptr && *p != 0; ++p) {
        if (*p == '\\') {
            *p = '/';
            fChanged = TRUE;
        }
    }
    return fChanged;
}
