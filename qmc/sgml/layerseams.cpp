// layerseams.cpp: stand-ins for the SGML editing layer's start and a document's SGML mode.
// SEAM: answers come from g_sgcLayerSeams; the layer will start from its settings and keep the
// mode in the document.
#include "sgml/layerseams.h"

#include "engine/seamlog.h"

SGCLAYERSEAMS g_sgcLayerSeams{};

DWORD SgcLayerStart()
{
    EngSeamRecord("SgcLayerStart", LONG(g_sgcLayerSeams.dwStartError));
    return g_sgcLayerSeams.dwStartError;
}

void* SgcLayerObject() { return &g_sgcLayerSeams; }

BOOL SgcDocSgmlMode() { return g_sgcLayerSeams.fDocSgmlMode; }

void SgcSetDocSgmlMode(BOOL fOn)
{
    EngSeamRecord("SgcSetDocSgmlMode", fOn);
    g_sgcLayerSeams.fDocSgmlMode = fOn;
}

WORD SgcStyleAvailability() { return g_sgcLayerSeams.wAvailability; }
