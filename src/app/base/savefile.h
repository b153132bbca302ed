#pragma once
#include <QByteArray>
#include <QString>

class QSaveFile;

// Every file the program saves is replaced whole or not at all. QSaveFile
// alone does not promise that: its commit() can put a short file in place of
// the old one when the disk fills (the last buffered bytes fail only when the
// file is closed, and a write may take fewer bytes than it was given without
// an error). These steps close those gaps; every save through QSaveFile takes
// them.
namespace orv::app::SaveFile {

// Who may read the saved file. Kept: as the old file (a new one: the umask).
// OwnerOnly: its owner alone (0600), also when an existing file is replaced;
// for files holding patients' data (claim files, DRG files, exports).
enum class Access { Kept, OwnerOnly };

// Opens `file` for writing, with OwnerOnly made owner-only before anything is
// written. False when it cannot be created (or its mode cannot be set); the
// reason is file.errorString().
bool open(QSaveFile &file, Access access = Access::Kept);

// Writes all of `bytes`; false when the device refused them or took fewer.
bool write(QSaveFile &file, const QByteArray &bytes);

// Puts the written file in place of the old one: commits only when
// `writesDone` (the caller's writes all took their bytes), every buffered
// byte reached the file and the device reports no error. On any failure
// nothing is committed: false, the old file stays, the reason goes to
// `error` when given, and the new file is dropped with `file`.
bool finish(QSaveFile &file, bool writesDone = true, QString *error = nullptr);

// `bytes` as the whole of `path`: open, write and finish.
bool save(const QString &path, const QByteArray &bytes, Access access = Access::Kept, QString *error = nullptr);

} // namespace orv::app::SaveFile
