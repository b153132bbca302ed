#include "masterdata/ui/ybprescriptiontab.h"

#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/spreadview.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/usagecompose.h"
#include "masterdata/usage/usagestore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::masterdata {

namespace {

const char *const kListFrames[] = {"[ 1.투여횟수 ]", "[ 2.처방용법 ]", "[ 3.처방용법 ]", "[ 4.매식 간,후,전 ]",
                                   "[ 5.복용 시간 ]"};
// The table of each tick list, and the setup grid's text column of each table.
constexpr int kListTables[] = {1, 2, 2, 4, 5};
constexpr std::pair<int, int> kSetupColumns[] = {{2, 1}, {4, 2}, {6, 4}, {8, 5}};
const char *const kSetupHeadings[] = {"1", "투여횟수", "2,3", "용법", "4", "간,후,전", "5", "시간"};
constexpr int kMealRows = 4;
constexpr int kMealCol = 6;

QPushButton *button(const char *caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

YbPrescriptionTab::YbPrescriptionTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    Tab_W_Ps = new QTabWidget(this);
    Tab_W_Ps->setObjectName(QStringLiteral("Tab_W_Ps"));
    Tab_W_Ps->addTab(buildSelection(), QStringLiteral("처방전 용법 선택"));
    Tab_W_Ps->addTab(buildSetup(), QStringLiteral("처방전 용법 설정"));
    layout->addWidget(Tab_W_Ps);
}

QWidget *YbPrescriptionTab::buildSelection()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    for (int p = 0; p < 5; ++p) {
        auto *frame = new QGroupBox(QString::fromUtf8(kListFrames[p]), page);
        auto *box = new QVBoxLayout(frame);
        List_W_Ps[p] = new QListWidget(frame);
        List_W_Ps[p]->setObjectName(QStringLiteral("List_W_Ps_%1").arg(p));
        box->addWidget(List_W_Ps[p]);
        g->addWidget(frame, 0, p);
        connect(List_W_Ps[p], &QListWidget::itemChanged, this, [this, p](QListWidgetItem *i) { tickChanged(p, i); });
    }
    auto *codeFrame = new QGroupBox(QStringLiteral("[ 처방전 용법 코드 ]"), page);
    auto *cg = new QGridLayout(codeFrame);
    Sp_W_PsCode = new SpreadModel(1, 5, this);
    for (int c = 1; c <= 5; ++c) {
        Sp_W_PsCode->setText(0, c, QString::number(c));
        Sp_W_PsCode->setColumnWidth(c, 3);
    }
    auto *codeView = new SpreadView(Sp_W_PsCode, codeFrame);
    codeView->setObjectName(QStringLiteral("Sp_W_PsCode"));
    codeView->setMaximumHeight(codeView->verticalHeader()->defaultSectionSize() * 3);
    cg->addWidget(codeView, 0, 0, 1, 4);
    const char *const captions[] = {"모음장 등록", "챠트슬립에 적용", "취      소", "C l e a r"};
    for (int i = 0; i < 4; ++i) {
        Command_W_Ps[i] = button(captions[i], QStringLiteral("Command_W_Ps_%1").arg(i), codeFrame);
        cg->addWidget(Command_W_Ps[i], 1, i);
    }
    g->addWidget(codeFrame, 1, 0, 1, 3);
    connect(Command_W_Ps[0], &QPushButton::clicked, this, &YbPrescriptionTab::addFavourite);
    connect(Command_W_Ps[1], &QPushButton::clicked, this, [this] { emit chosen(code()); });
    connect(Command_W_Ps[2], &QPushButton::clicked, this, &YbPrescriptionTab::cancelled);
    connect(Command_W_Ps[3], &QPushButton::clicked, this, [this] { Sp_W_PsCode->clearText(1, 1, 5, 1); });

    auto *favFrame = new QGroupBox(QStringLiteral("[ 처방전 용법 모음장 ]"), page);
    auto *fg = new QGridLayout(favFrame);
    Sp_W_PsSelect = new SpreadModel(0, 2, this);
    Sp_W_PsSelect->setText(0, 1, QStringLiteral("용법 코드"));
    Sp_W_PsSelect->setText(0, 2, QStringLiteral("용법 내용"));
    Sp_W_PsSelect->setColumnWidth(1, 8);
    Sp_W_PsSelect->setColumnWidth(2, 40);
    Sp_W_PsSelect->setLocked(1, true);
    Sp_W_PsSelect->setLocked(2, true);
    m_favourites = new SpreadView(Sp_W_PsSelect, favFrame);
    m_favourites->setObjectName(QStringLiteral("Sp_W_PsSelect"));
    m_favourites->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_favourites->setSelectionMode(QAbstractItemView::SingleSelection);
    fg->addWidget(m_favourites, 0, 0, 1, 2);
    const char *const favCaptions[] = {"모음장 삭제", "챠트슬립에 적용"};
    for (int i = 0; i < 2; ++i) {
        Command_W_PsSelect[i] = button(favCaptions[i], QStringLiteral("Command_W_PsSelect_%1").arg(i), favFrame);
        fg->addWidget(Command_W_PsSelect[i], 1, i);
    }
    g->addWidget(favFrame, 1, 3, 1, 2);
    g->setRowStretch(0, 3);
    g->setRowStretch(1, 2);
    connect(m_favourites, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { favouriteClicked(i.row() + 1); });
    connect(m_favourites, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        emit chosen(trimSpaces(Sp_W_PsSelect->text(i.row() + 1, 1)));
    });
    connect(Command_W_PsSelect[0], &QPushButton::clicked, this, &YbPrescriptionTab::deleteFavourite);
    connect(Command_W_PsSelect[1], &QPushButton::clicked, this, [this] {
        const QModelIndexList rows = m_favourites->selectionModel()->selectedRows();
        if (rows.isEmpty())
            emit cancelled();
        else
            emit chosen(trimSpaces(Sp_W_PsSelect->text(rows.first().row() + 1, 1)));
    });
    return page;
}

QWidget *YbPrescriptionTab::buildSetup()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    Sp_W_PsSetup = new SpreadModel(Class_W_Yb::kPsRows, 8, this);
    for (int c = 1; c <= 8; ++c) {
        Sp_W_PsSetup->setText(0, c, QString::fromUtf8(kSetupHeadings[c - 1]));
        Sp_W_PsSetup->setColumnWidth(c, c % 2 ? 3 : 22);
        if (c % 2)
            Sp_W_PsSetup->setLocked(c, true);
    }
    for (int r = 1; r <= Class_W_Yb::kPsRows; ++r)
        for (int c = 1; c <= 7; c += 2)
            Sp_W_PsSetup->setText(r, c, usageRowChar(r - 1));
    const QStringList meals{QString(), QStringLiteral("매식 간"), QStringLiteral("매식 후"), QStringLiteral("매식 전")};
    for (int r = 1; r <= kMealRows; ++r)
        Sp_W_PsSetup->setComboList(r, kMealCol, meals, true);
    auto *view = new SpreadView(Sp_W_PsSetup, page);
    view->setObjectName(QStringLiteral("Sp_W_PsSetup"));
    layout->addWidget(view);
    Command_W_PsSetup = button("저  장 (Ins)", QStringLiteral("Command_W_PsSetup"), page);
    Command_W_PsSetup->setShortcut(QKeySequence(Qt::Key_Insert));
    layout->addWidget(Command_W_PsSetup, 0, Qt::AlignRight);
    connect(Command_W_PsSetup, &QPushButton::clicked, this, &YbPrescriptionTab::saveSetup);
    return page;
}

void YbPrescriptionTab::load(const QString &userId)
{
    m_userId = userId;
    Tab_W_Ps->setCurrentIndex(0);
    for (int r = 0; r < Class_W_Yb::kPsRows; ++r)
        for (const auto &[col, table] : kSetupColumns)
            Sp_W_PsSetup->setText(r + 1, col, Yb().Ps_Yb_T(r, table));
    for (int p = 0; p < 5; ++p) {
        QSignalBlocker quiet(List_W_Ps[p]);
        List_W_Ps[p]->clear();
        for (int r = 0; r < Class_W_Yb::kPsRows; ++r) {
            auto *item = new QListWidgetItem(tickListItem(r, Yb().Ps_Yb_T(r, kListTables[p])), List_W_Ps[p]);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    Sp_W_PsCode->clearText(1, 1, 5, 1);
    loadFavourites();
}

void YbPrescriptionTab::preselect(const QString &code)
{
    const std::array<int, 5> rows = prescriptionRows(code);
    for (int p = 0; p < 5; ++p)
        if (rows[p] >= 0)
            List_W_Ps[p]->item(rows[p])->setCheckState(Qt::Checked);
}

QString YbPrescriptionTab::code() const
{
    std::array<QString, 5> cells;
    for (int c = 1; c <= 5; ++c)
        cells[c - 1] = Sp_W_PsCode->text(1, c);
    return codeRowCode(cells);
}

void YbPrescriptionTab::tickChanged(int list, QListWidgetItem *item)
{
    if (item->checkState() != Qt::Checked)
        return;
    QListWidget *w = List_W_Ps[list];
    {
        QSignalBlocker quiet(w);
        for (int r = 0; r < w->count(); ++r)
            if (w->item(r) != item)
                w->item(r)->setCheckState(Qt::Unchecked);
    }
    w->viewport()->update();
    Sp_W_PsCode->setText(1, list + 1, item->text().left(1));
}

void YbPrescriptionTab::loadFavourites()
{
    const QList<Favourite> favourites = orv::masterdata::loadFavourites(m_userId);
    Sp_W_PsSelect->setMaxRows(0);
    Sp_W_PsSelect->setMaxRows(static_cast<int>(favourites.size()));
    for (int r = 1; r <= favourites.size(); ++r) {
        Sp_W_PsSelect->setText(r, 1, favourites.at(r - 1).code);
        Sp_W_PsSelect->setText(r, 2, favourites.at(r - 1).name);
    }
    m_favourites->clearSelection();
}

void YbPrescriptionTab::favouriteClicked(int row)
{
    const QString favourite = trimSpaces(Sp_W_PsSelect->text(row, 1));
    for (int c = 1; c <= 5; ++c)
        Sp_W_PsCode->setText(1, c, favourite.mid(c - 1, 1));
}

void YbPrescriptionTab::addFavourite()
{
    const QString c = code();
    const QString text = Yb().Yb_To_Text_T(c, 12, 0, false);
    Msg::show(saveFavourite(m_userId, c, text));
    loadFavourites();
}

void YbPrescriptionTab::deleteFavourite()
{
    const QModelIndexList rows = m_favourites->selectionModel()->selectedRows();
    if (Sp_W_PsSelect->MaxRows() == 0 || rows.isEmpty())
        return;
    Msg::show(orv::masterdata::deleteFavourite(m_userId, trimSpaces(Sp_W_PsSelect->text(rows.first().row() + 1, 1))));
    loadFavourites();
}

void YbPrescriptionTab::saveSetup()
{
    for (int r = 0; r < Class_W_Yb::kPsRows; ++r)
        for (const auto &[col, table] : kSetupColumns)
            Yb().setPs_Yb_T(r, table, trimSpaces(Sp_W_PsSetup->text(r + 1, col)));
    const Verdict v = Yb().Insert_Ps_Yb();
    Msg::show(v.ok ? Verdict::told(QStringLiteral("처방전 용법 저장 완료")) : v);
}

} // namespace orv::masterdata
