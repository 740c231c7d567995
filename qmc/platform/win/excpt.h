// excpt.h: the records that describe a structured exception (a hardware fault or a raised
// exception) to a handler or a translator. Linux raises none; code that keeps the records'
// shape (the exception translator) is called with them directly.
#pragma once

#include "platform/win/wintypes.h"

// The breakpoint exception: a debugger's, never turned into a program exception.
inline constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003;
inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;

inline constexpr int EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    EXCEPTION_RECORD* ExceptionRecord;          // a nested exception's record, or null
    void* ExceptionAddress;
    DWORD NumberParameters;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

// The processor state at the fault; nothing here reads it.
struct CONTEXT;

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};
