// spoolrender.h: the spool process's reading and drawing of a print job file. The reader takes
// the whole file, checks every size and offset against it, and keeps the records by page; the
// renderer draws the pages onto a printer DC (or, one page at a time, onto any DC).
#pragma once

#include "platform/win/wintypes.h"

#include <memory>
#include <string>

struct SPOOLJOBDATA;   // the parsed file: its bytes and the records of each page

// What the spool process needs of a job besides its pages: read from the job record (174),
// the resolution (137), the copies and two-sided records (157, 159) and the first paper (75).
struct SPOOLJOBINFO {
    DWORD dwJobNumber = 0;
    std::string strTitle;        // the document name the job carries
    std::string strPrinter;      // the printer the job was printed for
    std::string strOutput;       // the output port or file ("FILE:" or empty when none was given)
    int nCopies = 1;
    int nDuplex = 1;             // 1 one-sided, 2 long edge, 3 short edge
    bool fCollate = false;
    bool fColor = true;
    int nResX = 0;               // the job's device units per inch
    int nResY = 0;
    int nPages = 0;              // pages ended in the file
    int nFirstPaperWidth = 0;    // the first page's paper in device units, as it lies
    int nFirstPaperLength = 0;
    bool fFirstLandscape = false;
};

class CSpoolJob {
public:
    CSpoolJob();
    ~CSpoolJob();
    CSpoolJob(const CSpoolJob&) = delete;
    CSpoolJob& operator=(const CSpoolJob&) = delete;

    // Reads and checks the whole file. FALSE, with the reason in *pError, when the file cannot
    // be read or does not hold together; nothing outside the file is ever read.
    BOOL Read(const std::string& strPath, std::string* pError);
    // The same over bytes already in memory.
    BOOL ReadBytes(const BYTE* pData, size_t cb, std::string* pError);

    const SPOOLJOBINFO& Info() const;
    const SPOOLJOBDATA& Data() const;

private:
    std::unique_ptr<SPOOLJOBDATA> m_pData;
};

// How a printer DC's pages reach the PDF: as an image of each page, or as vector drawing (text
// as text with its fonts, figures as filled shapes, pictures as images).
enum class SPOOLPAGES : BYTE { Image, Vector };
// Makes a printer DC for the job's first paper that writes PDF to pszFile (null: memory), at a
// resolution of nRasterDpi (the job's device units are scaled to it: the image's dots, or the
// dots that figures are laid on in a vector PDF).
HDC SpoolCreatePrinterDC(const CSpoolJob& job, LPCSTR pszFile, int nRasterDpi, SPOOLPAGES ePages = SPOOLPAGES::Image);
// Draws every page of the job onto hdc, a printer DC: StartDocA with the title, each page between
// StartPage and EndPage (paper and orientation changes through ResetDCA), EndDoc. TRUE when every
// page was drawn; a record that cannot be drawn is skipped and the page goes on.
BOOL SpoolRenderJob(const CSpoolJob& job, HDC hdc);
// Draws page iPage (from 0) onto hdc, any DC, with device units scaled by dScale (DC pixels per
// job device unit). FALSE for a page the job does not have.
BOOL SpoolRenderPage(const CSpoolJob& job, int iPage, HDC hdc, double dScale);
