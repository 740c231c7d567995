// wingdix.h: the drawing interface's printing, world transforms, paths and metafiles: printer
// device contexts writing PDF, GM_ADVANCED with its XFORM, BeginPath to SelectClipPath, and
// metafile DCs with their bytes and playback.
#pragma once

#include "platform/win/wingdi.h"

QM_DECLARE_HANDLE(HMETAFILE);

// The error of a path call made when the DC has no path of the kind it needs.
#ifndef ERROR_CAN_NOT_COMPLETE
#define ERROR_CAN_NOT_COMPLETE 1003L
#endif

// ---- Printing ----
#ifndef CCHDEVICENAME
#define CCHDEVICENAME 32
#endif
#define CCHFORMNAME 32
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_PRINTQUALITY 0x00000400
#define DM_YRESOLUTION 0x00002000
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A4 9
#define SP_ERROR (-1)
// A printer's settings as CreateDCA and ResetDCA read them: the print part of the record.
// Paper lengths are in tenths of a millimetre; dmPrintQuality and dmYResolution are dots per
// inch. A field counts only when its bit is in dmFields.
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};
struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;      // a file that takes the document in place of the DC's port
    LPCSTR lpszDatatype;
    DWORD fwType;
};
// Printer DCs: CreateDCA with any driver but "DISPLAY" makes one for the device named
// pszDevice, writing PDF to the file pszPort (or to memory when pszPort is null or
// empty); pdm gives its resolution, paper and orientation (300 dots per inch, Letter,
// portrait when absent). Its device units are the job's dots.
int WINAPI StartDocA(HDC hdc, const DOCINFOA* lpdi);
int WINAPI StartPage(HDC hdc);
int WINAPI EndPage(HDC hdc);
int WINAPI EndDoc(HDC hdc);
int WINAPI AbortDoc(HDC hdc);
// Changes the paper and orientation of the pages that follow (not inside a page).
HDC WINAPI ResetDCA(HDC hdc, const DEVMODEA* lpdm);

// ---- World transforms ----
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define MWT_IDENTITY 1
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3
struct XFORM {
    FLOAT eM11, eM12, eM21, eM22, eDx, eDy;
};
int WINAPI SetGraphicsMode(HDC hdc, int iMode);
int WINAPI GetGraphicsMode(HDC hdc);
BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM* lpxf);
BOOL WINAPI GetWorldTransform(HDC hdc, XFORM* lpxf);
BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM* lpxf, DWORD mode);
BOOL WINAPI CombineTransform(XFORM* lpxfOut, const XFORM* lpxf1, const XFORM* lpxf2);

// ---- Paths ----
BOOL WINAPI BeginPath(HDC hdc);
BOOL WINAPI EndPath(HDC hdc);
BOOL WINAPI AbortPath(HDC hdc);
BOOL WINAPI CloseFigure(HDC hdc);
BOOL WINAPI StrokePath(HDC hdc);
BOOL WINAPI FillPath(HDC hdc);
BOOL WINAPI StrokeAndFillPath(HDC hdc);
BOOL WINAPI SelectClipPath(HDC hdc, int mode);
HRGN WINAPI PathToRegion(HDC hdc);

// ---- Metafiles ----
// A metafile with its mapping mode and extent, as the clipboard's CF_METAFILEPICT carries it.
typedef struct tagMETAFILEPICT {
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
} METAFILEPICT, *LPMETAFILEPICT;
// A DC that records the calls made on it; pszFile null keeps the metafile in memory.
HDC WINAPI CreateMetaFileA(LPCSTR pszFile);
HMETAFILE WINAPI CloseMetaFile(HDC hdc);
BOOL WINAPI DeleteMetaFile(HMETAFILE hmf);
UINT WINAPI GetMetaFileBitsEx(HMETAFILE hMF, UINT cbBuffer, LPVOID lpData);
// Null when the bytes are not a whole metafile of this layer.
HMETAFILE WINAPI SetMetaFileBitsEx(UINT cbBuffer, const BYTE* lpData);
BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE hmf);
