#include "core/BankCodeNames.h"

#include "platform/ResultSet.h"

QHash<QString, QString> BankCodeNames(const qvx::ResultSet &allbank)
{
    QHash<QString, QString> names;
    for (int i = 0; i < allbank.recordCount(); ++i) {
        const QString id = allbank.value(i, QStringLiteral("bankid")).trimmed();
        if (!names.contains(id))
            names.insert(id, allbank.value(i, QStringLiteral("bankname")));
    }
    return names;
}
