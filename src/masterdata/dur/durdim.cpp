#include "masterdata/dur/durdim.h"

#include "masterdata/dur/durlist.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr int kKeyHalf = 4;

QString half(const QString &code) { return code.left(kKeyHalf).leftJustified(kKeyHalf, QLatin1Char(' ')); }
} // namespace

namespace orv::masterdata {

QString Dur_Key_T(const QString &sungBun1, const QString &sungBun2) { return half(sungBun1) + half(sungBun2); }

QString Dur_AgeText_T(const QString &name, int durAge, int durAgeSw, qint64 ageDays)
{
    if (durAge <= 0 || durAgeSw <= 0)
        return {};
    const int unit = durAgeSw == 1 ? 7 : durAgeSw == 2 ? 30 : 365;
    if (ageDays >= qint64(durAge) * unit)
        return {};
    const char *word = durAgeSw == 1 ? "주미만" : durAgeSw == 2 ? "개월미만" : "년미만";
    return name + QString::fromUtf8("의 나이 금기가 ") + QString::number(durAge) + QString::fromUtf8(word)
           + QString::fromUtf8("입니다.");
}

} // namespace orv::masterdata

DurTable &Dur_Dim()
{
    static DurTable table;
    return table;
}

namespace Class_W_SubFunction {

void Dur_Read(DurTable &dim, AdoConnection &db)
{
    dim.fill(QString());
    int entry = 0;
    for (const DurPairRow &pair : DurPairRows(db)) {
        if (entry == kDurEntries)
            break;
        if (pair.sungBun1 != durUnlisted() && pair.sungBun2 != durUnlisted())
            dim[++entry] = Dur_Key_T(pair.sungBun1, pair.sungBun2);
    }
}

bool Dur_Pair_B(const QString &sungBun1, const QString &sungBun2)
{
    const QString forward = Dur_Key_T(sungBun1, sungBun2);
    const QString backward = Dur_Key_T(sungBun2, sungBun1);
    const DurTable &dim = Dur_Dim();
    for (int i = 1; i <= kDurEntries; ++i) {
        const QString &entry = dim[i];
        if (!entry.isEmpty()
            && (entry.compare(forward, Qt::CaseInsensitive) == 0 || entry.compare(backward, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

} // namespace Class_W_SubFunction
