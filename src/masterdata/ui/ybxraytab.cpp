/*
 * Lets the user pick an x-ray method and a site, shows the films they use and hands the resulting
 * usage code out through chosen(). open() fills the method grid for one item, selects the given
 * method and decodes the site; later changes of row or site refresh the film panel. The panel is
 * filled from the shared Yb() object, which the setup sub-tab also searches, so each display runs
 * its own search first. reset() ends an opening and lets the setup lists load again.
 */
#include "masterdata/ui/ybxraytab.h"

#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/ybxraysetup.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/usagecompose.h"
#include "masterdata/usage/xrayusagesets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::masterdata {

namespace {
// Titles for rows 1 to 7 of the film panel, in the order in which showFilms() writes the cells.
const char *const kFilmRowTitles[] = {"촬영매수", "필름코드", "필름명칭", "필름매수", "추가코드", "추가명칭", "추가매수"};
constexpr int kCodeCol = 3;
} // namespace

YbXrayTab::YbXrayTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    Tab_W_Xray = new QTabWidget(this);
    Tab_W_Xray->setObjectName(QStringLiteral("Tab_W_Xray"));
    // Added first, so it has index 0, the page reset() returns to.
    Tab_W_Xray->addTab(buildSelection(), QStringLiteral("방사선 촬영 방법 선택"));
    m_setup = new YbXraySetup(this);
    Tab_W_Xray->addTab(m_setup, QStringLiteral("방사선 촬영 방법 설정"));
    layout->addWidget(Tab_W_Xray);
}

QWidget *YbXrayTab::buildSelection()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    Sp_W_XrayYb = new SpreadModel(0, 4, this);
    const char *const headings[] = {"G_T", "N_T", "Code", "촬영 방법"};
    const int widths[] = {6, 6, 8, 30};
    for (int c = 1; c <= 4; ++c) {
        Sp_W_XrayYb->setText(0, c, QString::fromUtf8(headings[c - 1]));
        Sp_W_XrayYb->setColumnWidth(c, widths[c - 1]);
        Sp_W_XrayYb->setLocked(c, true);
    }
    m_methods = new SpreadView(Sp_W_XrayYb, page);
    m_methods->setObjectName(QStringLiteral("Sp_W_XrayYb"));
    m_methods->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_methods->setSelectionMode(QAbstractItemView::SingleSelection);
    g->addWidget(m_methods, 0, 0, 2, 1);

    auto *sites = new QGroupBox(QStringLiteral("[ 촬영부위 ]"), page);
    auto *sl = new QHBoxLayout(sites);
    m_sites = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        Option_W_BuYee[i] = new QRadioButton(QString::fromUtf8(kXraySites[i]), sites);
        Option_W_BuYee[i]->setObjectName(QStringLiteral("Option_W_BuYee_%1").arg(i));
        // The button id is the site number, which site() returns as it stands.
        m_sites->addButton(Option_W_BuYee[i], i);
        sl->addWidget(Option_W_BuYee[i]);
    }
    g->addWidget(sites, 2, 0);

    Sp_W_XrayFilm = new SpreadModel(7, 1, this);
    Sp_W_XrayFilm->setColumnWidth(1, 30);
    Sp_W_XrayFilm->setLocked(1, true);
    Sp_W_XrayFilm->setText(0, 1, QStringLiteral("내    용"));
    for (int r = 1; r <= 7; ++r)
        Sp_W_XrayFilm->setText(r, 0, QString::fromUtf8(kFilmRowTitles[r - 1]));
    auto *films = new SpreadView(Sp_W_XrayFilm, page);
    films->setObjectName(QStringLiteral("Sp_W_XrayFilm"));
    g->addWidget(films, 0, 1);
    Command_W_Xray = new QPushButton(QStringLiteral("챠트슬립에 적용"), page);
    Command_W_Xray->setObjectName(QStringLiteral("Command_W_Xray"));
    Command_W_Xray->setAutoDefault(false);
    g->addWidget(Command_W_Xray, 1, 1, Qt::AlignTop);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 1);

    // idClicked comes from user clicks, not from setChecked(), so chooseSite() does not refresh
    // the films by itself.
    connect(m_sites, &QButtonGroup::idClicked, this, [this] { refreshFilms(selectedMethod()); });
    connect(m_methods->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (now.isValid() && now.row() != before.row())
                    refreshFilms(now.row() + 1);
            });
    // Passes the clicked row, counted from 1, so apply() does not depend on the selection.
    connect(m_methods, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { apply(i.row() + 1); });
    connect(Command_W_Xray, &QPushButton::clicked, this, [this] { apply(); });
    return page;
}

void YbXrayTab::reset()
{
    m_g.clear();
    m_n.clear();
    m_age = 0;
    // Makes the next loadLists() fill the setup grids again after they are emptied below.
    m_listsLoaded = false;
    Tab_W_Xray->setCurrentIndex(0);
    Sp_W_XrayYb->setMaxRows(0);
    chooseSite(-1);
    Sp_W_XrayFilm->clearText(1, 1, 1, 7);
    m_setup->reset();
}

// The texts are taken by value: loading the setup lists runs a search on the shared Yb() object,
// and references into it could change halfway through.
void YbXrayTab::open(QString g, QString n, QString method, double age, QString code)
{
    m_g = g;
    m_n = n;
    m_age = age;
    const QList<XrayMethod> methods = xrayMethodsOf(g, n);
    Sp_W_XrayYb->setMaxRows(static_cast<int>(methods.size()));
    for (int r = 1; r <= methods.size(); ++r) {
        const XrayMethod &m = methods.at(r - 1);
        const QString cells[] = {m.g, m.n, m.code, m.name};
        for (int c = 1; c <= 4; ++c)
            Sp_W_XrayYb->setText(r, c, cells[c - 1]);
    }
    // Clearing the current row ensures that selecting a method below counts as a row change, even
    // if it is the same row as before.
    m_methods->setCurrentIndex({});
    m_methods->clearSelection();
    // Comes before the method is chosen, because it can leave the setup's first method in Yb();
    // the film display below then searches for the right one.
    loadLists();
    for (int r = 1; r <= methods.size(); ++r) {
        // Case is ignored and the first match wins. Without a match no row is selected.
        if (methods.at(r - 1).code.compare(method, Qt::CaseInsensitive) == 0) {
            m_methods->setCurrentIndex(Sp_W_XrayYb->index(r - 1, 0));
            break;
        }
    }
    // A positive option is checked and shown through the selected row. Otherwise the films are
    // looked up directly from the arguments, which works without a selected row.
    const int option = xraySiteOption(code);
    if (option > 0) {
        chooseSite(option);
        refreshFilms(selectedMethod());
    } else {
        showFilms(g, n, method);
    }
}

void YbXrayTab::loadLists()
{
    if (m_listsLoaded)
        return;
    m_listsLoaded = true;
    m_setup->loadLists();
}

int YbXrayTab::site() const { return m_sites->checkedId(); }

void YbXrayTab::chooseSite(int site)
{
    // An exclusive group refuses to uncheck its checked button, so -1 could not clear the choice
    // without this.
    m_sites->setExclusive(false);
    for (int i = 0; i < 6; ++i)
        Option_W_BuYee[i]->setChecked(i == site);
    m_sites->setExclusive(true);
}

// Gives the grid row from 1, or 0 when nothing is selected; refreshFilms() and apply() rely on
// that 0.
int YbXrayTab::selectedMethod() const
{
    const QModelIndexList rows = m_methods->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void YbXrayTab::refreshFilms(int row)
{
    if (row > 0)
        showFilms(Sp_W_XrayYb->text(row, 1), Sp_W_XrayYb->text(row, 2), Sp_W_XrayYb->text(row, kCodeCol));
}

// Searches first, then reads the slot for site and age. No chosen site (-1) counts as site 0. The
// loop needs at least seven cells, since at() does not accept an index past the end.
void YbXrayTab::showFilms(const QString &g, const QString &n, const QString &code)
{
    Yb().Xray_Yb_Search(g, n, code);
    const QStringList cells = xrayFilmCells(workingSetFilm(xraySlot(std::max(site(), 0), m_age)));
    for (int r = 1; r <= 7; ++r)
        Sp_W_XrayFilm->setText(r, 1, cells.at(r - 1));
}

void YbXrayTab::apply(int row)
{
    // 0 means the selected row; a double click on the third method passes 3 instead.
    if (row <= 0)
        row = selectedMethod();
    // Listeners still get a signal when there is no usable row, but with an empty text.
    if (row <= 0 || row > Sp_W_XrayYb->MaxRows()) {
        emit chosen(QString());
        return;
    }
    emit chosen(xrayUsageCode(std::max(site(), 0), m_age, trimSpaces(Sp_W_XrayYb->text(row, kCodeCol))));
}

void YbXrayTab::showEvent(QShowEvent *event)
{
    // Fills the lists when the tab is first shown; if open() has already done so, the call does
    // nothing and Yb() keeps its contents.
    loadLists();
    QWidget::showEvent(event);
}

} // namespace orv::masterdata
