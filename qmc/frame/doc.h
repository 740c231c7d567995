// doc.h: CDoc, the framework's document object of one open document. The engine keeps the
// document's text and codes; this object ties them to the framework's frames and views.
#pragma once

#include "platform/afx/colllist.h"
#include "platform/afx/doc.h"
#include "platform/com/comtypes.h"

// Made by the document template (dynamic creation); deletes itself when its last view goes
// or when it is closed (m_bAutoDelete).
class CDoc : public CDocument {
    DECLARE_DYNCREATE(CDoc)
public:
    CDoc() = default;
    ~CDoc() override;

    // The program asks about unsaved changes itself, once for all documents, at exit: this
    // never asks and answers TRUE.
    BOOL SaveModified() override;
    // The framework's initialisation of a new document, its answer as 1 or 0.
    BOOL OnNewDocument() override;
    // The modified bits (0x03) of the engine document behind the document's view.
    BOOL IsModified() override;
    // Empties the document: releases its embedded site object, clears its object list, releases
    // its project's storage when one is open, then empties the framework's side.
    void DeleteContents() override;
    // IUnknown is the framework's; any other interface is asked of the document's macro project
    // first and of the framework when the project refuses. No reference is handed out: the
    // project that answered keeps the object.
    IUnknown* GetInterfaceHook(const void* piid) override;

    IUnknown* m_pEmbeddedSite = nullptr;   // the site of the document as an embedded object
    CPtrList m_objects;                    // the document's embedded objects
    IUnknown* m_pProjectStorage = nullptr; // the open storage of the document's macro project
};
