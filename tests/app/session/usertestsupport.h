#pragma once
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/base/programsettings.h"
#include "app/db/schema.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/loginsequence.h"
#include "app/session/passwordhash.h"

// A database with the program's tables, fast password hashing, nobody logged
// in; on a test of one backend (DbTest) or a table of cases (DbCaseTest).
template <typename Base>
class UserDb : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        orv::app::PasswordHash::setTestWorkFactors(1, 8192);
        // The maintenance password as a hash as cheap as the others.
        orv::app::ProgramSettings::setValue(QStringLiteral("maintenance/password"),
                                            orv::app::PasswordHash::hashExact(QStringLiteral("96374")));
    }
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orv::app::tables()}; }

    // Writes a user through the edit record, as the user window does.
    void addUser(const QString &id, const QString &name, const QString &pass, const QString &pro = QString(),
                 const QString &job = QString())
    {
        Class_W_Rec_User &u = UserRec();
        u.Clear();
        u.setRec_UserId_T(id);
        u.setRec_UserName_T(name);
        u.setRec_UserPass_T(pass);
        u.setRec_UserPass2_T(pass);
        for (int p = 1; p <= 40; ++p) {
            u.setRec_PassPro(p, orv::app::PassLevels::level(pro, p));
            u.setRec_PassJob(p, orv::app::PassLevels::level(job, p));
        }
        ASSERT_TRUE(u.Insert().ok);
        this->msgs->clear();
    }
};

using UserDbTest = UserDb<DbTest>;
