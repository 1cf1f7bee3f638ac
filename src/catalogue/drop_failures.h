#pragma once

#include <exception>

// Runs a handler's body whose failures end it silently: nothing is logged and the guest
// sees nothing. Returns whether the body ran to its end.
template <class Body> bool dropFailures(Body &&body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        return false;
    }
}
