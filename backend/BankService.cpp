#include "backend/BankService.h"

#include "backend/BankSimulator.h"
#include "backend/BatchRegistry.h"

#include "platform/SqlText.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace qvx {

// The part of the bank that lives on its thread: its database connection,
// the delay timers and the notice timer.
class BankWorker : public QObject
{
public:
    BankWorker(BankService &service, BankService::Announcer announcer)
        : m_service(service), m_announcer(std::move(announcer))
    {
    }

    void start(int noticeIntervalMs)
    {
        if (noticeIntervalMs > 0) {
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] { postNotices(); });
            timer->start(noticeIntervalMs);
        }
    }

    void schedule(const SendBatch &batch, int delayMs)
    {
        QTimer::singleShot(delayMs, this, [this, batch] { process(batch); });
    }

    // How an attempt at the bank's work ended.
    enum class Outcome
    {
        Done,
        Passing, // touches every batch (a lock, memory, the database unreachable): all wait and try again
        Batch,   // this work's own (a value, a constraint, a trigger, a damaged table): it alone tries again
    };

    // Runs fn against the bank, with the reason of a failure in *failure.
    // The connection is made afresh after a failure (the database may have
    // restarted); a failure that is no lock is the work's own when a fresh
    // connection reads the database.
    template <typename Fn>
    Outcome withBank(Fn fn, QString *failure)
    {
        try {
            BankSimulator simulator = bank();
            fn(simulator);
            return Outcome::Done;
        } catch (const DbError &e) {
            *failure = e.busy() ? QStringLiteral("the database stays locked") : e.message();
            // Memory comes back as other connections give theirs back: the
            // batch is not at fault and must not end as send errors for it.
            if (e.busy() || e.outOfMemory())
                return Outcome::Passing; // the connection is sound
        } catch (const SqlValueError &e) {
            *failure = e.message();
            return Outcome::Batch;
        } catch (const std::exception &e) {
            *failure = QString::fromUtf8(e.what());
        }
        m_db.reset();
        return databaseAnswers() ? Outcome::Batch : Outcome::Passing;
    }

    // The same for work whose failure is only reported.
    template <typename Fn>
    bool withBank(const char *what, Fn fn)
    {
        QString failure;
        if (withBank(fn, &failure) == Outcome::Done)
            return true;
        std::fprintf(stderr, "QVXServer bank: %s failed: %s\n", what, qPrintable(failure));
        std::fflush(stderr);
        return false;
    }

    // A registered batch is never dropped while the server runs: a lock held
    // by a client's open transaction or a database that cannot be reached
    // has every batch tried again a little later (backend/BANK.md), so a
    // backlog costs no more than one attempt now and then. A failure of one
    // batch alone holds no other: that batch is tried again on its own a few
    // times, then ends as send errors. A batch is answered in parts, each
    // stored on its own with a pause between them, so that other writers get
    // the lock in between and a shutdown waits for one part at most.
    void process(const SendBatch &batch)
    {
        // Stopping: a batch not yet in hand stays registered for the next
        // start, which takes it up after its last stored part.
        if (m_service.m_stopping.load())
            return;
        if (m_failingMs > 0 && !m_failing.hasExpired()) {
            retryAt(batch, int(m_failing.remainingTime()) + 1);
            return;
        }
        const QString key = batchKey(batch);
        Work &work = m_work[key];
        if (work.failures >= BatchAttempts) {
            endAsSendErrors(batch, key);
            return;
        }
        bool whole = false;
        QString failure;
        const Outcome outcome =
            withBank([&](BankSimulator &bank) { whole = bank.answerPart(batch, work.progress); }, &failure);
        if (outcome == Outcome::Batch) {
            work.lastFailure = failure;
            ++work.failures;
            retryAt(batch, qMin(SlowRetryMs, RetryMs << (work.failures - 1)));
            return;
        }
        if (outcome == Outcome::Passing) {
            waitForTheBank(failure);
            retryAt(batch, int(m_failing.remainingTime()) + 1);
            return;
        }
        bankAnswersAgain();
        work.failures = 0;
        if (!whole) {
            retryAt(batch, PartPauseMs);
            return;
        }
        const BankSimulator::Reply reply = work.progress.reply;
        m_work.remove(key);
        forget(batch);
        if (reply.rows > 0 && m_announcer.toUser) {
            m_announcer.toUser(reply.userId, reply.code);
            for (const QString &maker : reply.makers)
                m_announcer.toUser(maker, reply.code);
        }
        m_service.batchDone(batch);
    }

    void retryAt(const SendBatch &batch, int ms)
    {
        QTimer::singleShot(ms, this, [this, batch] { process(batch); });
    }

    // The batch's rows waiting or taken become send errors ('3'), its
    // registration is forgotten: one line says so. Rows a failure of the
    // batch's own keeps from being marked stay as they are.
    void endAsSendErrors(const SendBatch &batch, const QString &key)
    {
        qint64 rows = 0;
        QString failure;
        const Outcome outcome = withBank([&](BankSimulator &bank) { rows = bank.markSendErrors(batch); }, &failure);
        if (outcome == Outcome::Passing) {
            waitForTheBank(failure);
            retryAt(batch, int(m_failing.remainingTime()) + 1);
            return;
        }
        const QString why = m_work.value(key).lastFailure;
        if (outcome == Outcome::Done) {
            bankAnswersAgain();
            std::fprintf(stderr, "QVXServer bank: batch %s of %s %lld-%lld can never be answered (%s); its %lld rows "
                                 "are marked as send errors\n",
                         qPrintable(batch.serviceCode), qPrintable(batch.userId), batch.firstNo, batch.lastNo,
                         qPrintable(why), rows);
        } else {
            std::fprintf(stderr, "QVXServer bank: batch %s of %s %lld-%lld can never be answered (%s); its rows could "
                                 "not be marked as send errors either (%s)\n",
                         qPrintable(batch.serviceCode), qPrintable(batch.userId), batch.firstNo, batch.lastNo,
                         qPrintable(why), qPrintable(failure));
        }
        std::fflush(stderr);
        m_work.remove(key);
        forget(batch);
        m_service.batchDone(batch);
    }

    // The bank fails for a reason that touches every batch: each waits a
    // little longer each time (up to SlowRetryMs). Reported when it begins
    // and about once a minute while it lasts.
    void waitForTheBank(const QString &failure)
    {
        m_failingMs = qBound(RetryMs, m_failingMs * 2, SlowRetryMs);
        m_failing.setRemainingTime(m_failingMs);
        if (!m_failingReported.isValid() || m_failingReported.elapsed() >= 60000) {
            std::fprintf(stderr, "QVXServer bank: answers wait (%s); %d batches are tried again\n",
                         qPrintable(failure), m_service.pending());
            std::fflush(stderr);
            m_failingReported.start();
        }
    }

    void bankAnswersAgain()
    {
        if (m_failingReported.isValid()) {
            std::fprintf(stderr, "QVXServer bank: the bank answers again\n");
            std::fflush(stderr);
        }
        m_failingReported.invalidate();
        m_failing = QDeadlineTimer();
        m_failingMs = 0;
    }

    static QString batchKey(const SendBatch &batch)
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(batch.table, batch.userId, batch.time, batch.date)
            .arg(batch.firstNo)
            .arg(batch.lastNo);
    }

    // The answer is stored: the registration no longer waits. Should this
    // fail, the next start answers the batch again, which finds nothing left.
    void forget(const SendBatch &batch)
    {
        if (!m_service.m_registry)
            return;
        try {
            m_service.m_registry->forget(batch);
        } catch (const DbError &e) {
            std::fprintf(stderr, "QVXServer bank: registration of %s %lld-%lld not removed: %s\n",
                         qPrintable(batch.serviceCode), batch.firstNo, batch.lastNo, qPrintable(e.message()));
        }
    }

    void postNotices()
    {
        QStringList codes;
        withBank("notices", [&](BankSimulator &bank) { codes = bank.postNotices(); }); // failed: the next round posts
        if (m_announcer.toAll)
            for (const QString &code : codes)
                m_announcer.toAll(code);
    }

    void postComm(int kind, const QString &text)
    {
        const bool ok = withBank("message", [&](BankSimulator &bank) {
            if (kind == 1)
                bank.setCommNotice(text);
            else
                bank.setSmsId(text);
        });
        if (ok && m_announcer.toAll)
            m_announcer.toAll(kind == 1 ? QStringLiteral("9000880") : QStringLiteral("9919100"));
    }

private:
    // The bank on its connection, made when there is none.
    BankSimulator bank()
    {
        if (!m_db) {
            m_db = m_service.m_database->connect();
            BankSimulator::ensureTables(*m_db);
        }
        return BankSimulator(*m_db, m_service.m_now, m_service.m_registry.get());
    }

    // Whether a fresh connection reads the database (then a failure was the
    // work's own, not the database's).
    bool databaseAnswers()
    {
        try {
            m_db = m_service.m_database->connect();
            m_db->query(QStringLiteral("select count(*) as n from bank_notice_no"));
            return true;
        } catch (const std::exception &) {
            m_db.reset();
            return false;
        }
    }

    // A batch in the bank's hands: how far its answer has come, and its
    // failures of its own in a row.
    struct Work
    {
        BankSimulator::Progress progress;
        int failures = 0;
        QString lastFailure;
    };

    static constexpr int RetryMs = 200;
    static constexpr int SlowRetryMs = 2000;
    static constexpr int BatchAttempts = 5;  // a batch failing on its own ends as send errors after these
    static constexpr int PartPauseMs = 20;   // between two parts of an answer: twice a waiting writer's lock poll

    BankService &m_service;
    BankService::Announcer m_announcer;
    std::unique_ptr<DbConnection> m_db;
    QDeadlineTimer m_failing;       // while the bank fails for a passing reason, no batch is tried before this
    int m_failingMs = 0;            // the current wait
    QElapsedTimer m_failingReported; // valid while the bank fails
    QHash<QString, Work> m_work; // by batch (batchKey)
};

BankService::BankService(std::shared_ptr<Database> database, std::function<QDateTime()> now, Settings settings,
                         Announcer announcer, std::shared_ptr<BatchRegistry> registry)
    : m_database(std::move(database)), m_registry(std::move(registry)), m_now(std::move(now)), m_settings(settings),
      m_places(settings.maxPending)
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("bank"));
    m_worker = new BankWorker(*this, std::move(announcer));
    m_worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    const int interval = m_settings.noticeIntervalMs;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, interval] { w->start(interval); }, Qt::QueuedConnection);
}

BankService::~BankService()
{
    m_stopping = true; // the backlog is not worked through: it stays registered
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool BankService::acceptBatch(const SendBatch &batch)
{
    if (!m_places.take(placeHolder(batch)))
        return false;
    {
        std::lock_guard lock(m_mutex);
        ++m_pending;
    }
    schedule(batch);
    return true;
}

void BankService::schedule(const SendBatch &batch)
{
    const int delay = qMax(0, m_settings.delayMs);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, batch, delay] { w->schedule(batch, delay); },
                              Qt::QueuedConnection);
}

void BankService::resumeStoredBatches()
{
    if (!m_registry)
        return;
    const std::unique_ptr<DbConnection> db = m_database->connect();
    m_registry->returnUnregisteredRows(*db).report("QVXServer bank: an earlier run ended");
    const QList<SendBatch> batches = m_registry->pending();
    if (!batches.isEmpty())
        std::fprintf(stderr, "QVXServer bank: %lld registered batches of an earlier run are answered now\n",
                     qint64(batches.size()));
    for (const SendBatch &batch : batches) {
        m_places.force(placeHolder(batch));
        {
            std::lock_guard lock(m_mutex);
            ++m_pending;
        }
        schedule(batch);
    }
}

QString BankService::placeHolder(const SendBatch &batch)
{
    return batch.holder.isEmpty() ? QStringLiteral("user ") + batch.userId : batch.holder;
}

void BankService::batchDone(const SendBatch &batch)
{
    m_places.give(placeHolder(batch));
    done();
}

void BankService::done()
{
    std::lock_guard lock(m_mutex);
    --m_pending;
    if (m_pending == 0)
        m_idle.notify_all();
}

int BankService::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

// On-demand work counts as pending until it has run, so waitIdle covers it.
void BankService::runOnWorker(std::function<void(BankWorker &)> work)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_pending;
    }
    QMetaObject::invokeMethod(m_worker, [this, work = std::move(work)] {
        work(*m_worker);
        done();
    }, Qt::QueuedConnection);
}

void BankService::postNoticesNow()
{
    runOnWorker([](BankWorker &worker) { worker.postNotices(); });
}

void BankService::postCommNotice(const QString &text)
{
    runOnWorker([text](BankWorker &worker) { worker.postComm(1, text); });
}

void BankService::postSmsId(const QString &smsId)
{
    runOnWorker([smsId](BankWorker &worker) { worker.postComm(2, smsId); });
}

bool BankService::waitIdle(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_pending == 0; });
}

} // namespace qvx
