// ofob.h: the object broker's classes and interfaces: the file-dialog object, the broker item
// (a moniker over a virtual or plain path), and the property interface both expose. The
// identifiers are our own; the slots are the order the broker's client calls them in.
#pragma once

#include "platform/com/comobj.h"

inline constexpr CLSID CLSID_OfobFileDialog = {0x5A1E7C01, 0x3B2D, 0x4F10, {0x9A, 0x11, 0x51, 0x4D, 0x4B, 0x0F, 0x0B, 0x01}};
inline constexpr CLSID CLSID_OfobItem = {0x5A1E7C02, 0x3B2D, 0x4F10, {0x9A, 0x11, 0x51, 0x4D, 0x4B, 0x0F, 0x0B, 0x01}};
inline constexpr IID IID_IOfobFileDialog = {0x5A1E7C03, 0x3B2D, 0x4F10, {0x9A, 0x11, 0x51, 0x4D, 0x4B, 0x0F, 0x0B, 0x01}};
inline constexpr IID IID_IOfobProps = {0x5A1E7C04, 0x3B2D, 0x4F10, {0x9A, 0x11, 0x51, 0x4D, 0x4B, 0x0F, 0x0B, 0x01}};

// Operations of IOfobProps::Access.
inline constexpr DWORD kOfobRead = 1;
inline constexpr DWORD kOfobWrite = 2;

// Connection cookies and flags: a property interface is told of its owner with
// kOfobOwnerConnect and kOfobPropsSide, and of the end with kOfobOwnerDisconnect; an owner is
// told of a reference or a wrapper with kOfobOwnerSide.
inline constexpr ULONG_PTR kOfobOwnerConnect = 0x80000002;
inline constexpr ULONG_PTR kOfobOwnerDisconnect = 0x80000001;
inline constexpr DWORD kOfobPropsSide = 256;
inline constexpr DWORD kOfobOwnerSide = 512;

// Numbered properties.
inline constexpr DWORD kOfobPropName = 0x10402;      // an item's name (16-bit text)
inline constexpr DWORD kOfobPropFlags = 0x2200;
// What a broker item tells of the file or folder it names (read only; the texts 16-bit).
inline constexpr DWORD kOfobPropExists = 0x10400;     // 1 when every part of the name exists
inline constexpr DWORD kOfobPropAttributes = 0x10420; // kOfobAttr* bits, 0 when missing
inline constexpr DWORD kOfobPropAltName = 0x10421;    // the plain path (else the virtual path)
inline constexpr DWORD kOfobPropFileName = 0x10422;   // the plain path (else the virtual path)
inline constexpr DWORD kOfobPropSharedName = 0x10442; // the virtual path, which any module resolves
inline constexpr DWORD kOfobPropTitle = 0x10443;      // the name as typed in the dialog, else its last part
inline constexpr LONG kOfobAttrReadOnly = 0x01;
inline constexpr LONG kOfobAttrFolder = 0x10;
inline constexpr LONG kOfobAttrNormal = 0x80;
inline constexpr DWORD kOfobPropPath = 0x22009;      // the folder or path, an item-ID list
inline constexpr DWORD kOfobPropAlias = 0x2200B;     // sent as kOfobPropAlias2
inline constexpr DWORD kOfobPropStartName = 0x2200D;
inline constexpr DWORD kOfobPropBindCtx = 0x2201A;   // the bind context (an interface)
inline constexpr DWORD kOfobPropAlias2 = 0x22024;
inline constexpr DWORD kOfobPropFlags2 = 0x2202A;    // read together with kOfobPropFlags
inline constexpr DWORD kOfobPropPlainPath = 0x33000; // the path property as a plain path
inline constexpr DWORD kOfobFlagWarmUp = 0x40000;    // the worker's warm-up run

// The file dialog's own properties, which its callers fill before a run and read back after.
inline constexpr DWORD kOfobDlgTitle = 139265;        // text: the caption
inline constexpr DWORD kOfobDlgButton = 139266;       // text: the accepting button's text
inline constexpr DWORD kOfobDlgCheckLabel = 139269;   // text: the check box's label (flag 0x1 shows it)
inline constexpr DWORD kOfobDlgCheck = 139270;        // truth: the check box (open: read-only; save: password)
inline constexpr DWORD kOfobDlgPosition = 139271;     // 4 ints: the window's position rectangle
inline constexpr DWORD kOfobDlgName = 139272;         // text: the file-name field (a pattern or a name)
inline constexpr DWORD kOfobDlgFolder = 139273;       // text: the folder it starts in
inline constexpr DWORD kOfobDlgDefaultExt = 139274;   // text: the pattern whose extension a bare name gains (flag 0x8000)
inline constexpr DWORD kOfobDlgType = 139275;         // text, index (1-based) or resource: the selected type
inline constexpr DWORD kOfobDlgTypeList = 139276;     // text or resource: "name (pattern)|name (pattern)|..."
inline constexpr DWORD kOfobDlgConfig = 139277;       // text: the instance's configuration
inline constexpr DWORD kOfobDlgLastFolderKey = 139282; // text: the registry value remembering the last folder
inline constexpr DWORD kOfobDlgClosedBy = 139283;     // int: how it was closed (kOfobClosedReadOnly: open read-only)
inline constexpr DWORD kOfobDlgView1 = 139284;        // int: view values kept between uses
inline constexpr DWORD kOfobDlgView2 = 139285;
inline constexpr DWORD kOfobDlgViewMode = 139293;     // int: the list's view mode
inline constexpr DWORD kOfobDlgSize = 139294;         // 4 ints: the window's size rectangle
inline constexpr DWORD kOfobDlgSort = 139299;         // int: the list's sort
inline constexpr DWORD kOfobDlgSavedPath = 139304;    // text: the full path of the document being saved
inline constexpr DWORD kOfobDlgSummaryLabel = 139311; // text: the save dialog's summary option
inline constexpr DWORD kOfobDlgSummary = 139312;      // truth: that option's state
inline constexpr DWORD kOfobDlgFlags = 8704;          // the dialog's flags word
inline constexpr LONG kOfobClosedReadOnly = 12289;
// A chosen item's names: the name as typed, the full path (a save's target), the display path.
inline constexpr DWORD kOfobItemTyped = 0x10443;
inline constexpr DWORD kOfobItemFullPath = 0x10444;
inline constexpr DWORD kOfobItemDisplay = 0x10442;
// The modes of a run: choose files to open, a name to save under, or a folder.
inline constexpr DWORD kOfobRunOpen = 0;
inline constexpr DWORD kOfobRunSave = 1;
inline constexpr DWORD kOfobRunFolder = 2;

// The numbered properties of an object and the connection to its owner. Slot 3 reads
// (kOfobRead) or writes (kOfobWrite) one property; slot 4 answers the variant type a property
// holds now (VT_EMPTY when unset); slots 5 and 6 connect and disconnect a peer.
struct IOfobProps : IUnknown {
    virtual HRESULT Access(DWORD dwOp, DWORD dwReserved1, DWORD dwReserved2, DWORD dwPropId, VARIANT* pvar) = 0;
    virtual HRESULT PropertyType(DWORD dwPropId, VARTYPE* pvt) = 0;
    virtual HRESULT Connect(ULONG_PTR cookie, DWORD dwFlags, IUnknown* pPeer) = 0;
    virtual HRESULT Disconnect(ULONG_PTR cookie, DWORD dwFlags) = 0;
protected:
    ~IOfobProps() = default;
};

// The file-dialog object: its properties, its run (slot 7: the result is the button that ended
// it, 1 OK, 0 cancelled, -1 not run), the chosen items (slot 8), and its properties by number
// (slots 11 and 12). Slots 9 and 10 answer E_NOTIMPL.
struct IOfobFileDialog : IOfobProps {
    virtual HRESULT Run(HWND hWndOwner, DWORD dwMode, LONG* plResult) = 0;
    virtual HRESULT EnumItems(DWORD dwKind, IUnknown** ppEnum) = 0;
    virtual HRESULT Reserved9() = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT GetProperty(DWORD dwPropId, VARIANT* pvar) = 0;
    virtual HRESULT PutProperty(DWORD dwPropId, const VARIANT* pvar) = 0;
protected:
    ~IOfobFileDialog() = default;
};

// Publishes the broker's two classes in the process's class table (this thread must have
// started the component library); the thread that publishes is the one whose runs show a
// dialog. S_OK, or the table's error. OfobRevoke withdraws them.
HRESULT OfobPublish();
void OfobRevoke();
// What the broker's "DllRegisterServer" does: the same publication.
HRESULT OfobDllRegisterServer();
