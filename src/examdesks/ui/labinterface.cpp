/*
 * Runs the link between a laboratory analyzer and the day's patients. The Setting tab holds the
 * line parameters and the channel of each test; the Interface tab lists the visits, and ticking
 * one gives it a sample number. The usual order is to read the list, tick the rows, connect,
 * receive, stop and save. Blocks from m_line are parsed into m_samples, whose index i belongs to
 * list row kIfFirstRow + i, so the list must keep its rows while results are held. Writes made by
 * the code itself go through filling, which keeps them from being taken for user input.
 */
#include "examdesks/ui/labinterface.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/text/numbertext.h"
#include "app/ui/spreadview.h"
#include "examdesks/lab/analyzer/ifline.h"
#include "examdesks/lab/analyzer/iflink.h"
#include "examdesks/lab/analyzer/ifstore.h"
#include "examdesks/ui/examdeskshell.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// The first data row of the list and of the channel grid.
constexpr int kIfFirstRow = 5;
// Row 2 carries the headings of the result grid, so results start right below it.
constexpr int kIfResultFirstRow = 3;
// The two texts of the State column: a visit starts with the first and gets the second once a
// block has brought results for it.
const QString kWaiting = QStringLiteral("수신대기");
const QString kReceived = QStringLiteral("수신완료");

QString todayText() { return Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

// The last sample number of the list's date, in its cell (2, 6).
NumberField lastSampleField() { return wholeField(QStringLiteral("검체번호"), 99999); }

// Writes the texts side by side in bold: five texts from column 2 fill columns 2 to 6.
void setHeaderRow(SpreadModel &grid, int row, int firstCol, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        grid.setText(row, firstCol + i, texts.at(i));
        grid.setBold(row, firstCol + i, true);
    }
}

} // namespace

LabInterfacePage::LabInterfacePage(ExamDeskShell &shell, QWidget *parent)
    : QWidget(parent), m_shell(shell), m_line(new IfLine(this))
{
    setObjectName(QStringLiteral("labInterface"));
    auto *layout = new QVBoxLayout(this);
    Tab_IF = new QTabWidget(this);
    Tab_IF->setObjectName(QStringLiteral("Tab_IF"));
    layout->addWidget(Tab_IF);

    auto *listPage = new QWidget(Tab_IF);
    auto *listLayout = new QGridLayout(listPage);
    SP_IF_List_View = new SpreadView(&SP_IF_List, listPage);
    SP_IF_List_View->setObjectName(QStringLiteral("SP_IF_List"));
    listLayout->addWidget(SP_IF_List_View, 0, 0, 1, 5);
    auto *result = new SpreadView(&SP_IF_Result, listPage);
    result->setObjectName(QStringLiteral("SP_IF_Result"));
    result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLayout->addWidget(result, 0, 5);
    const char *captions[] = {"Check", "Save", "Update", "Read"};
    for (int i = 0; i < 4; ++i) {
        Cmd_IF_List[i] = new QPushButton(QLatin1String(captions[i]), listPage);
        Cmd_IF_List[i]->setObjectName(QStringLiteral("Cmd_IF_List_%1").arg(i));
        Cmd_IF_List[i]->setAutoDefault(false);
        listLayout->addWidget(Cmd_IF_List[i], 1, i);
    }
    Rib_IF_List = new QPushButton(listPage);
    Rib_IF_List->setObjectName(QStringLiteral("Rib_IF_List"));
    Rib_IF_List->setCheckable(true);
    Rib_IF_List->setAutoDefault(false);
    listLayout->addWidget(Rib_IF_List, 1, 4);
    Tab_IF->addTab(listPage, QStringLiteral("Interface"));

    auto *setPage = new QWidget(Tab_IF);
    auto *setLayout = new QVBoxLayout(setPage);
    auto *comSet = new SpreadView(&SP_IF_ComSet, setPage);
    comSet->setObjectName(QStringLiteral("SP_IF_ComSet"));
    comSet->setVisible(false);
    auto *channels = new SpreadView(&SP_IF_Set, setPage);
    channels->setObjectName(QStringLiteral("SP_IF_Set"));
    auto *setButtons = new QHBoxLayout;
    const char *setCaptions[] = {"Setting", "Save"};
    for (int i = 0; i < 2; ++i) {
        Cmd_IF_Set[i] = new QPushButton(QLatin1String(setCaptions[i]), setPage);
        Cmd_IF_Set[i]->setObjectName(QStringLiteral("Cmd_IF_Set_%1").arg(i));
        Cmd_IF_Set[i]->setAutoDefault(false);
        setButtons->addWidget(Cmd_IF_Set[i]);
    }
    setButtons->addStretch(1);
    setLayout->addLayout(setButtons);
    setLayout->addWidget(comSet);
    setLayout->addWidget(channels, 1);
    Tab_IF->addTab(setPage, QStringLiteral("Setting"));

    // The grids get their size and cells before the layouts are applied, so that the views pick up
    // the finished design.
    designGrids();
    SP_IF_List_View->applyLayout();
    result->applyLayout();
    comSet->applyLayout();
    channels->applyLayout();

    connect(Cmd_IF_List[0], &QPushButton::clicked, this, &LabInterfacePage::checkAll);
    connect(Cmd_IF_List[1], &QPushButton::clicked, this, &LabInterfacePage::IF_Result_Save);
    connect(Cmd_IF_List[3], &QPushButton::clicked, this, &LabInterfacePage::IF_List_Read);
    connect(Rib_IF_List, &QPushButton::clicked, this, &LabInterfacePage::Rib_IF_List_Click);
    // One button does two jobs: the first press shows the line parameters, the next hides them and
    // saves.
    connect(Cmd_IF_Set[0], &QPushButton::clicked, this, [this, comSet] {
        if (!comSet->isVisible()) {
            comSet->setVisible(true);
            return;
        }
        comSet->setVisible(false);
        IF_Setting_Save();
    });
    connect(Cmd_IF_Set[1], &QPushButton::clicked, this, &LabInterfacePage::IF_Setting_Save);
    // Model indexes count from 0 and grid cells from 1, hence the + 1. A change may span several
    // cells, and each is handled by itself.
    connect(&SP_IF_List, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (m_filling)
            return;
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                listChanged(r + 1, c + 1);
    });
    connect(SP_IF_List_View->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                // Moving sideways within a row changes nothing, and rows 1 to 4 are headings
                // without results.
                if (now.row() != before.row() && now.row() + 1 >= kIfFirstRow)
                    showResults(now.row() + 1);
            });
    connect(m_line, &IfLine::blockReceived, this, &LabInterfacePage::IF_Data_Parse);
    // Called by hand to give the ribbon its stopped look and enable the buttons, which must all
    // exist by now.
    Rib_IF_List_Click(false);
    IF_Setting_Load();
}

// m_line is a child object, and Qt deletes children only after this class's own members are gone.
// Closing it here stops the line while the grids and samples still exist.
LabInterfacePage::~LabInterfacePage() { m_line->close(); }

// Runs write with listChanged switched off. The former value is put back rather than false, so a
// nested call does not lift the guard of the outer one.
template <typename F>
void LabInterfacePage::filling(F &&write)
{
    const bool was = m_filling;
    m_filling = true;
    write();
    m_filling = was;
}

void LabInterfacePage::designGrids()
{
    filling([this] {
        SP_IF_List.setMaxCols(6);
        // Four rows are headings only; data rows are added from row 5 when a list is read.
        SP_IF_List.setMaxRows(4);
        SP_IF_List.setText(2, 2, QStringLiteral("Date"));
        SP_IF_List.setText(2, 4, QStringLiteral("     Last Sample no"));
        SP_IF_List.setText(2, 6, QStringLiteral("0"));
        SP_IF_List.setNumberField(2, 6, lastSampleField());
        setHeaderRow(SP_IF_List, 4, 2, {"Chart no", "Name", "State", "Exam", "Sample no"});
        // Column 3 is left open because cell (2, 3) takes the date; IF_List_Read locks the names
        // below it one by one.
        for (int c : {1, 2, 4})
            SP_IF_List.setLocked(c, true);

        SP_IF_Result.setMaxCols(3);
        SP_IF_Result.setMaxRows(kIfResultFirstRow);
        setHeaderRow(SP_IF_Result, 2, 2, {"Test", "Result"});

        SP_IF_ComSet.setMaxCols(3);
        SP_IF_ComSet.setMaxRows(6);
        const QStringList labels{"Comm Port", "Baud Rate", "Parity", "Data Bit", "Stop Bit"};
        // Labels, choice lists and preset values are matched by position, so all three must keep
        // the same order.
        const QList<const QStringList *> lists{&ifPorts(), &ifBauds(), &ifParities(), &ifDataBits(), &ifStopBits()};
        const QStringList designed{"COM1", "9600", "None", "8", "1"};
        for (int i = 0; i < 5; ++i) {
            SP_IF_ComSet.setText(2 + i, 2, labels.at(i));
            SP_IF_ComSet.setComboList(2 + i, 3, *lists.at(i), false);
            SP_IF_ComSet.setText(2 + i, 3, designed.at(i));
        }
        SP_IF_ComSet.setLocked(2, true);

        SP_IF_Set.setMaxCols(6);
        SP_IF_Set.setMaxRows(4);
        SP_IF_Set.setText(1, 3, QStringLiteral("Laboratory Interface Setting"));
        SP_IF_Set.setText(2, 3, QStringLiteral("        Equipment"));
        SP_IF_Set.setComboList(2, 5, ifEquipments(), false);
        SP_IF_Set.setText(2, 5, ifEquipments().value(0));
        setHeaderRow(SP_IF_Set, 4, 2, {"Group", "Number", "Code", "Laboratory", "Channel"});
        SP_IF_Set.setColumnWidth(5, 20);
    });
}

// The values are given by position: equipment, port, baud rate, parity, data bits, stop bits. The
// equipment comes from the channel grid, the others from rows 2 to 6 of the line grid.
IfComm LabInterfacePage::shownComm() const
{
    return IfComm{SP_IF_Set.text(2, 5),     SP_IF_ComSet.text(2, 3), SP_IF_ComSet.text(3, 3),
                  SP_IF_ComSet.text(4, 3), SP_IF_ComSet.text(5, 3), SP_IF_ComSet.text(6, 3)};
}

// The list date without its dashes: "2024-03-05" becomes "20240305".
QString LabInterfacePage::listYmd() const { return QString(SP_IF_List.text(2, 3)).remove(u'-').trimmed(); }

// Brings the page to the stored state; also run after each save. With no stored line settings it
// returns at once and the designed values stay.
void LabInterfacePage::IF_Setting_Load()
{
    const std::optional<IfComm> comm = ifCommRead();
    if (!comm)
        return;
    // The equipment number is its position in the list. An unknown name gives -1, which is raised
    // to 0, the first equipment.
    m_eno = short(std::max<qsizetype>(0, ifEquipments().indexOf(comm->equipment)));
    filling([&] {
        SP_IF_Set.setText(2, 5, comm->equipment);
        const QString values[] = {comm->port, comm->baud, comm->parity, comm->dataBits, comm->stopBits};
        for (int i = 0; i < 5; ++i)
            SP_IF_ComSet.setText(2 + i, 3, values[i]);
        SP_IF_List.setText(1, 3, comm->equipment);
        SP_IF_List.setText(2, 3, todayText());
        const QString last = ifLastSampleFor(todayText());
        // listChanged is switched off here, so m_last has to be set along with the cell.
        m_last = int(leadingNumber(last));
        SP_IF_List.setText(2, 6, last);
    });

    AdoConnection own;
    if (!Class_W_SubFunction::Open_TempDb_B(own))
        return;
    const IfChannelMap map = ifChannelMapLoad(m_eno, own);
    own.Close();
    if (!map.verdict.ok) {
        MsgBox(map.verdict.text);
        return;
    }
    // An empty map leaves the channel rows on screen as they are.
    if (map.rows.isEmpty())
        return;
    filling([&] {
        // Cut back to the headings first so that nothing of the old rows survives. Three channels
        // then give 7 rows, 5 to 7 being data.
        SP_IF_Set.setMaxRows(4);
        SP_IF_Set.setMaxRows(4 + int(map.rows.size()));
        for (int i = 0; i < map.rows.size(); ++i) {
            const IfChannel &c = map.rows.at(i);
            const QString cells[] = {c.g, c.n, c.code, c.name, c.ch};
            for (int k = 0; k < 5; ++k)
                SP_IF_Set.setText(kIfFirstRow + i, 2 + k, cells[k]);
        }
    });
    for (int c = 1; c <= 5; ++c)
        SP_IF_Set.setLocked(c, true);
}

// IfChannel starts with the channel, which the grid shows last, so column 6 is read before columns
// 2 to 5.
QList<IfChannel> LabInterfacePage::channelRows() const
{
    QList<IfChannel> rows;
    for (int r = kIfFirstRow; r <= SP_IF_Set.MaxRows(); ++r)
        rows << IfChannel{SP_IF_Set.text(r, 6), SP_IF_Set.text(r, 2), SP_IF_Set.text(r, 3), SP_IF_Set.text(r, 4),
                          SP_IF_Set.text(r, 5)};
    return rows;
}

void LabInterfacePage::IF_Setting_Save()
{
    // A cell still being edited has to hand over its text first; if it cannot, nothing is saved.
    if (!orv::app::endCellEdits(this))
        return;
    const IfComm comm = shownComm();
    // Taken from the equipment shown now, before the channel map is saved, because the map is
    // stored under this number.
    m_eno = short(std::max<qsizetype>(0, ifEquipments().indexOf(comm.equipment)));
    // A failure here is reported but does not stop the channel map from being saved.
    if (!ifCommWrite(comm))
        MsgBox(QStringLiteral("%1: 저장하지 못했습니다").arg(ifCommFile()));
    AdoConnection own;
    if (Class_W_SubFunction::Open_TempDb_B(own)) {
        const Verdict saved = ifChannelMapSave(m_eno, channelRows(), own);
        own.Close();
        Msg::show(saved);
    }
    // Reads everything back, so the page shows what was really stored. This also returns the list
    // date to today.
    IF_Setting_Load();
}

void LabInterfacePage::IF_List_Read()
{
    AdoConnection own;
    if (!Class_W_SubFunction::Open_TempDb_B(own))
        return;
    const IfVisits visits = ifListRead(listYmd(), m_shell.ComBo_W_Degi[2]->currentIndex(), own);
    own.Close();
    if (!visits.verdict.ok) {
        MsgBox(visits.verdict.text);
        return;
    }
    // With no visits found, the former list stays on screen.
    if (visits.rows.isEmpty())
        return;
    filling([&] {
        SP_IF_List.setMaxRows(4);
        SP_IF_List.setMaxRows(4 + int(visits.rows.size()));
        for (int i = 0; i < visits.rows.size(); ++i) {
            const int r = kIfFirstRow + i;
            SP_IF_List.setText(r, 2, visits.rows.at(i).chartNo);
            SP_IF_List.setText(r, 3, visits.rows.at(i).name);
            // Locked by cell and not by column, since the date higher up in the same column must
            // remain editable.
            SP_IF_List.cellRef(r, 3).locked = true;
            SP_IF_List.setText(r, 4, kWaiting);
            SP_IF_List.cellRef(r, 5).type = SpreadModel::CellType::Check;
            // Every visit starts unticked and without a number; the number comes from listChanged
            // once the user ticks it.
            SP_IF_List.setChecked(r, 5, false);
            SP_IF_List.setText(r, 6, QString());
        }
    });
}

// Reacts to three kinds of user input: the last sample number, the list date and the tick of a
// visit. A sample number typed into a visit row needs no action, as it is read from the grid when
// next needed.
void LabInterfacePage::listChanged(int row, int col)
{
    if (row == 2 && col == 6) {
        const TypedNumber last = SP_IF_List.typedNumber(2, 6);
        // A number that fails the check is reported, and m_last keeps its former value.
        if (!last.ok()) {
            Msg::show(last.verdict());
            return;
        }
        m_last = int(last.value);
        ifSnoWrite(todayText(), SP_IF_List.text(2, 6).trimmed());
        return;
    }
    if (row == 2 && col == 3) {
        const QString last = ifLastSampleFor(SP_IF_List.text(2, 3).trimmed());
        m_last = int(leadingNumber(last));
        // Guarded, because otherwise the number just read would be taken for typed input and
        // stored again.
        filling([&] { SP_IF_List.setText(2, 6, last); });
        return;
    }
    if (row < kIfFirstRow || col != 5)
        return;
    if (!SP_IF_List.checked(row, 5)) {
        filling([&] { SP_IF_List.setText(row, 6, QString()); });
        return;
    }
    // A row without a chart number has no patient, so it gets no sample number.
    if (SP_IF_List.text(row, 2).trimmed().isEmpty())
        return;
    // A tick does not raise m_last, so the numbers already given are passed along from the whole
    // list, including those typed by hand.
    QStringList numbers;
    for (int r = kIfFirstRow; r <= SP_IF_List.MaxRows(); ++r)
        numbers << SP_IF_List.text(r, 6);
    const int next = IF_NextSampleNumber(numbers, m_last);
    filling([&] { SP_IF_List.setText(row, 6, QString::number(next)); });
}

// Each tick set here goes through listChanged, so numbers are given from the top row down.
void LabInterfacePage::checkAll()
{
    if (SP_IF_List.MaxRows() < kIfFirstRow)
        return;
    // The first row decides for all, and is read before the loop changes it. If row 5 is off, 6 on
    // and 7 off, then 5 and 7 are ticked while 6 is left alone and keeps its number.
    const bool clear = SP_IF_List.checked(kIfFirstRow, 5);
    for (int r = kIfFirstRow; r <= SP_IF_List.MaxRows(); ++r)
        if (clear || !SP_IF_List.checked(r, 5))
            SP_IF_List.setChecked(r, 5, !clear);
}

// Rows without a sample number are included too: the parser answers with positions in this list,
// and leaving one out would shift all that follow.
QList<IfListRow> LabInterfacePage::listRows() const
{
    QList<IfListRow> rows;
    for (int r = kIfFirstRow; r <= SP_IF_List.MaxRows(); ++r)
        rows << IfListRow{SP_IF_List.text(r, 6), SP_IF_List.text(r, 2).trimmed()};
    return rows;
}

void LabInterfacePage::IF_Data_Parse(const QString &block)
{
    // The member hides the free function of the same name, so the call has to be qualified. The
    // function fills m_samples and returns the list positions that got results; position 0 is row
    // 5.
    const QList<int> received = orv::examdesks::IF_Data_Parse(block, listRows(), channelRows(), listYmd(), m_samples);
    filling([&] {
        for (int i : received)
            SP_IF_List.setText(kIfFirstRow + i, 4, kReceived);
    });
    // The block may belong to the selected visit, whose results would otherwise stay out of date
    // until the selection moved.
    const int current = SP_IF_List.activeRow();
    if (current >= kIfFirstRow && current <= SP_IF_List.MaxRows())
        showResults(current);
}

void LabInterfacePage::showResults(int row)
{
    // Shrinks to a single result row and blanks it, so a visit without results shows an empty row
    // and not those of the visit before.
    SP_IF_Result.setMaxRows(kIfResultFirstRow);
    SP_IF_Result.clearText(1, kIfResultFirstRow, -1, kIfResultFirstRow);
    const int index = row - kIfFirstRow;
    // m_samples can be shorter than the list, for example before the first block arrives.
    if (index < 0 || index >= m_samples.size())
        return;
    int r = kIfResultFirstRow;
    for (const IfResult &res : m_samples.at(index).result) {
        // The first entry without a channel marks the end of the results.
        if (res.ch.isEmpty())
            break;
        SP_IF_Result.setMaxRows(std::max(SP_IF_Result.MaxRows(), r));
        SP_IF_Result.setText(r, 2, res.name);
        SP_IF_Result.setText(r, 3, res.value);
        ++r;
    }
}

// Opens or closes the line and sets the ribbon to match. The click has already toggled the button,
// so its checked state is set again from the outcome.
void LabInterfacePage::Rib_IF_List_Click(bool connect)
{
    if (connect) {
        // Emptied before opening, since a block may arrive as soon as the line is open. Results
        // not saved by then are dropped, even if opening fails.
        m_samples.clear();
        const QString error = m_line->open(shownComm());
        if (!error.isEmpty()) {
            MsgBox(error);
            // A failed opening goes on as a stop, so the ribbon springs back and the buttons stay
            // enabled.
            connect = false;
        }
    } else {
        m_line->close();
    }
    Rib_IF_List->setChecked(connect);
    Rib_IF_List->setText(connect ? QStringLiteral("Connected") : QStringLiteral("Stopped"));
    Rib_IF_List->setStyleSheet(connect ? QStringLiteral("color: #0000ff") : QStringLiteral("color: #ff0000"));
    // Check, Save and Read are barred while connected: a new list would no longer match the
    // positions in m_samples.
    for (int i : {0, 1, 3})
        Cmd_IF_List[i]->setEnabled(!connect);
}

void LabInterfacePage::IF_Result_Save()
{
    // Saving waits until the line is closed, so that no block changes m_samples meanwhile.
    if (m_line->isOpen())
        return;
    AdoConnection own;
    if (!Class_W_SubFunction::Open_TempDb_B(own))
        return;
    const IfSaveOutcome saved = ifResultSave(m_samples, own);
    own.Close();
    // On failure m_samples is kept, so the save can be tried again.
    if (!saved.verdict.ok) {
        MsgBox(saved.verdict.text);
        return;
    }
    MsgBox(QStringLiteral("저장완료"));
    // The highest number saved becomes the last one in memory, on screen and in storage, and
    // numbering goes on from there. The cell is written under the guard, hence the separate
    // ifSnoWrite.
    m_last = saved.highest;
    filling([&] { SP_IF_List.setText(2, 6, QString::number(saved.highest)); });
    ifSnoWrite(todayText(), QString::number(saved.highest));
    m_shell.WaitingList_Load();
}

} // namespace orv::examdesks
