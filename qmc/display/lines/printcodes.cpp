// printcodes.cpp: hypertext links, bookmarks and printer commands handed to the printed output
// while the line drawer prints.
#include "display/lines/printcodes.h"

#include "display/driver/drawctx.h"
#include "display/lines/codescan.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "engine/enghooks.h"
#include "engine/codes.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

constexpr int kPcPacketAt = 5;                  // data offset of the code's packet id
constexpr int kPcTextPacketAt = 7;              // a link's text packet
constexpr BYTE kPcSubLinkEnd = 0x35;
constexpr BYTE kPcSubTextColour = 0x18;
constexpr BYTE kPcLinkAttribute = 14;
constexpr int kPcBookmarkFlags = 2;             // offsets in a bookmark's packet
constexpr int kPcBookmarkName = 4;
constexpr BYTE kPcBookmarkBlock = 0x10;
constexpr BYTE kPcBookmarkStartBits = 0x07;     // the code's flag byte of a block's start
constexpr int kPcCodeFlagsAt = kVarOffFlags - 1;  // the flag byte, from after the lead byte

// The 8-bit path of the file name that packet wId keeps, empty when it cannot be read.
std::string PcFileName(PFXAREA* pArea, WORD wId)
{
    QMFNAME* pName = EngCallHook(g_engHooks.pfnFilPacketName, static_cast<QMFNAME*>(nullptr), pArea, wId);
    std::string s;
    if (pName != nullptr) {
        std::vector<char> buf(size_t(SizeofQMFNAME(pName)) + 1, 0);
        if (WioQMFNameToAnsi(pName, buf.data(), int(buf.size())) > 0)
            s = buf.data();
        wfreeQMFNAME(pName);
    }
    return s;
}

}  // namespace

void DspEmitHyperlink(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (!DspPrinting())
        return;
    DspRunFlush(pCtx, 0);
    PFXAREA* pArea = PfxBoundArea();
    const UINT wFile = DspCodeDataWord(&c.reader, kPcPacketAt);
    const UINT wText = DspCodeDataWord(&c.reader, kPcTextPacketAt);
    std::string strFile;
    if (wFile != 0 && wFile != kReaderWordEnd)
        strFile = PcFileName(pArea, WORD(wFile));
    // One word more than is read, so the text always ends.
    WCHAR16 text[kDspLinkTextBytes / 2 + 1] = {};
    if (wText != 0 && wText != kReaderWordEnd && readPrefixData(pArea, wText, 0, text, kDspLinkTextBytes) < 0)
        text[0] = 0;

    // The codes inside the link, read with a copy of the reader so that it stays at the link.
    BOOL fColoured = FALSE;
    BOOL fAttribute = FALSE;
    BYTE rgb[3] = {0, 0, 0};
    CODEREADER r = c.reader;
    DspSkipCodeGroup(&r, kGroupFormat);
    for (;;) {
        const int b = EngReaderGetByte(&r);
        if (b < 0)
            break;
        if (b == kGroupFormat) {
            const int nSub = EngReaderPeekByteAt(&r, 0);
            if (nSub == kPcSubLinkEnd)
                break;
            if (nSub == kPcSubTextColour) {
                fColoured = TRUE;
                for (int i = 0; i < 3; ++i)
                    rgb[i] = BYTE(DspCodeDataByte(&r, i));
            }
        } else if (b == kCodeAttrOn && EngReaderPeekByteAt(&r, 0) == kPcLinkAttribute) {
            fAttribute = TRUE;
        }
        const DWORD dwBefore = EngReaderOffset(&r);
        DspSkipCodeGroup(&r, BYTE(b));
        // A damaged code does not move the reader: nothing further can be read.
        if (b >= kCodeVarFirst && b <= kCodeVarLast && EngReaderOffset(&r) == dwBefore)
            break;
    }
    (void)EngCallHook(g_engHooks.pfnPrnBeginLink, 0, strFile.empty() ? nullptr : strFile.c_str(), text, fColoured, fAttribute, rgb[0], rgb[1], rgb[2]);
}

void DspEmitLinkEnd(DRAWCTX* pCtx)
{
    if (!DspPrinting())
        return;
    DspRunFlush(pCtx, 0);
    (void)EngCallHook(g_engHooks.pfnPrnEndLink, 0);
}

void DspEmitBookmark(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (!DspPrinting())
        return;
    DspRunFlush(pCtx, 0);
    const UINT wId = DspCodeDataWord(&c.reader, kPcPacketAt);
    if (wId == kReaderWordEnd)
        return;
    // One word more than is read, so the name always ends.
    BYTE ab[kDspBookmarkBytes + 2] = {};
    const LONG cb = readPrefixData(PfxBoundArea(), wId, 0, ab, kDspBookmarkBytes);
    if (cb <= kPcBookmarkName + 1 || (ab[kPcBookmarkName] == 0 && ab[kPcBookmarkName + 1] == 0))
        return;
    std::vector<WCHAR16> name;
    for (LONG i = kPcBookmarkName; i + 1 < cb + 2; i += 2) {
        const WCHAR16 w = WCHAR16(ab[i] | (ab[i + 1] << 8));
        name.push_back(w);
        if (w == 0)
            break;
    }
    if ((ab[kPcBookmarkFlags] & kPcBookmarkBlock) != 0) {
        const int bFlags = EngReaderPeekByteAt(&c.reader, kPcCodeFlagsAt);
        const bool bStart = bFlags >= 0 && (bFlags & kPcBookmarkStartBits) == kPcBookmarkStartBits;
        EngCallHook(g_engHooks.pfnPrnAddBookmark, name.data(), bStart ? TRUE : FALSE);
        return;
    }
    EngCallHook(g_engHooks.pfnPrnAddBookmark, name.data(), TRUE);
    EngCallHook(g_engHooks.pfnPrnAddBookmark, name.data(), FALSE);
}

void DspSendPrinterCommand(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (!DspPrinting() || ops == nullptr)
        return;
    DspRunFlush(pCtx, 0);
    const int bFirst = DspCodeDataByte(&c.reader, 0);
    const UINT wId = DspCodeDataWord(&c.reader, kPcPacketAt);
    if (bFirst < 0 || wId == kReaderWordEnd)
        return;
    PFXAREA* pArea = PfxBoundArea();
    if (bFirst == 0) {
        if (QMFNAME* pName = EngCallHook(g_engHooks.pfnFilPacketName, static_cast<QMFNAME*>(nullptr), pArea, wId);
            pName != nullptr) {
            std::vector<BYTE> bytes(SizeofQMFNAME(pName));
            const DWORD cb = QMFNAMEToByte(pName, bytes.data(), DWORD(bytes.size()));
            if (cb != 0)
                ops->RawOutput(0, cb, bytes.data());
            wfreeQMFNAME(pName);
        }
        return;
    }
    const LONG lSize = getPrefixSize(pArea, wId);
    if (lSize <= 0)
        return;
    WFILE* pFile = openPrefixAsSubfile(pArea, wId, 0, lSize);
    if (pFile == nullptr)
        return;
    std::vector<BYTE> piece(kDspRawPiece);
    for (;;) {
        const LONG n = wread(pFile, piece.data(), kDspRawPiece);
        if (n <= 0)
            break;
        ops->RawOutput(1, UINT(n), piece.data());
    }
    (void)wclose(pFile);
}
