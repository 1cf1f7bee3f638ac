#pragma once

class Tfmodule;
class Platform;

class CommandChannel;
class DbChannel;
class ThreadDataCari;
class ProgressModel;
struct PlayerState;
namespace roomdeck {
class SkinHost;
class ActivityLog;
class Scope;
} // namespace roomdeck

// The services and shared state the player window's feature objects work with. The
// window builds each of them once and hands this to every feature it composes.
struct PlayerContext
{
    Tfmodule &fmodule;
    roomdeck::ActivityLog &log;
    Platform &platform;
    PlayerState &state;
    roomdeck::SkinHost &skin;
    CommandChannel &channel;
    ThreadDataCari &worker;
    ProgressModel &progress;
    // Every wait of a handler goes through it (see roomdeck::Scope).
    roomdeck::Scope &scope;
    // The three databases, each on a thread of its own.
    DbChannel &songs;
    DbChannel &authen;
    DbChannel &transactions;
};
