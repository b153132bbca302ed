#include "drugsearchpanel.h"

#include "app/text/trimspaces.h"
#include "app/ui/combofillers.h"
#include "app/ui/eventwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace orv::app;

namespace orv::masterdata {

namespace {
const char *const kListLabels[] = {"보험", "확장", "적용", "청구", "일반", "마약", "제약회사"};
const char *const kTextLabels[] = {"약품,수가코드", "연합코드", "한글명칭", "영문명칭"};
} // namespace

void fillMediClassLists(QComboBox *const *lists)
{
    using namespace Class_W_SubFunction;
    Combo_Item_In_MediBoHumBun(lists[0]);
    Combo_Item_In_MediHakJangBun(lists[1]);
    Combo_Item_In_MediWonNeWeBun(lists[2]);
    Combo_Item_In_MediChongGuBun(lists[3]);
    Combo_Item_In_MediILBanBun(lists[4]);
    Combo_Item_In_MediMaYakBun(lists[5]);
}

DrugSearchPanel::DrugSearchPanel(const QStringList &optionCaptions, QWidget *parent) : QWidget(parent)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        Text_W_Search[i] = new QLineEdit(this);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        g->addWidget(new QLabel(QString::fromUtf8(kTextLabels[i]), this), 0, i);
        g->addWidget(Text_W_Search[i], 1, i);
        connect(Text_W_Search[i], &QLineEdit::returnPressed, this, [this, i] {
            if (!orv::app::trimSpaces(Text_W_Search[i]->text()).isEmpty())
                emit searchRequested(DrugSearchFrom::TextBox, i);
        });
    }
    for (int i = 0; i < 7; ++i) {
        Combo_W_Search[i] = new QComboBox(this);
        Combo_W_Search[i]->setObjectName(QStringLiteral("Combo_W_Search_%1").arg(i));
        orv::app::watchEvents(Combo_W_Search[i], this);
        g->addWidget(new QLabel(QString::fromUtf8(kListLabels[i]), this), 2, i);
        g->addWidget(Combo_W_Search[i], 3, i);
    }
    Combo_W_Search[6]->setEditable(true);
    Combo_W_Search[6]->setInsertPolicy(QComboBox::NoInsert);
    orv::app::watchEvents(Combo_W_Search[6]->lineEdit(), this);
    for (int i = 0; i < 4; ++i) {
        Check_W_Search[i] = new QCheckBox(optionCaptions.value(i), this);
        Check_W_Search[i]->setObjectName(QStringLiteral("Check_W_Search_%1").arg(i));
        g->addWidget(Check_W_Search[i], 1, 4 + i);
    }
    fillMediClassLists(Combo_W_Search);
}

DrugSearchBoxes DrugSearchPanel::boxes() const
{
    DrugSearchBoxes b;
    for (int i = 0; i < 6; ++i)
        b.classPosition[i] = Combo_W_Search[i]->currentIndex();
    b.maker = Combo_W_Search[6]->currentText();
    for (int i = 0; i < 4; ++i)
        b.text[i] = Text_W_Search[i]->text();
    b.similar = Check_W_Search[0]->isChecked();
    b.combined = Check_W_Search[1]->isChecked();
    b.newestOnly = Check_W_Search[2]->isChecked();
    b.ownOnly = Check_W_Search[3]->isChecked();
    return b;
}

void DrugSearchPanel::clear()
{
    for (QLineEdit *t : Text_W_Search)
        t->clear();
    for (int i = 0; i < 6; ++i)
        Combo_W_Search[i]->setCurrentIndex(-1);
    Combo_W_Search[6]->setEditText(QString());
    for (QCheckBox *c : Check_W_Search)
        c->setChecked(false);
}

bool DrugSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    for (int i = 0; i < 7; ++i) {
        if (watched == Combo_W_Search[i] || (i == 6 && watched == Combo_W_Search[6]->lineEdit())) {
            emit searchRequested(DrugSearchFrom::List, i);
            return true;
        }
    }
    return false;
}

} // namespace orv::masterdata
