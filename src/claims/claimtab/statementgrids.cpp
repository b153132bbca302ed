#include "claims/claimtab/statementgrids.h"

#include <typeinfo>

namespace orv::claims::claimtab {

namespace {

std::unique_ptr<ClaimStatementBuilder> &builderSlot()
{
    static std::unique_ptr<ClaimStatementBuilder> slot = std::make_unique<ClaimStatementBuilder>();
    return slot;
}

void layoutMyu(orv::app::SpreadModel &g)
{
    g.setMaxRows(kMyuRows);
    g.setMaxCols(kMyuCols);
    g.setText(2, 10, QStringLiteral("진 료 비 명 세 서"));
    g.setText(kMyuPageLast, 2, QStringLiteral("20.명  세  서  일  련  번  호"));
    const char *const categories[] = {"1.진찰료", "2.입원료", "3.식대", "4.투약료", "5.주사료", "6.마취료",
                                      "7.처치 및 수술료", "8.검사료", "9.영상진단 및 방사선치료료", "10.치료재료대",
                                      "11.물리치료료", "12.식        대"};
    for (int i = 0; i < 12; ++i)
        g.setText(kMyuFirstLine + 3 * i, 2, QString::fromUtf8(categories[i]));
    const char *const totals[] = {"CT", "MRI", "13.소계", "14.가산율", "15.요양급여비용 총액", "16.본인일부부담금",
                                  "17.장애인의료비", "18.대불신청금", "19.청구액"};
    for (int i = 0; i < 9; ++i)
        g.setText(54 + i, 2, QString::fromUtf8(totals[i]));
    const char *const heads[] = {"코드", "명칭", "단가", "1일투여량", "총투여일수", "금액"};
    const int headCols[] = {12, 14, 16, 17, 18, 20};
    for (int i = 0; i < 6; ++i)
        g.setText(15, headCols[i], QString::fromUtf8(heads[i]));
}

void layoutHot(orv::app::SpreadModel &g)
{
    g.setMaxRows(22);
    g.setMaxCols(2);
    const char *const labels[] = {"보험종류", "조합기호", "증 번 호", "보호종별", "진료기간", "주상병명",
                                  "상병수술", "진료개시", "진 료 일", "입내원일", "율액구분", "CT총계",
                                  "MRI총계",  "소계 (I)", "소계(II)", "가 산 율", "가 산 금", "총진료비",
                                  "본인부담", "장 애 인", "대불신청", "청 구 액"};
    for (int i = 0; i < 22; ++i)
        g.setText(i + 1, 1, QString::fromUtf8(labels[i]));
}

void layoutSanSlip(orv::app::SpreadModel &g, const char *title)
{
    g.setMaxRows(kSanSlipPageLast + 1);
    g.setMaxCols(12);
    g.setText(1, 2, QString::fromUtf8(title));
    const char *const heads[] = {"1)분류번호", "2)품명", "3)기간", "4)일수", "5)수량", "6)단위", "7)단가", "8)금액"};
    for (int i = 0; i < 8; ++i)
        g.setText(3, 2 + i, QString::fromUtf8(heads[i]));
    g.setText(2, 10, QStringLiteral("9)조정내역"));
    g.setText(3, 10, QStringLiteral("금액"));
    g.setText(3, 11, QStringLiteral("이유"));
}

void layoutCover(orv::app::SpreadModel &g)
{
    g.setMaxRows(20);
    g.setMaxCols(11);
    g.setText(1, 2, QStringLiteral("(별지 제17호 서식)"));
    g.setText(2, 4, QStringLiteral("( 진료비 청구서 )"));
    const char *const labels[][3] = {{"4", "2", "기관번호"}, {"4", "7", "기관명"},   {"5", "2", "소재지"},
                                     {"6", "8", "전화"},     {"7", "2", "대표자"},   {"7", "7", "입금계좌"},
                                     {"10", "5", "계"},      {"10", "7", "입원"},    {"10", "8", "통원"},
                                     {"11", "2", "건수"},    {"12", "2", "진료비"}};
    for (const auto &l : labels)
        g.setText(QString::fromLatin1(l[0]).toInt(), QString::fromLatin1(l[1]).toInt(), QString::fromUtf8(l[2]));
}

} // namespace

void layoutStatementGrids(StatementGrids &g)
{
    layoutMyu(g.Sp_W_Myu);
    layoutMyu(g.Sp_W_Myu_Print);
    layoutHot(g.Sp_W_Hot);
    g.Sp_SanHead.setMaxRows(30);
    g.Sp_SanHead.setMaxCols(12);
    g.Sp_SanHead.setText(1, 2, QStringLiteral("(별지 제17호 서식)"));
    g.Sp_SanHead.setText(2, 4, QStringLiteral("진  료  비  내  역  서"));
    layoutSanSlip(g.Sp_SanSlip, "내          역          설         명");
    layoutSanSlip(g.Sp_SanSlip2, "내          역          설         명");
    g.Sp_SanSlip2.setText(1, 2, QString());
    g.Sp_SanSlip2.setText(2, 2, QStringLiteral("내          역          설         명"));
    layoutCover(g.Sp_W_SanChong);
}

void ClearStatementGrids(orv::app::SpreadModel &g, int row)
{
    const int last = g.MaxRows();
    g.clearText(3, 2, 3, 2);
    g.clearText(4, 2, 7, 6);
    g.clearText(9, 3, 14, 6);
    g.clearText(17, 3, 18, 6);
    g.clearText(20, 6, 20, 6);
    g.clearText(2, 8, 20, 13);
    g.clearText(4, 14, 4, 14);
    g.clearText(7, 14, 7, 14);
    g.clearText(6, 18, 6, 53);
    g.clearText(8, 18, 8, 62);
    g.clearText(10, 18, 10, 62);
    if (last >= kMyuFirstLine)
        g.clearText(12, kMyuFirstLine, 20, last);
    g.setActiveCell(1, 1);
    if (row > 0) {
        g.setActiveCell(1, last);
        g.setActiveCell(1, row);
    }
}

void ClaimStatementBuilder::BuildClaimStatement(const orv::app::SpreadModel &, int, const QString &,
                                                StatementGrids &grids)
{
    ClearStatementGrids(grids.Sp_W_Myu, kMyuFirstLine);
    grids.Sp_W_Myu.setText(0, 0, QString::number(kMyuFirstLine - 1));
}

ClaimStatementBuilder &Statement_Builder() { return *builderSlot(); }

void installStatementBuilder(std::unique_ptr<ClaimStatementBuilder> builder)
{
    builderSlot() = builder ? std::move(builder) : std::make_unique<ClaimStatementBuilder>();
}

} // namespace orv::claims::claimtab

namespace orv::claims::claimtab {

orv::app::HookSlots hookSlots(const ClaimStatementBuilder &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("ClaimStatementBuilder"), typeid(inUse) != typeid(ClaimStatementBuilder),
             QStringLiteral("the statement builder is not built yet: Sp_W_Myu is cleared from row 18 and (0, 0) "
                            "reads 17")}};
}

} // namespace orv::claims::claimtab
