/*
 * Keeps coded finding texts in one of two tables, chosen by a flag, and shows the screening desk's
 * table in a grid for copying into the desk memo. Saving and deleting pass the code through the
 * same cut, so both reach the row it was stored under. Only table names from fixed literals are
 * spliced into the SQL; typed values are bound as parameters. A failed database call comes back as
 * a verdict built from the connection's errors.
 */
#include "screening/records/templates.h"

#include "app/db/adorecordset.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/records/recordtables.h"

using namespace orv::app;

namespace orv::screening {

namespace {

QString storedCode(const QString &code) { return Class_W_SubFunction::StringOverCheck(code, 10); }

bool blank(const QString &t) { return trimSpaces(t).isEmpty(); }

} // namespace

QString templateTable(bool totLab) { return totLab ? QStringLiteral("totlab_memo") : QStringLiteral("xray_reportmemo"); }

Verdict MemoInsert_LoadList(bool totLab, QStringList &codes, QStringList &names, AdoConnection &db)
{
    codes.clear();
    names.clear();
    AdoRecordset rs;
    if (rs.Open(db, Sql(QStringLiteral("SELECT code_t, nm_t FROM %1 ORDER BY code_t").arg(templateTable(totLab)))) ==
        QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Both lists grow together, so an index names the same template in each.
        codes << trimSpaces(rs.Fields(0).toString());
        names << trimSpaces(rs.Fields(1).toString());
    }
    return Verdict::done();
}

Verdict MemoInsert_Save(bool totLab, const QString &code, const QString &name, const QString &text, AdoConnection &db)
{
    if (blank(code) || blank(name))
        return Verdict::done();
    const QString table = templateTable(totLab);
    const QString key = storedCode(code);
    const QList<Schema::Column> &columns = memoColumns();
    // memoColumns() is used by position: 1 is the name and 2 the finding text.
    const QString stored = Schema::stored(columns.at(2), text).toString();
    {
        // The count and the write that depends on it share one transaction. A failed step or
        // commit falls out of this block, which ends the scope before db.Errors is read.
        TransactionScope tx(db);
        AdoRecordset rs;
        bool ok = tx.ok();
        QueryResult found = QueryResult::Error;
        if (ok) {
            found = rs.Open(db, Sql(QStringLiteral("SELECT count(*) FROM %1 WHERE code_t = ?").arg(table), {key}));
            ok = found != QueryResult::Error;
        }
        const bool exists = ok && rs.Fields(0).toInt() > 0;
        // The count is already read, so the recordset is closed before the write uses the same
        // connection.
        rs.Close();
        if (ok && exists)
            ok = db.Exec(Sql(QStringLiteral("UPDATE %1 SET nm_t = ?, finding_t = ? WHERE code_t = ?").arg(table),
                             {Schema::stored(columns.at(1), name), stored, key}));
        else if (ok)
            ok = db.Exec(Sql(QStringLiteral("INSERT INTO %1 (code_t, nm_t, finding_t) VALUES (?, ?, ?)").arg(table),
                             {key, Schema::stored(columns.at(1), name), stored}));
        if (ok && tx.commit())
            return Verdict::done();
    }
    return Verdict::dbError(db.Errors);
}

// The name only has to be non-blank; the row is picked by the code alone.
Verdict MemoInsert_Delete(bool totLab, const QString &code, const QString &name, AdoConnection &db)
{
    if (blank(code) || blank(name))
        return Verdict::done();
    if (db.Exec(Sql(QStringLiteral("DELETE FROM %1 WHERE code_t = ?").arg(templateTable(totLab)), {storedCode(code)})))
        return Verdict::done();
    return Verdict::dbError(db.Errors);
}

Verdict TotLabScreen::TotLab_LoadMemoList(AdoConnection &db)
{
    Sp_W_ReportHead.setMaxRows(0);
    Text_W_ReportMemo.clear();
    AdoRecordset rs;
    if (rs.Open(db, Sql("SELECT code_t, nm_t, finding_t FROM totlab_memo ORDER BY code_t")) == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = Sp_W_ReportHead.MaxRows() + 1;
        Sp_W_ReportHead.setMaxRows(row);
        Sp_W_ReportHead.setText(row, 1, trimSpaces(rs.Fields(0).toString()));
        Sp_W_ReportHead.setText(row, 2, trimSpaces(rs.Fields(1).toString()));
        // Unlike the code and name, the text keeps its outer blanks.
        Sp_W_ReportHead.setText(row, 3, rs.Fields(2).toString());
    }
    // With no templates the memo box stays cleared.
    if (Sp_W_ReportHead.MaxRows() > 0)
        templateRowChosen(1);
    return Verdict::done();
}

void TotLabScreen::templateRowChosen(int row)
{
    // setActiveCell takes the column first, while text() takes the row first.
    Sp_W_ReportHead.setActiveCell(1, row);
    Text_W_ReportMemo = Sp_W_ReportHead.text(row, 3);
}

void TotLabScreen::copyTemplate()
{
    if (blank(Text_W_ReportMemo))
        return;
    // A blank memo is replaced; otherwise "A" and template "B" give "A", CR LF, "B", the break the
    // form page splits on.
    Text_W_Memo = blank(Text_W_Memo) ? Text_W_ReportMemo : Text_W_Memo + QStringLiteral("\r\n") + Text_W_ReportMemo;
}

} // namespace orv::screening
