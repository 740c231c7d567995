// saveobjseams.cpp: stand-ins for the embedded objects' writes before a save.
// SEAM: the object layer will ask each object of the active container whether it changed and
// let it write itself (into its packet, or into a compound file's storage); until it lands each
// call records itself with the packet and answers from g_objSaveSeams.
#include "objects/saveobjseams.h"

#include "engine/seamlog.h"

OBJSAVESEAMS g_objSaveSeams;

namespace {

OBJSAVEANSWER* Answer(WORD wPacket)
{
    for (OBJSAVEANSWER& a : g_objSaveSeams.objects) {
        if (a.wPacket == wPacket)
            return &a;
    }
    return nullptr;
}

}  // namespace

OBJCONTAINER* ObjGetActiveContainer()
{
    EngSeamRecord("ObjGetActiveContainer");
    return g_objSaveSeams.pContainer;
}

int ObjMustWriteObject(OBJCONTAINER* /*pContainer*/, WORD wPacket, BOOL* pfMust)
{
    EngSeamRecord("ObjMustWriteObject", wPacket);
    const OBJSAVEANSWER* a = Answer(wPacket);
    if (a != nullptr && a->nMustWrite < 0)
        return 1;
    *pfMust = a != nullptr && a->nMustWrite > 0 ? TRUE : FALSE;
    return 0;
}

OBJITEM* ObjFindObjectItem(OBJCONTAINER* /*pContainer*/, WORD wPacket, BOOL /*fMake*/)
{
    EngSeamRecord("ObjFindObjectItem", wPacket);
    OBJSAVEANSWER* a = Answer(wPacket);
    if (a == nullptr || !a->fItem)
        return nullptr;
    a->item = OBJITEM{wPacket, a->bItemFlags};
    return &a->item;
}

int ObjWriteObjectToDocument(OBJCONTAINER* /*pContainer*/, OBJITEM* pItem)
{
    EngSeamRecord("ObjWriteObjectToDocument", pItem->wPacket);
    const OBJSAVEANSWER* a = Answer(pItem->wPacket);
    return a != nullptr && a->fWriteFails ? 1 : 0;
}

int ObjWriteObjectToStorage(OBJCONTAINER* /*pContainer*/, OBJITEM* pItem, void* /*pStorage*/)
{
    EngSeamRecord("ObjWriteObjectToStorage", pItem->wPacket);
    const OBJSAVEANSWER* a = Answer(pItem->wPacket);
    return a != nullptr && a->fWriteFails ? 1 : 0;
}
