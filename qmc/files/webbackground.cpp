// webbackground.cpp: the page's background bitmap and the GIF reader behind it. A GIF89a whose
// frames have a transparent colour is copied to a temporary file and the page colour written
// into the transparent entries of the copy (the file on disk is never changed), so the tiled
// background shows the page colour there; anything but a BMP is converted to one by the
// conversion service, and the BMP is read into a bitmap.
#include "files/webbackground.h"

#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/webgraphics.h"
#include "graphics/htmlpropseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr DWORD kWebBgOpenRead = 1;
constexpr DWORD kWebBgTempMode = 11;          // read, write, create; deleted when closed
constexpr int kWebBgFromAnyPicture = 1020;
constexpr int kWebBgToBmp = 555;
constexpr DWORD kWebBgGraphicFlags = 0x200;   // a bitmap target keeps the source's depth
// Six bytes of signature and version and seven of screen size, flags, background index and aspect.
// A global colour table starts right after them.
constexpr LONG kWebGifHeader = 13;
constexpr DWORD kWebBmpFileHeader = 14;
constexpr DWORD kWebBmpInfoHeader = 40;
constexpr DWORD kWebBmpBitfields = 3;

// Low byte first, at any alignment: 0x2C 0x01 gives 300. The caller must have two readable bytes.
WORD WebBgWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

DWORD WebBgDword(const BYTE* p)
{
    // The top byte is widened before the shift; as an int, a value of 0x80 or more would be
    // shifted into the sign bit.
    return DWORD(p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24));
}

// Entries are three bytes in the order red, green, blue; the caller must have read 3 * c bytes.
std::vector<COLORREF> WebGifColors(const BYTE* p, UINT c)
{
    std::vector<COLORREF> colors(c);
    for (UINT i = 0; i < c; ++i)
        colors[i] = RGB(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    return colors;
}

// The whole file from its start; empty when it cannot be read whole.
std::vector<BYTE> WebBgReadAll(WFILE* pFile)
{
    const LONG cb = wfsize(pFile);
    std::vector<BYTE> bytes;
    // An empty file and a failed size query end alike, so callers need just one test for an empty
    // result.
    if (cb <= 0 || wseek(pFile, 0, 0) < 0)
        return bytes;
    bytes.resize(size_t(cb));
    // A short read drops what was read, so no caller works on part of a file.
    if (wread(pFile, bytes.data(), DWORD(cb)) != cb)
        bytes.clear();
    return bytes;
}

// A BMP file's bytes as a bitmap for the device context; every size is checked against the
// bytes before it is used. Null for anything that is not a whole BMP.
HBITMAP WebBitmapFromBmp(HDC hdc, const std::vector<BYTE>& b)
{
    // The 54 bytes asked for here cover the fixed offsets read below, the last of them the colour
    // count at 46 to 49.
    if (b.size() < kWebBmpFileHeader + kWebBmpInfoHeader || b[0] != 'B' || b[1] != 'M')
        return nullptr;
    const DWORD dwBitsAt = WebBgDword(&b[10]);
    const BYTE* pInfo = &b[kWebBmpFileHeader];
    const DWORD dwHeader = WebBgDword(pInfo);
    // The old 12-byte header is refused and longer ones are accepted. The upper limit keeps the
    // table's position within the bytes, so the subtraction in the table check cannot wrap.
    if (dwHeader < kWebBmpInfoHeader || dwHeader > b.size() - kWebBmpFileHeader)
        return nullptr;
    // A plain 40-byte header is built from the needed fields, whatever the length of the header in
    // the file.
    BITMAPINFOHEADER bih{};
    bih.biSize = kWebBmpInfoHeader;
    bih.biWidth = LONG(WebBgDword(pInfo + 4));
    bih.biHeight = LONG(WebBgDword(pInfo + 8));
    bih.biPlanes = WebBgWord(pInfo + 12);
    bih.biBitCount = WebBgWord(pInfo + 14);
    bih.biCompression = WebBgDword(pInfo + 16);
    bih.biClrUsed = WebBgDword(pInfo + 32);
    // A negative height means rows stored from the top down and is allowed. The limits make
    // negating the height safe and bound the size computed below.
    if (bih.biWidth <= 0 || bih.biHeight == 0 || bih.biWidth > 0x7FFF || bih.biHeight > 0x7FFF || bih.biHeight < -0x7FFF)
        return nullptr;
    const WORD wBits = bih.biBitCount;
    if (wBits != 1 && wBits != 4 && wBits != 8 && wBits != 16 && wBits != 24 && wBits != 32)
        return nullptr;
    // Run-length compressed bitmaps are refused; the size check below needs rows of a fixed
    // length.
    if (bih.biCompression != 0 && bih.biCompression != kWebBmpBitfields)
        return nullptr;
    // A count of 0 stands for the full palette at 8 bits or fewer: 16 colours at 4 bits, 256 at 8.
    // Above 8 bits it means no table.
    DWORD cColors = bih.biClrUsed != 0 ? bih.biClrUsed : (wBits <= 8 ? 1u << wBits : 0);
    if (wBits <= 8 && cColors > (1u << wBits))
        return nullptr;
    // After a 40-byte header the three colour masks take 12 bytes where the palette would be.
    const DWORD cbTable = bih.biCompression == kWebBmpBitfields && dwHeader == kWebBmpInfoHeader ? 12 : 4 * cColors;
    const DWORD dwTableAt = kWebBmpFileHeader + dwHeader;
    if (cbTable > b.size() - dwTableAt)
        return nullptr;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 is 4, and 4
    // * 4 gives 16 bytes.
    const size_t cbRow = ((size_t(bih.biWidth) * wBits + 31) / 32) * 4;
    const size_t cRows = size_t(bih.biHeight < 0 ? -bih.biHeight : bih.biHeight);
    // The offset is tested first so that the subtraction cannot wrap. The largest product, 131068
    // * 32767, still fits in 32 bits.
    if (dwBitsAt > b.size() || cbRow * cRows > b.size() - dwBitsAt)
        return nullptr;
    // Windows expects the table directly behind the 40-byte header, so a longer header's extra
    // bytes are dropped. The spare RGBQUAD keeps room for the one entry BITMAPINFO declares even
    // when there is no table.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + cbTable + sizeof(RGBQUAD));
    std::memcpy(info.data(), &bih, sizeof(bih));
    if (cbTable != 0)
        std::memcpy(info.data() + sizeof(bih), &b[dwTableAt], cbTable);
    const auto* pbmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    // The pixels are copied into the new bitmap, so the byte vectors may go away afterwards. The
    // caller owns the handle.
    return CreateDIBitmap(hdc, &bih, CBM_INIT, &b[dwBitsAt], pbmi, DIB_RGB_COLORS);
}

}  // namespace

// ---- The GIF reader ----------------------------------------------------------------------------

CGifFile::CGifFile(WFILE* pFile, bool bOwnsFile) : m_pFile(pFile), m_bOwnsFile(bOwnsFile)
{
    // For anything but a GIF, ReadHeader sets m_pFile to null and leaves the version 0 with no
    // frames. HasTransparency then says false and the two writing methods return at once.
    if (m_pFile != nullptr && wseek(m_pFile, 0, 0) >= 0 && ReadHeader())
        Scan();
}

CGifFile::~CGifFile()
{
    if (m_pFile == nullptr)
        return;
    // A borrowed file stays open and goes back to its start, so its owner can read it from the
    // beginning.
    if (m_bOwnsFile)
        wclose(m_pFile);
    else
        (void)wseek(m_pFile, 0, 0);
}

bool CGifFile::ReadAt(LONG lPos, void* p, DWORD cb)
{
    // A position or length that differs from the request counts as failure, so callers may use the
    // whole buffer after true.
    return wseek(m_pFile, lPos, 0) == lPos && wread(m_pFile, p, cb) == LONG(cb);
}

bool CGifFile::ReadHeader()
{
    BYTE ab[kWebGifHeader] = {};
    m_nVersion = 0;
    // A file shorter than 13 bytes fails the read and so is no GIF. Letter case does not matter in
    // either comparison.
    if (ReadAt(0, ab, sizeof(ab)) && strncasecmp(reinterpret_cast<const char*>(ab), "GIF", 3) == 0) {
        if (strncasecmp(reinterpret_cast<const char*>(ab) + 3, "87a", 3) == 0)
            m_nVersion = 87;
        else if (strncasecmp(reinterpret_cast<const char*>(ab) + 3, "89a", 3) == 0)
            m_nVersion = 89;
    }
    if (m_nVersion == 0) {
        if (m_bOwnsFile)
            wclose(m_pFile);
        else
            (void)wseek(m_pFile, 0, 0);
        // Cleared because the file has just been closed or rewound; otherwise the destructor would
        // do it a second time.
        m_pFile = nullptr;
        return false;
    }
    return true;
}

// Skips data sub-blocks from *plPos up to and with the zero-length one, adding each one's length
// + 1 to *plSum; false when a block runs past the end.
bool CGifFile::SkipSubBlocks(LONG* plPos, LONG lEnd, LONG* plSum)
{
    for (;;) {
        BYTE bLen = 0;
        if (*plPos >= lEnd || !ReadAt(*plPos, &bLen, 1))
            return false;
        *plPos += 1;
        if (bLen == 0)
            return true;
        // Compares with what is left instead of adding first, so the position cannot pass the end.
        if (bLen > lEnd - *plPos)
            return false;
        *plPos += bLen;
        // The length byte is counted and the final zero is not. Blocks of 3 and 2 bytes move the
        // position by 8 and add 4 + 3 = 7.
        if (plSum != nullptr)
            *plSum += bLen + 1;
    }
}

// Walks the blocks in file order and records where each image's control extension and descriptor
// lie, which the writing methods need later. On damaged data it simply returns: images completed
// before that point stay in m_frames.
void CGifFile::Scan()
{
    if (m_pFile == nullptr)
        return;
    const LONG lEnd = wfsize(m_pFile);
    BYTE ab[kWebGifHeader] = {};
    if (!ReadAt(0, ab, sizeof(ab)))
        return;
    m_wWidth = WebBgWord(ab + 6);
    m_wHeight = WebBgWord(ab + 8);
    m_bPacked = ab[10];
    m_bBackground = ab[11];
    m_bAspect = ab[12];
    m_bSorted = (m_bPacked & 0x08) != 0;
    LONG lPos = kWebGifHeader;
    if ((m_bPacked & 0x80) != 0) {
        // The low three bits give the table's size: 0 means 2 colours, 7 means 256 colours or 768
        // bytes.
        const UINT c = 2u << (m_bPacked & 7);
        std::vector<BYTE> table(3 * c);
        if (LONG(3 * c) > lEnd - lPos || !ReadAt(lPos, table.data(), DWORD(table.size())))
            return;
        m_cGlobalColors = c;
        m_globalColors = WebGifColors(table.data(), c);
        lPos += LONG(3 * c);
    }
    GIFFRAME frame;
    // True while frame holds the values of a control extension whose image has not come yet; the
    // extension stands before the image it describes.
    bool bOpen = false;
    while (lPos < lEnd) {
        BYTE bBlock = 0;
        if (!ReadAt(lPos, &bBlock, 1))
            return;
        // Position of the 0x21 byte, kept because ClearTransparency finds the packed byte by
        // counting from it.
        const LONG lBlock = lPos;
        lPos += 1;
        if (bBlock == 0x3B)
            return;
        if (bBlock == 0x21) {
            BYTE abHead[2] = {};   // the label and the first sub-block's length
            if (lEnd - lPos < 2 || !ReadAt(lPos, abHead, 2))
                return;
            lPos += 2;
            const BYTE bLabel = abHead[0];
            const BYTE bLen = abHead[1];
            if (bLen > lEnd - lPos)
                return;
            if (bLabel == 0xF9) {
                BYTE abData[4] = {};
                if (bLen < 4 || !ReadAt(lPos, abData, 4))
                    return;
                // A second control extension before the same image overwrites the first one's
                // values.
                if (!bOpen) {
                    frame = GIFFRAME{};
                    bOpen = true;
                }
                frame.lControl = lBlock;
                // Bit 0 says whether the index in the fourth byte is meant as transparent. The two
                // bytes between are the delay, low byte first.
                frame.bTransparent = (abData[0] & 0x01) != 0;
                frame.wDelay = WebBgWord(abData + 1);
                frame.bTransparentIndex = abData[3];
                lPos += bLen + 1;   // the block and its terminator
            } else if (bLabel == 0x01 || bLabel == 0xFE || bLabel == 0xFF) {
                lPos += bLen;
                // The first sub-block's length was read with the label. If it is 0, it was itself
                // the terminator, and looking for another would eat into the next block.
                if (bLen != 0 && !SkipSubBlocks(&lPos, lEnd, nullptr))
                    return;
            } else {
                lPos += bLen;
            }
            continue;
        }
        if (bBlock == 0x2C) {
            // Without a control extension the frame starts blank, so an earlier image's
            // transparency does not carry over.
            if (!bOpen)
                frame = GIFFRAME{};
            bOpen = false;
            BYTE abDesc[9] = {};
            if (lEnd - lPos < 9 || !ReadAt(lPos, abDesc, 9))
                return;
            // Points at the first byte after the 0x2C. The descriptor is 9 bytes long, so a local
            // colour table starts at lDescriptor + 9.
            frame.lDescriptor = lPos;
            frame.wLeft = WebBgWord(abDesc);
            frame.wTop = WebBgWord(abDesc + 2);
            frame.wWidth = WebBgWord(abDesc + 4);
            frame.wHeight = WebBgWord(abDesc + 6);
            frame.bInterlaced = (abDesc[8] & 0x40) != 0;
            frame.bSorted = (abDesc[8] & 0x20) != 0;
            lPos += 9;
            if ((abDesc[8] & 0x80) != 0) {
                const UINT c = 2u << (abDesc[8] & 7);
                std::vector<BYTE> table(3 * c);
                if (LONG(3 * c) > lEnd - lPos || !ReadAt(lPos, table.data(), DWORD(table.size())))
                    return;
                frame.cLocalColors = c;
                frame.localColors = WebGifColors(table.data(), c);
                lPos += LONG(3 * c);
            }
            lPos += 1;   // the LZW minimum code size
            LONG lSum = 0;
            if (!SkipSubBlocks(&lPos, lEnd, &lSum))
                return;
            // With sub-blocks of 3 and 2 bytes lSum is 7 and the size kept is 8.
            frame.lDataSize = lSum + 1;
            // Reached after the image data has been skipped to its end, so a truncated image is
            // not listed.
            m_frames.push_back(frame);
            continue;
        }
        // Any other byte is passed over.
    }
}

bool CGifFile::HasTransparency() const
{
    // Control extensions belong to the 89a format, so an 87a file is treated as opaque whatever it
    // contains.
    if (m_nVersion != 89)
        return false;
    for (const GIFFRAME& f : m_frames) {
        if (f.bTransparent)
            return true;
    }
    return false;
}

// Overwrites three bytes in place, so the positions Scan recorded stay valid. The file must be
// open for writing.
void CGifFile::WriteColor(LONG lPos, COLORREF rgb)
{
    const BYTE ab[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    if (wseek(m_pFile, lPos, 0) == lPos)
        (void)wwrite(m_pFile, ab, 3);
}

// Changes the colour tables in the file; the colours read into memory keep their old values. Pixel
// data is left alone, because its indices already lead to the changed entry.
void CGifFile::SetTransparentColor(COLORREF rgb)
{
    if (m_nVersion != 89 || m_pFile == nullptr)
        return;
    for (const GIFFRAME& f : m_frames) {
        if (!f.bTransparent)
            continue;
        if (f.cLocalColors != 0) {
            // A local table takes precedence over the global one, and an index outside the table
            // is skipped because the write would hit other data. With the descriptor at 800 and
            // index 5 the colour goes to 800 + 9 + 15 = 824.
            if (f.bTransparentIndex < f.cLocalColors)
                WriteColor(f.lDescriptor + 9 + 3 * LONG(f.bTransparentIndex), rgb);
        } else if (m_cGlobalColors != 0 && f.bTransparentIndex < m_cGlobalColors) {
            // Index 5 lies at 13 + 15 = 28. The entry is shared, so other pixels that use this
            // index in the global table change colour too.
            WriteColor(kWebGifHeader + 3 * LONG(f.bTransparentIndex), rgb);
        }
    }
    (void)wseek(m_pFile, 0, 0);
}

void CGifFile::ClearTransparency()
{
    if (m_nVersion != 89 || m_pFile == nullptr)
        return;
    for (const GIFFRAME& f : m_frames) {
        BYTE bPacked = 0;
        // The extension's packed byte follows its 0x21, its label and its length.
        if (!f.bTransparent || f.lControl == 0 || !ReadAt(f.lControl + 3, &bPacked, 1))
            continue;
        // Clears the transparency bit alone; the other bits, among them how the frame is disposed
        // of, keep their values.
        bPacked &= BYTE(~0x01);
        if (wseek(m_pFile, f.lControl + 3, 0) == f.lControl + 3)
            (void)wwrite(m_pFile, &bPacked, 1);
    }
    (void)wseek(m_pFile, 0, 0);
}

// ---- Loading -----------------------------------------------------------------------------------

WFILE* WebGifTransparentCopy(WFILE* pSource, COLORREF rgbBackground)
{
    // The block ends the reader before the source is read again, and its destructor rewinds the
    // borrowed file. The source is only read here.
    bool bTransparent = false;
    {
        const CGifFile gif(pSource, false);
        bTransparent = gif.HasTransparency();
    }
    // Null covers both an opaque picture and a failed copy; in either case the caller goes on with
    // the source. A returned copy is the caller's to close.
    if (!bTransparent)
        return nullptr;
    const std::vector<BYTE> bytes = WebBgReadAll(pSource);
    (void)wseek(pSource, 0, 0);
    if (bytes.empty())
        return nullptr;
    WFILE* pCopy = WioTempFileOpen(kWebBgTempMode);
    if (pCopy == nullptr)
        return nullptr;
    // Closing also deletes the half-written copy, as the temporary mode asks for.
    if (wwrite(pCopy, bytes.data(), DWORD(bytes.size())) != LONG(bytes.size())) {
        wclose(pCopy);
        return nullptr;
    }
    {
        // The page colour goes into the transparent entries; the conversion to a bitmap would
        // leave transparent pixels out (black), so the copy's pixels become opaque in that colour.
        CGifFile gif(pCopy, false);
        // Both calls use the positions found by the scan in the constructor. The reader only
        // borrows the copy, so it stays open after the block and is back at its start.
        gif.SetTransparentColor(rgbBackground);
        gif.ClearTransparency();
    }
    return pCopy;
}

HBITMAP WebLoadBitmapFile(HDC hdc, WFILE* pSource, WFILE* pTemp)
{
    BYTE abSig[2] = {};
    if (wseek(pSource, 0, 0) != 0 || wread(pSource, abSig, 2) != 2)
        return nullptr;
    (void)wseek(pSource, 0, 0);
    WFILE* pBmp = pSource;
    // A BMP is read directly and needs no temporary file. Other formats go through pTemp, so with
    // a null pTemp they fail here while a BMP still loads.
    if (abSig[0] != 'B' || abSig[1] != 'M') {
        if (pTemp == nullptr)
            return nullptr;
        WebSetGraphicOptions(kWebBgGraphicFlags, -1, FALSE);
        if (WcvtConvertWFP(pSource, kWebBgFromAnyPicture, pTemp, kWebBgToBmp, 0, nullptr) != 0)
            return nullptr;
        pBmp = pTemp;
    }
    return WebBitmapFromBmp(hdc, WebBgReadAll(pBmp));
}

HBITMAP WebLoadBackgroundBitmap(LPCSTR pszName, COLORREF rgbBackground)
{
    // A "file:" address names its path.
    std::string strName = pszName != nullptr ? pszName : "";
    if (strncasecmp(strName.c_str(), "file:", 5) == 0) {
        strName.erase(0, 5);
        while (strName.size() >= 2 && strName[0] == '/' && strName[1] == '/')
            strName.erase(0, 1);
    }
    std::string strPath;
    if (strName.empty() || GfxResolveImageFile(strName.c_str(), &strPath) == 0)
        return nullptr;
    WFILE* pSource = WioFileOpen(strPath.c_str(), kWebBgOpenRead);
    if (pSource == nullptr)
        return nullptr;
    // The original is closed as soon as the copy takes its place, so the single wclose below fits
    // both cases.
    if (WFILE* pCopy = WebGifTransparentCopy(pSource, rgbBackground); pCopy != nullptr) {
        wclose(pSource);
        pSource = pCopy;
    }
    WFILE* pTemp = WioTempFileOpen(kWebBgTempMode);
    // A null window makes GetDC return the screen's DC, so loading works without a view. The same
    // handle must go to ReleaseDC.
    const HWND hWnd = g_dsp.pView != nullptr && g_dsp.pView->hWnd != kVwReducedWindow ? g_dsp.pView->hWnd : nullptr;
    const HDC hdc = GetDC(hWnd);
    const HBITMAP hBitmap = WebLoadBitmapFile(hdc, pSource, pTemp);
    if (hdc != nullptr)
        ReleaseDC(hWnd, hdc);
    wclose(pSource);
    if (pTemp != nullptr)
        wclose(pTemp);
    return hBitmap;
}

// ---- The cache ---------------------------------------------------------------------------------

CBackgroundImage::~CBackgroundImage()
{
    Drop();
}

CBackgroundImage& CBackgroundImage::operator=(CBackgroundImage&& other) noexcept
{
    if (this == &other)
        return *this;
    // Frees this object's bitmap before taking over the other's. The other one is left without a
    // handle, so its destructor cannot delete the bitmap that now belongs here.
    Drop();
    m_strImageName = std::move(other.m_strImageName);
    m_hBitmap = std::exchange(other.m_hBitmap, nullptr);
    m_cxImage = std::exchange(other.m_cxImage, 0);
    m_cyImage = std::exchange(other.m_cyImage, 0);
    m_rgbBackground = other.m_rgbBackground;
    other.m_strImageName.clear();
    return *this;
}

void CBackgroundImage::Drop()
{
    if (m_hBitmap != nullptr) {
        // The screen settings may hold the same handle without owning it. They are cleared before
        // the delete so that painting does not use a dead bitmap.
        if (g_dspScreenSettings.hPageBackground == m_hBitmap) {
            g_dspScreenSettings.hPageBackground = nullptr;
            g_dspScreenSettings.fPageBackground = FALSE;
        }
        DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
    m_strImageName.clear();
    // A width of 0 means that no load has been tried, so the next Load with a name starts afresh.
    m_cxImage = m_cyImage = 0;
}

// Keeps one bitmap and reloads it when the name, compared without case, or the page colour
// changes. The colour counts because it is written into the picture's transparent entries.
int CBackgroundImage::Load(LPCSTR pszName, COLORREF rgbBackground)
{
    const char* psz = pszName != nullptr ? pszName : "";
    if (strcasecmp(psz, m_strImageName.c_str()) != 0 || rgbBackground != m_rgbBackground) {
        Drop();
        m_strImageName = psz;
        m_rgbBackground = rgbBackground;
    }
    // A nonzero width marks a finished attempt, good or bad; the handle tells which.
    if (m_strImageName.empty() || m_cxImage != 0)
        return m_hBitmap != nullptr ? 1 : 0;
    const HBITMAP hBitmap = WebLoadBackgroundBitmap(m_strImageName.c_str(), rgbBackground);
    if (hBitmap == nullptr) {
        // The 1 x 1 size without a bitmap remembers the failure, so a missing file is not searched
        // for and converted on each call. Another name, another colour or Drop allows a new try.
        m_cxImage = m_cyImage = 1;
        return 0;
    }
    BITMAP bm{};
    if (GetObjectA(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth == 0 || bm.bmHeight == 0) {
        DeleteObject(hBitmap);
        m_cxImage = m_cyImage = 1;
        return 0;
    }
    // The object owns the bitmap from here on, and Drop deletes it.
    m_hBitmap = hBitmap;
    m_cxImage = bm.bmWidth;
    m_cyImage = bm.bmHeight;
    return 1;
}
