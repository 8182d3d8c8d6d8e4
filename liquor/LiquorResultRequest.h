#pragma once
// The result-inquiry requests of the liquor result inquiry: one row of
// icheresult_102 (collections, "0601100") or icheresult_103 (payments,
// "0602100") per listed transfer, made from the transfer as the list read it.

#include "core/RequestRows.h"
#include "core/RequestSender.h"

#include <QList>
#include <QString>

class Session;
namespace qvx { class ResultSet; }

// A listed transfer as the list's search read it: what an inquiry about it
// names and what the totals count of it.
struct LiquorListedTransfer
{
    QString sendDate;   // yyyymmdd
    QString seqNo;
    QString gubun;      // "20" collection
    QString sendId, recvId, firmId, bankId;
    QString srFlag, errCode;
    qint64 price = 0;

    static LiquorListedTransfer read(const qvx::ResultSet &rs, int row);
    bool collection() const { return gubun == QLatin1String("20"); }
};

struct LiquorInquiryRows
{
    QList<IcheResult102Row> collections; // gubun "20"
    QList<IcheResult103Row> payments;    // every other gubun
};

// The request about one listed transfer, SeqNo left to the sender.
IcheResult102Row LiquorCollectionInquiry(const LiquorListedTransfer &transfer, const Session &session,
                                         const QString &date, const QString &time);
IcheResult103Row LiquorPaymentInquiry(const LiquorListedTransfer &transfer, const Session &session,
                                      const QString &date, const QString &time);

// The rows of a whole inquiry split by each transfer's own kind, so that
// every request lands in the table of its transfer.
LiquorInquiryRows LiquorWholeInquiry(const QList<LiquorListedTransfer> &transfers, const Session &session,
                                     const QString &date, const QString &time);

// What the user is told when a batch of the whole inquiry did not go out: a
// refused insert asks to check and send again, a refused commit says so, a
// lost link is the usual failure; the reservation and the registration have
// told the user themselves (empty text). When the other kind's batch went out
// before, a line says so: those requests are registered and must not be sent
// again.
QString LiquorWholeInquiryFailure(const RequestResult &result, bool collectionsWentOut);
