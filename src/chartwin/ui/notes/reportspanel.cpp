/*
 * Puts the reading-report page together from two grids and a read-only box, all backed by the
 * window's ChartScreen. Choosing a row asks the matching look-up for a text and previews it if
 * there is one; a double click also puts the text into the chart memo. Preview and memo text are
 * written to the screen first and then to the widget, so the two hold the same text. Model rows
 * count from 1 with the headings in row 0, while Qt's indexes count from 0, hence the + 1 in the
 * connections.
 */
#include "chartwin/ui/notes/reportspanel.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/notes/reporttemplates.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"

#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::chartwin {

using namespace ChartWidgets;

namespace {

void setReportHeaders(SpreadModel &grid, std::initializer_list<const char *> headers)
{
    // Only widens the grid: a model that already has more columns than headings keeps them.
    grid.setMaxCols(std::max(grid.MaxCols(), int(headers.size())));
    int c = 1;
    for (const char *h : headers)
        grid.setText(0, c++, QString::fromUtf8(h));
}

} // namespace

ReportsPanel::ReportsPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    orv::chart::ChartScreen &s = window.screen();
    setReportHeaders(s.Sp_W_ReportHead, {"코드", "판독명", "판독소견"});
    setReportHeaders(s.Sp_W_ReportList, {"일자", "번호", "판독소견"});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    auto *split = new QSplitter(Qt::Vertical, this);
    Sp_W_ReportHead = named(new SpreadView(&s.Sp_W_ReportHead, split), QStringLiteral("Sp_W_ReportHead"));
    Sp_W_ReportAllList = named(new SpreadView(&s.Sp_W_ReportList, split), QStringLiteral("Sp_W_ReportAllList"));
    Text_W_ReportMemo = named(new QPlainTextEdit(split), QStringLiteral("Text_W_ReportMemo"));
    Text_W_ReportMemo->setReadOnly(true);
    // The page shares its tab set's height with the chart's other pages.
    for (QWidget *part : {static_cast<QWidget *>(Sp_W_ReportHead), static_cast<QWidget *>(Sp_W_ReportAllList),
                          static_cast<QWidget *>(Text_W_ReportMemo)}) {
        part->setMinimumHeight(20);
        split->addWidget(part);
    }
    l->addWidget(split, 1);
    for (SpreadView *v : {Sp_W_ReportHead, Sp_W_ReportAllList}) {
        // The key is the view's object name, so the views must have their names before this loop
        // runs.
        window.grids.insert(v->objectName(), v);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    connectRows(Sp_W_ReportHead, &ReportsPanel::templateChosen, &ReportsPanel::templateDoubleClicked);
    connectRows(Sp_W_ReportAllList, &ReportsPanel::reportChosen, &ReportsPanel::reportDoubleClicked);
}

void ReportsPanel::connectRows(SpreadView *view, void (ReportsPanel::*chosen)(int),
                               void (ReportsPanel::*doubleClicked)(int))
{
    // Both signals are needed: this one follows keyboard moves, while clicked also catches a click
    // on the row that is already current. A click on another row runs the handler twice, which
    // only sets the same preview again. When no row is current the index has row -1, so the
    // handler is given 0.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, chosen](const QModelIndex &now) { (this->*chosen)(now.row() + 1); });
    connect(view, &SpreadView::clicked, this, [this, chosen](const QModelIndex &i) { (this->*chosen)(i.row() + 1); });
    connect(view, &SpreadView::doubleClicked, this,
            [this, doubleClicked](const QModelIndex &i) { (this->*doubleClicked)(i.row() + 1); });
}

void ReportsPanel::preview(const QString &text)
{
    m_window.screen().Text_W_ReportMemo = text;
    Text_W_ReportMemo->setPlainText(text);
}

void ReportsPanel::addToMemo(const QString &text)
{
    orv::chart::ChartScreen &s = m_window.screen();
    // The new memo is worked out from the screen's text, not from the box, and then replaces the
    // box's whole content if the window has one.
    s.Text_W_Memo = Notes::memoWithText(s.Text_W_Memo, text);
    if (m_window.Text_W_Memo)
        m_window.Text_W_Memo->setPlainText(s.Text_W_Memo);
}

void ReportsPanel::templateChosen(int row)
{
    if (const std::optional<QString> t = Notes::templatePreview(m_window.screen().Sp_W_ReportHead, row))
        preview(*t);
}

void ReportsPanel::templateDoubleClicked(int row)
{
    if (const std::optional<QString> t = Notes::templatePreview(m_window.screen().Sp_W_ReportHead, row)) {
        preview(*t);
        addToMemo(*t);
    }
}

void ReportsPanel::reportChosen(int row)
{
    if (const std::optional<QString> t = Notes::reportPreview(m_window.screen().Sp_W_ReportList, row))
        preview(*t);
}

void ReportsPanel::reportDoubleClicked(int row)
{
    const orv::app::SpreadModel &reports = m_window.screen().Sp_W_ReportList;
    // The finding is read straight from column 3, so the row is checked here: with 5 reports, rows
    // 1 to 5 pass, while 0 (the headings) and 6 do nothing.
    if (row < 1 || row > reports.MaxRows())
        return;
    preview(reports.text(row, 3));
    addToMemo(reports.text(row, 3));
}

} // namespace orv::chartwin
