/*
 * Builds the three tabs of the x-ray desk that end on paper and runs their loads, saves and
 * prints. The desk gets here through the hooks filled at the bottom: the report form hook creates
 * the XrayPaper, and the other hooks look it up and do nothing while there is none, so the report
 * form tab has to be built before the other two. Each tab has its own SpreadModel, which a load or
 * a layout file fills, its view shows and its print hands on. The list tabs share one array of
 * date boxes, two for each tab.
 */
#include "examdesks/ui/xraypaper.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/base/msgservice.h"
#include "app/grid/formpage.h"
#include "app/grid/gridfile.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/preview/frmspreadpreview.h"
#include "examdesks/ui/xraydesk.h"
#include "examdesks/xray/xraydiagnoses.h"
#include "examdesks/xray/xraylists.h"
#include "examdesks/xray/xraypaperhooks.h"
#include "examdesks/xray/xrayreportform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

namespace {

constexpr int kReportFormTab = 1;

// Eight digits without separators, so 5 March 2024 gives 20240305. Sp_W_XrayListDay_DblClick
// parses the same form back out of the day list.
QString paperYmd(const QDateEdit *d) { return d->date().toString(QStringLiteral("yyyyMMdd")); }

QDateEdit *paperDate(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The report form asks for an editable view, so its layout can be changed in place; both lists
// turn the edit triggers off. The view works on the caller's model through a pointer, so the model
// has to outlive it.
SpreadView *paperView(SpreadModel &model, const QString &name, QWidget *parent, bool editable)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(name);
    if (!editable)
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->applyLayout();
    return v;
}

// Runs f on the desk's paper and skips it when of() finds none, so a hook called before the report
// form tab was built has no effect.
template <typename F>
void withPaper(XrayDesk &desk, F f)
{
    if (XrayPaper *p = XrayPaper::of(desk))
        f(*p);
}

} // namespace

// The desk becomes the QObject parent and so deletes the paper, which is why m_desk can be a plain
// reference. The shell and SSTab_W_Chart_0 must already exist, as both are used here.
XrayPaper::XrayPaper(XrayDesk &desk) : QObject(&desk), m_desk(desk)
{
    setObjectName(QStringLiteral("XrayPaper"));
    orv::app::watchEvents(&desk.shell(), this);
    // The title cell can also be edited in the grid itself, and no signal carries that change to
    // the box. Coming back to the tab reads the cell again.
    connect(desk.SSTab_W_Chart_0, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kReportFormTab)
            titleFromCell();
    });
}

// Matches the object name set in the constructor, so the two strings must stay equal. Returns null
// when the desk has no paper among its direct children.
XrayPaper *XrayPaper::of(const XrayDesk &desk)
{
    return desk.findChild<XrayPaper *>(QStringLiteral("XrayPaper"), Qt::FindDirectChildrenOnly);
}

bool XrayPaper::eventFilter(QObject *watched, QEvent *event)
{
    // The title box follows the cell from the window's first showing on.
    if (watched == &m_desk.shell() && event->type() == QEvent::Show)
        titleFromCell();
    // The Show event is only observed: the base class returns false, and the shell still handles
    // it.
    return QObject::eventFilter(watched, event);
}

// ---- Report Form

void XrayPaper::buildReportFormTab()
{
    QWidget *page = m_desk.reportFormPage;
    auto *row = new QHBoxLayout;
    Text_W_Title = new QLineEdit(page);
    Text_W_Title->setObjectName(QStringLiteral("Text_W_Title"));
    row->addWidget(new QLabel(QStringLiteral("타이틀 명칭 :"), page));
    row->addWidget(Text_W_Title, 1);
    // The cast is unchecked, so the desk must have given the page a QVBoxLayout beforehand.
    auto *v = static_cast<QVBoxLayout *>(page->layout());
    v->addLayout(row);
    // The layout goes into the model before titleFromCell runs below, so the box starts with the
    // title kept in the layout.
    xrayReportLayoutLoad(ReportFormSp, m_desk.reportLayoutFile, m_desk.reportLogoFile);
    ReportFormSp_View = paperView(ReportFormSp, QStringLiteral("ReportFormSp"), page, true);
    v->addWidget(ReportFormSp_View, 1);
    // textEdited fires for typing but not for setText. The box can therefore be filled from the
    // cell without writing back to it.
    connect(Text_W_Title, &QLineEdit::textEdited, this,
            [this](const QString &t) { ReportFormSp.setText(kReportTitleRow, kReportTitleCol, t); });
    titleFromCell();
}

void XrayPaper::titleFromCell()
{
    // The constructor connects the tab change and watches the shell before the box is made, so
    // either can call this while the pointer is still null.
    if (Text_W_Title)
        Text_W_Title->setText(ReportFormSp.text(kReportTitleRow, kReportTitleCol));
}

// Gathers the report from the desk, the shell and the setup into one record, then puts it into the
// model that the tab shows, not into a copy, and prints that model without opening the preview
// window.
void XrayPaper::XrayReport_Print()
{
    ExamDeskShell &shell = m_desk.shell();
    XrayReportFill r;
    r.title = Text_W_Title->text();
    r.department = m_desk.Combo_W_Slip[2]->currentText();
    r.room = m_desk.Combo_W_Slip[3]->currentText();
    r.doctor = m_desk.Combo_W_Slip[4]->currentText();
    r.chartNo = shell.Mask_W_In->text();
    r.name = shell.Panel_W_Inf[0]->text();
    r.jumin = shell.Panel_W_Inf[1]->text();
    r.sex = shell.Panel_W_Inf[2]->text();
    r.age = shell.Panel_W_Inf[3]->text();
    r.xrayYmd = paperYmd(shell.DateCombo_W_Slip);
    r.readYmd = paperYmd(m_desk.DateCombo_W_Report);
    // Grid rows count from 1 and the record's entries from 0: row 1, columns 1 and 2, becomes
    // entry 0. kDisRows must not exceed the size of r.diagnoses.
    for (int n = 1; n <= kDisRows; ++n)
        r.diagnoses.at(n - 1) = {m_desk.Sp_W_Dis.text(n, 1), m_desk.Sp_W_Dis.text(n, 2)};
    // toPlainText separates lines with a bare line feed, while the form is given CR LF, so a
    // two-line finding gets one CR added.
    r.finding = m_desk.Text_W_Finding->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // The letterhead follows the setup entry chosen by UserKwaTabIndex, not the department picked
    // in the desk's combo box, which is printed separately.
    const Class_W_Setup_Public_Hos &hos = Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex).Hos;
    r.hospital = hos.NameHospital_T;
    r.addr1 = hos.Addr1_T;
    r.addr2 = hos.Addr2_T;
    r.tel = hos.NumberTel_T;
    r.radiologist = m_desk.Combo_W_Slip[5]->currentText();
    xrayReportFill(r, ReportFormSp);
    xrayReportPrintSettings(ReportFormSp);

    QPrinter printer(QPrinter::HighResolution);
    // The setup function is optional. It has to run before pages.print, as it changes the printer
    // that the pages are drawn on.
    if (frmSpreadPreview::printerSetup())
        frmSpreadPreview::printerSetup()(printer);
    PreviewPageView pages;
    pages.bind(&ReportFormSp, true);
    pages.print(printer);
}

void XrayPaper::ReportForm_Save()
{
    // The result of mkpath is not tested: when the folder cannot be made, the save below fails and
    // its error is shown.
    QDir().mkpath(QFileInfo(m_desk.reportLayoutFile).absolutePath());
    QString error;
    if (!GridFile::save(m_desk.reportLayoutFile, ReportFormSp, &error))
        MsgBox(error, Msg::Critical, QStringLiteral("폼 저 장"));
}

void XrayPaper::ReportForm_Preview() { preview(ReportFormSp, true); }

void XrayPaper::preview(SpreadModel &grid, bool form)
{
    frmSpreadPreview window(&m_desk.shell());
    window.SourceSpread = &grid;
    window.SourceIsForm = form;
    // exec returns only when the window is closed, so the source has to be set before it, and the
    // grid stays alive for as long as the window uses it.
    window.exec();
}

// ---- Xray List

void XrayPaper::buildXrayListTab()
{
    QWidget *page = m_desk.xrayListPage;
    auto *v = static_cast<QVBoxLayout *>(page->layout());
    auto *row = static_cast<QHBoxLayout *>(v->itemAt(0)->layout());
    // With 2 items in the row, at is 1: the label goes to 1, the dates to 2 and 3, and the stretch
    // moves on to 4.
    const int at = row->count() - 1; // before the stretch
    row->insertWidget(at, new QLabel(QStringLiteral("검색기간 :"), page));
    for (int i = 0; i < 2; ++i) {
        DateCombo_W_XrayList[i] = paperDate(page, QStringLiteral("DateCombo_W_XrayList_%1").arg(i));
        row->insertWidget(at + 1 + i, DateCombo_W_XrayList[i]);
    }
    xrayDayListColumns(Sp_W_XrayListDay);
    Sp_W_XrayListDay_View = paperView(Sp_W_XrayListDay, QStringLiteral("Sp_W_XrayListDay"), page, false);
    v->addWidget(Sp_W_XrayListDay_View, 1);
    // Model rows count from 0 and grid rows from 1, hence the added 1.
    connect(Sp_W_XrayListDay_View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_XrayListDay_DblClick(i.row() + 1); });
}

void XrayPaper::XrayList_Load()
{
    PublicState::Timer_Count_I = 0;
    // Emptied before the read, so a refused or failed read leaves an empty list and not the rows
    // of an earlier period.
    Sp_W_XrayListDay.setMaxRows(0);
    const XrayDayList list =
        xrayDayListRead(paperYmd(DateCombo_W_XrayList[0]), paperYmd(DateCombo_W_XrayList[1]),
                        XrayInOut(std::max(0, m_desk.ComBo_M_List->currentIndex())));
    if (!Msg::show(list.verdict))
        return;
    fillXrayDayList(list.rows, Sp_W_XrayListDay);
}

// Opens the chart of a listed patient on the listed day. Columns 1 and 4 must stay the date and
// the chart number that fillXrayDayList writes; a row without a chart number or with an unreadable
// date is ignored.
void XrayPaper::Sp_W_XrayListDay_DblClick(int row)
{
    if (row < 1 || row > Sp_W_XrayListDay.MaxRows())
        return;
    const QDate date = QDate::fromString(Sp_W_XrayListDay.text(row, 1).trimmed(), QStringLiteral("yyyyMMdd"));
    const QString chartNo = Sp_W_XrayListDay.text(row, 4).trimmed();
    if (chartNo.isEmpty() || !date.isValid())
        return;
    ExamDeskShell &shell = m_desk.shell();
    m_desk.Patient_Clear();
    shell.Mask_W_In->setText(chartNo);
    shell.DateCombo_W_Slip->setDate(date);
    // Comes last, so that the number and the date of the row are both in place when the entry is
    // handled.
    shell.Mask_W_In_Enter();
}

void XrayPaper::XrayList_Print()
{
    xrayListPrintSettings(Sp_W_XrayListDay, XrayListKind::DayList, paperYmd(DateCombo_W_XrayList[0]),
                          paperYmd(DateCombo_W_XrayList[1]));
    preview(Sp_W_XrayListDay, false);
}

// ---- Xray Table

void XrayPaper::buildXrayTableTab()
{
    QWidget *page = m_desk.xrayTablePage;
    auto *v = static_cast<QVBoxLayout *>(page->layout());
    auto *row = static_cast<QHBoxLayout *>(v->itemAt(0)->layout());
    const int at = row->count() - 1;
    row->insertWidget(at, new QLabel(QStringLiteral("검색기간 :"), page));
    // Index 2 goes to at + 1 and index 3 to at + 2, right after the label, which leaves at + 3 for
    // the check box.
    for (int i = 2; i < 4; ++i) {
        DateCombo_W_XrayList[i] = paperDate(page, QStringLiteral("DateCombo_W_XrayList_%1").arg(i));
        row->insertWidget(at + i - 1, DateCombo_W_XrayList[i]);
    }
    Check_W_Table = new QCheckBox(QStringLiteral("촬영만"), page);
    Check_W_Table->setObjectName(QStringLiteral("Check_W_Table"));
    row->insertWidget(at + 3, Check_W_Table);
    // The statement of the last load, kept out of sight.
    Text1 = new QLineEdit(page);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->hide();
    xrayTableColumns(Sp_W_Table);
    Sp_W_Table_View = paperView(Sp_W_Table, QStringLiteral("Sp_W_Table"), page, false);
    v->addWidget(Sp_W_Table_View, 1);
}

void XrayPaper::XrayFilm_Table_Load()
{
    Sp_W_Table.setMaxRows(0);
    const QString from = paperYmd(DateCombo_W_XrayList[2]), to = paperYmd(DateCombo_W_XrayList[3]);
    XrayFilmTable table = xrayFilmTableRead(from, to, Check_W_Table->isChecked());
    // Set before the verdict is looked at, so the statement is kept for a failed or empty read
    // too.
    Text1->setText(table.statement);
    if (!Msg::show(table.verdict) || table.rows.isEmpty())
        return;
    // The department number is the first two characters of the combo text: "03 abc" gives 3, and a
    // text that does not start with a number gives 0.
    const short kwa = short(m_desk.shell().Combo_W_Slip[0]->currentText().left(2).toInt());
    // The unit value and the fees are both looked up for the first day of the period, so one set
    // of prices covers all of it.
    const double total = xrayFilmAmounts(table.rows, xrayUnitValue(from, kwa), xrayFeeLookup(from, table.rows));
    fillXrayTable(table.rows, total, Sp_W_Table);
}

void XrayPaper::XrayFilm_Table_Print()
{
    xrayListPrintSettings(Sp_W_Table, XrayListKind::Table, paperYmd(DateCombo_W_XrayList[2]),
                          paperYmd(DateCombo_W_XrayList[3]));
    preview(Sp_W_Table, false);
}

// ---- Hooks

void installXrayPaper()
{
    XrayPaperHooks &h = xrayPaperHooks();
    // This hook creates the paper, owned by the desk. No hook captures anything, so one set serves
    // whichever desk is passed in.
    h.reportFormTab = [](XrayDesk &desk) { (new XrayPaper(desk))->buildReportFormTab(); };
    h.xrayListTab = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.buildXrayListTab(); }); };
    h.xrayTableTab = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.buildXrayTableTab(); }); };
    h.XrayReport_Print = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.XrayReport_Print(); }); };
    h.ReportForm_Save = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.ReportForm_Save(); }); };
    h.ReportForm_Preview = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.ReportForm_Preview(); }); };
    h.XrayList_Print = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.XrayList_Print(); }); };
    h.XrayList_Load = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.XrayList_Load(); }); };
    h.XrayFilm_Table_Print = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.XrayFilm_Table_Print(); }); };
    h.XrayFilm_Table_Load = [](XrayDesk &desk) { withPaper(desk, [](XrayPaper &p) { p.XrayFilm_Table_Load(); }); };
}

} // namespace orv::examdesks
