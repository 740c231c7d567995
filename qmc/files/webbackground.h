// webbackground.h: a web page's background image, turned into a bitmap once and kept until its
// file name or the page colour changes, and the GIF reader that lets the page colour show
// through a GIF's transparent colour.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <utility>
#include <vector>

struct WFILE;

// One image of a GIF file.
struct GIFFRAME {
    LONG lDescriptor = 0;        // file position just after the image descriptor's 0x2C
    LONG lControl = 0;           // position of the graphic control extension before it, 0 none
    LONG lDataSize = 0;          // the image data sub-blocks' size plus 1
    WORD wLeft = 0, wTop = 0, wWidth = 0, wHeight = 0;
    WORD wDelay = 0;
    bool bTransparent = false;
    BYTE bTransparentIndex = 0;
    bool bInterlaced = false;
    bool bSorted = false;
    UINT cLocalColors = 0;
    std::vector<COLORREF> localColors;
};

// A reader over an open GIF file; the file is closed with the reader when it owns it, else
// rewound to its start.
class CGifFile {
public:
    CGifFile(WFILE* pFile, bool bOwnsFile);
    ~CGifFile();
    CGifFile(const CGifFile&) = delete;
    CGifFile& operator=(const CGifFile&) = delete;

    // The 13-byte header: version 87 or 89, else 0 (and an owned file is closed).
    bool ReadHeader();
    // The logical screen, the global colour table and the frames, up to the trailer or the end
    // of the file; a block that would run past the end ends the scan.
    void Scan();
    // A GIF89a file with a frame whose transparency flag is set.
    [[nodiscard]] bool HasTransparency() const;
    // GIF89a only: the colour (red, green, blue) written over each transparent frame's entry of
    // its local table, else of the global table; an index outside its table writes nothing.
    void SetTransparentColor(COLORREF rgb);
    // GIF89a only: clears the transparency flag of each frame's graphic control extension, so
    // that a converter shows the colour of the entry instead of leaving the pixel out.
    void ClearTransparency();

    [[nodiscard]] int Version() const { return m_nVersion; }
    [[nodiscard]] UINT GlobalColors() const { return m_cGlobalColors; }
    [[nodiscard]] const std::vector<GIFFRAME>& Frames() const { return m_frames; }

private:
    bool ReadAt(LONG lPos, void* p, DWORD cb);
    bool SkipSubBlocks(LONG* plPos, LONG lEnd, LONG* plSum);
    void WriteColor(LONG lPos, COLORREF rgb);

    WFILE* m_pFile;
    bool m_bOwnsFile;
    int m_nVersion = 0;
    WORD m_wWidth = 0, m_wHeight = 0;
    BYTE m_bBackground = 0, m_bAspect = 0, m_bPacked = 0;
    bool m_bSorted = false;
    UINT m_cGlobalColors = 0;
    std::vector<COLORREF> m_globalColors;
    std::vector<GIFFRAME> m_frames;
};

// The page's background bitmap, kept by the window's web settings (their leading members).
class CBackgroundImage {
public:
    CBackgroundImage() = default;
    ~CBackgroundImage();
    CBackgroundImage(const CBackgroundImage&) = delete;
    CBackgroundImage& operator=(const CBackgroundImage&) = delete;
    // Moving hands the bitmap over; the target's own bitmap is deleted first.
    CBackgroundImage(CBackgroundImage&& other) noexcept { *this = std::move(other); }
    CBackgroundImage& operator=(CBackgroundImage&& other) noexcept;

    // Makes the bitmap match the name and colour: reloads only when either changed; a failed
    // load is kept as a 1 x 1 size and not retried for the same name and colour. Non-zero when
    // a bitmap is there.
    int Load(LPCSTR pszName, COLORREF rgbBackground);
    // Deletes the bitmap and forgets the name (the web view ended).
    void Drop();

    std::string m_strImageName;   // the background image's file name; empty while none is kept
    HBITMAP m_hBitmap = nullptr;  // owned
    LONG m_cxImage = 0;           // pixels; 0 before a load, 1 x 1 after a failed one
    LONG m_cyImage = 0;
    COLORREF m_rgbBackground = 0; // the page's background colour the bitmap was made for
};

// The image file as a new bitmap: resolved, a GIF89a with transparency copied to a temporary
// file with the page colour in its transparent entries, anything but a BMP converted to one.
// Null on any failure.
[[nodiscard]] HBITMAP WebLoadBackgroundBitmap(LPCSTR pszName, COLORREF rgbBackground);
// The source as a bitmap: a BMP read directly, anything else converted into the temporary file
// first. Null on failure.
[[nodiscard]] HBITMAP WebLoadBitmapFile(HDC hdc, WFILE* pSource, WFILE* pTemp);
// A GIF89a source with a transparent frame copied whole into a new temporary file (deleted when
// closed) with the colour written into the transparent entries; null for any other source (the
// source is rewound either way).
[[nodiscard]] WFILE* WebGifTransparentCopy(WFILE* pSource, COLORREF rgbBackground);
