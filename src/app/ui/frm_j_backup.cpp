#include "app/ui/frm_j_backup.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/records/tableexport.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace {
constexpr int kWidthPx = 5130 / 15;
constexpr int kHeightPx = 6525 / 15;
constexpr int kFirstRow = 2;
constexpr int kRows = 12;
constexpr int kNameCol = 2;
constexpr int kTickCol = 3;

QString dateText(const QDateEdit *box) { return box->text().trimmed().remove(QLatin1Char('-')); }
} // namespace

Frm_J_Backup::Frm_J_Backup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm_J_Backup"));
    setWindowTitle(QStringLiteral("DB백업"));

    auto *layout = new QVBoxLayout(this);
    auto *range = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QDateEdit(Clock::today(), this);
        m_dates[i]->setObjectName(QStringLiteral("Dcombo_date_%1").arg(i));
        m_dates[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        m_dates[i]->setCalendarPopup(true);
        range->addWidget(m_dates[i]);
        if (i == 0)
            range->addWidget(new QLabel(QStringLiteral("  ~ "), this));
    }
    layout->addLayout(range);

    m_sp = new SpreadModel(kRows, kTickCol, this);
    m_view = new SpreadView(m_sp, this);
    m_view->setObjectName(QStringLiteral("Sp"));
    layout->addWidget(m_view);
    fillList();

    auto *buttons = new QHBoxLayout;
    m_exec = new QPushButton(QStringLiteral("실행"), this);
    m_exec->setObjectName(QStringLiteral("Cmd_Exec"));
    m_exit = new QPushButton(QStringLiteral("종료"), this);
    m_exit->setObjectName(QStringLiteral("Cmd_exit"));
    // A press leaves an open cell edit to the window's going, which cancels it.
    m_exit->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(m_exec);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    connect(m_exec, &QPushButton::clicked, this, &Frm_J_Backup::Cmd_Exec_Click);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    Class_W_SubFunction::Form_Center(this, kWidthPx, kHeightPx);
    Class_W_SubFunction::LoadAllPictures(this);
}

void Frm_J_Backup::fillList()
{
    m_sp->setText(0, kNameCol, QStringLiteral("DB명"));
    m_sp->setText(0, kTickCol, QStringLiteral("선택"));
    m_sp->setCellType(kTickCol, SpreadModel::CellType::Check);
    m_sp->setLocked(1, true);
    m_sp->setLocked(kNameCol, true);
    const QStringList tables = TableExport::tables();
    for (int i = 0; i < tables.size(); ++i) {
        m_sp->setText(kFirstRow + i, 1, QString::number(i + 1));
        m_sp->setText(kFirstRow + i, kNameCol, tables.at(i));
        m_sp->setChecked(kFirstRow + i, kTickCol, false);
    }
    m_view->applyLayout();
}

void Frm_J_Backup::Cmd_Exec_Click()
{
    QStringList ticked;
    for (int row = kFirstRow; row <= m_sp->MaxRows(); ++row) {
        const QString table = m_sp->text(row, kNameCol).trimmed();
        if (table.isEmpty())
            break;
        if (m_sp->checked(row, kTickCol))
            ticked << table;
    }
    Msg::show(TableExport::Export_Run(ticked, dateText(m_dates[0]), dateText(m_dates[1])));
}
