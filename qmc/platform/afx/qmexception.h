// qmexception.h: CQuillmarkException, thrown by engine code that must not go on (a block that
// cannot be locked, an impossible record kind). The outer message loop and a few command
// boundaries catch it and report its code; it never crosses a C entry point or a window
// procedure: the framework's window procedure and thread entry (afx/wnd.cpp, afx/thread.cpp)
// catch it there, so the type stands on the platform, below every floor that throws it.
#pragma once

#include <exception>

class CQuillmarkException : public std::exception {
public:
    explicit CQuillmarkException(int nCode) noexcept : m_nCode(nCode) {}
    int GetCode() const noexcept { return m_nCode; }
    const char* what() const noexcept override { return "CQuillmarkException"; }

private:
    int m_nCode;
};
