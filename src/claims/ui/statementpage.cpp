/*
 * Builds a page of two tabs whose views show one shared set of grid models, and prints from those
 * same models. The constructor lays the models out, then each tab builder puts read-only views on
 * them and wires its buttons. A print button makes a printer and passes it to a print method,
 * which sends forms to a print job and returns the job's page count. The cover sheet is filled by
 * one button and printed by another, so the fill has to come first.
 */
#include "claims/ui/statementpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "claims/claimtab/claimlisttab.h"
#include "claims/claimtab/coversheet.h"
#include "claims/claimtab/statementprint.h"
#include "claims/ui/formprint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace orv::claims {

namespace {

// The view shows a model that the page holds in `grids`. With the edit triggers off the user can't
// type into a cell, while code can still change the model.
SpreadView *formView(SpreadModel &model, const QString &name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(name);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

QPushButton *pageButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

StatementPage::StatementPage(QWidget *parent) : QWidget(parent)
{
    // The models are laid out before the tab builders run, so each view starts on a grid that
    // already has its shape.
    claimtab::layoutStatementGrids(grids);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    Tab_W_Myu = new QTabWidget(this);
    Tab_W_Myu->setObjectName(QStringLiteral("Tab_W_Myu"));
    Tab_W_Myu->addTab(statementTab(), QStringLiteral("보험/보호/자보"));
    Tab_W_Myu->addTab(accidentTab(), QStringLiteral("산업재해 명세서"));
    layout->addWidget(Tab_W_Myu);
}

QWidget *StatementPage::statementTab()
{
    auto *tab = new QWidget(this);
    auto *l = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout;
    Com_W_MyuPrint = pageButton(QStringLiteral("명세서 출력"), QStringLiteral("Com_W_MyuPrint"), tab);
    row->addWidget(Com_W_MyuPrint);
    row->addWidget(new QLabel(QStringLiteral("명세서일련번호"), tab));
    Text_W_MyuNum = new QLineEdit(tab);
    Text_W_MyuNum->setObjectName(QStringLiteral("Text_W_MyuNum"));
    Text_W_MyuNum->setMaximumWidth(60);
    row->addWidget(Text_W_MyuNum);
    const QString positions[2] = {QStringLiteral("명세서 처음으로"), QStringLiteral("명세서 중간으로")};
    for (int i = 0; i < 2; ++i) {
        Com_W_MyuPosition[i] = pageButton(positions[i], QStringLiteral("Com_W_MyuPosition_%1").arg(i), tab);
        row->addWidget(Com_W_MyuPosition[i]);
        // `i` is captured by value because the click comes long after the loop variable has gone.
        connect(Com_W_MyuPosition[i], &QPushButton::clicked, this, [this, i] { Com_W_MyuPosition_Click(i); });
    }
    row->addStretch(1);
    l->addLayout(row);
    Sp_W_Myu = formView(grids.Sp_W_Myu, QStringLiteral("Sp_W_Myu"), tab);
    Sp_W_Hot = formView(grids.Sp_W_Hot, QStringLiteral("Sp_W_Hot"), tab);
    Sp_W_Hot->setMaximumWidth(260);
    // From here on `grids` is this local layout and hides the member of the same name, so the
    // views on the member's models have to be made above this line.
    auto *grids = new QHBoxLayout;
    grids->addWidget(Sp_W_Myu, 1);
    grids->addWidget(Sp_W_Hot);
    l->addLayout(grids, 1);
    connect(Com_W_MyuPrint, &QPushButton::clicked, this, &StatementPage::Com_W_MyuPrint_Click);
    return tab;
}

QWidget *StatementPage::accidentTab()
{
    auto *tab = new QWidget(this);
    auto *l = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout;
    Com_W_MyuPrintSan = pageButton(QStringLiteral("명세서 출력"), QStringLiteral("Com_W_MyuPrintSan"), tab);
    Com_W_OpenSan = pageButton(QStringLiteral("청구서 불러오기"), QStringLiteral("Com_W_OpenSan"), tab);
    SSCommand2 = pageButton(QStringLiteral("청구서 출력"), QStringLiteral("SSCommand2"), tab);
    row->addWidget(Com_W_MyuPrintSan);
    row->addWidget(Com_W_OpenSan);
    row->addWidget(SSCommand2);
    row->addWidget(new QLabel(QStringLiteral("마스터화일을 먼저 작성하셔야 합니다."), tab));
    row->addStretch(1);
    l->addLayout(row);
    Sp_SanHead = formView(grids.Sp_SanHead, QStringLiteral("Sp_SanHead"), tab);
    Sp_SanSlip = formView(grids.Sp_SanSlip, QStringLiteral("Sp_SanSlip"), tab);
    Sp_W_SanChong = formView(grids.Sp_W_SanChong, QStringLiteral("Sp_W_SanChong"), tab);
    l->addWidget(Sp_SanHead, 1);
    l->addWidget(Sp_SanSlip, 1);
    l->addWidget(Sp_W_SanChong, 1);
    connect(Com_W_MyuPrintSan, &QPushButton::clicked, this, &StatementPage::Com_W_MyuPrintSan_Click);
    connect(Com_W_OpenSan, &QPushButton::clicked, this, &StatementPage::Com_W_OpenSan_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &StatementPage::SSCommand2_Click);
    return tab;
}

// Searches the whole top-level window, as the lists belong to another page. The result depends on
// the combo box's object name: if none matches, the text is empty and no error is raised.
QString StatementPage::listText(const char *name) const
{
    const QWidget *top = window();
    const auto *box = top ? top->findChild<QComboBox *>(QString::fromLatin1(name)) : nullptr;
    return box ? box->currentText() : QString();
}

int StatementPage::printItemised(QPrinter &printer)
{
    FormPrintJob job(printer);
    // The callback borrows the local `job`, so it may only be called while this function runs. The
    // number box is passed as raw text, without a check here.
    claimtab::printItemisedStatement(grids.Sp_W_Myu, grids.Sp_W_Myu_Print, Text_W_MyuNum->text(), Clock::today(),
                                     [&job](const SpreadModel &form) { job.page(form); });
    return job.pages();
}

int StatementPage::printAccident(QPrinter &printer)
{
    FormPrintJob job(printer);
    claimtab::printAccidentStatement(grids.Sp_SanHead, grids.Sp_SanSlip, grids.Sp_SanSlip2,
                                     [&job](const SpreadModel &form) { job.page(form); });
    return job.pages();
}

int StatementPage::printCoverSheet(QPrinter &printer)
{
    FormPrintJob job(printer);
    // Sends the grid as it stands, without filling it, as a single page call.
    job.page(grids.Sp_W_SanChong);
    return job.pages();
}

void StatementPage::Com_W_MyuPrint_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printItemised(printer);
    MsgBox(QStringLiteral("명세서 출력 완료"), Msg::Information);
}

void StatementPage::showActiveRow()
{
    SpreadModel &myu = grids.Sp_W_Myu;
    if (myu.MaxRows() < 1)
        return;
    // Scrolling to the last row first means the second scroll always comes from the end of the
    // grid. Model indexes count rows from 0 and grid rows from 1, hence the `- 1`.
    Sp_W_Myu->scrollTo(myu.index(myu.MaxRows() - 1, 0));
    // A grid without an active row is given row 1. Otherwise an active row of 0 would ask for
    // model row -1, which is no valid index.
    myu.setActiveCell(1, std::max(myu.activeRow(), 1));
    Sp_W_Myu->scrollTo(myu.index(myu.activeRow() - 1, 0), QAbstractItemView::PositionAtTop);
}

void StatementPage::Com_W_MyuPosition_Click(int index)
{
    SpreadModel &myu = grids.Sp_W_Myu;
    myu.setActiveCell(1, myu.MaxRows());
    // Button 0 goes to row 1, the other to `kMyuFirstLine`. The active row set here is the one
    // that showActiveRow reads back and puts at the top.
    myu.setActiveCell(1, index == 0 ? 1 : claimtab::kMyuFirstLine);
    showActiveRow();
}

void StatementPage::Com_W_MyuPrintSan_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printAccident(printer);
}

void StatementPage::Com_W_OpenSan_Click()
{
    // Year, month and group are read at the moment of the click, so a later change in those lists
    // reaches the cover sheet only through another click.
    claimtab::fillCoverSheet(grids.Sp_W_SanChong, listText("Combo_W_YY"), listText("Combo_W_MM"),
                             claimtab::claimGroupOf(listText("Combo_W_AskGroup")), Setup_Rec(), Clock::today());
}

void StatementPage::SSCommand2_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printCoverSheet(printer);
}

} // namespace orv::claims
