/*
 * Drives the form-060 viewer from three kinds of event. A change in the desk's choices lists the
 * matching claim files in Combo_Find[6]; the read button loads the chosen one into m_file and
 * fills Sp_List with its statements; entering a row there, or a search, clears the six grids and
 * decodes that statement from m_file by its serial. Later steps therefore rest on m_file, not on
 * the disk. Row 1 of Sp_List and of grids 2 to 5 holds titles, so data starts at row 2. The panel
 * shows and hides itself by the text of Combo_Ver.
 */
#include "claimfiles/ui/viewer060panel.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "claimfiles/ui/viewerfileread.h"
#include "claimfiles/viewer/view060.h"
#include "claims/master/masterbuild.h"
#include "claims/ui/askweekcombo.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// Becomes null by itself when the panel is destroyed, so current() gives null after the desk
// closes instead of a dangling pointer. A newer panel simply takes the place.
QPointer<Viewer060Panel> g_viewer060;

// The row colours of the cross-highlight.
const QColor kWhite(255, 255, 255);   // 16777215
const QColor kLit(0xBF, 0xDE, 0xFF);  // 16768959
// Counts the title row too: 49 records fit before EdiView_ShowMyu060 has to add rows.
constexpr int kClearedRows = 50;

// Turns the position in Combo_Find[4] into the start of a file name. Position 0 has no prefix, and
// a combo without a selection (-1) gives an empty text as well.
QString claimKindPrefix(int position)
{
    static const char *const prefixes[] = {"", "RE", "AD", "DR"};
    return position >= 0 && position < 4 ? QLatin1String(prefixes[position]) : QString();
}

// Turns the position in Combo_Find[5] into the file's extension, so 2 gives "C01"; a position
// outside 0 to 3 gives an empty text.
QString fileTypeExtension(int position)
{
    static const char *const extensions[] = {"B01", "B00", "C01", "C00"};
    return position >= 0 && position < 4 ? QLatin1String(extensions[position]) : QString();
}

} // namespace

// Builds the widgets, then the titles, then the connections, and calls followVersion() last, so no
// handler meets a grid that is still null. Joining `choices` to this panel's layout makes the
// desk's combos and search boxes children of the panel.
Viewer060Panel::Viewer060Panel(QWidget *page, const claims::ui::ViewerPageHost &host) : QFrame(page), m_host(host)
{
    setObjectName(QStringLiteral("Panel_EDIFileViewer_060"));
    setAutoFillBackground(true);
    g_viewer060 = this;
    // The desk may leave any of these six null, so each use tests them. The seventh is made here
    // and needs no test.
    for (std::size_t i = 0; i < 6; ++i)
        Combo_Find[i] = host.Combo_Find[i];
    Combo_Find[6] = new QComboBox(this);
    Combo_Find[6]->setObjectName(QStringLiteral("Combo_Find_6"));
    Combo_Find[6]->setMinimumContentsLength(60);

    auto *box = new QVBoxLayout(this);
    // The strip where the desk's generation combo stays in sight.
    box->addSpacing(host.Combo_Ver ? host.Combo_Ver->sizeHint().height() : 0);
    auto *choices = new QHBoxLayout;
    for (QComboBox *c : Combo_Find)
        if (c)
            choices->addWidget(c);
    for (QLineEdit *t : m_host.Text_Find)
        if (t)
            choices->addWidget(t);
    Command_Find = new QPushButton(QStringLiteral("찾기"), this);
    Command_Find->setObjectName(QStringLiteral("Command_Find"));
    choices->addWidget(Command_Find);
    Command_EDI[0] = new QPushButton(QStringLiteral("읽기"), this);
    Command_EDI[1] = new QPushButton(QStringLiteral("종료(&X)"), this);
    for (int i = 0; i < 2; ++i) {
        Command_EDI[std::size_t(i)]->setObjectName(QStringLiteral("Command_EDI_%1").arg(i));
        choices->addWidget(Command_EDI[std::size_t(i)]);
    }
    // The desk's exit: a press leaves an open cell edit to its closing question.
    Command_EDI[1]->setFocusPolicy(Qt::NoFocus);
    choices->addStretch();
    box->addLayout(choices);

    auto *grids = new QGridLayout;
    Sp_List = new SpreadModel(1, 5, this);
    Sp_ListView = new SpreadView(Sp_List, this);
    Sp_ListView->setObjectName(QStringLiteral("Sp_List"));
    grids->addWidget(Sp_ListView, 0, 0, 3, 1);
    const int cols[] = {7, 6, 7, 15, 10, 4};
    // Grids 0 and 1 are fixed forms of 11 and 10 rows, with titles and values on separate rows; 2
    // to 5 are lists that grow with their records.
    for (int g = 0; g < 6; ++g) {
        Sp_EDI[std::size_t(g)] = new SpreadModel(g < 2 ? (g == 0 ? 11 : 10) : kClearedRows, cols[g], this);
        Sp_EDIView[std::size_t(g)] = new SpreadView(Sp_EDI[std::size_t(g)], this);
        Sp_EDIView[std::size_t(g)]->setObjectName(QStringLiteral("Sp_EDI_%1").arg(g));
    }
    auto *cover = new QGroupBox(QStringLiteral("청구서내역"), this);
    (new QVBoxLayout(cover))->addWidget(Sp_EDIView[0]);
    grids->addWidget(cover, 0, 1);
    grids->addWidget(Sp_EDIView[1], 0, 2);
    grids->addWidget(Sp_EDIView[2], 1, 1);
    grids->addWidget(Sp_EDIView[4], 1, 2);
    grids->addWidget(Sp_EDIView[3], 2, 1);
    grids->addWidget(Sp_EDIView[5], 2, 2);
    grids->setColumnStretch(0, 1);
    grids->setColumnStretch(1, 3);
    grids->setColumnStretch(2, 3);
    box->addLayout(grids, 1);
    setTitles();

    // Events.
    for (int i = 0; i < 6; ++i) {
        QComboBox *c = Combo_Find[std::size_t(i)];
        if (!c)
            continue;
        // The weeks depend on year and month (0 and 1), so they are refilled before the files are
        // listed by week. While the desk sets its combos up, the weeks still follow but the folder
        // is not searched for every step.
        connect(c, &QComboBox::currentIndexChanged, this, [this, i](int) {
            if (i <= 1)
                refillWeeks();
            if (!(m_host.SetupRunning_B && *m_host.SetupRunning_B))
                EdiView_FileList060();
        });
    }
    connect(Command_EDI[0], &QPushButton::clicked, this, [this] { EdiView_ReadFile060(); });
    connect(Command_EDI[1], &QPushButton::clicked, this, [this] {
        if (m_host.closeDesk)
            m_host.closeDesk();
    });
    connect(Command_Find, &QPushButton::clicked, this, [this] { EdiView_Find060(); });
    for (QLineEdit *t : m_host.Text_Find) {
        if (!t)
            continue;
        connect(t, &QLineEdit::returnPressed, this, [this] { EdiView_Find060(); });
        orv::app::watchEvents(t, this);
    }
    // Model rows count from 0 and grid rows from 1, hence the + 1. The signal also comes for a
    // move within a row, which shows the same statement again.
    connect(Sp_ListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &) {
                if (now.isValid())
                    listRowEntered(now.row() + 1);
            });
    // Only these two grids share a line number. Comparing the rows keeps a sideways move from
    // repainting the other grid.
    for (int g : {3, 5}) {
        SpreadView *view = Sp_EDIView[std::size_t(g)];
        orv::app::watchEvents(view, this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, g](const QModelIndex &now, const QModelIndex &before) {
                    if (now.isValid() && now.row() != before.row())
                        crossHighlight(g, now.row() + 1);
                });
    }
    if (m_host.Combo_Ver)
        connect(m_host.Combo_Ver, &QComboBox::currentTextChanged, this, [this] { followVersion(); });
    // The panel is in no layout of the page, so it takes the page's size here and again on every
    // resize seen by eventFilter().
    orv::app::watchEvents(page, this);
    setGeometry(page->rect());
    followVersion();
}

Viewer060Panel::~Viewer060Panel() = default;

Viewer060Panel *Viewer060Panel::current() { return g_viewer060.data(); }

// Entering one search box empties the other, so a search normally has a single criterion. Entering
// grid 3 or 5 takes the light off that grid, since it now becomes the source that lights the
// other. Events are only observed: each goes on to the base class.
bool Viewer060Panel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == m_host.Text_Find[0] && m_host.Text_Find[1])
            m_host.Text_Find[1]->clear();
        else if (watched == m_host.Text_Find[1] && m_host.Text_Find[0])
            m_host.Text_Find[0]->clear();
        else if (watched == Sp_EDIView[3])
            resetHighlight(3);
        else if (watched == Sp_EDIView[5])
            resetHighlight(5);
    }
    return QFrame::eventFilter(watched, event);
}

void Viewer060Panel::followVersion()
{
    const bool shown = m_host.Combo_Ver && m_host.Combo_Ver->currentText() == QLatin1String("060");
    setVisible(shown);
    if (shown) {
        // The order matters: the panel rises over the older viewer first, then the combo over the
        // panel. Otherwise the panel would cover the one control that leads back to the other
        // forms.
        move(0, 0);
        raise();
        m_host.Combo_Ver->raise();
    }
}

// Writes titles as ordinary cell texts, so clearing must spare their cells. Grids 0 and 1 get them
// wherever titleCell() puts each field; the lists get them in row 1, in the order of
// recordColumns060().
void Viewer060Panel::setTitles()
{
    Sp_List->setText(1, 1, QStringLiteral("일련번호"));
    Sp_List->setText(1, 2, QStringLiteral("수진자성명"));
    Sp_List->setText(1, 3, QStringLiteral("주민번호"));
    Sp_List->setText(1, 4, QStringLiteral("내원일"));
    Sp_List->setText(1, 5, QStringLiteral("율액"));
    for (const viewer::PlacedField &f : viewer::coverFields060()) {
        const auto [r, c] = viewer::titleCell(f);
        Sp_EDI[0]->setText(r, c, QString::fromUtf8(f.title));
    }
    for (const viewer::PlacedField &f : viewer::generalFields060()) {
        const auto [r, c] = viewer::titleCell(f);
        Sp_EDI[1]->setText(r, c, QString::fromUtf8(f.title));
    }
    for (int g = 2; g <= 5; ++g) {
        int col = 1;
        for (const viewer::RecordColumn &c : viewer::recordColumns060(g))
            Sp_EDI[std::size_t(g)]->setText(1, col++, QString::fromUtf8(c.title));
    }
    Sp_ListView->widenToTexts(1, 1, Sp_List->MaxCols(), 1);
    // The two forms have titles on several rows, so all their rows are measured; for the lists row
    // 1 is enough.
    for (int g = 0; g <= 5; ++g)
        Sp_EDIView[std::size_t(g)]->widenToTexts(1, 1, Sp_EDI[std::size_t(g)]->MaxCols(),
                                                 g < 2 ? Sp_EDI[std::size_t(g)]->MaxRows() : 1);
}

// Goes from the group chosen to its setup slot and then to that slot's folder. An empty result
// means that no folder is set, and callers must stop there: QDir with an empty path would mean the
// working directory.
QString Viewer060Panel::ediFolder() const
{
    QComboBox *groupCombo = Combo_Find[3];
    short group = short(leadingNumber(groupCombo ? groupCombo->currentText().left(2) : QString()));
    // No combo, or a text without a number, counts as group 1; a group without a slot falls back
    // to slot 1.
    if (group == 0)
        group = 1;
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group);
    if (slot == 0)
        slot = 1;
    const QString folder = Setup_Rec().Kwa(slot).Path.EDI_T;
    return folder.trimmed().isEmpty() ? QString() : OrvPaths::map(folder);
}

void Viewer060Panel::refillWeeks()
{
    if (!Combo_Find[0] || !Combo_Find[1] || !Combo_Find[2])
        return;
    const QString year = Combo_Find[0]->currentText().left(4);
    const QString month = Combo_Find[1]->currentText().left(2);
    // A combo being refilled can be blank for a moment; the weeks then stay as they are.
    if (year.size() < 4 || month.size() < 2)
        return;
    M_DefModule::Fill_AskWeek_Combo(year, month, Combo_Find[2]);
}

void Viewer060Panel::EdiView_FileList060()
{
    QComboBox *files = Combo_Find[6];
    // Emptied before the folder is checked, so files of an earlier choice never stay on offer.
    files->clear();
    const QString folder = ediFolder();
    if (folder.isEmpty())
        return;
    const auto text = [this](int i) { return Combo_Find[std::size_t(i)] ? Combo_Find[std::size_t(i)]->currentText() : QString(); };
    viewer::FileChoice060 choice;
    choice.prefix = claimKindPrefix(Combo_Find[4] ? Combo_Find[4]->currentIndex() : 0);
    // Only the leading parts of the combo texts count: a year "2024" gives "24", and a month text
    // starting with "05" gives "05".
    choice.yy = text(0).mid(2, 2);
    choice.mm = text(1).left(2);
    choice.week = text(2).left(1);
    choice.extension = fileTypeExtension(Combo_Find[5] ? Combo_Find[5]->currentIndex() : 0);
    files->addItems(viewer::fileItems060(folder, choice));
    // Picks the last file; with none found this is -1, no selection.
    files->setCurrentIndex(files->count() - 1);
}

// Empties the values and leaves the titles. The clearing calls take column before row, the
// opposite of setText(): (1, 4, 7, 4) is row 4, columns 1 to 7.
void Viewer060Panel::EdiView_ClearGrids060()
{
    Sp_EDI[0]->clearText(1, 2, 7, 2);
    for (int r : {4, 6, 8, 10})
        Sp_EDI[0]->clearText(1, r, 7, r);
    // Column 1 of this row is left alone.
    Sp_EDI[0]->clearText(2, 11, 7, 11);
    for (int r : {2, 4, 6, 8, 10})
        Sp_EDI[1]->clearText(1, r, 6, r);
    for (int g = 2; g <= 5; ++g) {
        SpreadModel *grid = Sp_EDI[std::size_t(g)];
        // Cleared before the row count is set back, because shrinking a grown grid to 50 rows
        // would leave the old texts in the rows that remain.
        if (grid->MaxRows() >= 2)
            grid->clear(1, 2, grid->MaxCols(), grid->MaxRows());
        grid->setMaxRows(kClearedRows);
    }
}

// The screen is emptied before anything can fail, so an unreadable file never appears beside an
// earlier file's statements. m_file itself changes only after a successful read.
void Viewer060Panel::EdiView_ReadFile060()
{
    EdiView_ClearGrids060();
    Sp_List->setMaxRows(1);
    const QString name = viewer::itemFile060(Combo_Find[6]->currentText());
    if (name.isEmpty())
        return;
    const QString folder = ediFolder();
    if (folder.isEmpty())
        return;
    const QString path = QDir(folder).filePath(name);
    std::optional<viewer::EdiFile> read = readViewedFile(path, m_host);
    if (!read)
        return;
    // Must be in place before a row can be entered, since EdiView_ShowMyu060 looks the serial up
    // in m_file.
    m_file = std::move(*read);
    const QList<viewer::StatementRow060> rows = viewer::statementList060(m_file);
    Sp_List->setMaxRows(1 + int(rows.size()));
    int r = 2;
    for (const viewer::StatementRow060 &row : rows) {
        Sp_List->setText(r, 1, row.serial);
        Sp_List->setText(r, 2, row.name);
        Sp_List->setText(r, 3, row.resident);
        Sp_List->setText(r, 4, QString::number(row.firstDay));
        Sp_List->setText(r, 5, row.rate);
        ++r;
    }
}

// Writes only the cells the statement has, so the caller must run EdiView_ClearGrids060 first or
// texts of the previous statement would remain.
void Viewer060Panel::EdiView_ShowMyu060(const QString &serial)
{
    // Medicine names are looked up as of the first day of the month chosen in the combos, such as
    // "20240501"; the date does not come from the file.
    const QString ymd = (Combo_Find[0] ? Combo_Find[0]->currentText().left(4) : QString())
                        + (Combo_Find[1] ? Combo_Find[1]->currentText().left(2) : QString()) + QStringLiteral("01");
    Class_W_Rec_Medi medi;
    const auto name = [&](const QString &code) { return medi.Find_MediName_T(ymd, code, true, true, true); };
    const viewer::Statement060 s = viewer::statement060(m_file, serial, name);
    for (const auto &c : s.cover)
        Sp_EDI[0]->setText(c.row, c.col, c.text);
    for (const auto &c : s.general)
        Sp_EDI[1]->setText(c.row, c.col, c.text);
    for (int g = 2; g <= 5; ++g) {
        SpreadModel *grid = Sp_EDI[std::size_t(g)];
        const QList<QStringList> &rows = s.records[std::size_t(g - 2)];
        // One row more than the records, for the titles: 60 records need 61 rows. The grid only
        // grows here; clearing sets it back.
        if (rows.size() + 1 > grid->MaxRows())
            grid->setMaxRows(int(rows.size()) + 1);
        int r = 2;
        for (const QStringList &row : rows) {
            for (int c = 0; c < row.size(); ++c)
                grid->setText(r, c + 1, row.at(c));
            ++r;
        }
    }
}

// The title row and a row without a serial leave the statement on show untouched.
void Viewer060Panel::listRowEntered(int row)
{
    if (row < 2) // the titles
        return;
    const QString serial = Sp_List->text(row, 1).trimmed();
    if (serial.isEmpty())
        return;
    EdiView_ClearGrids060();
    EdiView_ShowMyu060(serial);
}

// Grid -1 means Sp_List. Callers give row before column, while setActiveCell() takes the column
// first.
void Viewer060Panel::activate(int grid, int row, int col)
{
    (grid < 0 ? Sp_List : Sp_EDI[std::size_t(grid)])->setActiveCell(col, row);
}

// Box 0 searches column 2 (name) and box 1 column 3 (resident number), from the active row. If
// both are filled, the second search starts where the first one stopped. With both empty the
// active row's statement is simply shown again.
void Viewer060Panel::EdiView_Find060()
{
    const int last = Sp_List->MaxRows();
    const auto column = [this](int col) { return [this, col](int row) { return Sp_List->text(row, col); }; };
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = m_host.Text_Find[std::size_t(i)];
        if (!box || box->text().trimmed().isEmpty())
            continue;
        const int col = i + 2;
        const int row = viewer::nextMatch(column(col), 2, last, Sp_List->activeRow(), box->text());
        activate(-1, row, col);
    }
    // Shown directly, because activate() passes over the handling that a clerk's own move to the
    // row would set off.
    const QString serial = Sp_List->text(Sp_List->activeRow(), 1).trimmed();
    if (!serial.isEmpty()) {
        EdiView_ClearGrids060();
        EdiView_ShowMyu060(serial);
    }
}

// Paints every cell below the title row, whichever row was lit.
void Viewer060Panel::resetHighlight(int grid)
{
    SpreadModel *model = Sp_EDI[std::size_t(grid)];
    for (int r = 2; r <= model->MaxRows(); ++r)
        for (int c = 1; c <= model->MaxCols(); ++c)
            model->setBackColor(r, c, kWhite);
}

// The line number is in column 3 of grid 3 and column 2 of grid 5. Moving in grid 3 to a row with
// "2" in column 3 lights the first row of grid 5 with "2" in column 2.
void Viewer060Panel::crossHighlight(int from, int row)
{
    const int to = from == 3 ? 5 : 3;
    const int fromCol = from == 3 ? 3 : 2;
    const int toCol = from == 3 ? 2 : 3;
    SpreadModel *source = Sp_EDI[std::size_t(from)];
    SpreadModel *target = Sp_EDI[std::size_t(to)];
    const QString line = source->text(row, fromCol).trimmed();
    // Done before the search, so a line without a counterpart leaves nothing lit.
    resetHighlight(to);
    // Records stand without gaps from row 2, so an empty first column ends the search before the
    // blank rows.
    for (int r = 2; r <= target->MaxRows() && !target->text(r, 1).isEmpty(); ++r) {
        if (target->text(r, toCol).trimmed() != line)
            continue;
        for (int c = 1; c <= target->MaxCols(); ++c)
            target->setBackColor(r, c, kLit);
        // Only grid 3 also gets its active cell moved; the column stays, or becomes 1 when no cell
        // was active.
        if (to == 3)
            activate(3, r, target->activeCol() > 0 ? target->activeCol() : 1);
        break;
    }
}

} // namespace orv::claimfiles
