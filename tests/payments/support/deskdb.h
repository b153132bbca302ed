#pragma once
#include "payments/support/paymentsdb.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "billing/billingschema.h"
#include "chart/chartschema.h"

#include <QDateTime>

namespace orvtest {

// The receptionist "kim" (김수납) of reception level 2 logged in; today
// 2005-06-15 09:30:00.
inline void receptionistAtDesk()
{
    UserRec().UserLogin_B = true;
    UserRec().UserId_T = QStringLiteral("kim");
    UserRec().UserName_T = QString::fromUtf8("김수납");
    Pass().Pass_Jubsu_I = 2;
    orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 30, 0)));
}

// The reception payment desk's database: visit rows, payment rows, the cash
// ledger, order lines and automatic fees; a receptionist "kim" (김수납) of
// level 2 logged in; today 2005-06-15 09:30:00.
template <typename Base>
class DeskDb : public PaymentsDb<Base>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return PaymentsDb<Base>::initialTables()
               + QList<QList<orv::app::Schema::Table>>{orv::chart::tables() + orv::billing::tables()
                                                       + tablesNamed(orv::payments::tables(), {QStringLiteral("jangbu")})};
    }
    void SetUp() override
    {
        PaymentsDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        receptionistAtDesk();
    }

    // The texts of one column over the rows a query returns, in its order.
    QStringList column(const orv::app::Sql &q, const char *name)
    {
        using namespace orv::app;
        QStringList out;
        Class_AdoEngine &e = AdoEngine();
        if (e.Open_Rs_I(q) == orv::app::QueryResult::Rows)
            for (; !e.Rs.Eof(); e.Rs.MoveNext())
                out << e.Rs.Fields(QString::fromLatin1(name)).toString().trimmed();
        e.Close_Rs();
        return out;
    }
    QString one(const orv::app::Sql &q, const char *name) { return column(q, name).value(0); }
};

// The refusal every payment write at reception gives without the right.
inline orv::app::Verdict deskRefusal()
{
    return orv::app::Verdict::refused(
        QString::fromUtf8("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"),
        QString::fromUtf8("사용자 권한 제한"), orv::app::Msg::Information);
}

} // namespace orvtest
