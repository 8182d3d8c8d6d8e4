#include "liquor/LiquorResultRequest.h"

#include "core/RequestHeaders.h"
#include "core/RequestMessages.h"
#include "core/ReportParams.h"
#include "core/Session.h"
#include "core/CellText.h"
#include "core/TextUtils.h"
#include "platform/ResultSet.h"

namespace {

template <class Row>
Row InquiryRow(const LiquorListedTransfer &t, const Session &session, const QString &date, const QString &time)
{
    RequestHeader header = AddressedHeader(RequestHeader::of(session), t.sendId, t.recvId, t.firmId, t.bankId);
    header.SendDate = date;
    header.SendTime = time;
    Row row;
    ApplyRequestHeader(row, header);
    row.ICHE_SendDate = t.sendDate;
    row.ORG_SEQNO = t.seqNo;
    row.sr_flag = QStringLiteral("1");
    return row;
}

} // namespace

LiquorListedTransfer LiquorListedTransfer::read(const qvx::ResultSet &rs, int row)
{
    LiquorListedTransfer t;
    // As the list's date column shows it, without its '-'.
    t.sendDate = DelChar(DashedDate(rs.value(row, QStringLiteral("senddate"))), u'-');
    t.seqNo = rs.value(row, QStringLiteral("seqno"));
    t.gubun = rs.value(row, QStringLiteral("gubun"));
    t.sendId = rs.value(row, QStringLiteral("sendid"));
    t.recvId = rs.value(row, QStringLiteral("recvid"));
    t.firmId = rs.value(row, QStringLiteral("firmid"));
    t.bankId = rs.value(row, QStringLiteral("bankid"));
    t.srFlag = rs.value(row, QStringLiteral("sr_flag"));
    t.errCode = rs.value(row, QStringLiteral("errcode"));
    t.price = MoneyCellValue(rs.value(row, QStringLiteral("price")));
    return t;
}

IcheResult102Row LiquorCollectionInquiry(const LiquorListedTransfer &transfer, const Session &session,
                                         const QString &date, const QString &time)
{
    return InquiryRow<IcheResult102Row>(transfer, session, date, time);
}

IcheResult103Row LiquorPaymentInquiry(const LiquorListedTransfer &transfer, const Session &session,
                                      const QString &date, const QString &time)
{
    return InquiryRow<IcheResult103Row>(transfer, session, date, time);
}

LiquorInquiryRows LiquorWholeInquiry(const QList<LiquorListedTransfer> &transfers, const Session &session,
                                     const QString &date, const QString &time)
{
    LiquorInquiryRows out;
    for (const LiquorListedTransfer &t : transfers) {
        if (t.collection())
            out.collections << LiquorCollectionInquiry(t, session, date, time);
        else
            out.payments << LiquorPaymentInquiry(t, session, date, time);
    }
    return out;
}

QString LiquorWholeInquiryFailure(const RequestResult &result, bool collectionsWentOut)
{
    using Outcome = RequestResult::Outcome;
    QString text;
    switch (result.outcome) {
    case Outcome::InsertFailed:
        text = QStringLiteral("데이터베이스에 오류가 발생하였습니다. 이체내역을 확인하시고 재송신하시기 바랍니다.");
        break;
    case Outcome::CommitFailed:
        text = QStringLiteral("데이터베이스에 오류가 발생하였습니다. Commit error");
        break;
    case Outcome::ConnectionLost:
        text = RequestFailedMessage;
        break;
    case Outcome::Sent:
    case Outcome::Empty:
    case Outcome::ReserveFailed:
    case Outcome::Stopped:
    case Outcome::Withdrawn:
        break;
    }
    if (!text.isEmpty())
        text = WithServerReason(text, result.error);
    if (collectionsWentOut) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += QStringLiteral("수납 자료의 이체결과 조회는 송신되었습니다.");
    }
    return text;
}
