// errclasses.h: the classes of the application's error report (core/errreport.h), which tell
// its caption, icon and order; the commands that report through the report's hook name them.
#pragma once

// Error classes.
enum : int {
    kErrClassNone = 0,
    kErrClassInfo = 1,
    kErrClassNotice = 2,       // the engine's deferred notices
    kErrClassEngine = 3,       // the engine's pending errors
    kErrClassStartup = 4,      // start-up, library and resource failures
    kErrClassStop = 5,         // an uncaught engine exception
    kErrClassStopOther = 6,
    kErrClassFatal = 7,        // a built-in message, system-modal
};

// The built-in message of lack of memory, which the engine and the document window show
// through the engine's fatal-error hook and the command line's reading shows itself.
inline constexpr int kFatalOutOfMemory = 3;
