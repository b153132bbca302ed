/*
 * Lays out a slip as pieces of text in character cells, then paints them on a paged device. The
 * layout fills the left column first, which fixes the line where the right column starts, and
 * collects both in one list. Painting works from that list alone, and cells turn into device units
 * only there.
 */
#include "billing/deskprint/pageslip.h"

#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "billing/deskprint/doclines.h"
#include "chart/records/chartrec.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace orv::billing {

namespace {

constexpr int kRightColumn = 40;
constexpr int kQuantityColumn = 81;

class SlipLayout
{
public:
    // Keeps references to the inputs and the chart, so both must outlive the layout; pageSlipTexts
    // uses it up within one expression.
    SlipLayout(const DeskDocInputs &in, int doc) : m_in(in), m_c(in.chart), m_doc(doc) {}

    // The left column must run first because it sets m_rightTop. A second call would add the texts
    // to the same list again.
    QList<SlipText> texts()
    {
        leftColumn();
        rightColumn();
        return m_texts;
    }

private:
    void put(int x, int line, const QString &t) { m_texts << SlipText{x, line, t}; }
    void left(const QString &t, int x = 0) { put(x, m_line++, t); }

    void leftColumn()
    {
        const Class_W_Setup_User &u = m_in.user;
        ++m_line;
        if (u.Print_BoKwan_Kwa_B)
            left(departmentItem(u.User_Kwa_I) + u' ' + QString::number(u.User_JinRouSil_I) + u' ' + u.User_DrName_T);
        left(QStringLiteral("No.") + m_c.Head.ChartNo_T + QStringLiteral("  ") + m_c.List.Nm_T + u' ' + m_c.Head.JuMin_T +
             QStringLiteral(" 조합:") + m_c.List.JohapNo_T + u' ' + m_c.Head.PiName_T + u' ' + m_c.List.JungNo_T +
             QStringLiteral(" 나이:") + m_c.List.Age_T);
        // The prescription number is filled up to five digits: 42 prints as 00042.
        left(QStringLiteral("진료일자: ") + ymdWith(m_c.List.Ymd_t, u'-') + QStringLiteral("/ ") + QStringLiteral("OrNo.") +
             QString::number(m_c.List.Number_Order_I) + QStringLiteral(" 처방전 : ") +
             QStringLiteral("%1").arg(m_c.List.Number_PS_I, 5, 10, QLatin1Char('0')));
        left(listText(Class_W_Const::Item_PersonBoHumBun_T(m_c.List.BunBoHum_I), 4) + u' ' +
             listText(Class_W_Const::Item_ChoJeJinBun_T(m_c.List.BunChoJeJin_I), 4) +
             listText(Class_W_Const::Item_PersonJinRouBun_T(m_c.List.BunJinRou_I), 3) + u' ' +
             listText(Class_W_Const::Item_PersonNeWonBun_T(m_c.List.BunNeWon_I), 4));
        left(QString(92, u'='));
        // Taken before the archive blocks, so the order table starts beside the diagnoses and not
        // below them.
        m_rightTop = m_line;
        if (m_doc == Archive) {
            diagnoses();
            symptoms();
        }
        ++m_line;
    }

    // Codes alone all share the title's line. With names, each entry after the first writes out
    // the line built so far: two diagnoses give the title line with the first and a second line
    // with the other. With no diagnosis the title still takes its line.
    void diagnoses()
    {
        QString line = QStringLiteral("병명)");
        bool first = true;
        for (int n = 1; n <= ChartRecord::kDiagnoses; ++n) {
            const Class_W_Rec_Chart_Dis &d = m_c.Dis(n);
            if (d.Code_T.isEmpty())
                continue;
            if (!m_in.user.Print_BoKwan_DisName_B) {
                line += u' ' + d.Code_T;
                continue;
            }
            const QString entry = u' ' + d.Code_T + u' ' + d.NmE_T;
            if (!first) {
                left(line);
                line.clear();
            }
            line += entry;
            first = false;
        }
        left(line);
    }

    void symptoms()
    {
        if (!m_in.user.Print_BoKwan_PI_B)
            return;
        // Placed without moving down, so the first symptom lands on the label's line.
        put(0, m_line, QStringLiteral("증상) "));
        bool any = false;
        for (int i = 1; i <= m_in.slipCount; ++i) {
            const Class_W_Rec_Chart_Slip &l = m_c.Slip(i);
            // A line counts as a symptom when it has a name but no code.
            if (!l.Code_T.trimmed().isEmpty() || l.Nm_T.trimmed().isEmpty())
                continue;
            left((any ? QString(5, u' ') : QString()) + l.Nm_T, 5);
            any = true;
        }
        // Without a symptom nothing has moved past the label, so its line is closed here.
        if (!any)
            ++m_line;
    }

    void rightColumn()
    {
        const Class_W_Setup_User &u = m_in.user;
        int line = m_rightTop;
        put(kRightColumn, line, QStringLiteral("처방)"));
        put(kQuantityColumn, line++, m_in.doseUsageDays ? QStringLiteral("수량  용법  일수") : QStringLiteral("수량  일수  용법"));
        for (int i = 1; i <= m_in.slipCount; ++i) {
            const Class_W_Rec_Chart_Slip &l = m_c.Slip(i);
            if (!lineOnDocument(m_doc, l, u.Print_BoKwan_JuYee_B))
                continue;
            put(kRightColumn, line, l.Code_T);
            put(47, line, l.Nm_T);
            put(81, line, shortNumber(l.Dos_S));
            // Both column orders share cell 86; the third value starts at 92 after the usage and
            // at 90 after the days.
            put(86, line, m_in.doseUsageDays ? l.YB_T : shortNumber(l.Day_S));
            put(m_in.doseUsageDays ? 92 : 90, line++, m_in.doseUsageDays ? shortNumber(l.Day_S) : l.YB_T);
            // The callback may be unset, so it is tested before the call; an empty text takes no
            // line.
            const QString usage = u.Print_BoKwan_YbCalc_B && m_in.usageText ? m_in.usageText(l).trimmed() : QString();
            if (!usage.isEmpty())
                put(47, line++, usage);
        }
        if (u.Print_BoKwan_Price_B)
            put(kRightColumn, line++, QStringLiteral("￦ ") + shortNumber(m_c.List.Price_S_SuNap_S));
        put(kRightColumn, line, QStringLiteral("Dr. ") + m_c.Head.DrName_T + u' ' + departmentItem(m_c.Head.Kwa_I));
        put(60, line++, u.Print_BoKwan_Time_B ? QStringLiteral(" Time : ") + m_in.now.toString(QStringLiteral("HH:mm"))
                                              : QStringLiteral(" "));
        put(kRightColumn, line, QString(27, u'-'));
    }

    const DeskDocInputs &m_in;
    const ChartRecord &m_c;
    int m_doc;
    int m_line = 0;
    int m_rightTop = 0;
    QList<SlipText> m_texts;
};

// The cell grid needs a fixed pitch, so the style hint asks for such a font if the named one is
// absent.
QFont slipFont()
{
    QFont f(QStringLiteral("NanumGothicCoding"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(11);
    f.setBold(false);
    return f;
}

} // namespace

QList<SlipText> pageSlipTexts(const DeskDocInputs &in, int doc) { return SlipLayout(in, doc).texts(); }

void paintPageSlip(QPainter &p, const QList<SlipText> &texts)
{
    const QFont f = slipFont();
    p.setFont(f);
    const QFontMetricsF m(f, p.device());
    const double cell = m.horizontalAdvance(QLatin1Char('0'));
    for (const SlipText &t : texts)
        p.drawText(QPointF(t.x * cell, t.line * m.lineSpacing() + m.ascent()), t.text);
}

// Also false when the painter cannot finish.
bool printPageSlip(QPagedPaintDevice &device, const QList<SlipText> &texts)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    paintPageSlip(p, texts);
    return p.end();
}

} // namespace orv::billing
