#pragma once
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The one place that knows the two database backends apart: the embedded
// SQLite file (server "(local)") and a PostgreSQL server ("host" or
// "host:port"). Storage code never asks which one it is on.
namespace orv::app::SqlDialect {

enum class Backend { Sqlite, Postgres };

// The server name that selects the embedded database.
inline QString localServer() { return QStringLiteral("(local)"); }

Backend backendFor(const QString &serverName);

// Prepares `db` (a fresh QSqlDatabase of the right driver) for the given
// settings; the embedded database's file is made ready in the owner-only
// data folder (EmbeddedDb::prepare). Returns false with `error` set when the
// settings cannot name a database at all (an unusable database name or
// server text), or the embedded database's file or folder cannot be used
// (the Korean text of EmbeddedDb::prepare).
bool configure(QSqlDatabase &db, const QString &server, const QString &dbName,
               const QString &id, const QString &password, int connectTimeoutSec, QString *error);

// After a failed connect to a database server, given the driver's error
// text: when the server was reached but holds no database of that name, the
// text telling so and how to create it (missingDatabaseNotice); otherwise
// empty (the driver's text stands). The server is asked again only when its
// answer named the database, so a server that cannot be reached costs no
// second wait.
QString missingDatabaseText(const QString &server, const QString &dbName, const QString &id,
                            const QString &password, int connectTimeoutSec, const QString &driverText);
// The text telling that the server `server` holds no database `dbName`,
// with the command that creates it for the login `id`.
QString missingDatabaseNotice(const QString &server, const QString &dbName, const QString &id);

// What a database server answers to a connect, asked once with these
// settings and at most `connectTimeoutSec` seconds: whether anything
// answered that can take a login (false when nothing listens, nothing
// answers in time, or the server is starting or shutting down), and when
// it refused the connect, its SQLSTATE and its reason in its own words
// (both empty when it let the login in).
struct ServerAnswer {
    bool answered = false;
    QString sqlState;
    QString reason;
};
ServerAnswer askServer(const QString &server, const QString &dbName, const QString &id, const QString &password,
                       int connectTimeoutSec);

// The host and the port that the server text "host" or "host:port" names
// (the port empty when the text gives none); false for a text that names
// neither, and for the embedded database.
bool hostAndPort(const QString &server, QString *host, QString *port);

// Run once after every physical connect (the embedded database: WAL, and
// every commit synced to disk).
void afterConnect(QSqlDatabase &db);

// Whether the database's error number (AdoConnection::FirstErrorNumber)
// says the server ended the session, so that nothing of the statement
// stays done.
bool sessionEndedByServer(Backend b, const QString &errorNumber);

// Whether the database's error number (AdoConnection::FirstErrorNumber)
// says a row with that primary or unique key exists already.
bool isKeyConflict(Backend b, const QString &errorNumber);

// Whether the database's error number says the statement waited its whole
// time for a lock that another session holds (PostgreSQL's lock_timeout,
// SQLite's busy time-out): nothing of it was done, and it may be tried
// again once the other's transaction ended.
bool isLockWait(Backend b, const QString &errorNumber);

// Whether the database's error number says its disk (or the file
// system of the embedded database) is full.
bool isDiskFull(Backend b, const QString &errorNumber);

// Whether the database's error number says the login may not do what the
// statement asked (create or change a table it does not own).
bool isNotPermitted(Backend b, const QString &errorNumber);

// The statement that, run first in a transaction, makes the transaction the
// only writer of `table` until it ends, so that what it reads before writing
// stays true; other connections still read. A second writer waits (up to the
// connection's busy time-out on SQLite).
//   PostgreSQL  LOCK TABLE t IN SHARE ROW EXCLUSIVE MODE
//   SQLite      the database has one writer at a time, and a first statement
//               that writes takes that lock before the transaction reads
//               anything: a DELETE that matches no row
// `table` is the program's own constant.
QString writeLockSql(Backend b, const QString &table);

// `select` as a read that, run in a transaction, locks the rows it finds
// until the transaction ends, so that another transaction locking or
// writing them waits for it:
//   PostgreSQL  select FOR UPDATE
//   SQLite      select as it is: a transaction there begins as the
//               database's only writer (BEGIN IMMEDIATE)
// `select` is the program's own text.
QString lockingSelect(Backend b, const QString &select);

// The statements that make every write to `table` (rows added, changed or
// deleted; on PostgreSQL also the table emptied by TRUNCATE) put a new
// random stamp of 32 hex digits in the one row (`id_i` 1) of `stampTable`
// (Schema::stampTable), inside the writer's own transaction: the row is
// added when missing, and a rolled-back write leaves the stamp it found.
// A second writer of `table` waits for the first's transaction to end at
// the stamp row (PostgreSQL) or at the database's one writer (SQLite), so
// the last commit's stamp stands, and no stamp is ever given twice. The
// statements also give the stamp row a first stamp when it has none, and
// keep what exists when run again (every program start runs them):
//   SQLite      a trigger AFTER INSERT, UPDATE and DELETE each (every row)
//   PostgreSQL  a trigger function and one trigger FOR EACH STATEMENT
// `table` and `stampTable` are the program's own constants.
QStringList stampOnWriteSql(Backend b, const QString &table, const QString &stampTable);

// The lock of the schema work (SchemaWork), held by one program at a time
// of all that use the database:
//   PostgreSQL  an advisory lock of the session under schemaLockKey(),
//               taken by schemaLockSql (`atOnce`: only when it is free,
//               the read giving true or false) and given back by
//               schemaUnlockSql, or by the session's end. While the
//               program holds it or waits for it, its session waits for
//               locks without end, and the server asks after the link
//               after a minute of silence, so that a holder gone without a
//               word (its power off) loses its session and the lock within
//               two minutes (schemaSessionSql; schemaSessionEndSql gives the
//               session its own settings back)
//   SQLite      a lock on the file schemaLockFile() beside the database's,
//               which the system gives back when the program ends; no
//               statements
QString schemaLockFile(Backend b, const QString &dbName);
QString schemaLockSql(bool atOnce);
QString schemaUnlockSql();
qint64 schemaLockKey();
QStringList schemaSessionSql(Backend b);
QStringList schemaSessionEndSql(Backend b);

// What the database's catalogue holds of the objects the schema places'
// statements make, read to tell whether running them would change anything
// (Schema::ready): names lower-case, columns as "table.column", in the
// database's current schema.
struct Catalogue {
    QSet<QString> tables;
    QSet<QString> indexes;
    QSet<QString> triggers;
    QSet<QString> routines;
    QSet<QString> sequences;
    QSet<QString> columns;
};
// The reads that list them: each row one name, for the set `into` names.
struct CatalogueRead {
    QSet<QString> Catalogue::*into;
    QString sql;
    QVariantList args;
};
QList<CatalogueRead> catalogueReads(Backend b);
// Whether everything serialColumnSql makes for `table`.`column` is there.
bool serialColumnReady(Backend b, const Catalogue &c, const QString &table, const QString &column);
// Whether the triggers (and their functions) that stampOnWriteSql makes on
// `table` are there; the stamp row a first write makes again.
bool stampOnWriteReady(Backend b, const Catalogue &c, const QString &table);

// The Qt driver name for the backend.
QString driverName(Backend b);

// The embedded database's file for a database name.
QString sqliteFile(const QString &dbName);

// True when `name` may name a database: letters, digits, '_' and '-'.
bool isValidDbName(const QString &name);

// Whether a query may stream its rows from the server as they are read.
// The PostgreSQL driver streams only one result at a time per connection
// (a second statement would cut the first one's rows off), so there every
// result is fetched whole, as a client-side cursor does; SQLite steps its
// statements independently.
bool streamsRows(Backend b);

// Whether a statement prepared earlier failed with `errorNumber` because
// the tables it reads changed their columns since (it ran nothing, and
// prepared afresh it runs).
bool keptPlanOutdated(Backend b, const QString &errorNumber);

// The statement that sets a time-out for the session's next statements, its
// one value the milliseconds as a text (0: none); empty where the database
// has none.
QString commandTimeoutSql(Backend b);

// Case-blind text comparison. Codes and search texts compare without regard
// to letter case, and each backend writes and indexes that in its own way,
// so statements are written once with three markers that the connection
// expands for its backend before running them:
//
//   CI_EQ(a, b)    a equals b
//                    SQLite (a = b COLLATE NOCASE), PostgreSQL (UPPER(a) = UPPER(b))
//   CI_LIKE(a, p)  a matches the LIKE pattern p ('%' and '_'; no escape character)
//                    SQLite (a LIKE p), PostgreSQL (UPPER(a) LIKE UPPER(p) ESCAPE '')
//   CI_LIKE_ESC(a, p)  as CI_LIKE, with '\' escaping '%', '_' and itself in p
//   CI_KEY(c)      in CREATE INDEX: a key on column c that serves both, equality
//                  and a pattern with a literal prefix (such as 'AB%')
//                    SQLite c COLLATE NOCASE, PostgreSQL UPPER(c) text_pattern_ops
//
// SQLite's LIKE is case-blind on every connection (afterConnect). Its
// folding covers ASCII letters only, PostgreSQL's all letters; codes are
// ASCII. An argument is a column (optionally qualified) or '?', without
// parentheses or commas; text without markers is returned unchanged.
QString expandCaseBlind(Backend b, const QString &sql);

} // namespace orv::app::SqlDialect

// Schema changes. Each returns the statements of one change, to be run in
// one transaction; `db` must be open. Table and column names are the
// program's own constants; names read from the catalogue are quoted.
namespace orv::app::SqlDialect {

// Adds the columns ("name type NOT NULL DEFAULT value" each) to `table`.
QStringList addColumnsSql(const QSqlDatabase &db, const QString &table, const QStringList &columnDefs);
// Changes `column` of `table` to `type` NOT NULL, keeping its rows, default
// and the table's indexes. Empty when the table or column is not found.
QStringList changeColumnTypeSql(const QSqlDatabase &db, const QString &table, const QString &column,
                                const QString &type);
// Drops the primary key of `table` (whatever its name) and makes
// `keyColumns` the new one. Empty when the table is not found.
QStringList replacePrimaryKeySql(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns);
// What the serial column `column` (integer) of `table` needs and the table
// does not have yet (Schema::Table::serial): the column, with the rows
// already there numbered 1, 2, ... in an order of the database's; and the
// numbering of rows added, which takes the next number of a count of the
// table's own whenever a row is added with 0 in the column (or without
// naming it), and never goes back:
//   PostgreSQL  a sequence `table`_`column`_seq, and a trigger BEFORE
//               INSERT on each row that takes its next value; one statement
//               that looks at the catalogue itself (the rows numbered as the
//               table is written anew), run under the schema work's lock
//               (SchemaWork) so that two programs starting at once do the
//               work once
//   SQLite      a line `table`.`column` in the table `rowserial` holding the
//               last number given, and a trigger AFTER INSERT on each row
//               that raises it and writes it into the row; only the
//               statements of what is missing (the caller's transaction is
//               the database's only writer)
// A count made for a column that already holds numbers starts after the
// highest. Empty on SQLite when everything is there.
QStringList serialColumnSql(const QSqlDatabase &db, const QString &table, const QString &column);
// Declared width of a text column; -1 when the table or column is missing
// or the width is unknown.
int columnWidth(const QSqlDatabase &db, const QString &table, const QString &column);

} // namespace orv::app::SqlDialect

// Expressions that the two backends write differently. `expr` is SQL text
// of the program's own (a column, or an expression over columns).
namespace orv::app::SqlDialect {

// The last `n` characters of the text `expr`.
QString rightChars(const QSqlDatabase &db, const QString &expr, int n);
// `expr` compared, ordered and taken MAX of by its bytes, whatever the
// database's collation (the embedded database always compares bytes).
QString bytewise(const QSqlDatabase &db, const QString &expr);

} // namespace orv::app::SqlDialect
