#pragma once
#include "reception/registration/registrationpanel.h"

namespace orvtest {

// A new patient of workstation `ws` with one card, numbered `chartNo`, as
// the registration panel hands it to the save.
inline orv::reception::RegistrationPanel newPatient(const QString &ws, int n, const QString &chartNo)
{
    orv::reception::RegistrationPanel p;
    p.mask[0] = chartNo;
    p.mask[1] = QStringLiteral("8001011234560");
    p.text[0] = ws + QString::number(n);
    p.combo[0] = 1;
    p.kwaItem = QStringLiteral("01.내과");
    p.inf = orv::reception::newCaption();
    p.workingDate = QStringLiteral("20050610");
    p.cards = {{QStringLiteral("20050601"), ws + QString::number(n), QStringLiteral("서울"), QStringLiteral("J1"),
                p.text[0], QStringLiteral(""), QStringLiteral("0"), QStringLiteral("1")}};
    return p;
}

} // namespace orvtest
