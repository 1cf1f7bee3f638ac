#pragma once

#include <QString>

// What pairing and the room status need of the window around them.
class RoomHost
{
public:
    virtual ~RoomHost() = default;

    // The "Loading" overlay shows (the window is being prepared or reconnects).
    virtual bool isLoadingShown() const = 0;
    // Locks the window and runs the preparation cycle from `step`.
    virtual void enterPreparation(int step) = 0;
    // Copies the counters onto the monitor band.
    virtual void showCounters() = 0;
    // The address the room's player can reach the tablet at; empty when unknown.
    virtual QString myip_address() const = 0;
    // Ends the program through the window's orderly shutdown.
    virtual void endProgram() = 0;
    // Back to the standby screen as a logout does (the room was checked out).
    virtual void returnToStandby() = 0;
};
