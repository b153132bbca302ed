#include "frm_w_search_medi.h"

#include "app/ui/eventwatch.h"
#include "drugsearchpanel.h"

#include "app/text/trimspaces.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "masterdata/search/medilist.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

using namespace orv::masterdata;

namespace {
constexpr int kDialogWidth = 1000;
constexpr int kDialogHeight = 600;
} // namespace

frm_W_Search_Medi::frm_W_Search_Medi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Search_Medi"));
    setWindowTitle(QStringLiteral("약품 수가 색인"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_search = new DrugSearchPanel({QStringLiteral("유사"), QStringLiteral("복합"), QStringLiteral("마지막적용일"),
                                    QStringLiteral("자기수가")},
                                   this);
    layout->addWidget(m_search);
    connect(m_search, &DrugSearchPanel::searchRequested, this,
            [this](DrugSearchFrom from, int index) { runSearch(static_cast<int>(from), index); });

    Sp_W_MediList = new SpreadModel(this);
    setupList(*Sp_W_MediList, mediListColumns());
    m_list = new SpreadView(Sp_W_MediList, this);
    m_list->setObjectName(QStringLiteral("Sp_W_MediList"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    orv::app::watchEvents(m_list, this);
    orv::app::watchEvents(m_list->horizontalHeader()->viewport(), this);
    layout->addWidget(m_list, 1);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { Choose(i.row() + 1); });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { Heading_Sort(section + 1, Qt::AscendingOrder); });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { Choose(0); });

    auto *buttons = new QHBoxLayout;
    const char *const captions[] = {"선  택", "종  료 (Esc)"};
    for (int i = 0; i < 2; ++i) {
        Ribbon_W_Command[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        Ribbon_W_Command[i]->setAutoDefault(false);
        buttons->addWidget(Ribbon_W_Command[i]);
    }
    layout->addLayout(buttons);
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, [this] {
        Choose(Sp_W_MediList->activeRowInGrid());
    });
    connect(Ribbon_W_Command[1], &QPushButton::clicked, this, &frm_W_Search_Medi::reject);
    Class_W_SubFunction::Form_Center(this, kDialogWidth, kDialogHeight);
    Class_W_SubFunction::LoadAllPictures(this);
}

void frm_W_Search_Medi::showEvent(QShowEvent *event)
{
    m_search->clear();
    Sp_W_MediList->setMaxRows(0);
    QDialog::showEvent(event);
}

void frm_W_Search_Medi::runSearch(int from, int index)
{
    const std::optional<Sql> q = BuildDrugSearchQuery(static_cast<DrugSearchFrom>(from), index, m_search->boxes());
    if (!q)
        return;
    fillList(*Sp_W_MediList, *q);
    if (Sp_W_MediList->MaxRows() > 0)
        m_list->setCurrentIndex(Sp_W_MediList->index(0, 0));
    m_list->setFocus();
}

void frm_W_Search_Medi::Heading_Sort(int col, Qt::SortOrder order)
{
    if (Sp_W_MediList->MaxRows() > 0)
        Sp_W_MediList->sortBlock(-1, -1, -1, -1, col, order);
}

void frm_W_Search_Medi::Choose(int row)
{
    Public_Dim().Code_T = row >= 1 && row <= Sp_W_MediList->MaxRows()
                              ? orv::app::trimSpaces(Sp_W_MediList->text(row, kMediListCodeCol))
                              : QString();
    accept();
}

void frm_W_Search_Medi::reject()
{
    Public_Dim().Code_T.clear();
    QDialog::reject();
}

bool frm_W_Search_Medi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(Sp_W_MediList->activeRowInGrid());
            return true;
        }
    }
    if (watched == m_list->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const int section = m_list->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            if (section >= 0)
                Heading_Sort(section + 1, Qt::DescendingOrder);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
