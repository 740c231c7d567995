// comholders.h: the holders of the suite's closed COM components (the assistant panel's server,
// the template-project store, the bar component and the automatic-text store), the item lists
// handed to the international services object, and CAppInterface, the program's own object for
// the assistant panel. Every component is made in-process and used on the main thread; one that
// cannot be made leaves its feature unavailable, and no holder shows a message.
#pragma once

#include "platform/com/comalloc.h"
#include "platform/com/comobj.h"
#include "platform/com/comtypes.h"
#include "platform/win/wintypes.h"

// ---- Identifiers of the components (the program's own choice; docs/components.md) ----
inline constexpr CLSID kClsidSysAssistServer = {0x5A1C3E01, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr IID kIidSysAssistServer = {0x5A1C3E02, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr CLSID kClsidSysTemplateStore = {0x5A1C3E03, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr IID kIidSysTemplateStore = {0x5A1C3E04, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr CLSID kClsidSysBarComponent = {0x5A1C3E05, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr IID kIidSysBarComponent = {0x5A1C3E06, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr CLSID kClsidSysAutoTextStore = {0x5A1C3E07, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr IID kIidSysAutoTextStore = {0x5A1C3E08, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
// The suite's initialisation interface, {B3CF0181-AD50-11CE-AA56-00608C37B6CB}.
inline constexpr IID kIidSysComponentInit = {0xB3CF0181, 0xAD50, 0x11CE, {0xAA, 0x56, 0x00, 0x60, 0x8C, 0x37, 0xB6, 0xCB}};

// The product name the template store is made with.
inline constexpr char kSysProductName[] = "Quillmark";

// ---- The components' interfaces, as far as the program calls them (slot numbers count
// IUnknown's three) ----

// The assistant panel's component. The program calls the slots named here; slots 3 to 6 and 10
// are the component's own. Texts are 8-bit and zero-terminated; every block the component hands
// out through GetState goes back through Free, and every block the program hands the component
// is allocated with Alloc.
inline constexpr int kSysAssistPositionBlock = 20;   // bytes of a position block
inline constexpr int kSysAssistTextMax = 530;        // bytes of a position text, terminator included
struct ISysAssistServer : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    // Slot 7: cb bytes that the component owns from then on; null when it has none.
    virtual void* Alloc(ULONG cb) = 0;
    // Slot 8: gives back a block the component handed out through GetState.
    virtual HRESULT Free(void* pBlock) = 0;
    // Slot 9: the panel document is closed.
    virtual HRESULT CloseDocument(DWORD dwDoc) = 0;
    virtual HRESULT Reserved10() = 0;
    // Slot 11: the text for a position block, written into pszOut (kSysAssistTextMax bytes).
    virtual HRESULT GetPositionText(const BYTE* pBlock, LPSTR pszOut) = 0;
    // Slot 12: a text told for a position block.
    virtual HRESULT PutPositionText(LPCSTR pszText, const BYTE* pBlock) = 0;
    // Slot 13: the component's text for a style name, in pszOut (cbOut bytes); 0 when it gave one.
    virtual HRESULT TranslateName(LPCSTR pszName, LPSTR pszOut, ULONG cbOut) = 0;
    // Slot 14: the panel's state for the current document; 0 on success (the block may be empty).
    virtual HRESULT GetState(void** ppBlock, ULONG* pcb) = 0;
    // Slot 15: starts the component with the application interface, its parent window, the
    // suite's language code and the product name; 0 on success.
    virtual HRESULT Init(IUnknown* pApp, HWND hWndParent, LPCSTR pszLanguage, LPCSTR pszProduct, LONG_PTR lReserved) = 0;
    // Slot 16: a new panel document; its handle in *pdwDoc.
    virtual HRESULT OpenDocument(LONG lReserved, DWORD* pdwDoc) = 0;
    // Slot 17: the panel's area; the component's wanted rectangle in *prcWanted.
    virtual HRESULT SetPosition(LONG lLeft, LONG lTop, LONG lRight, LONG lBottom, RECT* prcWanted) = 0;
    // Slot 18: one style name for the panel's list.
    virtual HRESULT AddStyleName(LPCSTR pszName, LONG lValue) = 0;
    // Slot 19: a text told for a position block (editing an element).
    virtual HRESULT PutPositionText2(LPCSTR pszText, const BYTE* pBlock) = 0;
    // Slot 20: shows the panel.
    virtual HRESULT Show(LONG lShow) = 0;
    // Slot 21: a notice; 0 when the component accepts it.
    virtual HRESULT Notify(LONG lReserved, LPCSTR pszCategory, LPCSTR pszValue) = 0;
    // Slot 22: the panel document becomes the current one.
    virtual HRESULT SelectDocument(DWORD dwDoc) = 0;
    // Slot 23: the component lets go of the program; it may still call the application interface.
    virtual HRESULT Shutdown() = 0;
protected:
    ~ISysAssistServer() = default;
};

struct ISysTemplateStore : IUnknown {
    virtual HRESULT Call3(LPCSTR pszProduct, void* pData, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3) = 0;   // slot 3
    virtual HRESULT Call4(LPCSTR pszProduct, void* pValue) = 0;                                          // slot 4
    virtual HRESULT Query(LPCSTR pszProduct, LPCSTR pszLanguage, int nCount, void* pList, LONG_PTR lValue,
                          LPCSTR pszText, LONG_PTR l1, LONG_PTR l2) = 0;                                 // slot 5
    // Slot 6: the categories as 8-bit texts one after another, each with its terminator, ended
    // by an empty text, in task memory that the caller frees.
    virtual HRESULT Categories(LPCSTR pszProduct, char** ppszList) = 0;
    virtual HRESULT Call7(LPCSTR pszProduct, void* pValue, void* pRecord) = 0;                           // slot 7
    virtual HRESULT Call8(void* pValue, void* pRecord, char** ppszText) = 0;                             // slot 8
protected:
    ~ISysTemplateStore() = default;
};

struct ISysComponentInit : IUnknown {
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Initialize(IUnknown* pProperties) = 0;                                               // slot 7
protected:
    ~ISysComponentInit() = default;
};

struct ISysBarComponent : IUnknown {
    virtual HRESULT CreateBar(void* pDescription, HWND* phWnd) = 0;                                      // slot 3
protected:
    ~ISysBarComponent() = default;
};

// ---- The holders ----

struct SYSASSISTSERVER {
    ISysAssistServer* pServer;        // null until made
};
// Sets the interface to null (nothing is released).
void SysAssistServerClear(SYSASSISTSERVER* pHolder);
// Makes the server, then its Init with the application interface and the four arguments,
// answering that; E_FAIL when the server cannot be made.
HRESULT SysAssistServerCreate(SYSASSISTSERVER* pHolder, IUnknown* pApp, HWND hWndParent, LPCSTR pszLanguage,
                              LPCSTR pszProduct, LONG_PTR lReserved);

struct SYSTEMPLATESTORE {
    HRESULT hrLast;                   // the creation's result
    ISysTemplateStore* pStore;        // null when creation failed or was not tried
    char szLanguage[16];              // the language code, copied
    LPCSTR pszProduct;                // the product name, kept
    bool bCreateTried;
};
// The run's store holder, made (with the suite language and "Quillmark") on first use.
SYSTEMPLATESTORE* SysTemplateStoreGlobal();
// Copies the code, keeps the name, makes the store and keeps the result (answered).
HRESULT SysTemplateStoreCreate(SYSTEMPLATESTORE* pHolder, LPCSTR pszLanguage, LPCSTR pszProduct);
// Releases the store when there is one.
void SysTemplateStoreRelease(SYSTEMPLATESTORE* pHolder);
// The store's operations: E_FAIL without a store; the store's result otherwise.
HRESULT SysTemplateStoreCall3(SYSTEMPLATESTORE* pHolder, void* pData, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3);
HRESULT SysTemplateStoreCall4(SYSTEMPLATESTORE* pHolder, void* pValue);          // E_INVALIDARG for null
// A count without a list or a list without a count is E_INVALIDARG; without a store the
// creation's result (E_FAIL when none was tried); a null text passes the product name.
HRESULT SysTemplateStoreQuery(SYSTEMPLATESTORE* pHolder, int nCount, void* pList, LONG_PTR lValue, LPCSTR pszText,
                              LONG_PTR l1, LONG_PTR l2);
// Sets *ppszList to null, then asks the store (E_INVALIDARG for a null out pointer).
HRESULT SysTemplateStoreCategories(SYSTEMPLATESTORE* pHolder, char** ppszList);
HRESULT SysTemplateStoreCall7(SYSTEMPLATESTORE* pHolder, void* pValue, void* pRecord);
HRESULT SysTemplateStoreCall8(SYSTEMPLATESTORE* pHolder, void* pValue, void* pRecord, char** ppszText);

// Holder of the bar component and of the automatic-text store.
struct SYSCOMPONENT {
    IUnknown* pObject;                // the main interface, null until made
    ISysComponentInit* pInit;         // its initialisation interface, null when it has none
    HRESULT hrCreate;                 // the creation's result
    bool bCreateTried;
};
// Makes the object with the interface asked; on success asks it for the initialisation
// interface and, when it has one, passes it the property object (slot 7). Answers the creation's
// result; E_INVALIDARG for null out pointers.
HRESULT SysComponentCreate(REFCLSID rclsid, REFIID riid, IUnknown** ppObject, ISysComponentInit** ppInit,
                           IUnknown* pProperties);
// Makes the bar component on first use (its result kept; a failure is answered on every call),
// then its slot 3 with the description and the out window.
HRESULT SysBarComponentCall(SYSCOMPONENT* pHolder, void* pDescription, HWND* phWnd);
// Releases the initialisation interface and the object.
void SysComponentRelease(SYSCOMPONENT* pHolder);

// An item handed to the international services object: it names its own interface.
class CSysIntlItem {
public:
    virtual IUnknown* IntlInterface() = 0;
protected:
    ~CSysIntlItem() = default;
};
// Replaces each entry of the list (CSysIntlItem pointers) in place by the item's interface,
// stopping with E_FAIL at a null entry, then passes list, count and the three values to the
// international services object (E_FAIL when it cannot be made).
HRESULT SysIntlPassItems(void** ppItems, int nCount, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3);

// ---- CAppInterface ----

// The application interface the assistant component calls. The order of the operations is the
// contract with the component.
struct IAppObject : IUnknown {
    virtual HRESULT CreateElement(LPCSTR pszKind, LPCSTR pszName, LONG lForce) = 0;           // slot 3
    virtual HRESULT RemoveElement(LPCSTR pszName, LONG lMode) = 0;
    virtual HRESULT EditElement(LPCSTR pszName) = 0;
    virtual HRESULT ListStyleNames(LPCSTR pszName, LONG lValue) = 0;
    virtual HRESULT HasElement(LPCSTR pszName) = 0;
    virtual HRESULT GetContent(LPCSTR pszName, LONG lIgnored, void** ppData, LONG* plLength, LONG* plKind) = 0;
    virtual HRESULT GetValue(LPCSTR pszName, LPCSTR pszAttribute, LPSTR* ppszText) = 0;
    virtual HRESULT GetCurrentElementName(LPSTR* ppszText) = 0;
    virtual HRESULT CheckElement(LPCSTR pszName, LONG lIgnored) = 0;
    virtual HRESULT PlayMacroFile(LPCSTR pszFileAndArgs) = 0;                                  // slot 12
    virtual HRESULT RunCommands2(LPCSTR pszText) = 0;                                          // slot 13
    virtual HRESULT RunCommands(LPCSTR pszText) = 0;                                           // slot 14
    virtual HRESULT GotoElement(LPCSTR pszName, LONG lWhere) = 0;
    virtual HRESULT SetPanelRect(LONG lLeft, LONG lTop, LONG lRight, LONG lBottom) = 0;
    virtual HRESULT RunCommand(LPCSTR pszText) = 0;
    virtual HRESULT RenameElement(LPCSTR pszName, LPCSTR pszNewName) = 0;
    virtual HRESULT GetSavedState(void** ppData, LONG* plSize) = 0;
    virtual HRESULT SelectElement(LPCSTR pszName, LONG lMode) = 0;
    virtual HRESULT SetContent(LPCSTR pszName, LPCSTR pszText, LONG lLength, LONG lMode, LONG lIgnored) = 0;
    virtual HRESULT SetValue(LPCSTR pszName, LPCSTR pszAttribute, LPCSTR pszValue) = 0;       // slot 22
    virtual HRESULT Idle() = 0;
    virtual HRESULT HoldDisplay(LONG lCode) = 0;
    virtual HRESULT Closing() = 0;                                                             // slot 25
protected:
    ~IAppObject() = default;
};

// The program's object behind IAppObject. Made with a count of 0 by the assistant's manager,
// which takes a reference of its own at once; the last Release deletes it. Main thread only, so
// the count is a plain counter. The unknown part and slot 13 are here; the other operations work
// on the assistant's manager and belong to the frame (qmc/frame/assistant).
class CAppInterface : public IAppObject {
public:
    CAppInterface() = default;
    virtual ~CAppInterface() = default;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateElement(LPCSTR pszKind, LPCSTR pszName, LONG lForce) override;
    HRESULT RemoveElement(LPCSTR pszName, LONG lMode) override;
    HRESULT EditElement(LPCSTR pszName) override;
    HRESULT ListStyleNames(LPCSTR pszName, LONG lValue) override;
    HRESULT HasElement(LPCSTR pszName) override;
    HRESULT GetContent(LPCSTR pszName, LONG lIgnored, void** ppData, LONG* plLength, LONG* plKind) override;
    HRESULT GetValue(LPCSTR pszName, LPCSTR pszAttribute, LPSTR* ppszText) override;
    HRESULT GetCurrentElementName(LPSTR* ppszText) override;
    HRESULT CheckElement(LPCSTR pszName, LONG lIgnored) override;
    HRESULT PlayMacroFile(LPCSTR pszFileAndArgs) override;
    // Slot 13: passes its argument unchanged to slot 14.
    HRESULT RunCommands2(LPCSTR pszText) override;
    HRESULT RunCommands(LPCSTR pszText) override;
    HRESULT GotoElement(LPCSTR pszName, LONG lWhere) override;
    HRESULT SetPanelRect(LONG lLeft, LONG lTop, LONG lRight, LONG lBottom) override;
    HRESULT RunCommand(LPCSTR pszText) override;
    HRESULT RenameElement(LPCSTR pszName, LPCSTR pszNewName) override;
    HRESULT GetSavedState(void** ppData, LONG* plSize) override;
    HRESULT SelectElement(LPCSTR pszName, LONG lMode) override;
    HRESULT SetContent(LPCSTR pszName, LPCSTR pszText, LONG lLength, LONG lMode, LONG lIgnored) override;
    HRESULT SetValue(LPCSTR pszName, LPCSTR pszAttribute, LPCSTR pszValue) override;
    // Slot 23: does nothing.
    HRESULT Idle() override;
    HRESULT HoldDisplay(LONG lCode) override;
    HRESULT Closing() override;

    ULONG RefCount() const { return m_cRef; }

private:
    ULONG m_cRef = 0;
};
