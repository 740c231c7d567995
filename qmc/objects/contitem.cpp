// contitem.cpp: the container's embedded object.
#include "objects/contitem.h"

#include "engine/seamlog.h"

IMPLEMENT_DYNAMIC(CContItem, COleClientItem)

// SEAM: the object layer's item will join its document's item list and the object packet of
// its box; the stand-in records that it was made.
CContItem::CContItem(CDocument* pContainer) : COleClientItem(pContainer)
{
    EngSeamRecord("CContItem");
}
