// dataobj.h: the shell's data-transfer interfaces between components: the data object a drag
// or a send hands over (IDataObject, with its format and medium records), the drop target that
// takes it (IDropTarget), and the file list of the CF_HDROP format.
#pragma once

#include "platform/com/comtypes.h"

#include <string>
#include <vector>

#define DV_E_FORMATETC QM_HR(0x80040064)
#define DV_E_TYMED QM_HR(0x80040069)
#define DATA_E_FORMATETC DV_E_FORMATETC

#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define DVASPECT_CONTENT 1

// What a reader asks for: a clipboard format, the aspect and the medium kinds it takes.
struct FORMATETC {
    WORD cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

// Where the data is handed out: a global block here (TYMED_HGLOBAL); pUnkForRelease null means
// the receiver frees the block (ReleaseStgMedium).
struct STGMEDIUM {
    DWORD tymed;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease;
};
// Frees a medium handed out by GetData and clears it.
void ReleaseStgMedium(STGMEDIUM* pMedium);

struct POINTL {
    LONG x;
    LONG y;
};

// The data object. The slots that no caller of this program uses answer E_NOTIMPL.
struct IDataObject : IUnknown {
    // A new medium holding the data in the format; DV_E_FORMATETC for a format not offered.
    virtual HRESULT GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* pFormat, STGMEDIUM* pMedium) = 0;
    // S_OK when GetData would hand out this format, else DV_E_FORMATETC.
    virtual HRESULT QueryGetData(FORMATETC* pFormat) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pFormatIn, FORMATETC* pFormatOut) = 0;
    virtual HRESULT SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL fRelease) = 0;
    virtual HRESULT EnumFormatEtc(DWORD dwDirection, void** ppEnum) = 0;
    virtual HRESULT DAdvise(FORMATETC* pFormat, DWORD advf, void* pSink, DWORD* pdwConnection) = 0;
    virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
    virtual HRESULT EnumDAdvise(void** ppEnum) = 0;
protected:
    ~IDataObject() = default;
};
inline constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A target that data is dragged over and dropped on. The effects are the DROPEFFECT bits: the
// caller offers some in *pdwEffect and the target keeps those it would carry out.
struct IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
protected:
    ~IDropTarget() = default;
};
inline constexpr IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The CF_HDROP block: this header, then the file names (8-bit, UTF-8 here), each ended by a 0,
// the list by an empty one; pFiles is the offset of the first name from the block's start.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
// Written field by field into a movable global block: the header's fields little-endian at
// offsets 0, 4, 8, 12 and 16, the names from offset 20. Null when memory runs out.
inline constexpr DWORD kDropFilesHeaderSize = 20;
HGLOBAL ComMakeDropFiles(const std::vector<std::string>& files);
// The names of a CF_HDROP block, read within the block's size: a header that does not fit, an
// offset past the end or a name without its terminator gives false.
bool ComReadDropFiles(HGLOBAL hGlobal, std::vector<std::string>& files);
// The files a data object offers as CF_HDROP; false when it offers none.
bool ComDataObjectFiles(IDataObject* pDataObj, std::vector<std::string>& files);
