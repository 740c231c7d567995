// doc.h: CDoc, the framework's document object of one open document. The engine keeps the
// document's text and codes; this object ties them to the framework's frames and views.
#pragma once

#include "platform/afx/doc.h"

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
    // The modified bits (0x03) of the engine document behind the document's view.
    BOOL IsModified() override;
};
