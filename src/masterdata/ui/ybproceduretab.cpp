#include "masterdata/ui/ybproceduretab.h"

#include "masterdata/usage/usagedetail.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv::masterdata {

namespace {

QGroupBox *frame(const char *caption, QWidget *parent)
{
    return new QGroupBox(QString::fromUtf8(caption), parent);
}

template <typename Box, size_t N>
void addBoxes(std::array<Box *, N> &boxes, const char *const (&captions)[N], const char *name, QGroupBox *parent)
{
    auto *layout = new QVBoxLayout(parent);
    for (size_t i = 0; i < N; ++i) {
        boxes[i] = new Box(QString::fromUtf8(captions[i]), parent);
        boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        layout->addWidget(boxes[i]);
    }
    layout->addStretch();
}

} // namespace

YbProcedureTab::YbProcedureTab(QWidget *parent) : QWidget(parent)
{
    auto *g = new QGridLayout(this);
    auto *area = frame("[ 처치면적 ]", this);
    auto *areaLayout = new QVBoxLayout(area);
    Spin_W_Area = new QSpinBox(area);
    Spin_W_Area->setObjectName(QStringLiteral("Spin_W_Area"));
    Spin_W_Area->setRange(0, 100);
    areaLayout->addWidget(Spin_W_Area);
    g->addWidget(area, 0, 0);

    auto *surgery = frame("[ 수술 구분 ]", this);
    addBoxes(Check_W_Susul, {"제2수술", "재 수술"}, "Check_W_Susul", surgery);
    g->addWidget(surgery, 1, 0);

    auto *surcharge = frame("[ 심야공휴산정 ]", this);
    addBoxes(Option_W_SimYa, {"산정 않함", "심야 산정", "공휴 산정"}, "Option_W_SimYa", surcharge);
    g->addWidget(surcharge, 2, 0);

    auto *drg = frame("[ DRG 수술구분 ]", this);
    addBoxes(Check_W_Drg, {"B(양측)", "S(소절개)", "L(복강경)"}, "Check_W_Drg", drg);
    g->addWidget(drg, 3, 0);

    auto *sites = frame("부위 선택", this);
    auto *siteLayout = new QVBoxLayout(sites);
    List_W_BuYee = new QListWidget(sites);
    List_W_BuYee->setObjectName(QStringLiteral("List_W_BuYee"));
    List_W_BuYee->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int n = kFirstDetail; n <= kLastDetail; ++n)
        List_W_BuYee->addItem(detailEntry(n)->text);
    siteLayout->addWidget(List_W_BuYee);
    g->addWidget(sites, 0, 1, 5, 1);

    Command_W_Proc = new QPushButton(QStringLiteral("챠트슬립에 적용"), this);
    Command_W_Proc->setObjectName(QStringLiteral("Command_W_Proc"));
    Command_W_Proc->setAutoDefault(false);
    g->addWidget(Command_W_Proc, 4, 0);
    g->setColumnStretch(1, 1);
    connect(Command_W_Proc, &QPushButton::clicked, this, [this] { emit chosen(buildProcedureCode(choice())); });
}

void YbProcedureTab::reset() { preselect(QString()); }

void YbProcedureTab::preselect(const QString &code)
{
    const ProcedureChoice c = procedurePreselection(code);
    Spin_W_Area->setValue(c.area);
    Check_W_Susul[0]->setChecked(c.secondSurgery);
    Check_W_Susul[1]->setChecked(c.reOperation);
    Option_W_SimYa[c.surcharge]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        Check_W_Drg[i]->setChecked(c.drg[i]);
    List_W_BuYee->clearSelection();
    for (int r = 0; r < List_W_BuYee->count(); ++r)
        if (c.siteKeys.contains(List_W_BuYee->item(r)->text().left(2)))
            List_W_BuYee->item(r)->setSelected(true);
    if (!c.siteKeys.isEmpty())
        List_W_BuYee->scrollToItem(List_W_BuYee->selectedItems().value(0));
}

ProcedureChoice YbProcedureTab::choice() const
{
    ProcedureChoice c;
    for (int i = 0; i < 3; ++i)
        if (Option_W_SimYa[i]->isChecked())
            c.surcharge = i;
    c.secondSurgery = Check_W_Susul[0]->isChecked();
    c.reOperation = Check_W_Susul[1]->isChecked();
    for (int i = 0; i < 3; ++i)
        c.drg[i] = Check_W_Drg[i]->isChecked();
    for (int r = 0; r < List_W_BuYee->count(); ++r)
        if (List_W_BuYee->item(r)->isSelected())
            c.siteKeys << List_W_BuYee->item(r)->text().left(2);
    c.area = Spin_W_Area->value();
    return c;
}

} // namespace orv::masterdata
