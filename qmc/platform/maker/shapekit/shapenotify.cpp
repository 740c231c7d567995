// shapenotify.cpp: the shapes library's notification client.
#include "platform/maker/shapekit/shapenotify.h"

namespace {
// Keeps one borrowed client pointer that SkSetNotifyClient replaces and SkNotify calls through, so
// a client must be unset before it is destroyed.
ISkNotifyClient* s_pClient = nullptr;
}  // namespace

void SkSetNotifyClient(ISkNotifyClient* pClient) { s_pClient = pClient; }

ISkNotifyClient* SkNotifyClient() { return s_pClient; }

LONG SkNotify(int nKind)
{
    return s_pClient != nullptr ? s_pClient->OnShapeNotify(nKind) : 0;
}
