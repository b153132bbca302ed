/*
 * Finds a screenee and hands the choice back through `Public_Dim`. Enter in a search box runs
 * `search` with that box's number and fills `persons`; the current row of the patient grid then
 * decides whose screenings are read into `screenings`. Enter or a double click on either grid ends
 * in `choosePatient` or `chooseScreening`, which write chart number, name and date and accept the
 * dialog. `reject` blanks the chart number, so the opener tells a choice from a cancel by that
 * field. Grid rows count from 1 in the models and from 0 in Qt's indexes, hence the +1 and -1.
 */
#include "screening/ui/frm_w_search_personlab.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/text/trimspaces.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "screening/desk/screeneesearch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::screening;

frm_W_Search_PersonLab::frm_W_Search_PersonLab(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Search_PersonLab"));
    setWindowTitle(QStringLiteral("검진 이름색인"));
    setModal(true);
    resize(900, 520);
    setupScreeneeList(persons);
    setupScreeningList(screenings, Clock::today());

    auto *outer = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    const char *labels[6] = {"챠트번호", "성명", "주민번호", "전화번호", "보호자", "주소"};
    for (int i = 0; i < 6; ++i) {
        Text_W_Search[i] = new QLineEdit(this);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        orv::app::watchEvents(Text_W_Search[i], this);
        boxes->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), 0, i);
        boxes->addWidget(Text_W_Search[i], 1, i);
    }
    outer->addLayout(boxes);
    auto *grids = new QHBoxLayout;
    Sp_W_PersonList = new SpreadView(&persons, this);
    Sp_W_PersonList->setObjectName(QStringLiteral("Sp_W_PersonList"));
    orv::app::watchEvents(Sp_W_PersonList, this);
    grids->addWidget(Sp_W_PersonList, 3);
    Sp_W_TotLabList = new SpreadView(&screenings, this);
    Sp_W_TotLabList->setObjectName(QStringLiteral("Sp_W_TotLabList"));
    orv::app::watchEvents(Sp_W_TotLabList, this);
    grids->addWidget(Sp_W_TotLabList, 1);
    outer->addLayout(grids, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Ribbon_W_Command[0] = commandButton(QStringLiteral("Ribbon_W_Command_0"), QStringLiteral("종료 (Esc)"), this);
    buttons->addWidget(Ribbon_W_Command[0]);
    // "종료 (Esc)" leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command[0]->setFocusPolicy(Qt::NoFocus);
    outer->addLayout(buttons);
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, &frm_W_Search_PersonLab::reject);

    // An invalid `before` has row -1, so the first selection loads too, while an invalid `now`, as
    // when the selection is lost, loads nothing.
    connect(Sp_W_PersonList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (now.isValid() && now.row() != before.row())
                    SearchLab_LoadScreenings(now.row() + 1);
            });
    connect(Sp_W_PersonList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { choosePatient(at.row() + 1); });
    connect(Sp_W_TotLabList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { chooseScreening(at.row() + 1); });
    QHeaderView *head = Sp_W_PersonList->horizontalHeader();
    connect(head, &QHeaderView::sectionClicked, this, [this](int section) {
        // `section` counts from 0 and the sort column from 1. An empty grid is left alone, as the
        // block would end at row 0.
        if (persons.MaxRows() > 0)
            persons.sortBlock(1, 1, persons.MaxCols(), persons.MaxRows(), section + 1, Qt::AscendingOrder);
    });
    // The custom policy turns a right click on the header into a signal, used below for the
    // descending sort; no menu opens.
    head->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(head, &QWidget::customContextMenuRequested, this, [this, head](const QPoint &at) {
        const int section = head->logicalIndexAt(at);
        if (section >= 0 && persons.MaxRows() > 0)
            persons.sortBlock(1, 1, persons.MaxCols(), persons.MaxRows(), section + 1, Qt::DescendingOrder);
    });
    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
}

void frm_W_Search_PersonLab::search(int box)
{
    Verdict failure;
    const int found = searchScreenees(persons, box, Text_W_Search[box]->text(), failure);
    // A negative count ends the search before the message and before either list is touched again.
    if (found < 0)
        return;
    Msg::show(failure);
    if (found == 0) {
        SearchLab_LoadScreenings(0);
        return;
    }
    Sp_W_PersonList->setFocus();
    Sp_W_PersonList->setCurrentIndex(persons.index(0, 0));
    // Needed besides the selection signal, which does not fire when the first row was already the
    // current one.
    SearchLab_LoadScreenings(1);
}

void frm_W_Search_PersonLab::SearchLab_LoadScreenings(int patientRow)
{
    const QString chartNo = patientRow > 0 ? persons.text(patientRow, 1) : QString();
    Msg::show(orv::screening::SearchLab_LoadScreenings(screenings, chartNo));
}

int frm_W_Search_PersonLab::activePatient() const
{
    return persons.activeRowInGrid();
}

void frm_W_Search_PersonLab::choosePatient(int patientRow)
{
    if (patientRow < 1 || patientRow > persons.MaxRows() || screenings.MaxRows() < 2)
        return;
    Public_Dim().ChartNo_T = trimSpaces(persons.text(patientRow, 1));
    Public_Dim().Nm_T = trimSpaces(persons.text(patientRow, 2));
    Public_Dim().Ymd_T = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    accept();
}

void frm_W_Search_PersonLab::chooseScreening(int line)
{
    const int patient = activePatient();
    if (patient < 1 || line < 1 || line > screenings.MaxRows())
        return;
    Public_Dim().ChartNo_T = trimSpaces(persons.text(patient, 1));
    Public_Dim().Nm_T = trimSpaces(persons.text(patient, 2));
    // The date is taken as displayed, not as stored, since the opener expects it with hyphens.
    Public_Dim().Ymd_T = screenings.data(screenings.index(line - 1, 0), Qt::DisplayRole).toString();
    accept();
}

void frm_W_Search_PersonLab::reject()
{
    // Name and date keep their values; only a blank chart number marks the cancel.
    Public_Dim().ChartNo_T.clear();
    QDialog::reject();
}

bool frm_W_Search_PersonLab::eventFilter(QObject *watched, QEvent *event)
{
    // The call is put off to the event loop so that it runs after the box has handled the focus,
    // and a mouse press that gave it. With `line` as context it is dropped if the box is deleted
    // first.
    if (event->type() == QEvent::FocusIn) {
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, line, [line] { Class_W_SubFunction::Text_Block(line); });
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed for the boxes and grids; passed on, it could press the dialog's
        // default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 6; ++i)
                if (watched == Text_W_Search[i]) {
                    search(i);
                    return true;
                }
            if (watched == Sp_W_PersonList) {
                choosePatient(activePatient());
                return true;
            }
            if (watched == Sp_W_TotLabList) {
                if (const int row = screenings.activeRowInGrid(); row > 0)
                    chooseScreening(row);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
