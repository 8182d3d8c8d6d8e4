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

        qint64 held() const { return countOf(m_held.load(std::memory_order_relaxed)); }
        // Joined, and its owner has not ended.
        bool joined() const { return m_pool != nullptr && !isEnded(m_held.load(std::memory_order_relaxed)); }

    private:
        friend class SharedPool;
        // Once its owner ends, a holder's count carries this mark: whoever
        // gives back a part of it later sees that in the same atomic step,
        // so nothing given back races with the end.
        static constexpr qint64 EndedMark = qint64(1) << 61;
        static bool isEnded(qint64 count) { return count >= EndedMark / 2; }
        static qint64 countOf(qint64 count) { return isEnded(count) ? count - EndedMark : count; }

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
    // The holder's owner has ended: its place and its floor go back now,
    // whatever it still holds and others will give back later (a block the
    // owner made and another thread frees). That rest is counted apart, as
    // outlived(), until it is given back or the holder leaves; it takes no
    // place and no room above the floors, and the holder cannot join again.
    void end(Holder &holder);

    // Counts n more to the holder: None when admitted, otherwise why not
    // (nothing counted).
    Refusal take(Holder &holder, qint64 n);
    // Counts n more without a limit (what was already made and must be
    // counted, such as a block the allocator rounded up).
    void force(Holder &holder, qint64 n);
    void give(Holder &holder, qint64 n);

    qint64 heldAboveFloors() const { return m_aboveFloors.load(std::memory_order_relaxed); }
    qint64 holders() const { return m_holders.load(std::memory_order_relaxed); }
    // What ended holders still hold.
    qint64 outlived() const { return m_outlived.load(std::memory_order_relaxed); }

private:
    qint64 shift(Holder &holder, qint64 n, bool *ended = nullptr);
    qint64 aboveFloor(qint64 held) const { return held > m_limits.floor ? held - m_limits.floor : 0; }

    Limits m_limits;
    qint64 m_sharedRoom = 0;
    std::atomic<qint64> m_holders{0};
    std::atomic<qint64> m_aboveFloors{0};
    std::atomic<qint64> m_outlived{0};
};

} // namespace qvx
