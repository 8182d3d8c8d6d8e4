#pragma once

#include "backend/BatchRegistry.h"
#include "backend/BatchSink.h"
#include "backend/Database.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace qvx {

// The simulated bank's work on the database: answers a registered batch
// (its rows go from sr_flag '1' to '2' sent and then '4' answered, with the
// answer columns filled) and posts unrequested notices. Runs on one
// connection, from one thread at a time; every step is one transaction.
// The rules are in backend/BANK.md and backend/BankRules.h.
class BankSimulator
{
public:
    using Clock = std::function<QDateTime()>;
    using Assignments = QList<QPair<QString, QString>>; // column, text value

    // `registry`: the stored registrations; a result inquiry has the bank
    // process a transfer still waiting to be sent only when one covers it
    // (null: none does).
    BankSimulator(DbConnection &db, Clock now, BatchRegistry *registry = nullptr);

    // Creates the bank's own table (numbers of the notices it issued) when missing.
    static void ensureTables(DbConnection &db);

    struct Reply
    {
        QString userId;   // who registered the batch
        QString code;     // the reply code to announce, e.g. "0610300"
        int rows = 0;     // rows answered
        // The makers of the answered transfer rows other than the registering
        // user: a transfer batch is registered by its final approver, and its
        // makers follow the answer on their result inquiry too.
        QStringList makers;
    };
    // How far the answer of one batch has come (answerPart). A fresh one
    // takes the batch up where any earlier run stopped: the rows of every
    // stored part have left '1' and '2'.
    struct Progress
    {
        bool taken = false; // every waiting row of the batch is marked sent
        QString from;       // the number the next part of answers starts at ("": the first)
        Reply reply;        // what the stored parts answered
    };
    // Rows of one part, and how long a part may go on answering (it answers
    // one row at least): short enough that a writer waiting for the lock
    // gets in between two parts well within its wait, on a slow machine too.
    static constexpr int PartRows = 500;
    static constexpr int PartMs = 100;
    static constexpr int MarkedPerAnswered = 10;
    // One part of the batch's answer: while rows of the batch wait ('1'), up
    // to `rows` * MarkedPerAnswered of them are marked sent ('2'), one
    // transaction; once none waits, up to `rows` sent rows get their answers
    // ('4'), a second transaction. Returns true when the batch is answered whole. Each
    // transaction is whole or nothing. Throws DbError, SqlValueError (a row
    // whose number is no whole number).
    bool answerPart(const SendBatch &batch, Progress &progress, int rows = PartRows);
    // Answers one batch, part after part.
    Reply answer(const SendBatch &batch);
    // Ends a batch that can never be answered: its rows waiting or taken
    // become send errors (sr_flag '3'). Returns how many. Throws DbError.
    qint64 markSendErrors(const SendBatch &batch);

    // One round of unrequested notices: a deposit notice and a stored-bill
    // notice for every mother account, a virtual-account notice for every
    // virtual-account ('Y') account. Every fourth number is lost on its first
    // delivery (issued but not stored). Returns the codes to announce
    // ("0200300" when deposit notices were stored, "0200900" for virtual-account ones).
    QStringList postNotices();
    // The notice text of Get_Comm_Msg(1) (code 9000880) and the SMS id of
    // Get_Comm_Msg(2) (code 9919100).
    void setCommNotice(const QString &text);
    void setSmsId(const QString &smsId);

private:
    struct Account
    {
        QString bankId;
        QString moBankNo;
        QString bankName;
        QString firmId;
        QString sendName;
        QString recvId;
    };

    // A transfer batch registered without a date is the bank's today's.
    SendBatch dated(const SendBatch &batch) const;
    Assignments answerRow(const QString &table, const ResultSet &rs, int r);

    Assignments transferAnswer(const QString &table, const ResultSet &rs, int r);
    Assignments resultInquiryAnswer(const QString &table, const ResultSet &rs, int r);
    Assignments balanceAnswer(const ResultSet &rs, int r);
    Assignments nameAnswer(const ResultSet &rs, int r);
    Assignments countAnswer(const ResultSet &rs, int r);
    Assignments summaryAnswer(const ResultSet &rs, int r);
    Assignments vasSummaryAnswer(const ResultSet &rs, int r);
    Assignments smsAnswer(const ResultSet &rs, int r);
    Assignments gapAnswer(const QString &table, const ResultSet &rs, int r);

    // Notices.
    QString networkId();
    QList<Account> accounts(const QString &where = QString());
    bool accountOf(const QString &bankId, Account *account);
    int nextNoticeNumber(const QString &kind, const Account &a, const QString &date);
    int issuedNotices(const QString &kind, const QString &bankId, const QString &firmId, const QString &date);
    // The fields every notice row begins and ends with (the bank sends it now).
    Assignments noticeHeader(const Account &a, int number);
    Assignments noticeTrailer(const QString &upGubunCode) const;
    Assignments depositNotice(const Account &a, const QString &date, int number, bool virtualAccount);
    Assignments draftNotice(const Account &a, const QString &date, int number);
    Assignments failureNotice(const Account &a, const QString &date, int number);
    bool noticeStored(const QString &table, const QString &dateColumn, const QString &numberColumn,
                      const Account &a, const QString &date, int number);
    void postFailureNotice(const ResultSet &rs, int r, const QString &errCode);

    // SQL helpers.
    void insertRow(const QString &table, const Assignments &values);
    static QString assignments(const Assignments &values);
    

    QString today() const;
    QString nowTime() const;

    DbConnection &m_db;
    Clock m_now;
    BatchRegistry *m_registry = nullptr;
    QDateTime m_at; // the moment of the current answer
};

} // namespace qvx
