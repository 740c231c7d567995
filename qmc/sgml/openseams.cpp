// openseams.cpp: stand-ins of the structured-document model's element list and view.
#include "sgml/openseams.h"

#include "engine/seamlog.h"

SGMOPENSTATE g_sgmOpenState{};

// SEAM: the model will read the template's element definitions into the element list; the
// stand-in records the template record.
void SgmRefreshTemplateElements(int iTemplate)
{
    EngSeamRecord("SgmRefreshTemplateElements", iTemplate);
}

// SEAM: the model will draw the element tree of the current window again; the stand-in records
// the call.
void SgmRedrawStructuredView()
{
    EngSeamRecord("SgmRedrawStructuredView");
}

// SEAM: the editing layer will give the new document its element tree and structured view; the
// stand-in records the call.
void SgmInitNewDocumentView()
{
    EngSeamRecord("SgmInitNewDocumentView");
}
