// gdiprint.cpp: printer device contexts. A document (StartDocA to EndDoc) is a cairo PDF
// written to a file or to memory; each page (StartPage to EndPage) is drawn by the ordinary
// drawing calls into an image of the page at the job's resolution, which EndPage places on a
// PDF page of the paper's size in points, or, on a vector printer, as drawing on the PDF page
// itself (text as text, figures as filled shapes, pictures as images).
#include "platform/win/gdiinfo.h"
#include "platform/win/gdiint.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kMaxDpi = 2400;
// A page image is a cairo image surface, whose sides stop at 32767 pixels.
constexpr int kMaxPageDots = 32767;
// Letter in tenths of a millimetre, the paper when nothing else is said.
constexpr int kLetterWidth = 2159, kLetterLength = 2794;

int s_nNextJob = 1;

// The paper sizes DEVMODEA's dmPaperSize names, in tenths of a millimetre.
bool PaperOfSize(short nPaper, int* pcx, int* pcy)
{
    switch (nPaper) {
    case DMPAPER_LETTER: *pcx = kLetterWidth; *pcy = kLetterLength; return true;
    case DMPAPER_LEGAL: *pcx = 2159; *pcy = 3556; return true;
    case DMPAPER_A4: *pcx = 2100; *pcy = 2970; return true;
    default: return false;
    }
}

int TenthsMmToDots(int n, int nDpi) { return static_cast<int>(std::lround(n * static_cast<double>(nDpi) / 254.0)); }

bool PageSizeOk(int cx, int cy) { return cx >= 1 && cy >= 1 && cx <= kMaxPageDots && cy <= kMaxPageDots; }

// The page a DEVMODEA describes, in dots of the job's resolution; false when it names no
// usable paper.
bool PageFromDevmode(const DEVMODEA* pdm, int nDpiX, int nDpiY, int* pcx, int* pcy)
{
    int cx = kLetterWidth, cy = kLetterLength;
    if (pdm != nullptr && (pdm->dmFields & DM_PAPERSIZE) != 0 && !PaperOfSize(pdm->dmPaperSize, &cx, &cy))
        return false;
    if (pdm != nullptr && (pdm->dmFields & DM_PAPERWIDTH) != 0)
        cx = pdm->dmPaperWidth;
    if (pdm != nullptr && (pdm->dmFields & DM_PAPERLENGTH) != 0)
        cy = pdm->dmPaperLength;
    if (cx <= 0 || cy <= 0)
        return false;
    if (pdm != nullptr && (pdm->dmFields & DM_ORIENTATION) != 0 && pdm->dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(cx, cy);
    *pcx = TenthsMmToDots(cx, nDpiX);
    *pcy = TenthsMmToDots(cy, nDpiY);
    return PageSizeOk(*pcx, *pcy);
}

// Where cairo's PDF bytes go: the document's file or its memory. A failed write is kept, so
// that EndDoc reports it.
cairo_status_t WritePdf(void* closure, const unsigned char* data, unsigned int length)
{
    auto* pJob = static_cast<PRNJOB*>(closure);
    if (pJob->bWriteFailed)
        return CAIRO_STATUS_WRITE_ERROR;
    if (pJob->pFile == nullptr) {
        pJob->mem.insert(pJob->mem.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    }
    if (std::fwrite(data, 1, length, pJob->pFile) != length) {
        pJob->bWriteFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Drops the document: its surfaces, and its file, which never appears under its name.
void DropDocument(PRNJOB& job)
{
    // Finishing the PDF writes its end; nothing of it is wanted any more.
    job.bWriteFailed = true;
    if (job.vec != nullptr)
        cairo_destroy(job.vec);
    job.vec = nullptr;
    if (job.page != nullptr)
        cairo_surface_destroy(job.page);
    if (job.pdf != nullptr)
        cairo_surface_destroy(job.pdf);
    job.page = nullptr;
    job.pdf = nullptr;
    if (job.pFile != nullptr) {
        std::fclose(job.pFile);
        std::remove(job.strTemp.c_str());
    }
    job.pFile = nullptr;
    job.bInDoc = false;
    job.bInPage = false;
}

// Runs f on a printer DC's job, or fails with SP_ERROR for any other handle.
template <class F>
int WithJob(HDC hdc, F f)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || pDc->dckind != DCKIND::Printer || pDc->pJob == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return SP_ERROR;
    }
    return f(*pDc, *pDc->pJob);
}

// The page StartPage begins: what GetDeviceCaps reports from now on.
void SetNextPage(DCOBJ& dc, int cx, int cy)
{
    dc.pJob->cxPage = cx;
    dc.pJob->cyPage = cy;
    dc.cxInfo = cx;
    dc.cyInfo = cy;
}

}  // namespace

PRNJOB::~PRNJOB() { DropDocument(*this); }

HDC GdiCreatePrinterDC(LPCSTR /*pszDevice*/, LPCSTR pszPort, const DEVMODEA* pdm)
{
    int nDpiX = 300, nDpiY = 300;
    if (pdm != nullptr && (pdm->dmFields & DM_PRINTQUALITY) != 0)
        nDpiX = nDpiY = pdm->dmPrintQuality;
    if (pdm != nullptr && (pdm->dmFields & DM_YRESOLUTION) != 0)
        nDpiY = pdm->dmYResolution;
    int cx = 0, cy = 0;
    if (nDpiX < 1 || nDpiY < 1 || nDpiX > kMaxDpi || nDpiY > kMaxDpi || !PageFromDevmode(pdm, nDpiX, nDpiY, &cx, &cy)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GDI_LOCK;
    auto p = std::make_unique<DCOBJ>();
    p->dckind = DCKIND::Printer;
    p->nInfoDpiX = nDpiX;
    p->nInfoDpiY = nDpiY;
    p->pJob = std::make_unique<PRNJOB>();
    p->pJob->nDpiX = nDpiX;
    p->pJob->nDpiY = nDpiY;
    p->pJob->strPort = pszPort != nullptr ? pszPort : "";
    SetNextPage(*p, cx, cy);
    GdiInitState(p->st);
    return static_cast<HDC>(GdiInsert(std::move(p)));
}

BOOL GdiSetPrinterPage(HDC hdc, int cxDots, int cyDots)
{
    return WithJob(hdc, [&](DCOBJ& dc, PRNJOB& job) {
        if (job.bInPage) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return FALSE;
        }
        if (!PageSizeOk(cxDots, cyDots)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        SetNextPage(dc, cxDots, cyDots);
        return TRUE;
    }) == TRUE;
}

BOOL GdiSetPrinterVector(HDC hdc, BOOL fVector)
{
    return WithJob(hdc, [&](DCOBJ&, PRNJOB& job) {
        if (job.bInPage) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return FALSE;
        }
        job.bVector = fVector != FALSE;
        return TRUE;
    }) == TRUE;
}

HDC WINAPI ResetDCA(HDC hdc, const DEVMODEA* lpdm)
{
    const int r = WithJob(hdc, [&](DCOBJ& dc, PRNJOB& job) {
        if (job.bInPage) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return FALSE;
        }
        int cx = 0, cy = 0;
        if (!PageFromDevmode(lpdm, job.nDpiX, job.nDpiY, &cx, &cy)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        SetNextPage(dc, cx, cy);
        return TRUE;
    });
    return r == TRUE ? hdc : nullptr;
}

BOOL GdiGetPrinterOutput(HDC hdc, std::vector<BYTE>* pBytes)
{
    return WithJob(hdc, [&](DCOBJ&, PRNJOB& job) {
        if (pBytes == nullptr || job.bInDoc || job.nPages == 0 || !job.strFile.empty()) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return FALSE;
        }
        *pBytes = job.mem;
        return TRUE;
    }) == TRUE;
}

int WINAPI StartDocA(HDC hdc, const DOCINFOA* lpdi)
{
    return WithJob(hdc, [&](DCOBJ&, PRNJOB& job) {
        if (job.bInDoc) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return SP_ERROR;
        }
        const char* pszOut = lpdi != nullptr && lpdi->lpszOutput != nullptr && lpdi->lpszOutput[0] != 0
                                 ? lpdi->lpszOutput
                                 : job.strPort.c_str();
        job.strFile = pszOut;
        job.mem.clear();
        job.nPages = 0;
        job.bWriteFailed = false;
        if (!job.strFile.empty()) {
            // The document is written beside its file and renamed at EndDoc, so the file
            // appears whole or not at all.
            std::string strTemp = job.strFile + ".XXXXXX";
            const int fd = mkstemp(strTemp.data());
            if (fd < 0) {
                SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
                return SP_ERROR;
            }
            job.pFile = fdopen(fd, "wb");
            if (job.pFile == nullptr) {
                close(fd);
                std::remove(strTemp.c_str());
                SetLastError(ERROR_ACCESS_DENIED);
                return SP_ERROR;
            }
            job.strTemp = strTemp;
        }
        job.pdf = cairo_pdf_surface_create_for_stream(WritePdf, &job, job.cxPage * 72.0 / job.nDpiX,
                                                      job.cyPage * 72.0 / job.nDpiY);
        if (cairo_surface_status(job.pdf) != CAIRO_STATUS_SUCCESS) {
            DropDocument(job);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return SP_ERROR;
        }
        if (lpdi != nullptr && lpdi->lpszDocName != nullptr)
            cairo_pdf_surface_set_metadata(job.pdf, CAIRO_PDF_METADATA_TITLE, lpdi->lpszDocName);
        job.bInDoc = true;
        return s_nNextJob++;
    });
}

int WINAPI StartPage(HDC hdc)
{
    return WithJob(hdc, [&](DCOBJ& dc, PRNJOB& job) {
        if (!job.bInDoc || job.bInPage) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return SP_ERROR;
        }
        cairo_pdf_surface_set_size(job.pdf, job.cxPage * 72.0 / job.nDpiX, job.cyPage * 72.0 / job.nDpiY);
        if (job.bVector) {
            // The page's drawing goes straight onto the PDF page, in dots; PDF paper is white.
            job.vec = cairo_create(job.pdf);
            if (cairo_status(job.vec) != CAIRO_STATUS_SUCCESS) {
                cairo_destroy(job.vec);
                job.vec = nullptr;
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return SP_ERROR;
            }
            cairo_scale(job.vec, 72.0 / job.nDpiX, 72.0 / job.nDpiY);
        } else {
            job.page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, job.cxPage, job.cyPage);
            if (cairo_surface_status(job.page) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(job.page);
                job.page = nullptr;
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return SP_ERROR;
            }
            // Paper is white.
            cairo_surface_flush(job.page);
            std::memset(cairo_image_surface_get_data(job.page), 0xFF,
                        static_cast<size_t>(cairo_image_surface_get_stride(job.page)) * job.cyPage);
            cairo_surface_mark_dirty(job.page);
        }
        job.cxCur = job.cxPage;
        job.cyCur = job.cyPage;
        job.bInPage = true;
        // Drawing is clipped to this page, whatever size the next one takes.
        dc.cxInfo = job.cxPage;
        dc.cyInfo = job.cyPage;
        return 1;
    });
}

int WINAPI EndPage(HDC hdc)
{
    return WithJob(hdc, [&](DCOBJ&, PRNJOB& job) {
        if (!job.bInPage) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return SP_ERROR;
        }
        if (job.vec != nullptr) {
            cairo_destroy(job.vec);
            job.vec = nullptr;
        } else {
            cairo_surface_flush(job.page);
            cairo_t* cr = cairo_create(job.pdf);
            cairo_scale(cr, 72.0 / job.nDpiX, 72.0 / job.nDpiY);
            cairo_set_source_surface(cr, job.page, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(job.page);
            job.page = nullptr;
        }
        cairo_surface_show_page(job.pdf);
        job.bInPage = false;
        if (job.bWriteFailed || cairo_surface_status(job.pdf) != CAIRO_STATUS_SUCCESS) {
            SetLastError(ERROR_WRITE_FAULT);
            return SP_ERROR;
        }
        ++job.nPages;
        return 1;
    });
}

int WINAPI EndDoc(HDC hdc)
{
    return WithJob(hdc, [&](DCOBJ&, PRNJOB& job) {
        if (!job.bInDoc) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return SP_ERROR;
        }
        // A page left open is ended with the document.
        if (job.bInPage)
            EndPage(hdc);
        // A document without pages has nothing to print; a PDF needs one page at least.
        if (job.nPages == 0) {
            DropDocument(job);
            SetLastError(ERROR_INVALID_FUNCTION);
            return SP_ERROR;
        }
        cairo_surface_finish(job.pdf);
        const bool bPdfOk = cairo_surface_status(job.pdf) == CAIRO_STATUS_SUCCESS && !job.bWriteFailed;
        cairo_surface_destroy(job.pdf);
        job.pdf = nullptr;
        bool bOk = bPdfOk;
        if (job.pFile != nullptr) {
            bOk = std::fflush(job.pFile) == 0 && bOk;
            bOk = std::fclose(job.pFile) == 0 && bOk;
            job.pFile = nullptr;
            if (bOk)
                bOk = std::rename(job.strTemp.c_str(), job.strFile.c_str()) == 0;
            if (!bOk)
                std::remove(job.strTemp.c_str());
        }
        job.bInDoc = false;
        if (!bOk) {
            job.mem.clear();
            job.nPages = 0;
            SetLastError(ERROR_WRITE_FAULT);
            return SP_ERROR;
        }
        return 1;
    });
}

int WINAPI AbortDoc(HDC hdc)
{
    return WithJob(hdc, [&](DCOBJ&, PRNJOB& job) {
        if (!job.bInDoc) {
            SetLastError(ERROR_INVALID_FUNCTION);
            return SP_ERROR;
        }
        DropDocument(job);
        job.mem.clear();
        job.nPages = 0;
        return 1;
    });
}
