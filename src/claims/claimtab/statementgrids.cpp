/*
 * Lays out the fixed texts of the statement forms, empties the itemised form between claims and
 * holds the one replaceable builder that fills it. layoutStatementGrids comes first, since it
 * gives the grids their sizes and labels; a builder then writes values between those labels. The
 * row number a builder leaves in (0, 0) is what the printing code reads to decide how many pages
 * to print. The builder sits in a single static slot shared by the whole program, and that slot is
 * never left empty.
 */
#include "claims/claimtab/statementgrids.h"

#include <initializer_list>
#include <typeinfo>

namespace orv::claims::claimtab {

namespace {

// Created on first use, so it works whatever the order in which static objects elsewhere are
// initialised. It returns a reference to the pointer itself, which lets installStatementBuilder
// swap the object.
std::unique_ptr<ClaimStatementBuilder> &builderSlot()
{
    static std::unique_ptr<ClaimStatementBuilder> slot = std::make_unique<ClaimStatementBuilder>();
    return slot;
}

// A design text at (row, col).
struct DesignText {
    int row;
    int col;
    const char *text;
};

// The source texts are UTF-8 bytes, so they go through fromUtf8; a Latin-1 conversion would garble
// the Korean.
void place(orv::app::SpreadModel &g, std::initializer_list<DesignText> texts)
{
    for (const DesignText &t : texts)
        g.setText(t.row, t.col, QString::fromUtf8(t.text));
}

// Used for both the working form and its print twin. printItemisedStatement copies texts cell by
// cell to the same positions and later pages rely on these labels, so the two must keep one
// layout.
void layoutMyu(orv::app::SpreadModel &g)
{
    g.setMaxRows(kMyuRows);
    g.setMaxCols(kMyuCols);
    place(g, {{2, 2, "서식번호"}, {2, 10, "진 료 비 명 세 서"},
              {3, 2, "사업장"}, {3, 3, "기호"}, {4, 3, "명칭"}, {5, 2, "가입자 성명"}, {6, 2, "수진자 성명"},
              {3, 8, "종별구분"}, {4, 8, "증 번 호"}, {5, 8, "진료기간"}, {6, 8, "주민번호"},
              {3, 15, "기호"}, {4, 15, "명칭"}, {5, 15, "소재지"}, {6, 15, "대표자"}, {6, 19, "종별"},
              {7, 2, "상 병 명"}, {7, 10, "분류기호"}, {7, 11, "수술"}, {7, 12, "진료과목"}, {7, 13, "상해외인"},
              {7, 14, "특정기호"}, {7, 15, "당월진료개시일"}, {7, 19, "진료일"}, {7, 20, "진료결과"},
              {8, 20, "1.계속"}, {9, 20, "2.이송"}, {10, 20, "3.회송"}, {11, 20, "4.사망"}, {12, 20, "5.기타"},
              {14, 2, "입.내원 일"}, {14, 5, "내 원 일"},
              {15, 12, "처방전교부번호"}, {15, 15, "점검번호"}, {15, 19, "처방일"},
              {16, 12, "약 품 코 드"}, {16, 13, "약 품 명"}, {16, 16, "1회투약"}, {16, 18, "1일투여"},
              {16, 19, "총투약"}, {17, 12, "코 드"}, {17, 13, "분 류"}, {17, 16, "단 가"}, {17, 19, "총투여"},
              {17, 20, "금액"}, {16, 6, "기본 진료"}, {16, 8, "약제 . 특정 재료"}, {16, 10, "진료 행위"},
              {17, 8, "(I)"}, {17, 10, "(II)"}});
    // The item rows: group, item and the count's unit.
    const DesignText items[] = {
        {18, 2, "1.진찰료"}, {18, 3, "1)초진"}, {19, 3, "2)재진"}, {20, 3, "3)의약품관리"}, {21, 3, "4)응급및회송"},
        {22, 3, "5)기타"}, {23, 2, "2.입원료"}, {23, 3, "1)일반"}, {24, 3, "2)내과정신과"}, {25, 3, "3)집중치료실"},
        {26, 3, "4)격리병실료"}, {27, 3, "5)신생아무균"}, {28, 3, "6)기타"}, {29, 3, "7)급여 식대"},
        {30, 3, "8)안치료"}, {31, 2, "3.투약료"}, {31, 3, "1)내복"}, {32, 3, "2)외용"}, {33, 3, "3)처방전"},
        {34, 2, "4.주사료"}, {34, 3, "1)피하근육내"}, {35, 3, "2)정맥내"}, {36, 3, "3)수액제"}, {37, 3, "4)기타"},
        {38, 3, "5)특정재료"}, {39, 2, "5.마취료"}, {40, 2, "6.이학요법료"}, {41, 2, "7.정신요법료"},
        {42, 2, "8.처치및수술료"}, {42, 3, "1)처치및수술"}, {43, 3, "2)수혈료"}, {44, 3, "3)캐스트"},
        {45, 2, "9.검사료"}, {45, 3, "1)자체검사"}, {46, 3, "2)위탁관리"}, {47, 3, "3)위탁검사"},
        {48, 2, "10.방사선"}, {48, 3, "1)진단"}, {49, 3, "2)치료"}, {50, 3, "C.CT"}, {51, 2, "11.기타"},
        {51, 3, "M.MRI"}, {52, 3, "2)기타"}, {53, 2, "12.식대"},
    };
    for (const DesignText &t : items)
        g.setText(t.row, t.col, QString::fromUtf8(t.text));
    // Rows 18 to 53 are the item rows, with a count unit in column 7. Rows 23 to 30 read "일"
    // except 29, which reads "식" like row 53; rows 31 to 33 read "일" and the others "회", so row 40
    // gets "회". The units stand in columns 7, 9 and 11 so that ClearStatementGrids can empty the
    // figures in 6, 8 and 10 without touching them.
    for (int r = 18; r <= 53; ++r) {
        const char *unit = r >= 23 && r <= 30 ? (r == 29 ? "식" : "일") : r == 53 ? "식" : r >= 31 && r <= 33 ? "일" : "회";
        g.setText(r, 7, QString::fromUtf8(unit));
        g.setText(r, 9, QStringLiteral("원"));
        g.setText(r, 11, r <= 19 ? QStringLiteral("회") : QStringLiteral("원"));
    }
    // The serial number label sits on row 63, the last printed one, where the printing code writes
    // the serial into column 9. Moving kMyuPageLast moves both.
    place(g, {{54, 2, "C.CT 총계"}, {55, 2, "M.MRI 총계"}, {56, 2, "13.소                     계"},
              {57, 2, "14.가       산       율"}, {58, 2, "15.요양급여비용 총액"}, {59, 2, "16.본인일부부담금"},
              {60, 2, "17.장애인의료비"}, {61, 2, "18.대불신청금"}, {62, 2, "19.청       구       액"},
              {kMyuPageLast, 2, "20.명  세  서  일  련  번  호"}});
}

// Two item tables stand side by side, labels in column 3 on the left and column 7 on the right,
// with the amount columns beside them. Some labels are split around a gap: "(" in (6, 6) and ")"
// at the start of (6, 8) leave (6, 7) free between them.
void layoutSanHead(orv::app::SpreadModel &g)
{
    g.setMaxRows(30);
    g.setMaxCols(12);
    place(g, {{1, 2, "(별지 제17호 서식)"}, {2, 6, "진  료  비  내  역  서"},
              {3, 2, "피 해 근 로 자"}, {3, 3, "성       명"}, {3, 8, " 소속사업장명"},
              {4, 2, "인  적  사  항"}, {4, 3, "주민등록번호"}, {5, 3, "재해발생일자"}, {5, 5, "진 료 기 간"},
              {6, 3, "진 료 개 시 일"}, {6, 5, "진 료 구 분"}, {6, 6, "("}, {6, 8, ") ①입원 ②통원"},
              {6, 9, "실진료일수 ("}, {7, 3, "치 료 구 분"}, {7, 5, "①치유 ②사망 ③전원 ④중지 ⑤계속 ⑥특진"},
              {7, 9, "퇴원약 투여일수 ("},
              {8, 3, "상 병 분 류"}, {9, 3, "기  호  및"}, {10, 3, "상  병  명"},
              {11, 3, "항 목 구 분"}, {11, 4, "청  구  액"}, {11, 5, "지  급  액"},
              {11, 7, "항 목 구 분"}, {11, 9, "청  구  액"}, {11, 10, "지  급  액"},
              {12, 2, "1. 기 본 진 료 료"}, {18, 2, "2. 1) 약    가"}, {21, 2, "3. 기 타 진 료 료"},
              {16, 6, "4. 행 위 진 료 료"},
              {12, 3, "1) 초 진 료"}, {13, 3, "2) 재 진 료"}, {14, 3, "3) 의약품관리료"}, {15, 3, "4) 응급/회송료"},
              {16, 3, "5) 입 원 료"}, {17, 3, "소    계"}, {19, 3, "1) 식    대"}, {20, 3, "2) 의지/보조기"},
              {21, 3, "3) 재 료 대"}, {22, 3, "4) 이 송 료"}, {23, 3, "5) 혈액/혈액제"}, {24, 3, "6) M.R.I촬영"},
              {25, 3, "7) 초음파검사"}, {26, 3, "8) 치과보철료"}, {27, 3, "9) 확인수수료"}, {28, 3, "10) 기    타"},
              {29, 3, "소    계"}, {30, 3, "소 계 (1+2+3)"},
              {12, 7, "1) 검 사 료"}, {13, 7, "2) 방사선료"}, {14, 7, "3) C.T촬영"}, {15, 7, "4) 처방/조제료"},
              {16, 7, "5) 주 사 료"}, {17, 7, "6) 마 취 료"}, {18, 7, "7) 재활/물리치료"}, {19, 7, "8) 정신요법료"},
              {20, 7, "9) 처치/수술료"}, {21, 7, "10) 캐스트료"}, {22, 7, "11) 보행훈련료"}, {23, 7, "12) 기    타"},
              {24, 7, "     소    계"}, {25, 7, "    가  산  액"}, {26, 7, "("}, {27, 7, "     소    계"},
              {28, 7, "(소계"}, {28, 8, "+ 가산액)"}, {29, 7, "  5. 총    계"}, {30, 7, "  (1+2+3+4)"}});
}

// Label i goes to row i + 1, leaving column 2 for the value. The row count, the loop bound and the
// 22 labels must change together, or the loop reads past the array.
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

// The eight headings fill columns 2 to 9, exactly the columns printAccidentStatement copies; the
// adjustment columns 10 and 11 are not copied. Rows 1 to 3 hold the head, so details start at
// kSanSlipFirst, row 4.
void layoutSanSlip(orv::app::SpreadModel &g, const char *title)
{
    g.setMaxRows(kSanSlipPageLast + 1);
    g.setMaxCols(12);
    g.setText(2, 2, QString::fromUtf8(title));
    const char *const heads[] = {"1)분류번호", "2)품명", "3)기간", "4)일수", "5)수량", "6)단위", "7)단가", "8)금액"};
    for (int i = 0; i < 8; ++i)
        g.setText(3, 2 + i, QString::fromUtf8(heads[i]));
    g.setText(2, 10, QStringLiteral("9)조정내역"));
    g.setText(3, 10, QStringLiteral("금액"));
    g.setText(3, 11, QStringLiteral("이유"));
}

// The headings in row 10 and the labels in rows 11 and 12 frame the cells fillCoverSheet adds
// into: columns 5, 7 and 8 for all, inpatient and outpatient. Moving a label here means moving the
// cell there.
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
    // Row and column are held as digit strings so that one array can carry them with the label;
    // they are converted back here.
    for (const auto &l : labels)
        g.setText(QString::fromLatin1(l[0]).toInt(), QString::fromLatin1(l[1]).toInt(), QString::fromUtf8(l[2]));
}

} // namespace

// The full detail list and the printed detail page get the same layout, since lines are copied
// between them column by column. SpPs is given no size or texts here.
void layoutStatementGrids(StatementGrids &g)
{
    layoutMyu(g.Sp_W_Myu);
    layoutMyu(g.Sp_W_Myu_Print);
    layoutHot(g.Sp_W_Hot);
    layoutSanHead(g.Sp_SanHead);
    layoutSanSlip(g.Sp_SanSlip, "내          역          설         명");
    layoutSanSlip(g.Sp_SanSlip2, "내          역          설         명");
    layoutCover(g.Sp_W_SanChong);
}

// clearText takes the first column, first row, last column and last row, the reverse of setText:
// (6, 18, 6, 53) is column 6, rows 18 to 53. The narrow ranges leave the labels and units around
// them standing.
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
    // A grid with fewer than 18 rows would turn this into a backward range, hence the guard.
    if (last >= kMyuFirstLine)
        g.clearText(12, kMyuFirstLine, 20, last);
    g.setActiveCell(1, 1);
    if (row > 0) {
        g.setActiveCell(1, last);
        g.setActiveCell(1, row);
    }
}

// Stands in until a builder is installed. Writing 17, one before the first order line, says that
// there are no lines, so printItemisedStatement stops after one page.
void ClaimStatementBuilder::BuildClaimStatement(const orv::app::SpreadModel &, int, const QString &,
                                                StatementGrids &grids)
{
    ClearStatementGrids(grids.Sp_W_Myu, kMyuFirstLine);
    grids.Sp_W_Myu.setText(0, 0, QString::number(kMyuFirstLine - 1));
}

// The reference lasts only until the next installStatementBuilder, which destroys the old object,
// so ask for it anew rather than keeping it.
ClaimStatementBuilder &Statement_Builder() { return *builderSlot(); }

// Takes ownership of the builder. A null pointer puts the built-in form back, which keeps
// Statement_Builder's dereference valid.
void installStatementBuilder(std::unique_ptr<ClaimStatementBuilder> builder)
{
    builderSlot() = builder ? std::move(builder) : std::make_unique<ClaimStatementBuilder>();
}

} // namespace orv::claims::claimtab

namespace orv::claims::claimtab {

// typeid looks at the object's real class because the interface has virtual functions, so a
// derived builder compares as different. The text describes what the built-in BuildClaimStatement
// does and has to change with it.
orv::app::HookSlots hookSlots(const ClaimStatementBuilder &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("ClaimStatementBuilder"), typeid(inUse) != typeid(ClaimStatementBuilder),
             QStringLiteral("the statement builder is not built yet: Sp_W_Myu is cleared from row 18 and (0, 0) "
                            "reads 17")}};
}

} // namespace orv::claims::claimtab
