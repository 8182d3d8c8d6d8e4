#pragma once

#include "backend/SharedPool.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace qvx {

// The bank's pending places, shared by the users who register batches: each
// user holding places can always have a floor of them, and no user can pass
// a ceiling, so one user's registrations never take every place. Derived
// from the bank's capacity: up to a quarter as many users as places hold at
// once, the floors of those users (two places each at the default) are set
// aside, and one user takes at most half of the room above the floors besides
// its own floor. Thread-safe.
class BankPlaces
{
public:
    explicit BankPlaces(int capacity);

    // One more place for the user's batch; false when the user is at its
    // ceiling, the places are all taken, or too many users hold places.
    bool take(const QString &userId);
    // A place counted whatever the limits (a batch an earlier run registered:
    // it is answered, whatever the room).
    void force(const QString &userId);
    void give(const QString &userId);

    const SharedPool::Limits &limits() const { return m_pool.limits(); }
    qint64 held(const QString &userId) const;

private:
    struct User
    {
        SharedPool::Holder holder; // places counted in the pool
        qint64 outside = 0;        // forced places of a user the pool had no room for
    };
    User &user(const QString &userId); // under m_mutex
    void dropIfEmpty(const QString &userId);

    SharedPool m_pool;
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<User>> m_users;
};

} // namespace qvx
