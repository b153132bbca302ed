#pragma once
#include "app/base/verdict.h"

#include <QList>
#include <QString>
#include <QVariant>

// Settings of this installation that are no part of the clinic's data (the
// database login id, the maintenance account's password hash and code, the
// work factors of password hashes, the web pages of the list bar, the
// workstation's name, the eligibility companion). Kept in "orvsql.conf" in
// the data folder, readable by its owner only; each has a default. The
// first start writes the file with every default and a comment on each, so
// that there is a file to edit.
namespace orv::app::ProgramSettings {

struct Setting {
    const char *key;      // "section/name"
    QVariant defaultValue;
    const char *comment;  // the comment line written above it
};

// Every setting the program reads, in the file's order.
const QList<Setting> &settings();

// The value in the file; the setting's default when the file lacks it.
QVariant value(const QString &key);
QVariant value(const QString &key, const QVariant &defaultValue);
// Writes one value, keeping the file's other lines and comments; the file
// stays owner-only.
void setValue(const QString &key, const QVariant &value);

// Writes "orvsql.conf" with every setting at its default, each under its
// comment, owner-only (0600), when the file does not exist yet.
void writeDefaults();

// A refusal naming "orvsql.conf" when it is there but is no regular file
// (a FIFO, a folder) or cannot be read: the settings are then unknown and
// the start ends. Done when it reads or is missing (the defaults).
Verdict fileRefusal();

// Database login id; "sa" unless set.
QString dbLoginId();

} // namespace orv::app::ProgramSettings
