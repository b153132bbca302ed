#pragma once
#include <QString>

// The embedded database's file, looked at before SQLite opens it. SQLite
// would follow a link, open a read-only file read-only without a word and
// tell a file that is not a database or a folder it cannot write in only at
// the first statement, in its own English.
namespace orv::app::EmbeddedDb {

// Makes the database file `path` ready to open: a missing one is created
// empty and readable by its owner only; one that is there, and its -wal and
// -shm files, lose every permission of group and others (SQLite gives the
// -wal and -shm files it makes the database's own). Empty when it may be
// opened; otherwise the text that names the file or its folder, says what
// is wrong and what to do, and nothing was created or changed: a link (not
// followed), no regular file, no database, a file its owner may not write
// (told by its permission bits too, so also to a superuser), or a folder
// that cannot be written, where SQLite must make its -wal and -shm files.
// Runs before every connection, also while other connections of the
// process have the database open: the file is read only through SQLite and
// never opened on a descriptor of its own, whose closing would drop their
// locks (see holdsADatabase).
QString prepare(const QString &path);

// Whether `path` is, through links, the file of an embedded database that
// prepare() made ready in this process, or its -wal or -shm file; asked
// without opening anything. Code that opens whatever files it finds in a
// folder (a picture viewer) leaves these alone: the closing of its own
// descriptor would drop the locks that the database's connections hold.
bool isDatabaseFile(const QString &path);

} // namespace orv::app::EmbeddedDb
