/*
 * Supplies the drug and fee master window with SQL statements, list contents, number fields and
 * verdicts. The query functions only build bound statements for the caller to run; the delete is
 * the one that goes to the database itself. The two checks answer through a Verdict: done lets the
 * caller go on, refused carries the message to show. Nothing is remembered between calls except
 * the version columns, which are built once and then only read.
 */
#include "masterdata/medi/medidesk.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"
#include "masterdata/search/medilist.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {
constexpr auto kVersions = "SELECT * FROM medi WHERE CI_EQ(code_t, ?) ORDER BY ymd_t DESC";
constexpr auto kYakJeBunNames = "SELECT nm FROM yakjebun ORDER BY nm";
constexpr auto kSungBunCodes = "SELECT DISTINCT code FROM sungbun ORDER BY code";
constexpr auto kSungBunRows = "SELECT nmunit FROM sungbun WHERE CI_EQ(code, ?) ORDER BY id";
constexpr auto kDeleteMedi = "DELETE FROM medi WHERE CI_EQ(code_t, ?) AND ymd_t = ?";
constexpr int kFirstClassCol = 6;
constexpr int kMakerCol = 12;

using ClassList = QString (*)(short);
// In the order of list columns 6 to 11, since MediClassTip indexes this table with the column
// minus kFirstClassCol.
const ClassList kClassLists[] = {Class_W_Const::Item_MediBoHumBun_T,  Class_W_Const::Item_MediHakJangBun_T,
                                 Class_W_Const::Item_MediWonNeWeBun_T, Class_W_Const::Item_MediCongGuBun_T,
                                 Class_W_Const::Item_MediILBanBun_T,   Class_W_Const::Item_MediMaYakBun_T};
} // namespace

const QList<ListColumn> &mediVersionColumns()
{
    static const QList<ListColumn> columns = [] {
        QList<ListColumn> c = mediListColumns();
        // Column numbers count from 1 and list indexes from 0, so column 12 is index 11. Later
        // columns move one to the left; the class columns 6 to 11 come before it and keep their
        // numbers in both lists.
        c.removeAt(kMakerCol - 1);
        return c;
    }();
    return columns;
}

Sql MediVersionsQuery(const QString &code) { return Sql(kVersions, {trimSpaces(code)}); }

QString MediClassTip(int col, const QString &text)
{
    const int list = col - kFirstClassCol;
    // Column 6 gives list 0 and column 11 gives 5; this range test must come before kClassLists is
    // indexed below.
    if (list < 0 || list >= 6 || trimSpaces(text).isEmpty())
        return {};
    return kClassLists[list](static_cast<short>(leadingNumber(text)));
}

Sql YakJeBunQuery() { return Sql(kYakJeBunNames); }
Sql SungBunCodesQuery() { return Sql(kSungBunCodes); }
Sql SungBunRowsQuery(const QString &code) { return Sql(kSungBunRows, {trimSpaces(code)}); }

// Only three characters are read, so digits further into the name cannot become part of the group
// number.
short BunHouNung_I(const QString &groupName) { return static_cast<short>(leadingNumber(groupName.left(3))); }

QStringList MediAgeLimitUnits()
{
    return {QStringLiteral("0. 조건없음"), QStringLiteral("1. 주미만"), QStringLiteral("2. 월미만"),
            QStringLiteral("3. 년미만")};
}

QStringList SuTakKwaItems()
{
    QStringList items{QStringLiteral("00.구분없음")};
    // The item put in front takes index 0, which makes each later index equal its department
    // position.
    for (short position = 1; position <= 36; ++position)
        items << Class_W_Const::Item_Kwa_T(position);
    return items;
}

Verdict MediSaveCheck(const std::array<int, 5> &classPositions)
{
    for (const int position : classPositions)
        if (position > 0)
            return Verdict::done();
    return Verdict::refused(QStringLiteral("약품,수가 분류가 되어 있지 안습니다."), QStringLiteral("분류 누락"),
                            Msg::Information);
}

Verdict MediClaimClassCheck(int position)
{
    const QString item = Class_W_Const::Item_MediCongGuBun_T(static_cast<short>(position));
    const qsizetype point = item.indexOf(QLatin1Char('.'));
    // An item without a point passes. For "5." the point is at 1, the rest from 2 is empty, and
    // the class is refused.
    if (point < 0 || !trimSpaces(item.mid(point + 1)).isEmpty())
        return Verdict::done();
    return Verdict::refused(QStringLiteral("없는 분류입니다!"));
}

Verdict MediDelete(const QString &code, const QString &ymd, AdoConnection &db)
{
    // The date is bound as given, untrimmed, and must equal the stored text; only the code is
    // trimmed and compared without regard to case.
    return executeOne(Sql(kDeleteMedi, {trimSpaces(code), ymd}), db);
}

NumberField MediBoxField(int box)
{
    constexpr double kLargestStock = 9'999'999;
    static const char *const kPrices[] = {"재료가", "행위가", "일반가", "산재가", "자보가", "관행가"};
    static const char *const kAsks[] = {"적용유효기간", "1주내", "1개월내 적정"};
    // The stock level's field stands for box 6 and for every index that no branch below replaces.
    NumberField f = decimalField(QStringLiteral("적정재고량"), kLargestStock);
    if (box >= 7 && box <= 12)
        f = decimalField(QString::fromUtf8(kPrices[box - 7]), kLargestAmount);
    else if (box >= 18 && box <= 20)
        f = decimalField(QString::fromUtf8(kAsks[box - 18]), kLargestShort);
    else if (box == 21)
        f = wholeField(QStringLiteral("연령금기나이"), kLargestShort);
    // Set after the branches because each of them replaces the whole field, which would drop an
    // earlier setting.
    f.unitWord = true;
    return f;
}

NumberField MediBandField(int col)
{
    constexpr double kLargestAgeOrWeight = 999;
    switch (col) {
    case 1:
        return decimalField(QStringLiteral("나이, 체중 (까지)"), kLargestAgeOrWeight);
    case 2:
        return doseField(QStringLiteral("1일투약"));
    case 3:
        return daysField(QStringLiteral("투여일수"));
    // Taken for every column other than 1 to 3, so callers must not ask for column 4, which holds
    // the usage code.
    default:
        return wholeField(QStringLiteral("Ps"), 1);
    }
}

} // namespace orv::masterdata
