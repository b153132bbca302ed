/*
 * Builds a modal window of obstetric records: a measurement grid with a trend chart, a delivery
 * grid, a card of single fields, and sheets of headings. The constructor creates the widgets,
 * loads them for the patient in Public_Dim, and connects the grids' dataChanged signals last. From
 * then on grid edits are saved cell by cell, with m_busy blocking saves set off by a save or a
 * reload, while the card is written or removed only by its two buttons. GraphAction both stores
 * the graph marks and redraws the chart.
 */
#include "examdesks/ui/frm_w_oblab.h"

#include "app/ui/named.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "app/ui/deferredbox.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "examdesks/special/measurecharts.h"
#include "examdesks/special/measuregrids.h"
#include "examdesks/special/obstetric.h"
#include "examdesks/ui/specialcharts.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::examdesks::special;

namespace orv::examdesks {

using orv::app::named;

namespace {

// The position of the empty last tab, counted from 0 in the order of the addTab calls; it must
// follow any change to that order, since selecting this index closes the window.
constexpr int kObCloseTab = 6;

// A sheet that is shown and not stored: its headings.
QWidget *recordSheet(const QStringList &headings, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    for (const QString &h : headings)
        l->addWidget(new QLabel(h, w));
    l->addStretch(1);
    return w;
}

} // namespace

frm_W_OBLab::frm_W_OBLab(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_OBLab"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const PublicDimRecord &pd = Public_Dim();
    auto *outer = new QVBoxLayout(this);
    Tab_W_OB = named(new QTabWidget(this), QStringLiteral("Tab_W_OB"));
    outer->addWidget(Tab_W_OB);

    auto *basic = new QWidget(Tab_W_OB);
    auto *bl = new QVBoxLayout(basic);
    Sp_W_DefLab_View = named(new SpreadView(&Sp_W_DefLab, basic), QStringLiteral("Sp_W_DefLab"));
    bl->addWidget(Sp_W_DefLab_View, 3);
    Sp_W_Graph_View = named(new SpreadView(&Sp_W_Graph, basic), QStringLiteral("Sp_W_Graph"));
    Sp_W_Graph_View->setMaximumHeight(70);
    bl->addWidget(Sp_W_Graph_View);
    Com_W_GraphAction = named(new QPushButton(QStringLiteral("적 용"), basic), QStringLiteral("Com_W_GraphAction"));
    bl->addWidget(Com_W_GraphAction, 0, Qt::AlignRight);
    ChartG = newChartView(QStringLiteral("ChartG"), basic);
    bl->addWidget(ChartG, 3);
    Tab_W_OB->addTab(basic, QStringLiteral("기초검사"));

    // This view is itself the tab page, with no widget around it, unlike the measurement grid,
    // which shares its page with the graph controls.
    Sp_W_BunMan_View = named(new SpreadView(&Sp_W_BunMan, Tab_W_OB), QStringLiteral("Sp_W_BunMan"));
    Tab_W_OB->addTab(Sp_W_BunMan_View, QStringLiteral("분만기록"));
    Tab_W_OB->addTab(buildCard(Tab_W_OB), QStringLiteral("산과기록"));
    Tab_W_OB->addTab(recordSheet({QStringLiteral("Prenatal"), QStringLiteral("[Warning]"), QStringLiteral("[Remarks]"),
                                  QStringLiteral("At risk / No risk")},
                                 Tab_W_OB),
                     QStringLiteral("Prenatal"));
    Tab_W_OB->addTab(recordSheet({QStringLiteral("Gynecological"), QStringLiteral("Tuberculosis"),
                                  QStringLiteral("Hypertension"), QStringLiteral("Heart Disease"),
                                  QStringLiteral("Diabetes")},
                                 Tab_W_OB),
                     QStringLiteral("Gynecological"));
    Tab_W_OB->addTab(recordSheet({QStringLiteral("Infertility"), QStringLiteral("1. General"),
                                  QStringLiteral("12. Infection"), QStringLiteral("Diagnosis"),
                                  QStringLiteral("Management Plan")},
                                 Tab_W_OB),
                     QStringLiteral("Infertility"));
    Tab_W_OB->addTab(new QWidget(Tab_W_OB), QStringLiteral("종  료"));

    // Load: the grids' headers, the measurements (nameless items hidden),
    // the graph settings, the caption, the graph, the deliveries, the card.
    m_names = defLabItemNames();
    Sp_W_DefLab.setMaxCols(kBasicColumns);
    Sp_W_DefLab.setText(0, 1, QStringLiteral("날짜"));
    Sp_W_DefLab.setText(0, 2, QStringLiteral("No."));
    Sp_W_DefLab.setColumnWidth(1, 11);
    Sp_W_Graph.setMaxRows(1);
    // Item i uses column i + 3 in this grid as well as in the measurement grid, so a mark here and
    // the values it refers to have the same column number.
    Sp_W_Graph.setMaxCols(22);
    Sp_W_Graph.setText(1, 1, QStringLiteral("Graph Checking"));
    Sp_W_Graph.setColumnWidth(1, 14);
    for (int i = 0; i < m_names.size(); ++i) {
        // The name "." stands for an item not in use: its measurement column is hidden, while its
        // graph column stays visible under a blank heading. Inside this loop the bool hides the
        // helper function of the same name.
        const bool named = m_names.at(i) != QLatin1String(".");
        Sp_W_DefLab.setText(0, i + 3, named ? m_names.at(i) : QString());
        Sp_W_DefLab.setColumnHidden(i + 3, !named);
        Sp_W_DefLab.setColumnWidth(i + 3, 7);
        Sp_W_Graph.setText(0, i + 3, named ? m_names.at(i) : QString());
        Sp_W_Graph.setColumnWidth(i + 3, 7);
    }
    Sp_W_DefLab.setColumnHidden(kBasicHeldDate, true);
    Sp_W_DefLab.setColumnHidden(kBasicHeldNo, true);
    m_busy = true;
    DefLabGrid_Load(Sp_W_DefLab, pd.ChartNo_T, 0, 1, Clock::todayYmd());
    m_busy = false;
    // The stored marks must be in the grid before GraphAction runs below, because GraphAction
    // begins by writing the grid to the same file and would otherwise replace them with an empty
    // set.
    loadGraphSettings(graphSettingsPath(), Sp_W_Graph);
    Sp_W_DefLab_View->applyLayout();
    Sp_W_Graph_View->applyLayout();
    setWindowTitle(QStringLiteral("산부인과 기록 [Chart No. ") + pd.ChartNo_T + QStringLiteral(" Name : ") + pd.Nm_T +
                   QStringLiteral("  Age : ") + pd.Age_T + QLatin1Char(']'));
    GraphAction();
    DeliveryGrid_Load();
    ObSan_Load();

    // The signal's block of cells is saved one at a time, with 1 added to turn model positions
    // into grid positions. m_busy is up only around each save, so changes the save makes to the
    // grid are dropped here and do not start a nested save.
    connect(&Sp_W_DefLab, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (m_busy)
            return;
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c) {
                m_busy = true;
                const Verdict v = saveBasicCell(Sp_W_DefLab, c + 1, r + 1, Public_Dim());
                m_busy = false;
                showWhenReturned(this, v);
            }
    });
    // Works like the handler above, but each cell's verdict is shown directly from the loop, after
    // m_busy has been lowered.
    connect(&Sp_W_BunMan, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (m_busy)
            return;
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c) {
                m_busy = true;
                const Verdict v = saveDeliveryCell(Sp_W_BunMan, Public_Dim().ChartNo_T, c + 1, r + 1);
                m_busy = false;
                Msg::show(v);
            }
    });
    connect(Com_W_GraphAction, &QPushButton::clicked, this, &frm_W_OBLab::GraphAction);
    connect(Tab_W_OB, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kObCloseTab)
            close();
    });
    orv::app::cancelCellEditsOnExitTab(Tab_W_OB->tabBar(), kObCloseTab);
    Class_W_SubFunction::LoadAllPictures(this);
    resize(1100, 760);
    Class_W_SubFunction::Form_Center(this, 1100, 760);
}

// Creates the card page and fills the widget arrays that clearCard, ObSan_Load and Insert_San walk
// through, so it has to run before any of them. The widgets belong to their Qt parents.
QWidget *frm_W_OBLab::buildCard(QWidget *parent)
{
    auto *card = new QWidget(parent);
    auto *grid = new QGridLayout(card);
    auto *prenatal = new QGroupBox(QStringLiteral(" [ 산 전 기 록 ]"), card);
    auto *pl = new QGridLayout(prenatal);
    const QStringList dateLabels{QStringLiteral("EDC"), QStringLiteral("LMP"), QStringLiteral("PMP"),
                                 QStringLiteral("L  D"), QStringLiteral("LMP")};
    for (int i = 0; i < 5; ++i) {
        Mask_W_San[i] = named(new QLineEdit(prenatal), QStringLiteral("Mask_W_San_%1").arg(i));
        Mask_W_San[i]->setMaxLength(8);
        DateCombo_W_San[i] = named(new QDateEdit(prenatal), QStringLiteral("DateCombo_W_San_%1").arg(i));
        DateCombo_W_San[i]->setCalendarPopup(true);
        // Set before dateChanged is connected, so today's date appears in the picker without being
        // written into the text field.
        DateCombo_W_San[i]->setDate(Clock::today());
        pl->addWidget(new QLabel(dateLabels.at(i), prenatal), i, 0);
        pl->addWidget(Mask_W_San[i], i, 1);
        pl->addWidget(DateCombo_W_San[i], i, 2);
        // The link runs one way: a picked date is written to the field as yyyyMMdd, but text typed
        // there does not move the picker. Loading and saving use the field.
        connect(DateCombo_W_San[i], &QDateEdit::dateChanged, this, [this, i](const QDate &d) {
            Mask_W_San[i]->setText(d.toString(QStringLiteral("yyyyMMdd")));
        });
    }
    // Field 1 drives field 0: once the trimmed LMP has eight characters, the EDC is calculated
    // from it. Shorter text, such as seven digits while typing, leaves the EDC alone. textChanged
    // also fires for setText, so a date chosen in the second picker has the same effect.
    connect(Mask_W_San[1], &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString lmp = trimSpaces(text);
        if (lmp.size() == 8)
            Mask_W_San[0]->setText(Class_W_SubFunction::LMP_To_EDC(lmp));
    });
    const QStringList textLabels{QStringLiteral("초경"), QStringLiteral("패경"), QStringLiteral("피임"),
                                 QStringLiteral("결혼"), QStringLiteral("PAP")};
    for (int i = 0; i < 18; ++i) {
        Text_W_San[i] = named(new QLineEdit(card), QStringLiteral("Text_W_San_%1").arg(i));
        limitToColumn(Text_W_San[i], 50); // the card's text columns of `ob_san`
        // Fields 0 to 4 have labels of their own, 5 to 10 are Para, 11 to 14 share one heading,
        // and 15 to 17 take theirs from the last list: field 16 gives at(1), menopause.
        QString label = i < 5 ? textLabels.at(i) : i < 11 ? QStringLiteral("Para") : i < 15 ? QStringLiteral("산과력")
                                                             : QStringList{QStringLiteral("menarche"), QStringLiteral("menopause"),
                                                                           QStringLiteral("duration")}
                                                                   .at(i - 15);
        // The five date rows occupy grid rows 0 to 4, so text field i goes to row 5 + i.
        pl->addWidget(new QLabel(label, prenatal), 5 + i, 0);
        pl->addWidget(Text_W_San[i], 5 + i, 1, 1, 2);
    }
    grid->addWidget(prenatal, 0, 0);
    auto *menses = new QGroupBox(QStringLiteral(" [ 월  경  력 ]"), card);
    auto *ml = new QGridLayout(menses);
    auto *findings = new QGroupBox(QStringLiteral(" [ 내 진 소 견 ]"), card);
    auto *fl = new QGridLayout(findings);
    const QStringList listLabels{
        QStringLiteral("interval"),  QStringLiteral("amount"),     QStringLiteral("pain"),      QStringLiteral("Dyspareunia"),
        QStringLiteral("C.uteri"),   QStringLiteral("C.uteri"),    QStringLiteral("C.uteri"),   QStringLiteral("C.uteri"),
        QStringLiteral("Adnexae Rt."), QStringLiteral("Rt."),      QStringLiteral("Rt."),       QStringLiteral("Lt."),
        QStringLiteral("Lt."),       QStringLiteral("Lt."),        QStringLiteral("Portio"),    QStringLiteral("V.W. ant."),
        QStringLiteral("post."),     QStringLiteral("V.D."),       QStringLiteral("color"),     QStringLiteral("amount")};
    for (int i = 0; i < 20; ++i) {
        // The first four lists go to the menses box, the rest to the findings box, where the row
        // count starts again: list 4 is row 0 there.
        QGroupBox *box = i < 4 ? menses : findings;
        QGridLayout *l = i < 4 ? ml : fl;
        const int row = i < 4 ? i : i - 4;
        ComboOB[i] = named(new QComboBox(box), QStringLiteral("ComboOB_%1").arg(i));
        // The blank entry must stay first: clearCard and ObSan_Load select index 0 to mean that
        // nothing is chosen.
        ComboOB[i]->addItem(QString());
        ComboOB[i]->addItems(obListEntries(i));
        l->addWidget(new QLabel(listLabels.at(i), box), row, 0);
        l->addWidget(ComboOB[i], row, 1);
    }
    grid->addWidget(menses, 1, 0);
    grid->addWidget(findings, 0, 1);
    auto *buttons = new QHBoxLayout;
    Com_W_Insert_San = named(new QPushButton(QStringLiteral("Insert"), card), QStringLiteral("Com_W_Insert_San"));
    Com_W_Delete_San = named(new QPushButton(QStringLiteral("Delete"), card), QStringLiteral("Com_W_Delete_San"));
    buttons->addWidget(Com_W_Insert_San);
    buttons->addWidget(Com_W_Delete_San);
    grid->addLayout(buttons, 2, 1);
    connect(Com_W_Insert_San, &QPushButton::clicked, this, &frm_W_OBLab::Insert_San);
    connect(Com_W_Delete_San, &QPushButton::clicked, this, &frm_W_OBLab::Delete_San);
    return card;
}

// Stores the marks, then draws the marked items. It also runs while the window is being built, so
// the settings folder is created here before the first write.
void frm_W_OBLab::GraphAction()
{
    QDir().mkpath(QFileInfo(graphSettingsPath()).absolutePath());
    saveGraphSettings(graphSettingsPath(), Sp_W_Graph);
    const QList<int> items = markedGraphItems(Sp_W_Graph);
    // With nothing marked the settings are still saved, but the chart keeps what it last showed.
    if (items.isEmpty())
        return;
    drawLines(*ChartG, obstetricTrendChart(Sp_W_DefLab, m_names, items));
}

void frm_W_OBLab::DeliveryGrid_Load()
{
    // Keeps a reload from being taken for user edits: once the signal is connected, each value
    // filled in would otherwise go to saveDeliveryCell.
    m_busy = true;
    special::DeliveryGrid_Load(Sp_W_BunMan, Public_Dim().ChartNo_T);
    m_busy = false;
    for (int c = 1; c <= Sp_W_BunMan.MaxCols(); ++c)
        Sp_W_BunMan.setColumnWidth(c, 14);
    Sp_W_BunMan_View->applyLayout();
    // The constant counts rows from 1 and the view from 0. The row is hidden in the view alone;
    // its contents stay in the model.
    Sp_W_BunMan_View->setRowHidden(kDeliveryHeldRow - 1, true);
}

// Empties the fields on screen without touching the stored card. Clearing field 1 fires its
// textChanged handler, but empty text is not eight characters long, so no EDC is calculated.
void frm_W_OBLab::clearCard()
{
    for (QLineEdit *m : Mask_W_San)
        m->clear();
    for (QLineEdit *t : Text_W_San)
        t->clear();
    for (QComboBox *c : ComboOB)
        c->setCurrentIndex(0);
}

// Clears first, so nothing of an earlier card can remain, then sets the fields from the stored one
// by position. The arrays in ObCard and the widget arrays must therefore keep the same order.
void frm_W_OBLab::ObSan_Load()
{
    clearCard();
    const ObCard card = special::ObSan_Load(Public_Dim().ChartNo_T);
    for (int i = 0; i < 4; ++i)
        Mask_W_San[i]->setText(card.dates[size_t(i)]);
    for (int i = 0; i < 18; ++i)
        Text_W_San[i]->setText(card.texts[size_t(i)]);
    for (int i = 0; i < 20; ++i) {
        // findText gives -1 when the stored text is not among the entries; the list then falls
        // back to its blank first entry.
        const int at = ComboOB[i]->findText(card.lists[size_t(i)]);
        if (at >= 0)
            ComboOB[i]->setCurrentIndex(at);
        else
            ComboOB[i]->setCurrentIndex(0);
    }
}

// Collects the whole card from the widgets, blanks included, in the same positions ObSan_Load
// reads, and saves it in one call. List values are stored as their text, not as an index, so
// reordering a list's entries does not change what a stored card means.
void frm_W_OBLab::Insert_San()
{
    ObCard card;
    for (int i = 0; i < 4; ++i)
        card.dates[size_t(i)] = Mask_W_San[i]->text();
    for (int i = 0; i < 18; ++i)
        card.texts[size_t(i)] = Text_W_San[i]->text();
    for (int i = 0; i < 20; ++i)
        card.lists[size_t(i)] = ComboOB[i]->currentText();
    Msg::show(ObSan_Save(Public_Dim().ChartNo_T, card));
}

void frm_W_OBLab::Delete_San()
{
    // Without a chart number there is no card to delete, so the user is not even asked.
    if (trimSpaces(Public_Dim().ChartNo_T).isEmpty())
        return;
    // The second button, No, is the default, so pressing Enter by habit does not delete the card.
    if (MsgBox(QStringLiteral("자료를 삭제 합니다."), Msg::YesNo | Msg::DefaultButton2 | Msg::Question,
               QStringLiteral("삭제")) != Msg::Yes)
        return;
    const Verdict v = ObSan_Delete(Public_Dim().ChartNo_T);
    // The fields are emptied only after a successful delete; on failure the entries stay on
    // screen. The verdict is shown in both cases.
    if (v.ok)
        clearCard();
    Msg::show(v);
}

} // namespace orv::examdesks
