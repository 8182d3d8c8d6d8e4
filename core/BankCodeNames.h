#pragma once
// The bank codes table's names by code, as the conversions show a row's bank.

#include <QHash>
#include <QString>

namespace qvx {
class ResultSet;
}

// Code (trimmed) to name of each row of "select * from allbank ..."; the
// first row of a code is kept.
QHash<QString, QString> BankCodeNames(const qvx::ResultSet &allbank);
