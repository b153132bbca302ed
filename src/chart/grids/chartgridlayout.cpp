/*
 * Supplies the fixed texts and choice lists of the three chart grids, and applyChartGridLayouts
 * writes the headers and labels into the grid models. Columns and rows count from 1 while the
 * tables count from 0, so the lookup functions check the range, subtract the offset and give an
 * empty string outside it. Row 0 of a grid is its header row. The item lists are static, built on
 * first use and returned by reference; the order of their items matters, because a cell stores the
 * position of its item.
 */
#include "chart/grids/chartgridlayout.h"

#include "app/rules/class_w_const.h"

namespace orv::chart {

namespace {

const char *const kSlipHeaders[kSlipColumns] = {
    "약/수가 코드 (마우스 오른쪽 클릭 - 각종 기능 선택)", "약/수가 명칭 또는 증상, 증세", "Dos - 1일 총투약량",
    "Day - 처방일수", "용법 (마우스 오른쪽 클릭 - 용법 설정)", "처방전 유무", "연합코드", "점수", "단가", "금액",
    "항", "목", "분", "I", "확인코드", "1회투약", "1일투여", "P/I분", "원내사유", "보험분류", "확장분류",
    "원내외분", "일반분류", "재료대", "행위대", "일반가", "산재가", "자보가", "관행가", "청구Dos", "청구유효일",
    "청구1주내", "청구1월내", "일반SW", "수탁요양기관", "청구단위", "병용금기약품", "금기나이", "나이구분",
    "성분코드",
};
// Replaces only the first six headers of the administration chart; from column 7 on it reads the
// long table.
const char *const kSlipAdminShort[6] = {"코드", "내용", "DS", "DY", "DV", "P"};

const char *const kDisHeaders[15] = {
    "병명 코드 (마우스 오른쪽 클릭 - 부위설정)", "병 명 (마우스 오른쪽 클릭 - 주상병명으로 전환)", "병명 개시일",
    "수술 유무", "진료과", "결과", "특정기호", "상해외인", "상병구분", "요양기관도착경로", "요양기관입원경로",
    "한글명칭", "청구코드", "만성질환", "정액",
};
const char *const kDisAdminShort[4] = {"코드", "병명", "개시일", "S"};

const char *const kSumLabels[10] = {
    "총 진 료 비", "본 인 일 부 부 담 금", "청  구  액", "장 애 인 기 금", "대 불 신 청 금",
    "공  제  금  액", "비  급  여  계", "CT / MRI", "소          계", "가산율 / 가산금액",
};

// Entry 0 belongs to subtotal 2, and the 47 names reach subtotal 48. Inserting a name moves each
// later name to another subtotal row.
const char *const kSubtotalNames[] = {
    "초진", "재진", "의약품관리료", "응급의료관리", "회송료", "가정간호방문", "진찰료기타", "입원일반",
    "내.소.정", "집중치료", "격리병실", "분만관련관리", "무균치료료", "신생아입원료", "안치료", "식대", "입원기타",
    "내복", "외용", "처방전", "피하근육내", "정맥내", "수액제", "기타주사", "특정재료", "05.마   취   료",
    "06.이 학 요 법 료", "07.정 신 요 법 료", "처치", "수술", "수혈", "캐스트", "자체기능검사", "자체기타검사",
    "위탁검사관리", "위탁기능검사", "위탁기타검사", "방사선진단", "방사선치료", "C. C        T", "M. M   R   I",
    "보조기장착료", "지정진료료", "보열.교정료", "확인수수료", "이송료", "기타",
};

const char *const kSumLineHeaders[35] = {
    "항", "목", "분", "I", "연합코드", "확인코드", "명칭", "점수", "단가", "일투", "총투", "금액", "수탁요양기관",
    "원내사유", "처방", "일회투약", "1일 투여", "용법", "수가코드", "PI/Medi", "일반SW", "보험분류", "확장분류",
    "원내외분", "일반분", "재료대", "행위대", "일반가", "산재가", "자보가", "관행가", "원래Dos", "청구유효일자",
    "청구 1주내", "청구 1월내",
};

const char *const kSumKinds[5] = {"총합", "보험", "보호", "자보", "산재"};

// The literals are Korean UTF-8 text, so they are decoded with fromUtf8; a Latin-1 conversion
// would garble them.
QStringList listOf(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *s : items)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

int disColumns(ChartVariant v) { return v == ChartVariant::Doctor ? 15 : 14; }

QString slipHeader(ChartVariant v, int col)
{
    if (col < 1 || col > kSlipColumns)
        return {};
    if (v == ChartVariant::Administration) {
        if (col <= 6)
            return QString::fromUtf8(kSlipAdminShort[col - 1]);
        // Columns 35 to 40 still exist in the administration chart; their header is an empty text.
        if (col >= 35)
            return {};
    }
    return QString::fromUtf8(kSlipHeaders[col - 1]);
}

QString disHeader(ChartVariant v, int col)
{
    if (col < 1 || col > disColumns(v))
        return {};
    if (v == ChartVariant::Administration && col <= 4)
        return QString::fromUtf8(kDisAdminShort[col - 1]);
    return QString::fromUtf8(kDisHeaders[col - 1]);
}

const QStringList &slipDepartmentItems()
{
    static const QStringList items = listOf({
        "00.일반의", "01.내과", "02.신경과", "03.정신과", "04.일반외과", "05.정형외과", "06.신경외과",
        "07.흉부외과", "08.성형외과", "09.마취과", "10.산부인과", "11.소아과", "12.안과", "13.이비인후과",
        "14.피부과", "15.비뇨기과", "16.진단방사선과", "17.치료방사선과", "18.해부병리과", "19.임상병리과",
        "20.결핵과", "21.재활의학과", "22.핵의학과", "23.가정의학과", "24.응급의학과", "25.산업의학과",
        "26.예방의학과",
    });
    return items;
}

const QStringList &disDepartmentItems()
{
    // Starts from the order grid's list, takes its first 26 items (codes 0 to 25), renames item 0
    // and appends "55.치과". The order grid's "26.예방의학과" is therefore not offered here, and position
    // 26 means code 55.
    static const QStringList items = [] {
        QStringList l = slipDepartmentItems().mid(0, 26);
        l[0] = QString::fromUtf8("00.진료과없음");
        l << QString::fromUtf8("55.치과");
        return l;
    }();
    return items;
}

int disDepartmentPosition(int stored)
{
    // Code 55 is the one code that differs from its position: 55 gives 26, 5 gives 5, and 30 gives
    // -1.
    if (stored == 55)
        return 26;
    return stored >= 0 && stored <= 26 ? stored : -1;
}

const QStringList &disOutcomeItems()
{
    // The "----" items hold positions 6 to 8, so that "9.퇴원" stays at position 9 and each position
    // equals its number.
    static const QStringList items = listOf(
        {"0.기타", "1.계속", "2.이송", "3.회송", "4.사망", "5.기타", "6.----", "7.----", "8.----", "9.퇴원"});
    return items;
}

const QStringList &disInjuryLetters()
{
    static const QStringList items = listOf({" ", "V", "W", "X", "Y", "E", "D"});
    return items;
}

const QStringList &disKindItems()
{
    static const QStringList items = listOf({"0.기타", "1.확진상병"});
    return items;
}

const QStringList &disArrivalItems()
{
    static const QStringList items = listOf({"0.기타", "1.타요양기관경유", "2.응급구조대후송", "3.기타"});
    return items;
}

const QStringList &disAdmissionItems()
{
    static const QStringList items = listOf({"0.기타", "1.응급실", "2.기타"});
    return items;
}

QStringList slipCellItems(int row, int col)
{
    // Only the head row has a list; column 1 of the order lines below it is typed text.
    return row == 1 && col == 1 ? slipDepartmentItems() : QStringList();
}

QStringList disCellItems(ChartVariant v, int col)
{
    switch (col) {
    case 5:
        return disDepartmentItems();
    case 6:
        return disOutcomeItems();
    case 8:
        return v == ChartVariant::Doctor ? disInjuryLetters() : QStringList();
    case 9:
        return disKindItems();
    case 10:
        return disArrivalItems();
    case 11:
        return disAdmissionItems();
    default:
        return {};
    }
}

QString sumSummaryLabel(int row)
{
    return row >= 1 && row <= 10 ? QString::fromUtf8(kSumLabels[row - 1]) : QString();
}

QString sumSubtotalName(int k)
{
    // Taken from the table's size, so the upper limit follows when names are added. Names beyond
    // subtotal 50 would hide the ones taken from Item_MediILBanBun_T below.
    constexpr int named = int(std::size(kSubtotalNames));
    if (k >= 2 && k < 2 + named)
        return QString::fromUtf8(kSubtotalNames[k - 2]);
    if (k >= 51 && k <= 79)
        return Class_W_Const::Item_MediILBanBun_T(short(k - 50)).section(QLatin1Char('.'), 1);
    return {};
}

QString sumLineHeader(int col)
{
    return col >= 17 && col <= 51 ? QString::fromUtf8(kSumLineHeaders[col - 17]) : QString();
}

void applyChartGridLayouts(ChartVariant v, orv::app::SpreadModel &slip, orv::app::SpreadModel &dis,
                           orv::app::SpreadModel &sum)
{
    using orv::app::SpreadModel;
    slip.setMaxCols(kSlipColumns);
    for (int c = 1; c <= kSlipColumns; ++c)
        slip.setText(0, c, slipHeader(v, c));
    slip.setCellType(6, SpreadModel::CellType::Check);

    // The diagnosis grid has a fixed height. The order grid gets only its columns here, since its
    // rows grow as lines are added.
    dis.setMaxRows(kDisGridRows);
    dis.setMaxCols(disColumns(v));
    for (int c = 1; c <= disColumns(v); ++c)
        dis.setText(0, c, disHeader(v, c));

    sum.setMaxRows(kSumGridRows);
    sum.setMaxCols(kSumGridColumns);
    for (int r = 1; r <= 10; ++r)
        sum.setText(r, 12, sumSummaryLabel(r));
    sum.setText(11, 1, QString::fromUtf8("분류"));
    // Each kind heads two neighbouring columns and is written into both: k = 0 fills columns 2 and
    // 3, k = 4 fills columns 10 and 11.
    for (int k = 0; k < 5; ++k) {
        sum.setText(11, 2 + 2 * k, QString::fromUtf8(kSumKinds[k]));
        sum.setText(11, 3 + 2 * k, QString::fromUtf8(kSumKinds[k]));
    }
    sum.setText(11, 12, QString::fromUtf8("구분"));
    sum.setText(11, 13, QString::fromUtf8("구분"));
    sum.setText(11, 14, QString::fromUtf8("횟수"));
    sum.setText(11, 15, QString::fromUtf8("재료대"));
    sum.setText(11, 16, QString::fromUtf8("행위대"));
    // Row 11 holds the headings, so subtotal 2 goes to row 12 and subtotal 79 to row 89. Subtotals
    // 49 and 50 get an empty text.
    for (int k = 2; k <= 79; ++k)
        sum.setText(k + 10, 13, sumSubtotalName(k));
    for (int c = 17; c <= kSumGridColumns; ++c)
        sum.setText(0, c, sumLineHeader(c));
}

} // namespace orv::chart
