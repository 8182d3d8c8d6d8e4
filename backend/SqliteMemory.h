#pragma once

#include <QString>
#include <QtGlobal>

namespace qvx::sqlitememory {

// What the database engine may hold in memory on SQLite, and how it is
// shared. The engine as a whole stops at a hard limit; the server's own work
// (the bank, the message-number counter, the batch registry, the return of
// unregistered rows) always has ServerReserveBytes of it; and the client
// connections share the rest as one pool: each has a floor no other
// connection can take, sized with its page cache so that its ordinary
// statements stay below it, and may draw on the room above the floors up to
// its ceiling. backend/PROTOCOL.md states the figures.
constexpr qint64 BaseHardLimitBytes = 512LL * 1024 * 1024;
constexpr qint64 SoftLimitBytes = 128LL * 1024 * 1024;    // page caches stop growing here
constexpr qint64 ServerReserveBytes = 64LL * 1024 * 1024; // kept for the server's own connections
constexpr qint64 ClientShareBytes = 32LL * 1024 * 1024;   // one client connection's ceiling
constexpr qint64 SharedRoomBytes = 128LL * 1024 * 1024;   // above the floors, at least
constexpr qint64 MinFloorBytes = 1LL * 1024 * 1024;
constexpr qint64 MaxFloorBytes = 8LL * 1024 * 1024;

// How the figures fit one number of client connections: the floors take
// what the hard limit leaves past the server's reserve and the shared room,
// within [MinFloorBytes, MaxFloorBytes]; where even the smallest floors do
// not fit, the hard limit grows to hold them. A connection's page cache
// takes half its floor, the other half is for its schema and statements.
struct Limits
{
    qint64 hardLimit = 0;
    qint64 clients = 0; // what client connections hold together at most
    qint64 floor = 0;
    qint64 ceiling = 0;
    int connections = 0;
    int pageCacheKiB = 0;
};
Limits limitsFor(int maxConnections);

// Installs the engine's allocator with the accounting and the limits; once,
// before the engine is first used (later, the engine keeps its own
// allocator, the hard limit alone holds, and a line says so).
void install();
// Sizes the pool for a server serving at most `maxConnections` clients at
// once (default 256); connections opened afterwards join it, the ones
// already open keep the pool they joined.
void configure(int maxConnections);
// The figures new connections get.
Limits current();

// One client connection's memory in the engine. Its blocks are counted to
// it wherever they are freed. Its place in the pool goes back as its last
// owner releases it; the blocks that outlive the owner count to the
// server's reserve from then on (outlived()), and the share goes away with
// the last of them.
class Share;
Share *newShare();
// The same share for one more owner (a client's second connection).
Share *shareAgain(Share *share);
void releaseShare(Share *share);
// What blocks of released shares still hold in the current pool, in bytes.
qint64 outlived();
// Why the engine last refused the share memory (empty: it did not); asked
// once the engine reports it is out of memory, and cleared.
QString takeRefusal(Share *share);
// What the share holds now, in bytes.
qint64 held(const Share *share);

// While one lives on a thread, what the engine allocates there is counted
// to the share (null: the server's own work). Each call on a connection
// opens one; the share's refusal is forgotten as it opens.
class Scope
{
public:
    explicit Scope(Share *share);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    Share *m_previous;
};

} // namespace qvx::sqlitememory
