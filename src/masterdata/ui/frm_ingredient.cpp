#include "frm_ingredient.h"

#include "app/text/trimspaces.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "masterdata/db/masterlist.h"
#include "masterdata/search/ingredientquery.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace orv::app;

using namespace orv::masterdata;

namespace {
constexpr int kPickerWidth = 640;
constexpr int kPickerHeight = 520;
const QString kUp = QStringLiteral(" △");
const QString kDown = QStringLiteral(" ▽");

// The busy pointer for the life of the scope.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
} // namespace

Frm_Ingredient::Frm_Ingredient(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Ingredient"));
    setWindowTitle(QStringLiteral("성분처방"));
    setModal(true);
    auto *g = new QGridLayout(this);
    auto *title = new QLabel(QStringLiteral("            검색된 성분 중에서 처방할  성분을 선택하세요."), this);
    g->addWidget(title, 0, 0, 1, 5);
    Text_Find = new QLineEdit(this);
    Text_Find->setObjectName(QStringLiteral("Text_Find"));
    Opt_Find[0] = new QRadioButton(QStringLiteral("명칭"), this);
    Opt_Find[1] = new QRadioButton(QStringLiteral("코드"), this);
    for (int i = 0; i < 2; ++i)
        Opt_Find[i]->setObjectName(QStringLiteral("Opt_Find_%1").arg(i));
    Opt_Find[0]->setChecked(true);
    Com_Find = new QPushButton(QStringLiteral("찾  기"), this);
    Com_Find->setObjectName(QStringLiteral("Com_Find"));
    Com_Find->setAutoDefault(false);
    g->addWidget(Text_Find, 1, 0, 1, 2);
    g->addWidget(Opt_Find[0], 1, 2);
    g->addWidget(Opt_Find[1], 1, 3);
    g->addWidget(Com_Find, 1, 4);

    Sp_Ingredient = new SpreadModel(this);
    setupList(*Sp_Ingredient, {{"ID ", "id"}, {"성분코드", "code"}, {"성분명칭", "nmunit"}});
    m_list = new SpreadView(Sp_Ingredient, this);
    m_list->setObjectName(QStringLiteral("Sp_Ingredient"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->addWidget(m_list, 2, 0, 1, 5);

    const char *const captions[] = {"선  택", "닫  기"};
    for (int i = 0; i < 2; ++i) {
        Com_Ingredient[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Com_Ingredient[i]->setObjectName(QStringLiteral("Com_Ingredient_%1").arg(i));
        Com_Ingredient[i]->setAutoDefault(false);
        g->addWidget(Com_Ingredient[i], 3, 3 + i);
    }
    connect(Com_Find, &QPushButton::clicked, this, &Frm_Ingredient::List_Fill);
    connect(Text_Find, &QLineEdit::returnPressed, this, &Frm_Ingredient::List_Fill);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { Heading_Click(section + 1); });
    connect(Com_Ingredient[0], &QPushButton::clicked, this, &Frm_Ingredient::Choose);
    connect(Com_Ingredient[1], &QPushButton::clicked, this, &QDialog::reject);
    Class_W_SubFunction::Form_Center(this, kPickerWidth, kPickerHeight);
}

void Frm_Ingredient::showEvent(QShowEvent *event)
{
    Ing_Code.clear();
    Ing_Name.clear();
    QDialog::showEvent(event);
    List_Fill();
}

void Frm_Ingredient::List_Fill()
{
    BusyPointer busy;
    fillList(*Sp_Ingredient, IngredientQuery(Text_Find->text(), Opt_Find[1]->isChecked()));
    for (int c = 1; c <= Sp_Ingredient->MaxCols(); ++c) {
        QString heading = Sp_Ingredient->text(0, c);
        Sp_Ingredient->setText(0, c, heading.remove(kUp).remove(kDown));
    }
    Sp_Ingredient->setText(0, 1, QStringLiteral("ID ") + QStringLiteral("△"));
    if (Sp_Ingredient->MaxRows() > 0)
        m_list->setCurrentIndex(Sp_Ingredient->index(0, 0));
}

void Frm_Ingredient::Heading_Click(int col)
{
    BusyPointer busy;
    const bool wasUp = Sp_Ingredient->text(0, col).endsWith(QStringLiteral("△"));
    for (int c = 1; c <= Sp_Ingredient->MaxCols(); ++c) {
        QString heading = Sp_Ingredient->text(0, c);
        Sp_Ingredient->setText(0, c, heading.remove(kUp).remove(kDown));
    }
    Sp_Ingredient->sortBlock(-1, -1, -1, -1, col, wasUp ? Qt::DescendingOrder : Qt::AscendingOrder);
    Sp_Ingredient->setText(0, col, Sp_Ingredient->text(0, col) + (wasUp ? kDown : kUp));
}

void Frm_Ingredient::Choose()
{
    const int row = Sp_Ingredient->activeRowInGrid();
    Ing_Code = row >= 1 ? orv::app::trimSpaces(Sp_Ingredient->text(row, 2)) : QString();
    Ing_Name = row >= 1 ? orv::app::trimSpaces(Sp_Ingredient->text(row, 3)) : QString();
    accept();
}
