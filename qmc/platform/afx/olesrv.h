// olesrv.h: COleObjectFactory, a class object the framework publishes for one class id, and
// COleTemplateServer, the factory of a document template's documents. Publishing goes only to
// the process's own class-object table; no other program can reach it.
#pragma once

#include "platform/afx/cmdtarget.h"
#include "platform/com/comtypes.h"

class CDocTemplate;

class COleObjectFactory : public CCmdTarget {
public:
    COleObjectFactory();
    ~COleObjectFactory() override;               // revokes a publication that is still held

    // Publishes the class object under m_clsid as a local server (one use per client when
    // multi-instance, so that each client starts its own process; else shared). In a shared
    // library context nothing is published and the factory just counts as registered. FALSE,
    // nothing published, when the class id is null or the component library refuses.
    virtual BOOL Register();
    // Withdraws the publication; nothing when not registered.
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }
    REFCLSID GetClassID() const { return m_clsid; }
    DWORD GetRegisterCookie() const { return m_dwRegister; }
    // The class object that Register publishes (this factory's IUnknown).
    IUnknown* GetClassObject() { return &m_xClassFactory; }
    // The references clients hold on the class object, besides the factory's own.
    ULONG GetClassObjectRefs() const { return m_xClassFactory.cRef; }

    // Revokes every factory of the process (the framework's OLE end does this).
    static void RevokeAll();
    // Publishes every factory of the process that has a class id and is not published yet;
    // FALSE when any of them failed (the others are published all the same).
    static BOOL RegisterAll();
    // Writes (bRegister) or removes every factory's registry entries; FALSE when any failed.
    static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);
    // The factory's entries under HKEY_CLASSES_ROOT\CLSID\{class id}: its LocalServer32 key
    // naming the program's file. Removing takes the class id's key away. FALSE without a class
    // id or when the registry refuses.
    virtual BOOL UpdateRegistry(BOOL bRegister);

protected:
    CLSID m_clsid = GUID_NULL;
    BOOL m_bMultiInstance = FALSE;
    BOOL m_bRegistered = FALSE;
    DWORD m_dwRegister = 0;

    // The class object as the component library sees it.
    struct XClassFactory final : IUnknown {
        ULONG cRef = 0;
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return ++cRef; }
        ULONG Release() override { return cRef == 0 ? 0 : --cRef; }
    } m_xClassFactory;
};

class COleTemplateServer : public COleObjectFactory {
public:
    COleTemplateServer() = default;

    // Ties the server to the template whose documents it makes, under that class id.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }

protected:
    CDocTemplate* m_pDocTemplate = nullptr;
};
