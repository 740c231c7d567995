// statusrecord.h: a status object that notes each busy notification in the seam log, for tests
// that check where a command brackets its work with the status notifications. It is installed
// for the life of the recorder.
#pragma once

#include "support/seamcalls.h"
#include "format/interp/services.h"

class StatusRecorder {
public:
    StatusRecorder() { EngSetStatusObject(&s_ops); }
    ~StatusRecorder() { EngSetStatusObject(nullptr); }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;

private:
    static int NotifyA(WORD wFlags)
    {
        EngSeamRecord("EngStatusNotifyA", wFlags);
        return 1;
    }
    static int NotifyB(WORD wFlags)
    {
        EngSeamRecord("EngStatusNotifyB", wFlags);
        return 1;
    }
    static inline const ENGSTATUSOPS s_ops{&NotifyA, &NotifyB};
};
