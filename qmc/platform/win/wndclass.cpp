// wndclass.cpp: window classes (registration, lookup, class words) and the user atom table
// shared with registered window messages.
#include "platform/win/wndobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/cursor.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Atom lookups have a lock of their own, separate from Wm().lock. WndRegisterClass takes this one
// while it holds the manager's, so code that holds the atom lock must not go on to take the
// manager's. Names may only be appended: an atom is a position in the vector, and removing an
// entry would renumber those after it.
struct ATOMTABLE {
    std::mutex lock;
    std::vector<std::string> names;   // names[i] has atom 0xC000 + i
};

ATOMTABLE& Atoms()
{
    // Allocated once and not deleted, so the table stays usable while other static objects are
    // being destroyed at exit.
    static ATOMTABLE* s_p = new ATOMTABLE;
    return *s_p;
}

constexpr ATOM kFirstAtom = 0xC000;

}  // namespace

// Finds or adds a name, ignoring case, and returns its atom. The first name gets 0xC000 and the
// third 0xC002; adding "EDIT" after "Edit" returns the atom "Edit" already has. The name must be a
// real string, as it is compared without a null check.
ATOM WndAtomAdd(const char* pszName)
{
    ATOMTABLE& t = Atoms();
    std::lock_guard<std::mutex> guard(t.lock);
    for (size_t i = 0; i < t.names.size(); ++i)
        if (strcasecmp(t.names[i].c_str(), pszName) == 0)
            return static_cast<ATOM>(kFirstAtom + i);
    // Atoms end at 0xFFFF, which leaves room for 0x10000 - 0xC000 = 16384 names. One more would
    // wrap round in the 16-bit ATOM, so a full table yields 0.
    if (t.names.size() >= 0x10000 - kFirstAtom)
        return 0;
    t.names.emplace_back(pszName);
    return static_cast<ATOM>(kFirstAtom + t.names.size() - 1);
}

// The caller must hold Wm().lock, which is a plain std::mutex and cannot be taken again here. The
// shared_ptr returned keeps the class object alive even if the class is unregistered later.
std::shared_ptr<WNDCLASSOBJ> WndFindClassLocked(LPCSTR lpszClass)
{
    if (lpszClass == nullptr)
        return nullptr;
    for (auto& c : Wm().classes) {
        // An atom travels in the low word of the pointer, so this test has to come before
        // strcasecmp, which would read memory at that small address.
        if (IS_INTRESOURCE(lpszClass)) {
            if (c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpszClass)))
                return c;
            continue;
        }
        if (strcasecmp(c->strName.c_str(), lpszClass) == 0)
            return c;
    }
    return nullptr;
}

// Works on the manager it is given and takes no lock itself. The table ends at the entry whose
// name is null.
void WndAddSystemClasses(WNDMGR& m)
{
    for (const CTLCLASSDEF* pDef = CtlSystemClasses(); pDef->pszName != nullptr; ++pDef) {
        auto p = std::make_shared<WNDCLASSOBJ>();
        p->strName = pDef->pszName;
        p->atom = WndAtomAdd(pDef->pszName);
        p->style = pDef->style | CS_GLOBALCLASS;
        p->lpfnWndProc = pDef->pfnProc;
        p->cbWndExtra = pDef->cbWndExtra;
        p->hCursor = LoadCursorA(nullptr, pDef->pszCursor);
        // The number is stored as if it were a brush handle. WndEraseBackground reads 1 to
        // kSysColorCount as a system colour plus one, so 6 paints with colour 5, and 0 means no
        // background brush.
        p->hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(pDef->nBackground));
        m.classes.push_back(p);
    }
}

namespace {

// Both registration calls end here. Parameters are checked before the lock is taken, and a class
// enters the list only once it is completely filled in.
ATOM WndRegisterClass(const WNDCLASSEXA& wc)
{
    // Negative extra sizes must be refused here, because they are later cast to size_t and would
    // turn into enormous allocations.
    if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A new class needs a real, non-empty name. The atom test comes first so that the name is read
    // only when it is a pointer to text.
    if (IS_INTRESOURCE(wc.lpszClassName) || *wc.lpszClassName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Held from the duplicate check to the push_back, so two threads cannot both register the same
    // name.
    std::lock_guard<std::mutex> guard(Wm().lock);
    if (WndFindClassLocked(wc.lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto p = std::make_shared<WNDCLASSOBJ>();
    p->strName = wc.lpszClassName;
    p->atom = WndAtomAdd(wc.lpszClassName);
    if (p->atom == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    p->style = wc.style;
    p->lpfnWndProc = wc.lpfnWndProc;
    p->cbWndExtra = wc.cbWndExtra;
    p->hInstance = wc.hInstance;
    p->hIcon = wc.hIcon;
    p->hIconSm = wc.hIconSm;
    p->hCursor = wc.hCursor;
    p->hbrBackground = wc.hbrBackground;
    // Class extra bytes start at zero. The vector's size is the only record of cbClsExtra.
    p->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    // A menu name given as text is copied, so the caller's buffer need not outlive the call.
    // lpszMenuName then points into strMenuName, and whoever changes the string must set the
    // pointer again. A resource number is kept as it is.
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName)) {
        p->strMenuName = wc.lpszMenuName;
        p->lpszMenuName = p->strMenuName.c_str();
    } else {
        p->lpszMenuName = wc.lpszMenuName;
    }
    Wm().classes.push_back(p);
    return p->atom;
}

// Leaves cbSize alone. The two names are pointers into the class object, not copies, so they last
// only as long as that object and its strings.
void WndFillClassInfo(const WNDCLASSOBJ& c, WNDCLASSEXA& wc)
{
    wc.style = c.style;
    wc.lpfnWndProc = c.lpfnWndProc;
    wc.cbClsExtra = static_cast<int>(c.extra.size());
    wc.cbWndExtra = c.cbWndExtra;
    wc.hInstance = c.hInstance;
    wc.hIcon = c.hIcon;
    wc.hIconSm = c.hIconSm;
    wc.hCursor = c.hCursor;
    wc.hbrBackground = c.hbrBackground;
    wc.lpszMenuName = c.lpszMenuName;
    wc.lpszClassName = c.strName.c_str();
}

}  // namespace

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass)
{
    if (lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Zeroing the structure leaves hIconSm null, since WNDCLASSA has no small icon.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = lpWndClass->style;
    wc.lpfnWndProc = lpWndClass->lpfnWndProc;
    wc.cbClsExtra = lpWndClass->cbClsExtra;
    wc.cbWndExtra = lpWndClass->cbWndExtra;
    wc.hInstance = lpWndClass->hInstance;
    wc.hIcon = lpWndClass->hIcon;
    wc.hCursor = lpWndClass->hCursor;
    wc.hbrBackground = lpWndClass->hbrBackground;
    wc.lpszMenuName = lpWndClass->lpszMenuName;
    wc.lpszClassName = lpWndClass->lpszClassName;
    return WndRegisterClass(wc);
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* lpWndClass)
{
    if (lpWndClass == nullptr || lpWndClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WndRegisterClass(*lpWndClass);
}

BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    auto p = WndFindClassLocked(lpClassName);
    if (p == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // nWindows goes up in CreateWindowExA and down in WndFreeLocked, so a class can go only after
    // its last window has been freed.
    if (p->nWindows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& v = Wm().classes;
    // Only the list entry goes. The name keeps its place in the atom table, so registering it
    // again gives the same atom.
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
    return TRUE;
}

BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx)
{
    if (lpwcx == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    auto p = WndFindClassLocked(lpszClass);
    if (p == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    WndFillClassInfo(*p, *lpwcx);
    // The class atom serves as the TRUE value.
    return p->atom;
}

BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass)
{
    if (lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    // GetClassInfoExA takes Wm().lock itself, so this function must not hold it around the call.
    const BOOL bOk = GetClassInfoExA(hInstance, lpClassName, &wc);
    if (!bOk)
        return FALSE;
    lpWndClass->style = wc.style;
    lpWndClass->lpfnWndProc = wc.lpfnWndProc;
    lpWndClass->cbClsExtra = wc.cbClsExtra;
    lpWndClass->cbWndExtra = wc.cbWndExtra;
    lpWndClass->hInstance = wc.hInstance;
    lpWndClass->hIcon = wc.hIcon;
    lpWndClass->hCursor = wc.hCursor;
    lpWndClass->hbrBackground = wc.hbrBackground;
    lpWndClass->lpszMenuName = wc.lpszMenuName;
    lpWndClass->lpszClassName = wc.lpszClassName;
    return bOk;
}

int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || p->pClass == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (lpClassName == nullptr || nMaxCount <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string& s = p->pClass->strName;
    // nMaxCount is at least 1 by now, so the subtraction cannot wrap. It counts the terminator:
    // "ListBox" with a count of 5 gives "List" and returns 4.
    const size_t n = std::min(s.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, s.data(), n);
    lpClassName[n] = '\0';
    return static_cast<int>(n);
}

namespace {

// Reads or writes one class word. bSet false reads; the result is the old value.
bool WndClassWord(HWND hWnd, int nIndex, bool bSet, ULONG_PTR uNew, size_t cbField, ULONG_PTR* pOld)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* pw = WndFromHandleLocked(hWnd);
    if (pw == nullptr || pw->pClass == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    WNDCLASSOBJ& c = *pw->pClass;
    // Zero and above are byte offsets into the class extra bytes; negative indexes name fields of
    // the class.
    if (nIndex >= 0) {
        // The whole field must fit. With 8 extra bytes, index 4 works for a DWORD (4 + 4 = 8) but
        // not for a 64-bit value (4 + 8 = 12).
        if (static_cast<size_t>(nIndex) + cbField > c.extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        // Cleared first because a field narrower than ULONG_PTR fills only part of v. memcpy also
        // allows offsets that are not aligned.
        ULONG_PTR v = 0;
        std::memcpy(&v, c.extra.data() + nIndex, cbField);
        *pOld = v;
        if (bSet)
            std::memcpy(c.extra.data() + nIndex, &uNew, cbField);
        return true;
    }
    switch (nIndex) {
    case GCL_MENUNAME:
        *pOld = reinterpret_cast<ULONG_PTR>(c.lpszMenuName);
        if (bSet) {
            LPCSTR psz = reinterpret_cast<LPCSTR>(uNew);
            if (psz != nullptr && !IS_INTRESOURCE(psz)) {
                c.strMenuName = psz;
                c.lpszMenuName = c.strMenuName.c_str();
            } else {
                c.lpszMenuName = psz;
            }
        }
        return true;
    case GCL_HBRBACKGROUND:
        *pOld = reinterpret_cast<ULONG_PTR>(c.hbrBackground);
        if (bSet)
            c.hbrBackground = reinterpret_cast<HBRUSH>(uNew);
        return true;
    case GCL_HCURSOR:
        *pOld = reinterpret_cast<ULONG_PTR>(c.hCursor);
        if (bSet)
            c.hCursor = reinterpret_cast<HCURSOR>(uNew);
        return true;
    case GCL_HICON:
        *pOld = reinterpret_cast<ULONG_PTR>(c.hIcon);
        if (bSet)
            c.hIcon = reinterpret_cast<HICON>(uNew);
        return true;
    case GCL_HICONSM:
        *pOld = reinterpret_cast<ULONG_PTR>(c.hIconSm);
        if (bSet)
            c.hIconSm = reinterpret_cast<HICON>(uNew);
        return true;
    case GCL_HMODULE:
        *pOld = reinterpret_cast<ULONG_PTR>(c.hInstance);
        if (bSet)
            c.hInstance = reinterpret_cast<HINSTANCE>(uNew);
        return true;
    case GCL_WNDPROC:
        if (cbField < sizeof(void*)) {
            SetLastError(ERROR_INVALID_INDEX);   // a procedure does not fit in 32 bits
            return false;
        }
        *pOld = reinterpret_cast<ULONG_PTR>(c.lpfnWndProc);
        if (bSet)
            c.lpfnWndProc = reinterpret_cast<WNDPROC>(uNew);
        return true;
    case GCL_STYLE:
        *pOld = c.style;
        if (bSet)
            c.style = static_cast<UINT>(uNew);
        return true;
    case GCL_CBWNDEXTRA:
        *pOld = static_cast<ULONG_PTR>(c.cbWndExtra);
        if (bSet)
            c.cbWndExtra = static_cast<int>(uNew);   // only windows made from now on
        return true;
    case GCL_CBCLSEXTRA:
        *pOld = c.extra.size();
        // The extra bytes keep the size they were registered with, so this index can only be read.
        if (bSet) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        return true;
    case GCW_ATOM:
        *pOld = c.atom;
        if (bSet) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        return true;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
}

}  // namespace

// Returns 0 both for failure and for a stored zero. Success does not clear the last error, so a
// caller who must tell them apart has to reset it beforehand.
DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex)
{
    ULONG_PTR v = 0;
    return WndClassWord(hWnd, nIndex, false, 0, sizeof(DWORD), &v) ? static_cast<DWORD>(v) : 0;
}

DWORD WINAPI SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    ULONG_PTR v = 0;
    // The cast to DWORD stops sign extension: -1 is passed on as 0xFFFFFFFF, not as a 64-bit value
    // with every bit set.
    return WndClassWord(hWnd, nIndex, true, static_cast<DWORD>(dwNewLong), sizeof(DWORD), &v) ? static_cast<DWORD>(v)
                                                                                             : 0;
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex)
{
    ULONG_PTR v = 0;
    return WndClassWord(hWnd, nIndex, false, 0, sizeof(ULONG_PTR), &v) ? v : 0;
}

// The pointer-sized pair is the one that can reach GCL_WNDPROC in a 64-bit build, where
// WndClassWord refuses a four-byte field for it.
ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    ULONG_PTR v = 0;
    return WndClassWord(hWnd, nIndex, true, static_cast<ULONG_PTR>(dwNewLong), sizeof(ULONG_PTR), &v) ? v : 0;
}

WORD WINAPI GetClassWord(HWND hWnd, int nIndex)
{
    ULONG_PTR v = 0;
    if (nIndex == GCW_ATOM)
        return WndClassWord(hWnd, nIndex, false, 0, sizeof(DWORD), &v) ? static_cast<WORD>(v) : 0;
    // Reads two bytes from the extra area, so with 8 extra bytes the last valid offset is 6.
    return WndClassWord(hWnd, nIndex, false, 0, sizeof(WORD), &v) ? static_cast<WORD>(v) : 0;
}
