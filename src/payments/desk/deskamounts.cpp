/*
 * Converts amounts between numbers and grid text, and gives the desk's writes a common permission
 * check, transaction and error verdict. Writers ask receptionWriteRight() first, then pass their
 * statements to one of the two run functions.
 */
#include "payments/desk/deskamounts.h"

#include "app/db/class_adoengine.h"
#include "app/db/writebatch.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "app/text/hangultext.h"
#include "billing/desk/paymenthistory.h"

#include <QLocale>

#include <cmath>

using namespace orv::app;

namespace orv::payments {

QString wonText(double amount)
{
    // Rounding precedes the zero test, so 0.4 shows as empty text just like 0, while -1234.5
    // becomes "-1,235".
    const double whole = std::round(amount);
    if (whole == 0)
        return {};
    return QLocale(QLocale::English).toString(qint64(whole));
}

double cellWon(const QString &text)
{
    QString t = text;
    // Takes out the commas that wonText() puts in, so "1,234,000" is read as 1234000.
    t.remove(QLatin1Char(','));
    return leadingNumber(t);
}

double gridWon(const SpreadModel &grid, int row, int col)
{
    return grid.numberField(row, col) ? grid.typedNumber(row, col).value : cellWon(grid.text(row, col));
}

CellNumbers typedCells(const SpreadModel &grid)
{
    CellNumbers typed(grid);
    // Cells are visited from the top row down and from left to right, which settles which refusal
    // counts as the first.
    for (int row = 1; row <= grid.MaxRows(); ++row)
        for (int col = 1; col <= grid.MaxCols(); ++col)
            typed.read(row, col);
    return typed;
}

Verdict receptionWriteRight()
{
    if (UserRec().UserLogin_B && Pass().Pass_Jubsu_I == 2)
        return Verdict::done();
    return Verdict::refused(ListBar::refusalText(), ListBar::refusalTitle(), Msg::Information);
}

Verdict runInOneTransaction(const QList<Sql> &statements, AdoConnection &db)
{
    TransactionScope tx(db);
    if (!tx.ok())
        return failureOn(db);
    // Statements run in list order and stop at the first failure; returning before commit() keeps
    // none of them.
    for (const Sql &q : statements)
        if (!db.Exec(q))
            return failureOn(db);
    if (!tx.commit())
        return failureOn(db);
    return Verdict::done();
}

Verdict runOnListedRow(const Sql &row, const QList<Sql> &more, AdoConnection &db)
{
    return writeListedRow(db, row, more, orv::billing::paymentRowGone());
}

Verdict failureOn(const AdoConnection &db)
{
    return db.IsOpen() ? Verdict::dbError(db.Errors) : DbFailures::takeVerdict();
}

QString userName20() { return Class_W_SubFunction::StringOverCheck(UserRec().UserName_T, 20); }

} // namespace orv::payments
