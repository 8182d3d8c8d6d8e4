#include "backend/SharedPool.h"

namespace qvx {

SharedPool::Holder::~Holder()
{
    if (m_pool)
        m_pool->leave(*this);
}

SharedPool::SharedPool(Limits limits) : m_limits(limits)
{
    m_limits.floor = qMax<qint64>(0, m_limits.floor);
    m_limits.maxHolders = qMax<qint64>(0, m_limits.maxHolders);
    m_limits.ceiling = qMax(m_limits.ceiling, m_limits.floor);
    // Floors that would not fit the capacity are cut down until they do:
    // a floor is a promise, and the pool keeps only promises it can hold.
    if (m_limits.maxHolders > 0 && m_limits.floor * m_limits.maxHolders > m_limits.capacity)
        m_limits.floor = m_limits.capacity / m_limits.maxHolders;
    m_sharedRoom = qMax<qint64>(0, m_limits.capacity - m_limits.floor * m_limits.maxHolders);
}

bool SharedPool::join(Holder &holder)
{
    if (holder.m_pool)
        return holder.m_pool == this && !Holder::isEnded(holder.m_held.load(std::memory_order_relaxed));
    qint64 now = m_holders.load(std::memory_order_relaxed);
    do {
        if (now >= m_limits.maxHolders)
            return false;
    } while (!m_holders.compare_exchange_weak(now, now + 1, std::memory_order_relaxed));
    holder.m_pool = this;
    return true;
}

void SharedPool::leave(Holder &holder)
{
    if (holder.m_pool != this)
        return;
    const qint64 held = holder.m_held.exchange(0, std::memory_order_relaxed);
    holder.m_pool = nullptr;
    if (Holder::isEnded(held)) {
        // Its place went back as its owner ended.
        m_outlived.fetch_sub(Holder::countOf(held), std::memory_order_relaxed);
        return;
    }
    m_aboveFloors.fetch_sub(aboveFloor(held), std::memory_order_relaxed);
    m_holders.fetch_sub(1, std::memory_order_relaxed);
}

void SharedPool::end(Holder &holder)
{
    if (holder.m_pool != this)
        return;
    qint64 held = holder.m_held.load(std::memory_order_relaxed);
    do {
        if (Holder::isEnded(held))
            return;
    } while (!holder.m_held.compare_exchange_weak(held, held + Holder::EndedMark, std::memory_order_relaxed));
    // A change made before the mark and not yet carried to the shared count
    // carries its own part there, so the shared count ends exact.
    m_outlived.fetch_add(held, std::memory_order_relaxed);
    m_aboveFloors.fetch_sub(aboveFloor(held), std::memory_order_relaxed);
    m_holders.fetch_sub(1, std::memory_order_relaxed);
}

// Every change of a holder's count passes here, so that what lies above the
// floors stays exact whatever order concurrent changes of one holder take.
// Returns how much more lies above the floors after it (0 below the floor:
// the shared count was not touched). A change to an ended holder counts to
// what outlived its owner (`ended` says so).
qint64 SharedPool::shift(Holder &holder, qint64 n, bool *ended)
{
    const qint64 before = holder.m_held.fetch_add(n, std::memory_order_relaxed);
    if (Holder::isEnded(before)) {
        m_outlived.fetch_add(n, std::memory_order_relaxed);
        if (ended)
            *ended = true;
        return 0;
    }
    const qint64 above = aboveFloor(before + n) - aboveFloor(before);
    if (above == 0)
        return 0;
    return m_aboveFloors.fetch_add(above, std::memory_order_relaxed) + above;
}

SharedPool::Refusal SharedPool::take(Holder &holder, qint64 n)
{
    if (holder.m_pool != this)
        return NoHolderRoom;
    if (n <= 0) {
        give(holder, -n);
        return None;
    }
    bool ended = false;
    const qint64 above = shift(holder, n, &ended);
    if (ended)
        return None; // what outlives its owner has no share to pass
    Refusal refusal = None;
    if (holder.held() > m_limits.ceiling)
        refusal = Ceiling;
    else if (above > m_sharedRoom)
        refusal = PoolFull;
    if (refusal != None)
        shift(holder, -n);
    return refusal;
}

void SharedPool::force(Holder &holder, qint64 n)
{
    if (holder.m_pool == this && n != 0)
        shift(holder, n);
}

void SharedPool::give(Holder &holder, qint64 n)
{
    force(holder, -n);
}

} // namespace qvx
