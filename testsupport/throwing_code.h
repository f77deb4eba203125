#pragma once
// Outside code that fails by throwing, for the tests of a guard that keeps
// such a failure from leaving a callback: a standard exception that describes
// itself, and a thrown value that is no exception at all.
#include <stdexcept>

[[noreturn]] inline void throwStandardError(const char* what)
{
    throw std::runtime_error(what);
}

[[noreturn]] inline void throwNonException()
{
    throw 42;
}
