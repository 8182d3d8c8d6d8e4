#pragma once

#include <QtGlobal>

#include <atomic>

namespace qvx {

// One thing the connections of the server share (room for answers, the
// engine's memory, the bank's pending places): a capacity, and for each
// holder a floor it can always use and a ceiling it cannot pass.
//
// The floors of every holder the pool admits are set aside up front, so no
// holder ever waits on another for what lies below its floor; what lies
// above the floors is one shared room, taken first come. A holder below its
// floor touches only its own count, so the common case costs one atomic add
// on a counter no other thread writes.
class SharedPool
{
public:
    struct Limits
    {
        qint64 capacity = 0;   // what all holders together may hold
        qint64 floor = 0;      // what each holder can always have
        qint64 ceiling = 0;    // what one holder may hold at most
        qint64 maxHolders = 0; // holders admitted at once; their floors are set aside
    };

    enum Refusal { None, Ceiling, PoolFull, NoHolderRoom };

    // What one holder holds; joined to one pool for its life.
    class Holder
    {
    public:
        Holder() = default;
        ~Holder();
        Holder(const Holder &) = delete;
        Holder &operator=(const Holder &) = delete;

        qint64 held() const { return m_held.load(std::memory_order_relaxed); }
        bool joined() const { return m_pool != nullptr; }

    private:
        friend class SharedPool;
        SharedPool *m_pool = nullptr;
        std::atomic<qint64> m_held{0};
    };

    explicit SharedPool(Limits limits);
    SharedPool(const SharedPool &) = delete;
    SharedPool &operator=(const SharedPool &) = delete;

    const Limits &limits() const { return m_limits; }
    // The room above the floors, shared by every holder.
    qint64 sharedRoom() const { return m_sharedRoom; }

    // Admits a holder (false when maxHolders are already in); leave gives
    // back whatever it still holds.
    bool join(Holder &holder);
    void leave(Holder &holder);

    // Counts n more to the holder: None when admitted, otherwise why not
    // (nothing counted).
    Refusal take(Holder &holder, qint64 n);
    // Counts n more without a limit (what was already made and must be
    // counted, such as a block the allocator rounded up).
    void force(Holder &holder, qint64 n);
    void give(Holder &holder, qint64 n);

    qint64 heldAboveFloors() const { return m_aboveFloors.load(std::memory_order_relaxed); }
    qint64 holders() const { return m_holders.load(std::memory_order_relaxed); }

private:
    qint64 shift(Holder &holder, qint64 n);
    qint64 aboveFloor(qint64 held) const { return held > m_limits.floor ? held - m_limits.floor : 0; }

    Limits m_limits;
    qint64 m_sharedRoom = 0;
    std::atomic<qint64> m_holders{0};
    std::atomic<qint64> m_aboveFloors{0};
};

} // namespace qvx
