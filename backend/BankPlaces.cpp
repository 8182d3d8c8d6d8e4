#include "backend/BankPlaces.h"

namespace qvx {

namespace {

SharedPool::Limits placeLimits(int capacity)
{
    SharedPool::Limits l;
    l.capacity = qMax(0, capacity);
    // Never fewer than two holders at once: a second one always finds room.
    l.maxHolders = qMax<qint64>(2, l.capacity / 4);
    l.floor = l.capacity / (2 * l.maxHolders);
    const qint64 shared = l.capacity - l.floor * l.maxHolders;
    l.ceiling = qMax<qint64>(1, l.floor + shared / 2);
    return l;
}

} // namespace

BankPlaces::BankPlaces(int capacity) : m_pool(placeLimits(capacity)) {}

BankPlaces::User &BankPlaces::user(const QString &holder)
{
    std::shared_ptr<User> &u = m_users[holder];
    if (!u)
        u = std::make_shared<User>();
    if (!u->holder.joined())
        m_pool.join(u->holder);
    return *u;
}

void BankPlaces::dropIfEmpty(const QString &holder)
{
    const auto it = m_users.find(holder);
    if (it != m_users.end() && it.value()->holder.held() == 0 && it.value()->outside == 0)
        m_users.erase(it); // its holder leaves the pool
}

bool BankPlaces::take(const QString &holder)
{
    std::lock_guard lock(m_mutex);
    User &u = user(holder);
    const bool taken = u.holder.joined() && m_pool.take(u.holder, 1) == SharedPool::None;
    if (!taken)
        dropIfEmpty(holder);
    return taken;
}

void BankPlaces::force(const QString &holder)
{
    std::lock_guard lock(m_mutex);
    User &u = user(holder);
    if (u.holder.joined())
        m_pool.force(u.holder, 1);
    else
        ++u.outside;
}

void BankPlaces::give(const QString &holder)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_users.find(holder);
    if (it == m_users.end())
        return;
    User &u = *it.value();
    if (u.outside > 0)
        --u.outside;
    else if (u.holder.held() > 0)
        m_pool.give(u.holder, 1);
    dropIfEmpty(holder);
}

qint64 BankPlaces::held(const QString &holder) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_users.constFind(holder);
    return it == m_users.cend() ? 0 : it.value()->holder.held() + it.value()->outside;
}

} // namespace qvx
