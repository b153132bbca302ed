/*
 * Keeps one program-wide set of permission levels and fills it from two digit strings of a user's
 * `userlist` row. Pass_Read clears the set, reads the row and hands both strings to
 * PassLevels::level, which takes one digit per position; programFlag maps the positions of the
 * first string to named flags. PassLevels::write is the way back to such a string. Pass_Allowed
 * joins a flag with the login state held by UserRec, so a loaded level alone permits nothing.
 */
#include "app/session/class_w_pass.h"

#include "app/db/class_adoengine.h"
#include "app/session/class_w_rec_user.h"

using namespace orv::app;

namespace {
constexpr auto kPassOfUser = "SELECT passpro_t, passjob_t FROM userlist WHERE UPPER(userid_t) = UPPER(?)";
constexpr int kReadTimeOut = 15;
} // namespace

Class_W_Pass &Pass()
{
    static Class_W_Pass p;
    return p;
}

short Class_W_Pass::Pass_Table(int index) const { return index >= 0 && index < 5 ? m_table[index] : 0; }

void Class_W_Pass::setPass_Table(int index, short level)
{
    if (index >= 0 && index < 5)
        m_table[index] = level;
}

short *Class_W_Pass::programFlag(int position)
{
    // Entry n - 1 belongs to digit n of passpro_t, so this order is part of the stored format:
    // swapping two entries would swap those permissions for existing rows.
    short *flags[] = {&Pass_Jubsu_I, &Pass_Chart_I, &Pass_PACS_I,     &Pass_Diag_I, &Pass_Select_I,
                      &Pass_Lab_I,   &Pass_Physic_I, &Pass_Xray_I,    &Pass_Eye_I,  &Pass_Ask_I,
                      &Pass_Table_I, &Pass_Ipwon_I, &Pass_Setup_I,    &Pass_User_I, &Pass_Database_I,
                      &Pass_Medi_I,  &Pass_Post_I,  &Pass_Dis_I,      &Pass_Johap_I, &Pass_Holiday_I};
    return position >= 1 && position <= 20 ? flags[position - 1] : nullptr;
}

void Class_W_Pass::Pass_Clear(bool full)
{
    const short v = full ? 2 : 0;
    for (int p = 1; p <= 20; ++p)
        *programFlag(p) = v;
    Pass_Sunap_I = v;
    Pass_Reserve_I = v;
    for (short &t : m_table)
        t = v;
}

void Class_W_Pass::Pass_Read(const QString &userId, AdoConnection &db)
{
    // Zeroed before the read, so a missing row or a failed query cannot leave the previous user's
    // levels behind.
    Pass_Clear(false);
    if (userId.toUpper() == QLatin1String("ORV")) {
        Pass_Clear(true);
        return;
    }
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPassOfUser, {userId}), true, false, kReadTimeOut)
        == QueryResult::Rows) {
        const QString pro = rs.Text(QStringLiteral("passpro_t"));
        const QString job = rs.Text(QStringLiteral("passjob_t"));
        for (int p = 1; p <= 20; ++p)
            *programFlag(p) = PassLevels::level(pro, p);
        Pass_Sunap_I = PassLevels::level(job, 1);
        Pass_Reserve_I = PassLevels::level(job, 2);
        for (int i = 0; i < 5; ++i)
            m_table[i] = PassLevels::level(job, 3 + i);
    }
}

namespace orv::app::PassLevels {

short level(const QString &passString, int position)
{
    if (position < 1 || position > 40 || position > passString.size())
        return 0;
    const QChar c = passString.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? static_cast<short>(c.unicode() - '0') : 0;
}

QString write(const short (&levels)[41])
{
    QString s;
    // One character per position: a level of 12 is written as "2", since two digits would shift
    // the positions after it.
    for (int p = 1; p <= 40; ++p)
        s += QString::number(levels[p] % 10);
    return s;
}

} // namespace orv::app::PassLevels

namespace orv::app {
bool Pass_Allowed(short flag) { return UserRec().UserLogin_B && flag != 0; }
} // namespace orv::app
