// shapenotify.h: the client the shapes library tells about a shape edited in place, and the
// library's side of it: one client at a time, told the notification's kind.
#pragma once

#include "platform/win/wintypes.h"

// The kinds the library notifies.
enum : int {
    kSkNotifyChanged = 2,      // the shape edited in place changed
    kSkNotifyFinished = 3,     // the edit in place is over
};

// A notification client; its first and only operation takes the kind.
class ISkNotifyClient {
public:
    virtual LONG OnShapeNotify(int nKind) = 0;

protected:
    ~ISkNotifyClient() = default;
};

// Makes pClient the library's client (null: none). The library does not own it.
void SkSetNotifyClient(ISkNotifyClient* pClient);
[[nodiscard]] ISkNotifyClient* SkNotifyClient();
// The library tells its client: the client's answer, 0 without a client.
LONG SkNotify(int nKind);
