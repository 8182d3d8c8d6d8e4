#pragma once

#include "backend/Database.h"

#include <QString>

namespace qvx {

// The SQL scripts built into the server (Qt resources of backend/).
QString schemaScript();       // the client's tables
QString demoScript();         // the demo company's rows
QString serverTablesScript(); // the server's own tables (message numbers, notices, bank states)
QString serverDemoScript();   // demo rows of the server's own tables

// Creates the server's own tables and the bank's, and the request tables'
// index of the rows waiting to be sent, when missing (run at every start; a
// start that finds them creates nothing).
void ensureServerTables(DbConnection &connection);

// Creates a fresh demo database in the SQLite file. A file there that holds
// any table, or is no database, is refused (DbError naming what it holds and
// how to start afresh), and so is a registrations file (FILE-batches) that
// holds any: the demo never replaces a database in use.
void createDemoDatabase(const QString &sqliteFile);

// Fills an empty database with the demo: the schema, the demo rows and the
// server's own tables. A database that holds any table is refused
// (DbError naming them and how to start afresh); nothing is dropped.
void loadDemoData(DbConnection &connection);

// What a database that is to receive the demo holds already: empty when it
// holds no table, otherwise its tables named, e.g. "48 tables of this
// system (bank, bankcode, ...)".
QString tablesFound(DbConnection &connection);

} // namespace qvx
