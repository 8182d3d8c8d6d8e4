#include "backend/SqliteMemory.h"

#include "backend/SharedPool.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace qvx::sqlitememory {

class Share
{
public:
    explicit Share(std::shared_ptr<SharedPool> joined) : pool(std::move(joined))
    {
        if (!pool->join(holder))
            refusal = SharedPool::NoHolderRoom;
    }

    std::shared_ptr<SharedPool> pool; // the one it joined, kept while it holds blocks
    SharedPool::Holder holder;
    // The connections it is counted to; its place goes back with the last.
    std::atomic<int> owners{1};
    // Its owners and every block counted to it.
    std::atomic<qint64> references{1};
    std::atomic<int> refusal{SharedPool::None};

    // Counts n more bytes; false (nothing counted) when that would pass its
    // ceiling or the room above the floors.
    bool admit(qint64 n)
    {
        const SharedPool::Refusal r = pool->take(holder, n);
        if (r == SharedPool::None)
            return true;
        refusal = r;
        return false;
    }
    // Counted or given back without a limit (the engine's allocator rounds
    // a block's size: its real size is counted once it is made).
    void adjust(qint64 n) { pool->force(holder, n); }

    void unreference()
    {
        if (references.fetch_sub(1) == 1)
            delete this;
    }
};

Limits limitsFor(int maxConnections)
{
    Limits l;
    l.connections = qMax(1, maxConnections);
    const qint64 floorsRoom = BaseHardLimitBytes - ServerReserveBytes - SharedRoomBytes;
    l.floor = qBound(MinFloorBytes, floorsRoom / l.connections, MaxFloorBytes);
    l.clients = qMax(BaseHardLimitBytes - ServerReserveBytes, l.floor * l.connections + SharedRoomBytes);
    l.hardLimit = l.clients + ServerReserveBytes;
    l.ceiling = ClientShareBytes;
    l.pageCacheKiB = int(l.floor / 2 / 1024);
    return l;
}

namespace {

// The engine's allocator is one for the process and its hooks take no
// argument: what they count lives here.
thread_local Share *t_share = nullptr;
sqlite3_mem_methods g_engine{}; // the engine's own allocator, under ours

std::mutex g_configMutex;
Limits g_limits = limitsFor(256);                    // guarded by g_configMutex
std::shared_ptr<SharedPool> g_pool;                  // guarded by g_configMutex; made on first use

std::shared_ptr<SharedPool> poolFor(const Limits &l)
{
    SharedPool::Limits p;
    p.capacity = l.clients;
    p.floor = l.floor;
    p.ceiling = l.ceiling;
    p.maxHolders = l.connections;
    return std::make_shared<SharedPool>(p);
}

// Every block starts with the share it is counted to; 16 bytes keep the
// engine's 8-byte alignment.
constexpr int HeaderBytes = 16;

Share *&ownerOf(void *block)
{
    return *static_cast<Share **>(block);
}

int blockSize(void *p)
{
    return g_engine.xSize(static_cast<char *>(p) - HeaderBytes) - HeaderBytes;
}

void *countedMalloc(int n)
{
    Share *share = t_share;
    if (share && !share->admit(n))
        return nullptr;
    void *block = g_engine.xMalloc(n + HeaderBytes);
    if (!block) {
        if (share)
            share->adjust(-qint64(n));
        return nullptr;
    }
    ownerOf(block) = share;
    void *p = static_cast<char *>(block) + HeaderBytes;
    if (share) {
        share->references.fetch_add(1, std::memory_order_relaxed);
        share->adjust(qint64(blockSize(p)) - n);
    }
    return p;
}

int countedSize(void *p)
{
    return p ? blockSize(p) : 0;
}

void countedFree(void *p)
{
    if (!p)
        return;
    void *block = static_cast<char *>(p) - HeaderBytes;
    Share *share = ownerOf(block);
    const int bytes = blockSize(p);
    g_engine.xFree(block);
    if (share) {
        share->adjust(-qint64(bytes));
        share->unreference();
    }
}

// A block stays counted to the share it was made for.
void *countedRealloc(void *p, int n)
{
    void *block = static_cast<char *>(p) - HeaderBytes;
    Share *share = ownerOf(block);
    const qint64 before = blockSize(p);
    const qint64 admitted = qMax<qint64>(0, qint64(n) - before);
    if (share && admitted > 0 && !share->admit(admitted))
        return nullptr;
    void *moved = g_engine.xRealloc(block, n + HeaderBytes);
    if (!moved) {
        if (share)
            share->adjust(-admitted);
        return nullptr;
    }
    void *q = static_cast<char *>(moved) + HeaderBytes;
    if (share)
        share->adjust(blockSize(q) - before - admitted);
    return q;
}

int countedRoundup(int n)
{
    return g_engine.xRoundup(n + HeaderBytes) - HeaderBytes;
}

int countedInit(void *data)
{
    return g_engine.xInit(data);
}

void countedShutdown(void *data)
{
    g_engine.xShutdown(data);
}

} // namespace

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_mem_methods counted{};
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_engine) == SQLITE_OK) {
            counted = g_engine;
            counted.xMalloc = countedMalloc;
            counted.xFree = countedFree;
            counted.xRealloc = countedRealloc;
            counted.xSize = countedSize;
            counted.xRoundup = countedRoundup;
            counted.xInit = countedInit;
            counted.xShutdown = countedShutdown;
        }
        if (!counted.xMalloc || sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) != SQLITE_OK) {
            std::fprintf(stderr, "QVXServer: the database engine was in use before its memory could be shared "
                                 "out; only its overall limit holds\n");
            std::fflush(stderr);
        }
        std::lock_guard lock(g_configMutex);
        sqlite3_hard_heap_limit64(g_limits.hardLimit);
        sqlite3_soft_heap_limit64(SoftLimitBytes);
    });
}

void configure(int maxConnections)
{
    install();
    std::lock_guard lock(g_configMutex);
    const Limits wanted = limitsFor(maxConnections);
    if (g_pool && wanted.connections == g_limits.connections)
        return;
    g_limits = wanted;
    g_pool = poolFor(g_limits);
    sqlite3_hard_heap_limit64(g_limits.hardLimit);
}

Limits current()
{
    std::lock_guard lock(g_configMutex);
    return g_limits;
}

Share *newShare()
{
    std::shared_ptr<SharedPool> pool;
    {
        std::lock_guard lock(g_configMutex);
        if (!g_pool)
            g_pool = poolFor(g_limits);
        pool = g_pool;
    }
    return new Share(std::move(pool));
}

Share *shareAgain(Share *share)
{
    share->owners.fetch_add(1, std::memory_order_relaxed);
    share->references.fetch_add(1, std::memory_order_relaxed);
    return share;
}

void releaseShare(Share *share)
{
    if (!share)
        return;
    // Blocks the engine keeps after its connections close (a file handle
    // whose closing waits for another connection's lock on the file) are
    // freed whenever that other connection lets go, by then on any thread:
    // they must not keep the place a new client needs.
    if (share->owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
        share->pool->end(share->holder);
    share->unreference();
}

qint64 outlived()
{
    std::lock_guard lock(g_configMutex);
    return g_pool ? g_pool->outlived() : 0;
}

qint64 held(const Share *share)
{
    return share ? share->holder.held() : 0;
}

QString takeRefusal(Share *share)
{
    if (!share)
        return QString();
    switch (share->refusal.exchange(SharedPool::None)) {
    case SharedPool::Ceiling:
        return QStringLiteral("Statement stopped: it needs more memory than one connection may use (more than "
                              "%1 bytes)")
            .arg(share->pool->limits().ceiling);
    case SharedPool::PoolFull:
        return QStringLiteral("Server busy: the statements of other connections hold the memory the database "
                              "may use; the statement was stopped, try again shortly");
    case SharedPool::NoHolderRoom:
        // Kept: every later allocation of the connection is refused for it.
        share->refusal = SharedPool::NoHolderRoom;
        return QStringLiteral("Server busy: as many connections as the server serves hold the database's "
                              "memory; try again shortly");
    default:
        return QString();
    }
}

Scope::Scope(Share *share) : m_previous(t_share)
{
    // A refusal the engine got over by itself (a page cache that made do
    // without a new page) is not a later statement's reason.
    if (share && share != m_previous && share->refusal != SharedPool::NoHolderRoom)
        share->refusal = SharedPool::None;
    t_share = share;
}

Scope::~Scope()
{
    t_share = m_previous;
}

} // namespace qvx::sqlitememory
