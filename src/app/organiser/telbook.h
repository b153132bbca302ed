#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv::app {

// The personal phone book (`telbook`): a user's own entries and the entries
// other users share. User ids match without regard to letter case.
struct TelBookEntry {
    int Row_L = 0;
    QString Name_T;
    QString Tel_T;
    QString Hp_T;
    QString Fax_T;
    QString EMail_T;
    QString group_t;
    QString Memo_T;
    bool Public_B = false;
};

// A node of the phone-book tree; an empty parentKey is a top-level node.
struct TelBookNode {
    QString key;
    QString text;
    QString parentKey;
};

struct TelBookTree {
    QList<TelBookNode> nodes; // in display order
    QStringList groups;       // the known groups, for the group list
};

} // namespace orv::app

// Every read and write runs on `db`; a failed read gives nothing, its
// failure left for the windows' reporter.
namespace orv::app::TelBook {

// The user's own entries and every other user's shared ones, ordered by
// group then name (entries without group first, at the top level). Entry
// text: name + " [" + telephone + "," + mobile + "]-" + number.
TelBookTree TelBook_Tree_Fill(const QString &userId, AdoConnection &db = programDb());
// The entry number a node's text names (the text after "]-"); empty for group nodes.
QString entryNumberOfNode(const QString &nodeText);
// The user's own entry of that number (another user's shared entry is not found).
std::optional<TelBookEntry> TelBook_Entry_Load(const QString &userId, int row, AdoConnection &db = programDb());
// Writes the entry (overwriting one of the same number), texts cut to their
// byte widths; whether the entry exists and the write are one transaction.
// Refused when a text holds a control character (the memo may hold line
// breaks); on failure rolls back and returns the database's text.
orv::app::Verdict TelBook_Entry_Save(const QString &userId, const TelBookEntry &entry,
                                     AdoConnection &db = programDb());
// Deletes the user's entry of that number: done, or the database's text
// when the statement failed.
orv::app::Verdict TelBook_Entry_Delete(const QString &userId, int row, AdoConnection &db = programDb());

} // namespace orv::app::TelBook
