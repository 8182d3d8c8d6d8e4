#pragma once

#include "backend/SharedPool.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace qvx {

// The bank's pending places, shared by the holders that register batches
// (client connections, BankService::placeHolder): each holder holding places
// can always have a floor of them, and no holder can pass a ceiling, so one
// holder's registrations never take every place. Derived from the bank's
// capacity: up to a quarter as many holders as places hold at once, the
// floors of those holders (two places each at the default) are set aside,
// and one holder takes at most half of the room above the floors besides its
// own floor. Thread-safe.
class BankPlaces
{
public:
    explicit BankPlaces(int capacity);

    // One more place for the holder's batch; false when the holder is at its
    // ceiling, the places are all taken, or too many holders hold places.
    bool take(const QString &holder);
    // A place counted whatever the limits (a batch an earlier run registered:
    // it is answered, whatever the room).
    void force(const QString &holder);
    void give(const QString &holder);

    const SharedPool::Limits &limits() const { return m_pool.limits(); }
    qint64 held(const QString &holder) const;

private:
    struct User
    {
        SharedPool::Holder holder; // places counted in the pool
        qint64 outside = 0;        // forced places of a holder the pool had no room for
    };
    User &user(const QString &holder); // under m_mutex
    void dropIfEmpty(const QString &holder);

    SharedPool m_pool;
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<User>> m_users;
};

} // namespace qvx
