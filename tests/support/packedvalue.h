// packedvalue.h: a field of a packed record read as a value, for the test macros.
//
// The records of the display lists and the document file are packed, so a field may lie at any
// address. EXPECT_EQ and its kin bind their arguments to references, and a reference to a field
// that lies off its type's alignment is undefined behaviour (the sanitized build stops on it).
// ValueOf takes its argument by value: the field is loaded as a packed field and the macro
// compares the copy.
#pragma once

template <class T>
constexpr T ValueOf(T value)
{
    return value;
}
