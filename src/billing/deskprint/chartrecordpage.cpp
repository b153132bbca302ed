/*
 * Composes a one-page chart record as printer commands in memory and hands the finished bytes to a
 * named printer. The blocks are written from top to bottom and share one row counter, which each
 * block leaves at the next free row; their call order is therefore the page layout. User settings
 * switch single rows and blocks on or off, and the rows below move up or down accordingly. The
 * patient frame is the exception, drawn at fixed positions during set-up.
 */
#include "billing/deskprint/chartrecordpage.h"

#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "billing/deskprint/doclines.h"
#include "billing/print/printerlink.h"
#include "chart/records/chartrec.h"

#include <QBuffer>

namespace orv::billing {

namespace {

// Option fields passed along with each text. Emphasis is the last field, B instead of N; the title
// also doubles the first scale value.
constexpr auto kPlain = "b,1,1,0,0,N,N";
constexpr auto kEmphasised = "b,1,1,0,0,N,B";
constexpr auto kTitle = "b,2,1,0,0,N,B";

// Row 0 lies at 20 and row 3 at 140.
int rowY(int row) { return 40 * row + 20; }

struct FrameBox {
    int x1, y1, x2, y2;
};
// Rules 2 dots thick, 40 dots apart like the text rows. The lines from 50 to 250 enclose rows 1 to
// 5, whose texts start at 60 to 220. The upright at 440 stops at 210 because row 5 holds four
// items instead of a left and right pair.
const FrameBox kRecordFrame[] = {
    {90, 50, 780, 52},   {90, 90, 780, 92},   {90, 130, 780, 132}, {90, 170, 780, 172},
    {90, 210, 780, 212}, {90, 250, 780, 252}, {90, 50, 92, 250},   {440, 50, 442, 90},
    {440, 90, 442, 130}, {440, 130, 442, 170}, {440, 170, 442, 210}, {780, 50, 782, 250},
};

// The kinds are bit flags, so a line may have several; one kind whose setting is on is enough to
// emphasise it.
bool emphasised(const DeskDocInputs &in, const Class_W_Rec_Chart_Slip &l)
{
    const int k = lineKinds(l);
    const Class_W_Setup_User &u = in.user;
    return (u.Print_BoKwan_RedJusa_B && (k & InjectionLine)) || (u.Print_BoKwan_RedLab_B && (k & LabLine)) ||
           (u.Print_BoKwan_RedXray_B && (k & XrayLine)) || (u.Print_BoKwan_RedPhysic_B && (k & PhysioLine)) ||
           (u.Print_BoKwan_RedSuSul_B && (k & SurgeryLine));
}

// Serves one page only, since the row counter starts at 0 and is not reset. It keeps references to
// the stream and the inputs, which must outlive it.
class RecordPage
{
public:
    RecordPage(PrinterCommandStream &out, const DeskDocInputs &in) : m_out(out), m_in(in), m_c(in.chart) {}

    void write()
    {
        setUp();
        patientBlock();
        symptoms();
        diagnoses();
        orderTable();
        closingRows();
        m_out.command(QStringLiteral("P1"));
    }

private:
    // Does not advance the row, so several texts can be placed side by side; the caller moves on
    // after the last one.
    void text(int x, const char *options, const QString &t) { m_out.text(x, rowY(m_row), options, t); }

    void setUp()
    {
        for (const char *c : {"CB", "SB0", "SD20", "SW832"})
            m_out.command(QString::fromLatin1(c));
        // The length grows with all order lines, whether or not they print as order rows: 10 lines
        // give 40 * 10 + 480 = 880 dots.
        m_out.command(QStringLiteral("SL%1,0,C").arg(40 * m_in.slipCount + 480));
        for (const char *c : {"SM0,0", "SOT", "CS0,0"})
            m_out.command(QString::fromLatin1(c));
        for (const FrameBox &b : kRecordFrame)
            m_out.box(b.x1, b.y1, b.x2, b.y2);
    }

    void patientBlock()
    {
        const Class_W_Setup_User &u = m_in.user;
        if (u.Print_BoKwan_Kwa_B) {
            text(100, kTitle, departmentItem(u.User_Kwa_I) + u' ' + QString::number(u.User_JinRouSil_I) + u' ' +
                                  u.User_DrName_T);
            ++m_row;
        }
        text(100, kTitle, QStringLiteral("진료기록부 ") + ymdWith(m_c.Head.Ymd_t, u'-'));
        ++m_row;
        pair(QStringLiteral("OrNo.") + QString::number(m_c.List.Number_Order_I), m_c.Head.ChartNo_T + u' ' + m_c.List.Nm_T);
        pair(QStringLiteral("주민번호:") + m_c.Head.JuMin_T.trimmed(), QStringLiteral("조합기호:") + m_c.List.JohapNo_T.trimmed());
        pair(QStringLiteral("피보험자:") + m_c.Head.PiName_T.trimmed(), QStringLiteral("증 번호:") + m_c.List.JungNo_T.trimmed());
        pair(QStringLiteral("나이:") + m_c.List.Age_T, QStringLiteral("Tel:") + m_c.Head.TelHome_T);
        // Four items share this row, so the counter moves only after the fourth.
        text(100, kPlain, listText(Class_W_Const::Item_PersonBoHumBun_T(m_c.List.BunBoHum_I), 4));
        text(220, kPlain, listText(Class_W_Const::Item_ChoJeJinBun_T(m_c.List.BunChoJeJin_I), 4));
        text(340, kPlain, listText(Class_W_Const::Item_PersonJinRouBun_T(m_c.List.BunJinRou_I), 3));
        text(460, kPlain, listText(Class_W_Const::Item_PersonNeWonBun_T(m_c.List.BunNeWon_I), 4));
        ++m_row;
    }

    // The right text starts at 450, just past the frame's upright at 440.
    void pair(const QString &left, const QString &right)
    {
        text(100, kPlain, left);
        text(450, kPlain, right);
        ++m_row;
    }

    // The first symptom shares the heading's row and the others follow below. With the heading in
    // row 6 and two symptoms, rows 6 and 7 are used and the next block starts in row 9, leaving
    // one blank. With none, it starts in row 7. When the setting is off, the counter stays put and
    // no gap appears.
    void symptoms()
    {
        if (!m_in.user.Print_BoKwan_PI_B)
            return;
        const int heading = m_row;
        text(100, kPlain, QStringLiteral("증상)"));
        int n = 0;
        for (int i = 1; i <= m_in.slipCount; ++i) {
            const Class_W_Rec_Chart_Slip &l = m_c.Slip(i);
            // A symptom is an order line with a blank code but a name; lines with a code are left
            // to the order table.
            if (!l.Code_T.trimmed().isEmpty() || l.Nm_T.trimmed().isEmpty())
                continue;
            m_row = heading + n++;
            text(150, kPlain, l.Nm_T);
        }
        m_row = heading + n + 1;
    }

    // Empty slots are skipped without using a row, so diagnoses print closed up even when the
    // slots have gaps. Row counting is the same as for the symptoms.
    void diagnoses()
    {
        const int heading = m_row;
        text(100, kPlain, QStringLiteral("병명)"));
        int n = 0;
        for (int i = 1; i <= ChartRecord::kDiagnoses; ++i) {
            const Class_W_Rec_Chart_Dis &d = m_c.Dis(i);
            if (d.Code_T.isEmpty())
                continue;
            m_row = heading + n++;
            text(150, kPlain, u' ' + d.Code_T + (m_in.user.Print_BoKwan_DisName_B ? u' ' + d.NmE_T : QString()));
        }
        m_row = heading + n + 1;
    }

    void orderTable()
    {
        const int y = rowY(m_row);
        m_out.box(90, y - 10, 780, y - 8);
        m_out.box(90, y + 30, 780, y + 32);
        // Headings and values are swapped separately; orderRow tests the same flag, and the two
        // must agree or usage would stand under the days heading.
        const bool usageFirst = m_in.doseUsageDays;
        text(100, kEmphasised, QStringLiteral("처방"));
        text(250, kEmphasised, QStringLiteral("명칭"));
        text(550, kEmphasised, QStringLiteral("투여량"));
        text(640, kEmphasised, usageFirst ? QStringLiteral("용법") : QStringLiteral("일수"));
        text(700, kEmphasised, usageFirst ? QStringLiteral("일수") : QStringLiteral("용법"));
        ++m_row;
        for (int i = 1; i <= m_in.slipCount; ++i)
            orderRow(m_c.Slip(i));
    }

    void orderRow(const Class_W_Rec_Chart_Slip &l)
    {
        // Skipped lines return before the counter moves and so leave no empty row.
        if (l.Sw_I != Class_W_Const::Slip_Medi_I || (l.BunBoHum_I == 56 && !m_in.user.Print_BoKwan_JuYee_B))
            return;
        // Kept in a local because the text calls below take a pointer into it.
        const QByteArray o = QByteArray("b,1,1,0,0,N,") + (emphasised(m_in, l) ? "B" : "N");
        // Values are cut by bytes, not characters, to fit their columns: the name gets 24 bytes
        // between 250 and 550.
        const QString usage = cutBytes(l.YB_T, 6);
        const QString days = cutBytes(shortNumber(l.Day_S), 3);
        text(100, o.constData(), cutBytes(l.Code_T, 10));
        text(250, o.constData(), cutBytes(l.Nm_T, 24));
        text(550, o.constData(), cutBytes(shortNumber(l.Dos_S), 6));
        text(640, o.constData(), m_in.doseUsageDays ? usage : days);
        text(700, o.constData(), m_in.doseUsageDays ? days : usage);
        ++m_row;
        // The usage text comes from an optional callback, tested before it is called. A non-empty
        // result takes a row of its own under the order line.
        if (!m_in.user.Print_BoKwan_YbCalc_B || !m_in.usageText)
            return;
        const QString t = m_in.usageText(l);
        if (t.isEmpty())
            return;
        text(100, kPlain, QStringLiteral(" -> ") + t.trimmed());
        ++m_row;
    }

    void closingRows()
    {
        const Class_W_Setup_User &u = m_in.user;
        const QString hyphens(42, u'-');
        line(hyphens);
        if (u.Print_BoKwan_Price_B)
            line(QStringLiteral("￦ ") + shortNumber(m_c.List.Price_S_SuNap_S));
        line(QStringLiteral("Dr. ") + m_c.Head.DrName_T + u' ' + departmentItem(m_c.Head.Kwa_I) +
             (u.Print_BoKwan_Time_B ? QStringLiteral(" Time : ") + m_in.now.toString(QStringLiteral("HH:mm")) : QString()));
        line(hyphens);
        // Padded with zeros to five digits, 37 becoming 00037; longer numbers print in full. Zero
        // or less prints no row.
        if (m_c.List.Number_PS_I > 0)
            line(QStringLiteral("원외처방전 교부번호 : ") + QStringLiteral("%1").arg(m_c.List.Number_PS_I, 5, 10, QLatin1Char('0')));
    }

    void line(const QString &t)
    {
        text(100, kPlain, t);
        ++m_row;
    }

    PrinterCommandStream &m_out;
    const DeskDocInputs &m_in;
    const ChartRecord &m_c;
    int m_row = 0;
};

} // namespace

// The buffer writes straight into `bytes` and must be open before the stream sends its first
// command.
QByteArray chartRecordPage(const DeskDocInputs &in)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PrinterCommandStream out(buffer);
    RecordPage(out, in).write();
    return bytes;
}

orv::app::Verdict RecordLabelPrint(const DeskDocInputs &in)
{
    return sendPrinterPage(QStringLiteral("SAMSUNG SRP-770"), QStringLiteral("SRP-770 Driver not installed."),
                           chartRecordPage(in));
}

} // namespace orv::billing
