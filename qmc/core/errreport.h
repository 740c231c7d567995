// errreport.h: the application's error report: fatal errors recorded by index.
#pragma once

// Records fatal error nIndex (3 is out of memory).
// SEAM: the error report shows the message of the error's class and ends the program where the
// class says; until it is built the index is only recorded.
void AppErrorSetFatal(int nIndex);
// The index last recorded, or -1 when none was recorded since AppErrorClearFatal.
int AppErrorLastFatal();
void AppErrorClearFatal();
