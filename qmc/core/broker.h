// broker.h: the object broker's client: the variants the broker expects, the file-dialog object
// wrapper, the enumeration of chosen items, the class-factory cache, the process data
// repository with its shared bind context, the worker thread that warms the broker up, and the
// owner window of its runs. CSysBrokerRef, the item reference, is in brokerref.h.
#pragma once

#include "core/brokerref.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/shell/shell.h"

#include <string>

// ---- Variants ------------------------------------------------------------------------------
// The element size the broker's arrays are checked against: 2 for VT_I2 and VT_BOOL; 4 for
// VT_I4, VT_R4, VT_BSTR, VT_DISPATCH, VT_ERROR, VT_UNKNOWN; 8 for VT_R8, VT_CY, VT_DATE; 16 for
// VT_VARIANT; 1 for VT_UI1; 0 for any other type. (Arrays of pointers hold native pointers
// here, so only the types of the first and last groups travel in arrays.)
ULONG SysVariantElementSize(VARTYPE vt);
// Each Put clears the variant first. A text travels as VT_ARRAY | VT_I2 with its terminator, an
// item-ID list as VT_ARRAY | VT_UI1, a rectangle as four VT_I4, a pair of reals as two VT_R8, a
// number and a truth value as VT_I4, an interface as VT_UNKNOWN (AddRef'd). E_OUTOFMEMORY when
// the array cannot be made.
HRESULT SysVariantPutText(VARIANT* pvar, LPCWSTR pszText);
HRESULT SysVariantPutIdList(VARIANT* pvar, LPCITEMIDLIST pidl);
HRESULT SysVariantPutRect(VARIANT* pvar, const RECT* prc);
HRESULT SysVariantPutRealPair(VARIANT* pvar, double d1, double d2);
HRESULT SysVariantPutInt(VARIANT* pvar, LONG l);
HRESULT SysVariantPutBool(VARIANT* pvar, BOOL b);
HRESULT SysVariantPutUnknown(VARIANT* pvar, IUnknown* pUnk);
// Copies an array of vtElem into pBuf (*pcb bytes). TYPE_E_TYPEMISMATCH unless the variant is
// exactly VT_ARRAY | vtElem with the element size of the table; TYPE_E_BUFFERTOOSMALL with the
// size needed in *pcb when *pcb is below (upper bound + 1) x element size; else *pcb gets the
// bytes copied.
HRESULT SysVariantGetArray(const VARIANT* pvar, VARTYPE vtElem, void* pBuf, ULONG* pcb);
// A VT_I4 (TYPE_E_TYPEMISMATCH for any other type); the truth value is 0 or 1.
HRESULT SysVariantGetInt(const VARIANT* pvar, LONG* pl);
HRESULT SysVariantGetBool(const VARIANT* pvar, BOOL* pb);
// A text into cch characters, cut to fit and always terminated.
HRESULT SysVariantGetWide(const VARIANT* pvar, LPWSTR pszBuf, UINT cch);
// A text whole, up to its first terminator.
HRESULT SysVariantGetWholeText(const VARIANT* pvar, std::u16string& ws);
// An item-ID list as a new list in task memory.
HRESULT SysVariantGetIdList(const VARIANT* pvar, LPITEMIDLIST* ppidl);
HRESULT SysVariantGetRect(const VARIANT* pvar, RECT* prc);

// The identifier a property travels as: 0x2200B as 0x22024, 0x33000 as 0x22009.
DWORD SysBrokerWireId(DWORD dwPropId);

// ---- File-dialog objects --------------------------------------------------------------------
// A file-dialog object with its owner (task memory when the caller allocates it so).
struct SYSBROKEROBJ {
    IOfobProps* pOwner;                      // optional; AddRef'd while held
    IOfobFileDialog* pObj;
    BOOL bBindCtxGiven;                      // the shared bind context was written (0x2201A)
};
// Fills the wrapper: the owner AddRef'd, an existing object AddRef'd and connected to the owner.
HRESULT SysBrokerObjInit(SYSBROKEROBJ* pWrap, IOfobProps* pOwner, IOfobFileDialog* pObj);
// Makes the object (cached factory, else CoCreateInstance, registering the broker's libraries
// once when the class is not registered), connects it to the owner and sets 0x2200D to the start
// name (an empty variant for null). E_UNEXPECTED when the wrapper already holds an object.
HRESULT SysBrokerObjCreate(SYSBROKEROBJ* pWrap, LPCWSTR pszStartName);
// Slot 11 (read) and slot 12 (write) with the identifier remapped; writing 0x2201A marks the
// bind context as given. E_UNEXPECTED without an object.
HRESULT SysBrokerObjGet(SYSBROKEROBJ* pWrap, DWORD dwPropId, VARIANT* pvar);
HRESULT SysBrokerObjPut(SYSBROKEROBJ* pWrap, DWORD dwPropId, const VARIANT* pvar);
// Typed reads. Reading 0x22009 as text gives the path's virtual path, 0x33000 its plain path
// (both from the item-ID list of 0x22009); GetWide cuts to the buffer; GetInt of 0x2202A answers
// 0x2202A | 0x2200.
HRESULT SysBrokerObjGetWide(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPWSTR pszBuf, UINT cch);
HRESULT SysBrokerObjGetText(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPSTR pszBuf, UINT cb);
HRESULT SysBrokerObjGetInt(SYSBROKEROBJ* pWrap, DWORD dwPropId, LONG* pl);
HRESULT SysBrokerObjGetBool(SYSBROKEROBJ* pWrap, DWORD dwPropId, BOOL* pb);
HRESULT SysBrokerObjGetRect(SYSBROKEROBJ* pWrap, DWORD dwPropId, RECT* prc);
// Typed writes. A text for 0x22009 or 0x33000 is sent as the item-ID list of that path when
// the path resolves, else as the text.
HRESULT SysBrokerSetProperty(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPCSTR pszText);
HRESULT SysBrokerObjSetWide(SYSBROKEROBJ* pWrap, DWORD dwPropId, LPCWSTR pszText);
HRESULT SysBrokerObjSetInt(SYSBROKEROBJ* pWrap, DWORD dwPropId, LONG l);
HRESULT SysBrokerObjSetFlag(SYSBROKEROBJ* pWrap, DWORD dwPropId, BOOL b);
HRESULT SysBrokerObjSetRect(SYSBROKEROBJ* pWrap, DWORD dwPropId, const RECT* prc);
HRESULT SysBrokerObjSetRealPair(SYSBROKEROBJ* pWrap, DWORD dwPropId, double d1, double d2);
// Writes the process's bind context as 0x2201A (once per object), then runs the object
// (slot 7) and answers its result, -1 when the run set none; E_UNEXPECTED without an object.
LONG SysBrokerObjRun(SYSBROKEROBJ* pWrap, HWND hWndOwner, DWORD dwMode);
// Disconnects owner and object and releases both; the wrapper is empty afterwards.
void SysBrokerObjRelease(SYSBROKEROBJ* pWrap);

// The chosen items of an object.
struct SYSBROKERENUM {
    IEnumMoniker* pEnum;
    IOfobProps* pOwner;                      // given to every reference made (not AddRef'd here)
};
// Slot 8 of the object, then IEnumMoniker; *ppEnum is a holder in task memory.
HRESULT SysBrokerObjEnum(SYSBROKEROBJ* pWrap, DWORD dwKind, SYSBROKERENUM** ppEnum);
// Up to cItems items, each wrapped in a new reference in apRefs. When a reference cannot be made
// its index is reported in *pcFetched, the items not yet wrapped are released and the answer is
// S_FALSE. E_UNEXPECTED without an enumerator.
HRESULT SysBrokerNextItems(SYSBROKERENUM* pEnum, ULONG cItems, CSysBrokerRef** apRefs, ULONG* pcFetched);
void SysBrokerEnumRelease(SYSBROKERENUM* pEnum);

// ---- Class factories and the libraries --------------------------------------------------------
// Makes an object of one of the broker's classes: the cached factory, else CoCreateInstance;
// on REGDB_E_CLASSNOTREG both libraries are registered and, when both succeed, one more try.
HRESULT SysBrokerMakeObject(REFCLSID rclsid, REFIID riid, void** ppv);
// Loads "shared/componts/<file>" from the executable's folder or the nearest folder above it
// where the file exists, calls its "DllRegisterServer" and frees it; E_FAIL without the entry
// or when no folder holds the file.
HRESULT SysBrokerRegisterLibrary(LPCSTR pszFile);
inline constexpr char kSysBrokerLib1[] = "OFOB100.OFC";
inline constexpr char kSysBrokerLib2[] = "OFBC100.OFC";
inline constexpr char kSysBrokerLibFolder[] = "shared/componts/";
// Tests: the program path the registration walk starts from (null: the executable's own).
void SysBrokerSetProgramPathForTest(LPCSTR pszPath);
// Makes sure repository slot -1 holds a bind context, then fetches both class factories anew.
void SysBrokerCacheFactories();
// Releases the repository's bind context (the slot cleared when that was its last reference)
// and the cached factories.
void SysBrokerFlushFactories();
// How many factories are cached (0 to 2).
int SysBrokerCachedFactoryCount();

// ---- Process data repository ------------------------------------------------------------------
inline constexpr int kSysRepoNegativeSlots = 509;   // -1 to -509
inline constexpr int kSysRepoPositiveSlots = 508;   // 1 to 508, below the count word
inline constexpr int kSysRepoBindCtxSlot = -1;
// The interface in a slot, AddRef'd; null for index 0, an index outside the ranges, a positive
// index not below the count word, or an empty slot.
IUnknown* SysRepoGet(int nIndex);
// Puts an interface (AddRef'd) into a slot and answers the previous one, not released.
IUnknown* SysRepoSet(int nIndex, IUnknown* pUnk);
// Claims the next positive slot (the count word grows by one); 0 when none is left.
int SysRepoClaimSlot();

// ---- The worker thread ------------------------------------------------------------------------
inline constexpr DWORD kSysBrokerStopWaitMs = 5000;  // how long exit waits for the worker
inline constexpr int kSysBrokerDrainMax = 1000;      // messages drained after its loop
// Starts the idle-priority worker with the folder (may be null) and flags; does nothing while
// one runs (TRUE) or on NT before version 4 (FALSE). FALSE when the thread cannot start.
BOOL SysBrokerThreadStart(LPCWSTR16 pszFolder, DWORD dwFlags);
// Asks the worker to stop and waits for it, dispatching this thread's messages, at most
// kSysBrokerStopWaitMs on the platform clock; a worker that does not end in time is left to end
// on its own and cleans up after itself. Nothing without a started worker.
void SysBrokerThreadStop();
// 0 not running, 1 running, 2 stop requested.
int SysBrokerThreadState();
// The exit code of the last worker that ended (STILL_ACTIVE while none has), and the number of
// worker records still alive (an abandoned worker keeps its own).
DWORD SysBrokerLastExitCode();
int SysBrokerLiveWorkers();

// The window that owns the broker's runs: the foreground window when it is this process's, else
// the active window, else this process's first top-level window, else null.
HWND SysBrokerOwnerWindow();
