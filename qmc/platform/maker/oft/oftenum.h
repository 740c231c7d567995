// oftenum.h: the typefaces a device offers, enumerated through fontconfig, with a handle for
// each face that stays the same for the whole run.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class COFTDocument;

// The enumeration's filters: scalable faces only, or every face.
inline constexpr DWORD kOftFaceFilterScalable = 0x61F9A;
inline constexpr DWORD kOftFaceFilterAll = 0x9FFF;

// What the library tells of one face.
struct OFTFACEDATA {
    std::string strFace;       // the face (family) name, UTF-8
    std::string strStyle;      // the style of its regular member ("Regular", "Book"); may be empty
    BOOL fScalable = FALSE;    // outlines (TrueType, Type 1, ...), not bitmaps
};

// Called for each face in order of name; a result of 0 stops the enumeration.
typedef int (*OFTENUMFACEPROC)(DWORD hFace, const OFTFACEDATA* pFace, void* pData);

class COFTEnumFonts {
public:
    // Calls pfnProc for every typeface installed (one call per family, its members not apart),
    // in the order of their names without regard to case; with kOftFaceFilterScalable only for
    // faces with outlines. The device (which may be null) takes every installed face: printing
    // and the screen draw with the same faces here. Answers the number of calls made.
    static int EnumTypeFaces(COFTDocument* pDoc, OFTENUMFACEPROC pfnProc, void* pData, DWORD dwFilter);
    // The data of a face by its handle; FALSE (pData untouched) for a handle the library never
    // gave.
    static BOOL GetFaceData(DWORD hFace, OFTFACEDATA* pData);
    // The handle of the face of that name (compared without regard to case); 0 for none.
    [[nodiscard]] static DWORD FindFace(const char* pszFace);
};
