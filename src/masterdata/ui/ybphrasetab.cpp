#include "masterdata/ui/ybphrasetab.h"

#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/spreadview.h"
#include "masterdata/usage/usagecompose.h"
#include "masterdata/usage/usagestore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::masterdata {

namespace {

// The cells column by column, top to bottom.
template <typename F>
void eachCell(const QTableWidget *grid, F f)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        for (int r = 0; r < grid->rowCount(); ++r)
            f(grid->item(r, c));
}
} // namespace

YbPhraseTab::YbPhraseTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    Tab_W_Phrase = new QTabWidget(this);
    Tab_W_Phrase->setObjectName(QStringLiteral("Tab_W_Phrase"));
    Tab_W_Phrase->addTab(buildSelection(), QStringLiteral("추가용법 선택"));
    Tab_W_Phrase->addTab(buildSetup(), QStringLiteral("추가용법 설정"));
    layout->addWidget(Tab_W_Phrase);
}

QWidget *YbPhraseTab::buildSelection()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    auto *gridFrame = new QGroupBox(QStringLiteral("[ 추가용법 선택 ]"), page);
    auto *gl = new QVBoxLayout(gridFrame);
    Sp_W_Phrase = new QTableWidget(gridFrame);
    Sp_W_Phrase->setObjectName(QStringLiteral("Sp_W_Phrase"));
    Sp_W_Phrase->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_Phrase->horizontalHeader()->setMinimumSectionSize(120);
    gl->addWidget(Sp_W_Phrase);
    g->addWidget(gridFrame, 0, 0, 1, 3);
    auto *textFrame = new QGroupBox(QStringLiteral("[ 추가용법 적용 ]"), page);
    auto *tl = new QVBoxLayout(textFrame);
    Text_W_Phrase = new QLineEdit(textFrame);
    Text_W_Phrase->setObjectName(QStringLiteral("Text_W_Phrase"));
    tl->addWidget(Text_W_Phrase);
    g->addWidget(textFrame, 1, 0, 1, 3);
    const char *const captions[] = {"차트슬립에 적용", "Clear", "취    소"};
    for (int i = 0; i < 3; ++i) {
        Command_W_Phrase[i] = new QPushButton(QString::fromUtf8(captions[i]), page);
        Command_W_Phrase[i]->setObjectName(QStringLiteral("Command_W_Phrase_%1").arg(i));
        Command_W_Phrase[i]->setAutoDefault(false);
        g->addWidget(Command_W_Phrase[i], 2, i);
    }
    connect(Sp_W_Phrase, &QTableWidget::itemChanged, this, &YbPhraseTab::tickChanged);
    connect(Command_W_Phrase[0], &QPushButton::clicked, this, [this] { emit chosen(trimSpaces(Text_W_Phrase->text())); });
    connect(Command_W_Phrase[1], &QPushButton::clicked, this, &YbPhraseTab::clearPhrases);
    connect(Command_W_Phrase[2], &QPushButton::clicked, this, &YbPhraseTab::cancelled);
    return page;
}

QWidget *YbPhraseTab::buildSetup()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    Sp_W_PhraseSetup = new SpreadModel(this);
    auto *view = new SpreadView(Sp_W_PhraseSetup, page);
    view->setObjectName(QStringLiteral("Sp_W_PhraseSetup"));
    layout->addWidget(view);
    Command_W_PhraseSetup = new QPushButton(QStringLiteral("저  장"), page);
    Command_W_PhraseSetup->setObjectName(QStringLiteral("Command_W_PhraseSetup"));
    Command_W_PhraseSetup->setAutoDefault(false);
    layout->addWidget(Command_W_PhraseSetup, 0, Qt::AlignRight);
    connect(Command_W_PhraseSetup, &QPushButton::clicked, this, &YbPhraseTab::saveSetup);
    return page;
}

void YbPhraseTab::loadPhrases()
{
    const QList<Phrase> phrases = orv::masterdata::loadPhrases();
    const PhraseShape shape = phraseShape(phrases);
    QSignalBlocker quiet(Sp_W_Phrase);
    Sp_W_Phrase->clear();
    Sp_W_Phrase->setColumnCount(shape.cols);
    Sp_W_Phrase->setRowCount(shape.rows);
    Sp_W_PhraseSetup->setMaxCols(0);
    Sp_W_PhraseSetup->setMaxRows(0);
    Sp_W_PhraseSetup->setMaxCols(shape.cols);
    Sp_W_PhraseSetup->setMaxRows(shape.rows);
    for (int c = 1; c <= shape.cols; ++c)
        Sp_W_PhraseSetup->setColumnWidth(c, 16);
    for (int c = 0; c < shape.cols; ++c)
        for (int r = 0; r < shape.rows; ++r) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            Sp_W_Phrase->setItem(r, c, item);
        }
    for (const Phrase &p : phrases) {
        QTableWidgetItem *item = Sp_W_Phrase->item(p.row - 1, p.col - 1);
        item->setText(p.text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        Sp_W_PhraseSetup->setText(p.row, p.col, p.text);
    }
    Sp_W_Phrase->resizeColumnsToContents();
}

void YbPhraseTab::setText(const QString &text)
{
    Text_W_Phrase->setText(text);
    reTick();
}

void YbPhraseTab::reTick()
{
    QSignalBlocker quiet(Sp_W_Phrase);
    eachCell(Sp_W_Phrase, [](QTableWidgetItem *i) {
        if (i->flags() & Qt::ItemIsUserCheckable)
            i->setCheckState(Qt::Unchecked);
    });
    for (const QString &phrase : phrasesOfText(Text_W_Phrase->text())) {
        QTableWidgetItem *first = nullptr;
        eachCell(Sp_W_Phrase, [&](QTableWidgetItem *i) {
            if (!first && (i->flags() & Qt::ItemIsUserCheckable) && trimSpaces(i->text()) == phrase)
                first = i;
        });
        if (first)
            first->setCheckState(Qt::Checked);
    }
}

void YbPhraseTab::tickChanged(QTableWidgetItem *item)
{
    if (!(item->flags() & Qt::ItemIsUserCheckable) || item->text().isEmpty())
        return;
    QStringList phrases;
    eachCell(Sp_W_Phrase, [&](QTableWidgetItem *i) {
        if ((i->flags() & Qt::ItemIsUserCheckable) && i->checkState() == Qt::Checked)
            phrases << i->text();
    });
    Text_W_Phrase->setText(phraseText(phrases, phraseName(Text_W_Phrase->text())));
}

void YbPhraseTab::clearPhrases()
{
    const QString text = Text_W_Phrase->text();
    if (!text.contains(QStringLiteral("<=")))
        return;
    Text_W_Phrase->setText(phraseName(text));
    reTick();
}

void YbPhraseTab::saveSetup()
{
    QList<Phrase> phrases;
    for (int c = 1; c <= Sp_W_PhraseSetup->MaxCols(); ++c)
        for (int r = 1; r <= Sp_W_PhraseSetup->MaxRows(); ++r)
            if (!trimSpaces(Sp_W_PhraseSetup->text(r, c)).isEmpty())
                phrases.append({c, r, Sp_W_PhraseSetup->text(r, c)});
    Msg::show(savePhrases(phrases));
    loadPhrases();
}

} // namespace orv::masterdata
