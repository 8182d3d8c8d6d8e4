#include "core/screens/AccountField.h"

#include "core/EntryFieldRules.h"
#include "core/TextUtils.h"
#include "platform/Prompt.h"

#include <QLineEdit>

bool FormatAccountField(QLineEdit *field, const QString &bankId)
{
    if (DelChar(field->text(), QLatin1Char('-')).trimmed().isEmpty())
        return true;
    // The digits the row will store, read as adding reads them.
    const AccountNoRead read = ReadAccountNo(bankId, field->text());
    if (read.digits && read.fitsBank) {
        field->setText(read.shown);
        return true;
    }
    qvx::Prompt::instance().message(AccountRefusedMessage);
    return false;
}
