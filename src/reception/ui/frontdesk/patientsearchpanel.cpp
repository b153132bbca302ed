/*
 * Searches patients by one of six fields and lists the matches in a sortable grid. Key presses in
 * the boxes and the grid arrive in eventFilter(): Enter in a box runs search(), which fills the
 * grid and moves the focus there, and Enter in the grid emits picked(). What a pick means is left
 * to whoever is connected. Rows and columns count from 1 in the panel's methods, while Qt's model
 * indexes count from 0.
 */
#include "reception/ui/frontdesk/patientsearchpanel.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "reception/frontdesk/patientsearch.h"
#include "reception/ui/frontdesk/programdb.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace orv::app;

namespace orv::reception {

PatientSearchPanel::PatientSearchPanel(bool dialogHeadings, QWidget *parent) : QWidget(parent)
{
    static const char *const kLabels[6] = {"챠트번호", "수진자명", "주민번호", "전화번호", "보호자명", "주소"};
    static const char *const kDesk[kPersonListCols] = {"챠트번호", "수진자",   "주민번호", "전화번호", "보호자",
                                                       "주  소",   "조합기호", "분",       "증번호",   "최근내원일"};
    static const char *const kDialog[kPersonListCols] = {"챠트번호", "수진자성명", "주민번호", "전화번호",
                                                         "보호자성명", "주  소",   "조합기호", "분류",
                                                         "증번호",   "최근내원일"};
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        Text_W_Search[i] = new QLineEdit(this);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        orv::app::watchEvents(Text_W_Search[i], this);
        grid->addWidget(new QLabel(QString::fromUtf8(kLabels[i]), this), 0, i);
        grid->addWidget(Text_W_Search[i], 1, i);
    }
    Sp_W_PersonList = new SpreadModel(this);
    setupPersonList(*Sp_W_PersonList);
    // Row 0 holds the headings, and column c takes entry c - 1 of the array.
    for (int c = 1; c <= kPersonListCols; ++c)
        Sp_W_PersonList->setText(0, c, QString::fromUtf8((dialogHeadings ? kDialog : kDesk)[c - 1]));
    m_view = new SpreadView(Sp_W_PersonList, this);
    m_view->setObjectName(QStringLiteral("Sp_W_PersonList"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    orv::app::watchEvents(m_view, this);
    // Without this policy the header would not emit customContextMenuRequested, on which the
    // descending sort rests.
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(section + 1, false); });
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Beyond the last section logicalIndexAt() gives -1, which becomes column 0 and is dropped
        // by sortBy().
        sortBy(m_view->horizontalHeader()->logicalIndexAt(pos) + 1, true);
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { emit picked(i.row() + 1); });
    grid->addWidget(m_view, 2, 0, 1, 6);
}

void PatientSearchPanel::search(int box)
{
    QLineEdit *e = Text_W_Search[box];
    if (e->text().trimmed().isEmpty())
        return;
    AdoConnection *db = openProgramDb();
    if (!db)
        return;
    const int n = searchPatients(*db, box, e->text(), *Sp_W_PersonList);
    // The value -2 marks a failed query, and the connection's first error is shown.
    if (n == -2) {
        MsgBox(db->Errors.value(0));
        return;
    }
    // Index (0, 0) is data row 1. With the focus in the grid, a second Enter picks that row; with
    // no match the focus stays in the box for another try.
    if (n > 0) {
        m_view->setCurrentIndex(Sp_W_PersonList->index(0, 0));
        m_view->setFocus();
    }
}

int PatientSearchPanel::activeRow() const
{
    return Sp_W_PersonList->activeRowInGrid();
}

QString PatientSearchPanel::cell(int row, int col) const { return Sp_W_PersonList->text(row, col).trimmed(); }

void PatientSearchPanel::sortBy(int col, bool descending)
{
    if (Sp_W_PersonList->MaxRows() == 0 || col < 1)
        return;
    // The sort covers rows 1 to MaxRows over all the list's columns, so that a patient's cells
    // stay together.
    M_DefModule::Spread_Sort(*Sp_W_PersonList, col, descending ? Qt::DescendingOrder : Qt::AscendingOrder, 1,
                             kPersonListCols, 1, Sp_W_PersonList->MaxRows());
}

bool PatientSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Falls through to the base class, so the box still gets its focus event.
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit *e : Text_W_Search)
            if (watched == e)
                Class_W_SubFunction::Text_Block(e);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        for (int i = 0; i < 6; ++i)
            if (watched == Text_W_Search[i] && enter) {
                search(i);
                return true;
            }
        // activeRow() is tested so that an empty grid emits no pick; returning true uses the Enter
        // up.
        if (watched == m_view && enter && activeRow() > 0) {
            emit picked(activeRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::reception
