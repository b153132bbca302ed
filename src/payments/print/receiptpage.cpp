/*
 * Draws a filled-in receipt grid as one page of receipt-printer commands and hands it to the
 * printer link. The approval is looked up first, from values on the grid itself, because it adds
 * lines near the title and the totals. Set-up, frame, title and approval lines go straight to the
 * command stream, while the body texts are first gathered in a PageBuilder. Once every block has
 * added its texts, they are written out merged with the ruled lines. Positions come from fixed
 * tables, so the page depends on the grid keeping its row and column layout.
 */
#include "payments/print/receiptpage.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "billing/print/printerlink.h"

#include <QBuffer>

#include <vector>

using namespace orv::app;
using S_Module::Center_Pad_T;

namespace orv::payments {

namespace {

// The receipt number is compared with ysprint_t, and the visit date is not part of the filter. The
// order matters because the caller looks at the first row alone.
constexpr auto kPageApproval = "SELECT sentencekind_t, approvalno_t, juminno_t FROM aprvlog"
                               " WHERE chartno_t = ? AND ysprint_t = ? AND kwa_i = ?"
                               " ORDER BY chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t";
constexpr auto kNoPrinter = "SRP-770 드라이버가 설치되어 있지 않습니다. 드라이브 설치후 실행하세요.";
constexpr auto kDefaultTitle = "외래 진료비 계산서ㆍ영수증(공급받는자용)";

constexpr auto S1 = "b,1,2,0,0,N,B";
constexpr auto S2 = "b,1,1,0,0,N,B";
constexpr auto S3 = "a,1,1,0,0,N,B";
constexpr auto S4 = "1,1,1,0,0,N,N";
constexpr auto S5 = "a,1,1,1,0,N,B";

constexpr int kAmountWidth = 11;
// Counted in CP949 bytes, where a Hangul syllable takes two: a line of Hangul alone holds 17
// syllables and leaves one byte unused.
constexpr int kAddressLineBytes = 35;
constexpr int kItemNameBytes = 10;

const char *const kSetUp[] = {"CB", "SB0", "SD20", "SW832", "SL1376,30,C", "SM0,21", "SOT", "CS0,0"};

struct Rule {
    int x1, y1, x2, y2;
};
const Rule kFrame[] = {{14, 17, 818, 20}, {14, 17, 17, 1361}, {815, 17, 818, 1361}, {818, 1358, 17, 1361}};
// Keep these sorted by top edge. The merge with the texts walks the table once, forwards, so a
// rule placed too late would also hold back the rules after it.
const Rule kRules[] = {
    {14, 80, 814, 82},     {587, 80, 589, 208},   {209, 82, 211, 1161},  {386, 82, 388, 1107},
    {15, 111, 815, 113},   {15, 142, 815, 144},   {475, 145, 477, 209},  {15, 175, 815, 177},
    {14, 209, 814, 211},   {527, 209, 529, 1161}, {14, 240, 814, 242},   {669, 240, 671, 496},
    {46, 242, 48, 976},    {46, 271, 526, 273},   {46, 305, 814, 307},   {46, 335, 526, 337},
    {47, 369, 815, 371},   {46, 400, 526, 402},   {47, 431, 815, 433},   {46, 465, 526, 467},
    {46, 495, 814, 497},   {46, 560, 526, 562},   {46, 591, 526, 593},   {16, 625, 528, 627},
    {46, 655, 526, 657},   {46, 689, 526, 691},   {47, 720, 527, 722},   {46, 751, 526, 753},
    {46, 784, 526, 786},   {46, 815, 526, 817},   {46, 849, 526, 851},   {46, 880, 526, 882},
    {46, 911, 526, 913},   {49, 945, 529, 947},   {16, 975, 528, 977},   {18, 1009, 530, 1011},
    {446, 1025, 470, 1027}, {15, 1040, 527, 1042}, {446, 1054, 470, 1056}, {16, 1071, 816, 1073},
    {15, 1105, 815, 1107}, {633, 1105, 635, 1161}, {17, 1159, 817, 1161}, {15, 1193, 815, 1195},
};

struct PageText {
    int x, y;
    // Not owned. The page's texts pass the S constants, which live as long as the program.
    const char *options;
    QByteArray bytes; // CP949
};

// The item rows: grid row, label lines (or none: the name in column 3),
// label options, and the y of the two amounts (0: none).
struct Label {
    int x, y;
    const char *text;
};
struct ItemRow {
    int row;
    std::vector<Label> labels;
    const char *options;
    int y4, y5;
};
// The first number must match the grid row that holds the item's amounts. Rows 29, 30 and 32 have
// no fixed label and print the name typed into the grid. Rows 34 and 35 have an amount in column 4
// alone, hence the 0.
const ItemRow kItemRows[] = {
    {10, {{75, 245, "진 찰 료"}}, S2, 246, 245},
    {11, {{75, 275, "입 원 료"}}, S2, 281, 278},
    {12, {{75, 309, "식   대"}}, S2, 311, 311},
    {13, {{58, 340, "투약및조제료"}}, S2, 345, 342},
    {14, {{60, 371, "주  사  료"}}, S2, 376, 375},
    {15, {{60, 405, "마  취  료"}}, S2, 409, 406},
    {16, {{60, 435, "처치및수술료"}}, S2, 437, 438},
    {17, {{60, 469, "검  사  료"}}, S2, 470, 471},
    {18, {{60, 502, "영상진단 및"}, {58, 530, "방사선치료료"}}, S2, 519, 522},
    {19, {{66, 562, "치료재료대"}}, S2, 566, 566},
    {20, {{57, 598, "전액본인부담"}}, S2, 599, 599},
    {21, {{64, 634, "재활및물리치료"}}, S3, 630, 631},
    {22, {{67, 662, "정신요법료"}}, S2, 663, 662},
    {23, {{75, 694, "CT진단료"}}, S2, 695, 695},
    {24, {{69, 725, "MRI진단료"}}, S2, 726, 726},
    {25, {{58, 756, "초음파진단료"}}, S2, 758, 758},
    {26, {{59, 789, "보철.교정료"}}, S2, 789, 793},
    {27, {{60, 822, "수  혈  료"}}, S2, 822, 822},
    {28, {{60, 854, "선택진료료"}}, S2, 855, 856},
    {29, {{58, 885, nullptr}}, S2, 888, 889},
    {30, {{58, 917, nullptr}}, S2, 920, 920},
    {32, {{58, 950, nullptr}}, S2, 950, 951},
    {33, {{93, 982, "계"}}, S2, 983, 982},
    {34, {{27, 1014, "본인부담금(1)"}}, S2, 1018, 0},
    {35, {{18, 1046, "보험자부담금(2)"}}, S2, 1046, 0},
};
// One syllable per entry, stacked down the left margin: the first four read "필수항목", the last four
// "선택항목".
const Label kMargin[] = {{20, 285, "필"}, {20, 371, "수"}, {20, 466, "항"}, {20, 562, "목"},
                         {20, 665, "선"}, {20, 734, "택"}, {20, 809, "항"}, {20, 885, "목"}};
// One entry per grid row, beginning at row 18, so the sixteen positions cover rows 18 to 33.
// Adding a position makes the page read one more row.
const int kFreeTextY[] = {566, 597, 630, 662, 694, 725, 757, 789, 820, 854, 886, 918, 950, 982, 1013, 1043};

QByteArray cp(const QString &text) { return Cp949::encode(text); }
QByteArray cp(const char *utf8) { return Cp949::encode(QString::fromUtf8(utf8)); }

// The first `bytes` bytes of a CP949 text, never half a character.
qsizetype wholeCharsIn(const QByteArray &text, int bytes)
{
    qsizetype i = 0;
    while (i < text.size()) {
        // A lead byte and its trail byte are counted together. With a limit of 10, one Latin
        // letter followed by five syllables (11 bytes) gives 1, 3, 5, 7, 9 and stops, since 9 + 2
        // exceeds 10; the result is 9.
        const qsizetype step = Cp949::isLeadByte(static_cast<unsigned char>(text.at(i))) ? 2 : 1;
        if (i + step > bytes)
            break;
        i += step;
    }
    return i;
}

// Collects the page's texts block by block and sends nothing until write is called. Texts keep the
// order in which they were added and are not sorted by position.
class PageBuilder
{
public:
    // Keeps a reference, not a copy: the grid must outlive the builder.
    explicit PageBuilder(const SpreadModel &grid) : m_grid(grid) {}

    QString cell(int row, int col) const { return m_grid.text(row, col); }
    QString trimmed(int row, int col) const { return cell(row, col).trimmed(); }
    QByteArray amount(int row, int col) const
    {
        // Right-aligned to a fixed width so that the digits of all amounts in a column line up,
        // whatever their length.
        return cp(S_Module::Right_Align_T(S_Module::Amount_Format_T(cell(row, col)), kAmountWidth));
    }

    void add(int x, int y, const char *options, const QByteArray &bytes) { m_texts.push_back({x, y, options, bytes}); }
    void add(int x, int y, const char *options, const char *utf8) { add(x, y, options, cp(utf8)); }

    void patientBlock();
    void itemRows();
    void amountBlock();
    void freeText();
    void footer(const QDate &today);

    // The texts merged with the rules: each rule goes out before the first
    // text below its top edge.
    void write(orv::billing::PrinterCommandStream &out) const
    {
        // Never moves back, so each rule is drawn once even though the texts jump up the page
        // again, as when the totals at y 251 follow the item rows. The first text, at y 84, lets
        // out the four rules with tops at 80 and 82; the next rule, at 111, waits for the text at
        // y 117.
        std::size_t next = 0;
        const std::size_t rules = std::size(kRules);
        for (const PageText &t : m_texts) {
            for (; next < rules && std::min(kRules[next].y1, kRules[next].y2) <= t.y; ++next)
                out.box(kRules[next].x1, kRules[next].y1, kRules[next].x2, kRules[next].y2);
            out.textBytes(t.x, t.y, t.options, t.bytes);
        }
        // Rules that start below all the texts have not been let out by the loop above and are
        // drawn here.
        for (; next < rules; ++next)
            out.box(kRules[next].x1, kRules[next].y1, kRules[next].x2, kRules[next].y2);
    }

private:
    QString period() const;
    QString nightHoliday() const;
    QByteArray itemName(int row) const;

    const SpreadModel &m_grid;
    std::vector<PageText> m_texts;
};

// Characters 3 to 10 of the first day, and of the last day when its date differs.
QString PageBuilder::period() const
{
    // Drops the century to fit the narrow box: "2024-03-05" becomes "24-03-05", and anything after
    // the date, such as a time, is cut off. A stay until the 7th then prints as
    // "24-03-05~24-03-07".
    const QString first = cell(6, 5).mid(2, 8);
    const QString last = cell(6, 6).mid(2, 8);
    if (cell(6, 6).trimmed().isEmpty() || last == first)
        return first;
    return first + QLatin1Char('~') + last;
}

QString PageBuilder::nightHoliday() const
{
    const QString marks = cell(6, 7);
    // The filled square is part of the search text, so a caption with an empty box does not count.
    // Night and holiday are tested separately and both may be marked.
    const bool night = marks.contains(QStringLiteral("■야간"));
    const bool holiday = marks.contains(QStringLiteral("■공휴일"));
    return Center_Pad_T(QStringLiteral("야간[%1] 공휴일[%2]")
                            .arg(night ? QStringLiteral("V") : QString(), holiday ? QStringLiteral("V") : QString()),
                        18);
}

QByteArray PageBuilder::itemName(int row) const
{
    QString name = cell(row, 3);
    // Spaces go before the cut, so that padding inside a name does not use up the ten bytes. Five
    // syllables fit; a sixth is dropped whole, and the result is centred in 12.
    name.remove(QLatin1Char(' '));
    const QByteArray bytes = cp(name);
    return cp(Center_Pad_T(Cp949::decode(bytes.left(wholeCharsIn(bytes, kItemNameBytes))), 12));
}

void PageBuilder::patientBlock()
{
    add(41, 84, S2, "환자등록번호");
    add(249, 85, S2, "환자성명");
    add(433, 85, S2, "진료기간");
    add(605, 85, S2, "야간(공휴일)진료");
    add(214, 117, S2, cp(Center_Pad_T(trimmed(6, 4), 14)));
    add(593, 115, S2, cp(nightHoliday()));
    add(390, 117, S4, cp(period()));
    // The chart number is cut to seven characters before it is centred.
    add(28, 119, S4, cp(Center_Pad_T(trimmed(6, 2).left(7), 14)));
    add(485, 149, S2, "환자구분");
    add(61, 150, S2, "진료과목");
    add(408, 150, S2, "병실");
    add(235, 154, S3, "질병군(DRG)번호");
    add(596, 154, S3, "영수증번호(연월일-일련번호)");
    // The department comes from column 2, or from column 3 when column 2 is blank.
    const QString kwa = trimmed(8, 2).isEmpty() ? trimmed(8, 3) : trimmed(8, 2);
    add(20, 184, S5, cp(Center_Pad_T(kwa, 22)));
    add(215, 184, S5, cp(Center_Pad_T(trimmed(8, 4), 17)));
    add(389, 184, S5, cp(Center_Pad_T(trimmed(8, 5), 9)));
    add(485, 182, S2, cp(trimmed(8, 6)));
    add(626, 186, S4, cp(trimmed(8, 7)));
    add(48, 214, S2, "항     목");
    add(211, 214, S2, "요양급여(1+2)");
    add(399, 214, S2, "비급여(3)");
    add(603, 214, S2, "금액산정내역");
}

void PageBuilder::itemRows()
{
    for (const ItemRow &r : kItemRows) {
        // A label without text stands for a name taken from the grid row.
        for (const Label &l : r.labels)
            add(l.x, l.y, r.options, l.text ? cp(l.text) : itemName(r.row));
        add(246, r.y4, S4, amount(r.row, 4));
        // Only the second position is tested for 0; the amount in column 4 is printed for every
        // item row.
        if (r.y5)
            add(389, r.y5, S4, amount(r.row, 5));
    }
    for (const Label &l : kMargin)
        add(l.x, l.y, S2, l.text);
}

// The formulas such as (1+2+3) are printed captions. The amounts are copied from column 7 of grid
// rows 10, 12, 14 and 15 and are not computed or checked against each other here.
void PageBuilder::amountBlock()
{
    add(546, 251, S3, "진료비총액(4)");
    add(674, 266, S4, amount(10, 7));
    add(566, 278, S3, "(1+2+3)");
    add(538, 318, S3, "환자부담총액(5)");
    add(674, 326, S4, amount(12, 7));
    add(575, 342, S3, "(1+3)");
    add(674, 390, S4, amount(14, 7));
    add(529, 394, S3, "이미납부한금액(6)");
    add(551, 446, S3, "수납금액(7)");
    add(674, 454, S4, amount(15, 7));
    add(575, 469, S3, "(5-6)");
    add(535, 522, S2, "*요양기관 임의활용공간");
}

void PageBuilder::freeText()
{
    int row = 18;
    // The grid row advances with each position, so a blank row still uses up its place and the
    // later lines stay where they belong.
    for (const int y : kFreeTextY)
        add(537, y, S2, cp(trimmed(row++, 6)));
}

void PageBuilder::footer(const QDate &today)
{
    const QByteArray address = cp(trimmed(37, 4));
    // Splits the address over two lines without breaking a syllable. An address of 35 bytes or
    // fewer fits on the first line and leaves the second empty; the second takes all the rest,
    // with no limit of its own.
    const qsizetype split = wholeCharsIn(address, kAddressLineBytes);
    add(26, 1078, S2, "사업자등록번호");
    add(409, 1078, S2, "상   호");
    add(535, 1078, S2, cp(trimmed(36, 6)));
    add(218, 1080, S4, cp(trimmed(36, 4)));
    add(37, 1118, S2, "사업장소재지");
    add(217, 1109, S3, address.left(split));
    add(646, 1118, S2, cp(trimmed(38, 4)));
    add(774, 1137, S3, "(인)");
    add(553, 1118, S2, "성 명");
    add(217, 1136, S3, address.mid(split));
    add(285, 1165, S2, cp(today.toString(QStringLiteral("yyyy년 MM월 dd일"))));
    add(22, 1209, S2, "* 이 계산서.영수증은 소득세법상 의료비 공제신청에 필요합니다.");
    add(22, 1235, S2, "* 이 계산서.영수증에 대한 세부내역을 요구할 수 있습니다.");
    add(22, 1262, S2, "* 전액본인부담이란 국민건강보험법시행규칙 별표5의 규정에 의한");
    add(48, 1291, S2, "요양급여비용의 본인전액부담항목 비용을 말합니다.");
    add(22, 1321, S2, "* 이 계산서.영수증은 재발행되지 않습니다.");
}

} // namespace

ReceiptPageApproval receiptPageApproval(const SpreadModel &grid)
{
    const QString chartNo = grid.text(6, 2).trimmed();
    const auto kwa = static_cast<short>(leadingNumber(grid.text(8, 2).trimmed().left(2)));
    Class_AdoEngine engine;
    Class_W_SubFunction::Ado_Set_TempAdo(engine);
    ReceiptPageApproval approval;
    // Just the first row counts: when that one is a cancellation, the page shows no approval even
    // if a later row holds one. The fields must be read before the record set is closed.
    if (engine.Open_Rs_I(Sql(kPageApproval, {chartNo, grid.text(8, 7), kwa})) == QueryResult::Rows &&
        engine.Rs.Text(QStringLiteral("sentencekind_t")) == QLatin1String("0200"))
        approval = {engine.Rs.Text(QStringLiteral("approvalno_t")), engine.Rs.Text(QStringLiteral("juminno_t"))};
    engine.Close_Rs();
    return approval;
}

void writeReceiptPage(QIODevice &out, const SpreadModel &grid, const QString &title,
                      const ReceiptPageApproval &approval, const QDate &today)
{
    orv::billing::PrinterCommandStream page(out);
    for (const char *c : kSetUp)
        page.command(QString::fromLatin1(c));
    for (const Rule &r : kFrame)
        page.box(r.x1, r.y1, r.x2, r.y2);
    const QString shownTitle = title.trimmed().isEmpty() ? QString::fromUtf8(kDefaultTitle) : title;
    page.text(90, 26, S1, Center_Pad_T(shownTitle, 50));
    // One of the two numbers is enough, so a caption may be printed with nothing after it.
    if (approval.approved()) {
        page.text(700, 0, S3, QStringLiteral("현금(소득공제)"));
        page.text(540, 1014, S3, QStringLiteral("[승인번호] ") + approval.approvalNo);
        // At most the first six characters of the identity number reach the paper. The seven
        // asterisks are fixed and do not depend on its length.
        page.text(540, 1046, S3, QStringLiteral("[신분확인] ") + approval.juminNo.left(6) + QStringLiteral("*******"));
    }
    PageBuilder b(grid);
    // The order of the blocks is the order in which the texts are sent, and with it decides when
    // each rule is drawn. The patient block must stay first, since its small y values hold back
    // the lower rules.
    b.patientBlock();
    b.itemRows();
    b.amountBlock();
    b.freeText();
    b.footer(today);
    b.write(page);
    page.command(QStringLiteral("P1"));
}

} // namespace orv::payments

namespace S_Module {

Verdict PrintReceiptOnReceiptPrinter(const SpreadModel &grid, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The whole page, approval lookup included, is finished in memory before the printer link is
    // called, so a printer that is not there costs a database read but leaves no half-sent page.
    orv::payments::writeReceiptPage(buffer, grid, title, orv::payments::receiptPageApproval(grid), Clock::today());
    return orv::billing::sendPrinterPage(QStringLiteral("SRP"), QString::fromUtf8(orv::payments::kNoPrinter), bytes);
}

} // namespace S_Module
