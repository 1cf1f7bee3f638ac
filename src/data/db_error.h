#pragma once

#include "log/failure.h"

// A failed database call: carries the server's or the driver's message for the
// caller's log line or message box.
class DbError : public roomdeck::Failure
{
public:
    using roomdeck::Failure::Failure;
};
