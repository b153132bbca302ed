/*
 * Tests X-ray usage sets, each made of one method row in xray_ybsetup and twelve film rows in
 * xray_yblistsetup. Sets are saved through SaveXrayUsageSet() and checked by counting rows, by
 * listing the methods and by loading the set through Yb(), whose fields then hold the films. The
 * common rule behind the cases is that a method and its films are written, replaced and deleted
 * together, with keys compared without regard to case.
 */
#include "masterdata/usage/usagetest.h"

#include "support/verdict.h"

#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/xrayusagesets.h"

#include <ostream>

using namespace orv::app;
using namespace orv::masterdata;

namespace orv::masterdata {
inline void PrintTo(const XrayMethod &m, std::ostream *os)
{
    *os << m.g.toStdString() << '/' << m.n.toStdString() << '/' << m.code.toStdString() << ' ' << m.name.toStdString();
}
} // namespace orv::masterdata

namespace {

class XraySets : public UsageDbTest
{
protected:
    // Reads the number before Close_Rs(), since the result lives in the engine's own record set,
    // which the next query uses again.
    int count(const char *table)
    {
        AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))));
        const int n = AdoEngine().Rs.Int(QStringLiteral("n"));
        AdoEngine().Close_Rs();
        return n;
    }
    // Fills rows 1 and 7 only. The other ten keep their initial values, so the tests can tell a
    // film stored under its own index from one moved up to close the gaps.
    static XrayFilmTable films()
    {
        XrayFilmTable t{};
        t[1] = {2, QStringLiteral("F100"), u("필름 14x17"), 1, QStringLiteral("C200"), u("조영제"), 0.5};
        t[7] = {1, QStringLiteral("F101"), u("필름 10x12"), 2, {}, {}, 0};
        return t;
    }
};

TEST_P(XraySets, SaveWritesTheMethodAndTwelveFilmRowsThenReplacesThem)
{
    const XrayMethod m{QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("A1"), u(" 정면 ")};
    EXPECT_EQ(SaveXrayUsageSet(m, films()), Verdict::told(u("저장 완료")));
    EXPECT_EQ(count("xray_yblistsetup"), 12);
    // The set was saved under A1 but is found by 07A1: the code handed over here carries a site
    // slot before the method.
    ASSERT_TRUE(Yb().Xray_Yb_To_DimIn(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("07A1")));
    EXPECT_EQ(Yb().Xray_YbName_T, u("정면"));
    EXPECT_EQ(Yb().Xray_FilmCode_T(7), QStringLiteral("F101"));
    EXPECT_EQ(Yb().Xray_AddName_T(1), u("조영제"));
    EXPECT_EQ(Yb().Xray_AddDos_S(1), 0.5);
    EXPECT_EQ(Yb().Xray_FilmDos_S(0), 0.0);

    // Only row 0 is filled this time. Row 7, which held F101, must read blank afterwards, which
    // shows that the old films are replaced and not merged with the new ones.
    XrayFilmTable changed{};
    changed[0].filmCode = QStringLiteral("F9");
    EXPECT_EQ(SaveXrayUsageSet({QStringLiteral("g1"), QStringLiteral("01"), QStringLiteral("a1"), u("측면")}, changed),
              Verdict::told(u("저장 완료")));
    EXPECT_EQ(count("xray_ybsetup"), 1) << "the same method without regard to case";
    EXPECT_EQ(count("xray_yblistsetup"), 12);
    EXPECT_EQ(allXrayMethods(), (QList<XrayMethod>{{"g1", "01", "a1", u("측면")}}));
    Yb().Xray_Yb_Search(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("A1"));
    EXPECT_EQ(Yb().Xray_FilmCode_T(0), QStringLiteral("F9"));
    EXPECT_EQ(Yb().Xray_FilmCode_T(7), QString());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(XraySets, UntouchedFilmTableWritesTwelveEmptyRows)
{
    ASSERT_EQ(SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("B2"), {}}, {}),
              Verdict::told(u("저장 완료")));
    EXPECT_EQ(column(Sql("SELECT buyee_i FROM xray_yblistsetup ORDER BY buyee_i"), QStringLiteral("buyee_i")),
              (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // DISTINCT leaves a single value, so all twelve rows hold the number 0 and none is null.
    EXPECT_EQ(column(Sql("SELECT DISTINCT dos_s FROM xray_yblistsetup"), QStringLiteral("dos_s")), QStringList{"0"});
}

TEST_P(XraySets, AFailingFilmRowLeavesNothingHalfSaved)
{
    // Recreates the table empty, so it has to run before the first save.
    failInsertsUnless("xray_yblistsetup", "filmcode_t <> 'BOOM'");
    ASSERT_EQ(SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("A1"), u("정면")}, films()),
              Verdict::told(u("저장 완료")));
    XrayFilmTable bad = films();
    // The last row is the one that fails: by then the method could already be changed and the
    // earlier films written, and all of that has to be undone.
    bad[11].filmCode = QStringLiteral("BOOM");
    const Verdict v = SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("A1"), u("바뀜")}, bad);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(allXrayMethods(), (QList<XrayMethod>{{"G1", "01", "A1", u("정면")}}));
    EXPECT_EQ(count("xray_yblistsetup"), 12);
    // The same failure for a method that did not exist before, where there is no earlier state to
    // fall back on.
    const Verdict added =
        SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("C3"), u("새 방법")}, bad);
    EXPECT_FALSE(added.ok);
    EXPECT_EQ(allXrayMethods().size(), 1) << "a new method is not left without its films";
}

TEST_P(XraySets, BlankKeysWriteNothing)
{
    // Each of the three keys is blank once, as an empty text or as spaces; one blank key is enough
    // to refuse the set.
    for (const XrayMethod &m : {XrayMethod{" ", "01", "A1", "x"}, XrayMethod{"G1", "", "A1", "x"},
                                XrayMethod{"G1", "01", "  ", "x"}})
        EXPECT_EQ(SaveXrayUsageSet(m, films()), Verdict::failed());
    EXPECT_EQ(DeleteXrayUsageSet(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral(" ")), Verdict::failed());
    EXPECT_EQ(count("xray_ybsetup"), 0);
    EXPECT_EQ(count("xray_yblistsetup"), 0);
}

TEST_P(XraySets, DeleteRemovesTheMethodAndItsFilmRowsTogether)
{
    SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("A1"), u("정면")}, films());
    SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("A2"), u("측면")}, films());
    // Has the same method code as the set deleted below but another group, so it must survive.
    SaveXrayUsageSet({QStringLiteral("G0"), QStringLiteral("02"), QStringLiteral("A1"), u("정면")}, films());
    EXPECT_EQ(xrayMethodsOf(QStringLiteral("g1"), QStringLiteral("01")),
              (QList<XrayMethod>{{"G1", "01", "A1", u("정면")}, {"G1", "01", "A2", u("측면")}}));
    EXPECT_EQ(DeleteXrayUsageSet(QStringLiteral("g1"), QStringLiteral("01"), QStringLiteral("a1")), Verdict::done());
    EXPECT_EQ(allXrayMethods(), (QList<XrayMethod>{{"G0", "02", "A1", u("정면")}, {"G1", "01", "A2", u("측면")}}));
    // Three sets make 36 film rows; deleting one takes 12 of them away.
    EXPECT_EQ(count("xray_yblistsetup"), 24);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(XraySets, MethodCodeCutToEightCharacters)
{
    SaveXrayUsageSet({QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("ABCDEFGHIJ"), u("긴 코드")}, {});
    // The ten characters are shortened to the first eight and the set is still saved.
    EXPECT_EQ(xrayMethodsOf(QStringLiteral("G1"), QStringLiteral("01")).value(0).code, QStringLiteral("ABCDEFGH"));
}

ORV_DB_TEST_SUITE(XraySets);

} // namespace
