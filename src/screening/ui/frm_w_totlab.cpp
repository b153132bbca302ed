/*
 * Runs the screening desk: a window of widgets around `screen`, which holds the record and does
 * the loading, judging and saving. `takeScreen` copies the widgets into `screen`, and `showScreen`
 * and `showMarks` copy back, so typed values must be taken before anything is shown. The grids
 * need no copying, as their views sit on the models. `m_showing` is raised while the code itself
 * writes, so that change handlers do not answer. Chart number, waiting list, index and patient
 * search all end in `chartNoEnter`. `Timer1` rereads the waiting list and is stopped around saving
 * and deleting.
 */
#include "screening/ui/frm_w_totlab.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/db/schema.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/deferredbox.h"
#include "app/ui/eventwatch.h"
#include "app/ui/fileicons.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "app/ui/titlebuttons.h"
#include "app/ui/windowlayout.h"
#include "screening/catalogue/setupscreen.h"
#include "screening/desk/desklists.h"
#include "screening/desk/payments.h"
#include "screening/judge/resultmenu.h"
#include "screening/records/recordtables.h"
#include "screening/ui/frm_w_search_personlab.h"
#include "screening/ui/frm_w_setting_totlab.h"
#include "screening/ui/templatehandover.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>

using namespace orv::app;
using namespace orv::screening;

// Returns a reference, so the way a file is asked for can be replaced by assigning another
// function. An empty optional means that no file was chosen.
DeskFileChooser &deskFileChooser()
{
    static DeskFileChooser chooser = [](QWidget *parent, const QString &folder, const QString &filter) {
        QFileDialog dialog(parent, QString(), folder, filter);
        showFilesByKind(dialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::optional<QString>();
        return std::optional<QString>(dialog.selectedFiles().constFirst());
    };
    return chooser;
}

namespace {

constexpr int kDeskWidthTwips = 15345;
constexpr int kDeskHeightTwips = 11520;
// The width of a basic-test box's field, in bytes.
constexpr int kDefBoxBytes = 10;
// These two boxes take several lines of text: they are plain text edits in `defMemo`, and no line
// edit is made for them in `Text_W_Def`.
constexpr int kMemoBoxes[2] = {32, 38};
// In milliseconds, so the waiting list is due every 30 seconds.
constexpr int kRefreshMs = 30000;
constexpr int kExitCommand = 6; // "검진 종료"

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The date of a new payment line (one not stored yet) is chosen on a
// calendar; a stored line's date and every other cell edit as typed text.
class PayDateDelegate : public QStyledItemDelegate
{
public:
    // The grid is kept by reference and must outlive the delegate.
    PayDateDelegate(const SpreadModel &grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!isNewLineDate(index))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *edit = new QDateEdit(parent);
        edit->setObjectName(QStringLiteral("PayDatePicker"));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The class of the editor, not the cell, decides here and in `setModelData`, so both
        // follow what `createEditor` chose.
        auto *edit = qobject_cast<QDateEdit *>(editor);
        if (!edit)
            return QStyledItemDelegate::setEditorData(editor, index);
        // Hyphens are dropped first, so "2024-03-05" and "20240305" both open the calendar on 5
        // March 2024. A blank or unreadable date starts it at today.
        const QString digits = m_grid.text(index.row() + 1, index.column() + 1).remove(QLatin1Char('-')).trimmed();
        const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
        edit->setDate(date.isValid() ? date : Clock::today());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QDateEdit *>(editor);
        if (!edit)
            return QStyledItemDelegate::setModelData(editor, model, index);
        model->setData(index, edit->date().toString(QStringLiteral("yyyy-MM-dd")), Qt::EditRole);
    }

private:
    bool isNewLineDate(const QModelIndex &index) const
    {
        // A line counts as new while its stored date is blank. The index counts from 0 and the
        // grid's constants from 1.
        const int row = index.row() + 1;
        return index.column() + 1 == kPayDate && row >= kPayFirstLine
               && m_grid.text(row, kPayStoredDate).trimmed().isEmpty();
    }
    const SpreadModel &m_grid;
};

// Turns a box number into its place in `defMemo`: 32 gives 0, 38 gives 1, and other boxes give -1,
// meaning a line edit in `Text_W_Def`.
int memoSlot(int i) { return i == kMemoBoxes[0] ? 0 : i == kMemoBoxes[1] ? 1 : -1; }

// Captions of the basic-test boxes by index.
QString defCaption(int i)
{
    static const char *const captions[kDefBoxes] = {
        "신장", "체중", "비만도", "시력 좌", "교정시력 좌", "안저 좌", "안압 좌", "시력 우", "교정시력 우", "안저 우",
        "안압 우", "SCHEIE세동맥경화", "SCHEIE 고 혈 압", "K - W", "당 뇨 병", "색   신", "기   타", "정 상 치 500",
        "정 상 치 1000", "정 상 치 2000", "정 상 치 기    타", "좌 (dB) 500", "좌 (dB) 1000", "좌 (dB) 2000",
        "좌 (dB) 기    타", "우 (dB) 500", "우 (dB) 1000", "우 (dB) 2000", "우 (dB) 기    타", "수축기혈압",
        "이완기혈압", "맥 박 수", "심전도 소견", "심전도 용지", "폐 활 량", "%폐활량", "1초량", "1초율", "판정/소견",
        "폐기능 용지", "표준체중"};
    // Captions exist for boxes 0 to 40. The numbers from 41 on belong to the title and file boxes
    // of the picture slots, which are built without captions.
    return i < 41 ? QString::fromUtf8(captions[i]) : QString();
}

// The unit label after a box, where it has one.
QString defUnit(int i)
{
    // An empty unit tells `buildBasicTab` to add no label behind the box.
    switch (i) {
    case 2: return QStringLiteral("% (비만: 120%이상)");
    case 29:
    case 30: return QStringLiteral("mmHg");
    case 31: return QStringLiteral("회/분");
    default: return {};
    }
}

// The frames of the basic tab: caption, boxes.
struct DefFrame {
    const char *caption;
    QList<int> boxes;
};

// The order matters twice in `buildBasicTab`: frame n goes to row n / 2 and column n % 2, and
// frames 4 and 5, heart and lung, get the extra tick box and file button. A frame put in before
// them would shift both.
QList<DefFrame> defFrames()
{
    return {
        {"[ 신 체 계 측 ]", {0, 1, 2, 40}},
        {"[ 순 환 기 계 검 사 ]--(정상혈압: 100-140/60-90mmHg)", {29, 30, 31}},
        {"[ 청 력 검 사 ]", {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
        {"[ 안 과 검 사 ]", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"[ 심 전 도 소 견 ]", {32, 33}},
        {"[ 폐 기 능 검 사 ]", {34, 35, 36, 37, 38, 39}},
    };
}

// Reads a date with hyphens or as eight digits. Other text gives an invalid date, which the caller
// has to test for.
QDate dateOf(const QString &text)
{
    const QString t = trimSpaces(text);
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() && t.size() == 8)
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d;
}

QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

} // namespace

frm_W_TotLab::frm_W_TotLab(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm_W_TotLab"));
    setWindowTitle(QStringLiteral("종합검진 I"));
    // Closing destroys the window, so it must be created with `new`, and a pointer to it is dead
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setupWaitingGrid(Sp_W_Degi_Grid);
    setupIndexGrid(Sp_W_Ser_Grid);
    setupPayGrid(screen);

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    auto *band = new QWidget(central);
    buildTopBand(band);
    outer->addWidget(band);

    auto *body = new QHBoxLayout;
    // The order of the `addTab` calls fixes numbers used elsewhere: 1 for the additional tests in
    // `flowKey`, 4 for the overall finding in `leftTabChanged`, 6 for the payments in
    // `firstActivation` and `reopen`.
    SSActiveTabs1 = new QTabWidget(central);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->addTab(buildBasicTab(), QStringLiteral("기 초 검 사"));
    Sp_W_LabSetup_Add = new SpreadView(&screen.Sp_W_LabSetup_Add, SSActiveTabs1);
    Sp_W_LabSetup_Add->setObjectName(QStringLiteral("Sp_W_LabSetup_Add"));
    SSActiveTabs1->addTab(Sp_W_LabSetup_Add, QStringLiteral("방사선/추가 검사"));
    SSActiveTabs1->addTab(buildImageTab(), QStringLiteral("이미지(사진)"));
    Sp_W_LabSetup_List = new SpreadView(&screen.Sp_W_LabSetup_List, SSActiveTabs1);
    Sp_W_LabSetup_List->setObjectName(QStringLiteral("Sp_W_LabSetup_List"));
    // Results are typed down their column, test by test, from the printouts.
    Sp_W_LabSetup_Add->setEnterMovesDown({1});
    Sp_W_LabSetup_List->setEnterMovesDown({kDeskListResult});
    SSActiveTabs1->addTab(Sp_W_LabSetup_List, QStringLiteral("세부검사 목록"));
    auto *memoTab = new QWidget(SSActiveTabs1);
    auto *memoLayout = new QVBoxLayout(memoTab);
    Text_W_Memo = new QPlainTextEdit(memoTab);
    Text_W_Memo->setObjectName(QStringLiteral("Text_W_Memo"));
    memoLayout->addWidget(Text_W_Memo, 1);
    auto *memoButtons = new QHBoxLayout;
    memoButtons->addStretch();
    memoLayout->addLayout(memoButtons);
    SSActiveTabs1->addTab(memoTab, QStringLiteral("종합 소견/판정"));
    SSActiveTabs1->addTab(buildPrintTab(SSActiveTabs1), QStringLiteral("출 력 양 식"));
    Sp_W_JangBu = new SpreadView(&screen.Sp_W_JangBu, SSActiveTabs1);
    Sp_W_JangBu->setObjectName(QStringLiteral("Sp_W_JangBu"));
    // Tooltip events go to the viewport of a scrolling view, so that is the widget to watch for
    // the payment tips.
    orv::app::watchEvents(Sp_W_JangBu->viewport(), this);
    SSActiveTabs1->addTab(Sp_W_JangBu, QStringLiteral("수 납 계 산"));
    body->addWidget(SSActiveTabs1, 7);

    // Here too the order counts: 0 is the waiting list, 1 the templates and 2 the index, as
    // `leftTabChanged`, `rightTabChanged` and `runCommand` use them.
    SSActiveTabs2 = new QTabWidget(central);
    SSActiveTabs2->setObjectName(QStringLiteral("SSActiveTabs2"));
    SSActiveTabs2->addTab(buildWaitingTab(), QStringLiteral("대 기 자"));
    SSActiveTabs2->addTab(buildTemplateTab(), QStringLiteral("메 모 장"));
    SSActiveTabs2->addTab(buildIndexTab(), QStringLiteral("검진색인"));
    Sp_W_LabPrice = new SpreadView(&screen.Sp_W_LabPrice, SSActiveTabs2);
    Sp_W_LabPrice->setObjectName(QStringLiteral("Sp_W_LabPrice"));
    SSActiveTabs2->addTab(Sp_W_LabPrice, QStringLiteral("검진추가"));
    body->addWidget(SSActiveTabs2, 3);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    // The commands: buttons 0-6 in the band, 7 and 8 under the overall finding.
    const char *captions[9] = {"검진 저장", "검진 출력", "검진 삭제", "검진 설정", "환자 색인",
                               "검진 색인", "검진 종료", "예비판정 불러오기", "Sample  저 장"};
    // The loop index is the command number of `runCommand`, and for 0 to 6 also the index of the
    // menu entry made in `buildMenus`. The captions must keep this order.
    for (int i = 0; i < 9; ++i) {
        QWidget *host = i < 7 ? band : memoTab;
        Com_W_TotLab[i] = commandButton(QStringLiteral("Com_W_TotLab_%1").arg(i), QString::fromUtf8(captions[i]), host);
        if (i < 7)
            static_cast<QGridLayout *>(band->layout())->addWidget(Com_W_TotLab[i], 2, 2 + i);
        else
            memoButtons->addWidget(Com_W_TotLab[i]);
        connect(Com_W_TotLab[i], &QPushButton::clicked, this, [this, i] { runCommand(i); });
    }
    // The exit's press leaves an open cell edit to its question.
    Com_W_TotLab[kExitCommand]->setFocusPolicy(Qt::NoFocus);
    // Has to follow the buttons and the tabs: the menu entries copy the buttons' captions, and the
    // result menu is hung on the boxes and grids.
    buildMenus();

    // Only prepared here; it is started at the end, when the first load is done.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRefreshMs);
    connect(Timer1, &QTimer::timeout, this, &frm_W_TotLab::timerRefresh);

    // Connected only now, because the first `addTab` already changes the current index and the
    // handlers move the focus to widgets that did not exist then.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &frm_W_TotLab::leftTabChanged);
    connect(SSActiveTabs2, &QTabWidget::currentChanged, this, &frm_W_TotLab::rightTabChanged);
    // A result that has been committed in the detailed tests is judged at once for its row; edits
    // in other columns need no judging.
    orv::app::watchCommittedCellEdits(Sp_W_LabSetup_List, [this](int col, int row) {
        if (col == kDeskListResult)
            screen.judgeAndMark(row);
    });
    // Height and weight typed: the standard weight and the obesity ratio
    // follow at once.
    for (int box : {0, 1})
        connect(Text_W_Def[box], &QLineEdit::textEdited, this, [this] {
            if (m_showing)
                return;
            // The calculation reads `screen`, so the height and weight just typed have to be taken
            // first. Only boxes 40 and 2 are written back: rewriting the box being typed in would
            // move its cursor.
            takeScreen();
            screen.TotLab_StandardWeight();
            for (int shown : {40, 2})
                if (Text_W_Def[shown])
                    Text_W_Def[shown]->setText(screen.Text_W_Def[size_t(shown)]);
        });
    // A view does not own its delegates; having the view as parent is what deletes this one.
    auto *payDate = new PayDateDelegate(screen.Sp_W_JangBu, Sp_W_JangBu);
    Sp_W_JangBu->setItemDelegateForColumn(kPayDate - 1, payDate);
    // The callback passes the column first, while `paymentEdited` takes the row first.
    orv::app::watchCommittedCellEdits(Sp_W_JangBu, [this](int col, int row) { paymentEdited(row, col); });
    connect(&screen.Sp_W_LabPrice, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // Goes on only if the changed block includes the mark column. A change from the
                // first to the last column passes, one that touches only the price does not.
                if (m_showing || from.column() + 1 > kItemMark || to.column() + 1 < kItemMark)
                    return;
                m_showing = true;
                // `showMarks` below rewrites the company, department and price boxes from
                // `screen`. Without taking them first, text typed there would be replaced by older
                // values.
                takeScreen();
                for (int r = from.row() + 1; r <= to.row() + 1; ++r)
                    Msg::show(screen.tickItem(r, screen.Sp_W_LabPrice.checked(r, kItemMark)));
                m_showing = false;
                showMarks();
            });

    // Loading.
    m_showing = true;
    // An inch has 1440 twips, so at 96 dpi the width of 15345 becomes 1023 pixels and the height
    // of 11520 becomes 768.
    const int w = kDeskWidthTwips * logicalDpiX() / 1440;
    const int h = kDeskHeightTwips * logicalDpiY() / 1440;
    Class_W_SubFunction::Form_Center(this, w, h);
    screen.standardRowHeight = Sp_W_LabSetup_Add->verticalHeader()->defaultSectionSize();
    Msg::show(screen.TotLab_LoadSetup());
    // The blank entry takes index 0, so package n stands at index n; package 3 reads "03.종검3".
    screen.Combo_W_TotLab = {QStringLiteral(" ")};
    for (int n = 1; n <= kDeskPackages; ++n)
        screen.Combo_W_TotLab << QString::number(n).rightJustified(2, u'0') + QStringLiteral(".종검") + QString::number(n);
    // -1 selects no entry at all, not even the blank one.
    screen.packageIndex = -1;
    // The filter is set before the list is read, as `TotLab_LoadWaitingList` takes it from this
    // combo.
    ComBo_W_Degi->setCurrentIndex(kDegiWaiting);
    TotLab_LoadWaitingList();
    Sp_W_Ser_Grid.setMaxRows(0);
    showClock();
    Msg::show(screen.TotLab_LoadMemoList());
    Excel_Sw_B = false;
    showScreen();
    m_showing = false;
    // Started last, so no tick is due before the widgets and lists are filled.
    Timer1->start();
    Class_W_SubFunction::LoadAllPictures(this);
}

frm_W_TotLab::~frm_W_TotLab() = default;

// Fills rows 0 and 1 of the band. Row 2 stays free for the command buttons, which the constructor
// adds to this same grid layout.
void frm_W_TotLab::buildTopBand(QWidget *host)
{
    auto *g = new QGridLayout(host);
    g->addWidget(new QLabel(QStringLiteral("챠트번호"), host), 0, 0);
    Mask_W_In = new QLineEdit(host);
    Mask_W_In->setObjectName(QStringLiteral("Mask_W_In"));
    orv::app::watchEvents(Mask_W_In, this);
    g->addWidget(Mask_W_In, 0, 1);
    for (int i = 0; i < 4; ++i) {
        Panel_W_Inf[i] = new QLabel(host);
        Panel_W_Inf[i]->setObjectName(QStringLiteral("Panel_W_Inf_%1").arg(i));
        Panel_W_Inf[i]->setFrameShape(QFrame::Panel);
        Panel_W_Inf[i]->setFrameShadow(QFrame::Sunken);
        g->addWidget(Panel_W_Inf[i], 0, 2 + i);
    }
    g->addWidget(new QLabel(QStringLiteral("검 진 일"), host), 0, 6);
    DateCombo_W_YMD = datePicker(QStringLiteral("DateCombo_W_YMD"), host);
    g->addWidget(DateCombo_W_YMD, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("다음검진일"), host), 0, 8);
    DateCombo_W_Next = datePicker(QStringLiteral("DateCombo_W_Next"), host);
    g->addWidget(DateCombo_W_Next, 0, 9);
    for (int i = 0; i < 3; ++i) {
        Text_W_Person[i] = new QLineEdit(host);
        Text_W_Person[i]->setObjectName(QStringLiteral("Text_W_Person_%1").arg(i));
        if (i < 2) // the company and its department; the price is a number
            limitToColumn(Text_W_Person[i], Schema::textBytes(orv::screening::headColumns(),
                                                              QLatin1String(i == 0 ? "office_t" : "officepart_t")));
        orv::app::watchEvents(Text_W_Person[i], this);
        // Company and department take two columns each, 0-1 and 2-3; the package list follows in
        // column 4 and the price in column 5.
        g->addWidget(Text_W_Person[i], 1, i < 2 ? 2 * i : 5, 1, i < 2 ? 2 : 1);
    }
    Combo_W_TotLab = new QComboBox(host);
    Combo_W_TotLab->setObjectName(QStringLiteral("Combo_W_TotLab"));
    orv::app::watchEvents(Combo_W_TotLab, this);
    g->addWidget(Combo_W_TotLab, 1, 4);
    connect(Combo_W_TotLab, &QComboBox::activated, this, [this](int index) {
        if (m_showing)
            return;
        // The rollback restores the earlier value and not plain false, so a handler called while
        // the flag is already up does not lower it for its caller.
        const QScopedValueRollback<bool> busy(m_showing, true);
        // Choosing a package works on `screen`, and `showMarks` then rewrites the three person
        // boxes from it, so what was typed is taken first.
        takeScreen();
        Msg::show(screen.choosePackage(index));
        showMarks();
    });
}

QScrollArea *frm_W_TotLab::buildBasicTab()
{
    auto *scroll = new QScrollArea;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int frameNo = 0;
    for (const DefFrame &frame : defFrames()) {
        auto *box = new QGroupBox(QString::fromUtf8(frame.caption), page);
        auto *g = new QGridLayout(box);
        int line = 0;
        for (int i : frame.boxes) {
            const int col = (line % 2) * 3;
            const int row = line / 2;
            g->addWidget(new QLabel(defCaption(i), box), row, col);
            const int memo = memoSlot(i);
            if (memo >= 0) {
                defMemo[memo] = new QPlainTextEdit(box);
                // Keeps the name pattern of the line edits, so a box is found by its number
                // whichever kind of widget it is.
                defMemo[memo]->setObjectName(QStringLiteral("Text_W_Def_%1").arg(i));
                limitToColumn(defMemo[memo], orv::screening::kDefColumns[std::size_t(i)].width);
                defMemo[memo]->setFixedHeight(60);
                orv::app::watchEvents(defMemo[memo], this);
                g->addWidget(defMemo[memo], row, col + 1, 1, 2);
            } else {
                Text_W_Def[i] = new QLineEdit(box);
                Text_W_Def[i]->setObjectName(QStringLiteral("Text_W_Def_%1").arg(i));
                limitToColumn(Text_W_Def[i], orv::screening::kDefColumns[std::size_t(i)].width);
                orv::app::watchEvents(Text_W_Def[i], this);
                Text_W_Def[i]->setMinimumWidth(orv::app::boxWidthFor(Text_W_Def[i], kDefBoxBytes));
                g->addWidget(Text_W_Def[i], row, col + 1);
                if (!defUnit(i).isEmpty())
                    g->addWidget(new QLabel(defUnit(i), box), row, col + 2);
            }
            ++line;
        }
        if (frameNo == 4 || frameNo == 5) {
            const int k = frameNo - 4;
            Check_W_Def[k] = new QCheckBox(k == 0 ? QStringLiteral("심전도결과 용지칸 출력") : QStringLiteral("폐기능결과 용지칸 출력"), box);
            Check_W_Def[k]->setObjectName(QStringLiteral("Check_W_Def_%1").arg(k));
            g->addWidget(Check_W_Def[k], g->rowCount(), 0, 1, 2);
            // A reference to the member pointer, so the assignment in the next line fills
            // `Com_W_Sim` or `Com_W_Pe`.
            QPushButton *&b = k == 0 ? Com_W_Sim : Com_W_Pe;
            b = new QPushButton(k == 0 ? QStringLiteral("심전도 용지 색인") : QStringLiteral("폐기능 용지 색인"), box);
            b->setObjectName(k == 0 ? QStringLiteral("Com_W_Sim") : QStringLiteral("Com_W_Pe"));
            // The tick box has just opened a new row at `rowCount()`; the count has grown by one,
            // so `rowCount() - 1` puts the button beside it.
            g->addWidget(b, g->rowCount() - 1, 3, 1, 2);
            // The button of the heart frame fills box 33 and that of the lung frame box 39. When
            // no file is chosen, the box keeps its path.
            const int target = k == 0 ? 33 : 39;
            connect(b, &QPushButton::clicked, this, [this, target] {
                if (const std::optional<QString> path = TotLab_ChooseFile())
                    Text_W_Def[target]->setText(*path);
            });
        }
        grid->addWidget(box, frameNo / 2, frameNo % 2);
        ++frameNo;
    }
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

// Widens the window until the basic tab shows without sideways scrolling, as far as the screen
// allows. The left tabs get about 7 of every 10 added pixels, so if 100 are lacking, about 30 are
// after the first round, then 9, then 3.
void frm_W_TotLab::widenForFirstPage()
{
    const auto *basic = qobject_cast<const QScrollArea *>(SSActiveTabs1->widget(0));
    const QRect area = WindowLayout::availableArea(this);
    const QMargins frame = WindowLayout::frameMargins(this);
    // The left tab set takes a share of each added pixel: a few rounds.
    for (int round = 0; basic && round < 4; ++round) {
        const int lacking = basic->widget()->minimumSizeHint().width() - basic->viewport()->width();
        // The room left on the screen once the window's frame is counted in; this bounds the
        // growth in each round.
        const int room = area.width() - frame.left() - frame.right() - width();
        if (lacking <= 0 || room <= 0)
            break;
        resize(width() + std::min(room, lacking), height());
    }
    // Runs even if no pixel was added, so the window's final place is settled here in either case.
    WindowLayout::openIn(this, size(), area);
}

QWidget *frm_W_TotLab::buildImageTab()
{
    auto *scroll = new QScrollArea;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    for (int s = 0; s < 9; ++s) {
        auto *slot = new QGroupBox(page);
        auto *g = new QGridLayout(slot);
        for (int k = 0; k < 2; ++k) {
            // Slot `s` owns two boxes, the title at 41 + 2s and the file at 42 + 2s: slot 0 has 41
            // and 42, slot 8 has 57 and 58. `chooseSlotFile` and `clearSlot` rely on the same sum.
            const int i = 41 + 2 * s + k;
            Text_W_Def[i] = new QLineEdit(slot);
            Text_W_Def[i]->setObjectName(QStringLiteral("Text_W_Def_%1").arg(i));
            limitToColumn(Text_W_Def[i], Schema::textBytes(orv::screening::picColumns(),
                                                           QLatin1String(k == 0 ? "pic_title_t" : "pic_file_t")));
            orv::app::watchEvents(Text_W_Def[i], this);
            g->addWidget(Text_W_Def[i], k, 0, 1, 3);
        }
        Lead_W_Padient[s] = new QLabel(slot);
        Lead_W_Padient[s]->setObjectName(QStringLiteral("Lead_W_Padient_%1").arg(s));
        Lead_W_Padient[s]->setMinimumSize(160, 120);
        Lead_W_Padient[s]->setFrameShape(QFrame::Box);
        // The picture is stretched to the label, so its proportions are not kept.
        Lead_W_Padient[s]->setScaledContents(true);
        g->addWidget(Lead_W_Padient[s], 2, 0, 1, 3);
        Check_W_Print[s] = new QCheckBox(QStringLiteral("출력"), slot);
        Check_W_Print[s]->setObjectName(QStringLiteral("Check_W_Print_%1").arg(s));
        Com_W_Pic[s] = new QPushButton(QStringLiteral("색인"), slot);
        Com_W_Pic[s]->setObjectName(QStringLiteral("Com_W_Pic_%1").arg(s));
        Com_W_Del[s] = new QPushButton(QStringLiteral("삭제"), slot);
        Com_W_Del[s]->setObjectName(QStringLiteral("Com_W_Del_%1").arg(s));
        g->addWidget(Check_W_Print[s], 3, 0);
        g->addWidget(Com_W_Pic[s], 3, 1);
        g->addWidget(Com_W_Del[s], 3, 2);
        connect(Com_W_Pic[s], &QPushButton::clicked, this, [this, s] { chooseSlotFile(s); });
        connect(Com_W_Del[s], &QPushButton::clicked, this, [this, s] { clearSlot(s); });
        grid->addWidget(slot, s / 3, s % 3);
    }
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget *frm_W_TotLab::buildWaitingTab()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    ComBo_W_Degi = new QComboBox(page);
    ComBo_W_Degi->setObjectName(QStringLiteral("ComBo_W_Degi"));
    ComBo_W_Degi->addItems(waitingFilterItems());
    DateCombo_W_DegiSt = datePicker(QStringLiteral("DateCombo_W_DegiSt"), page);
    DateCombo_W_DegiEd = datePicker(QStringLiteral("DateCombo_W_DegiEd"), page);
    Com_W_Degi = new QPushButton(QStringLiteral("조회"), page);
    Com_W_Degi->setObjectName(QStringLiteral("Com_W_Degi"));
    top->addWidget(ComBo_W_Degi);
    top->addWidget(DateCombo_W_DegiSt);
    top->addWidget(DateCombo_W_DegiEd);
    top->addWidget(Com_W_Degi);
    v->addLayout(top);
    Sp_W_Degi = new SpreadView(&Sp_W_Degi_Grid, page);
    Sp_W_Degi->setObjectName(QStringLiteral("Sp_W_Degi"));
    orv::app::watchEvents(Sp_W_Degi, this);
    v->addWidget(Sp_W_Degi, 1);
    Com_W_Degi_Del = new QPushButton(QStringLiteral("대기자삭제"), page);
    Com_W_Degi_Del->setObjectName(QStringLiteral("Com_W_Degi_Del"));
    v->addWidget(Com_W_Degi_Del);
    connect(Com_W_Degi, &QPushButton::clicked, this, [this] {
        TotLab_LoadWaitingList();
        // The focus moves last, because changing to tab 0 makes `rightTabChanged` focus the
        // button. With an empty list the focus stays where it is.
        if (Sp_W_Degi_Grid.MaxRows() > 0) {
            SSActiveTabs2->setCurrentIndex(0);
            Sp_W_Degi->setFocus();
        }
    });
    connect(Sp_W_Degi, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { openFromWaitingList(at.row() + 1); });
    connect(Com_W_Degi_Del, &QPushButton::clicked, this, &frm_W_TotLab::removeWaitingEntry);
    return page;
}

QWidget *frm_W_TotLab::buildTemplateTab()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    Sp_W_ReportHead = new SpreadView(&screen.Sp_W_ReportHead, page);
    Sp_W_ReportHead->setObjectName(QStringLiteral("Sp_W_ReportHead"));
    v->addWidget(Sp_W_ReportHead, 1);
    Text_W_ReportMemo = new QPlainTextEdit(page);
    Text_W_ReportMemo->setObjectName(QStringLiteral("Text_W_ReportMemo"));
    Text_W_ReportMemo->setReadOnly(true);
    v->addWidget(Text_W_ReportMemo, 1);
    // Follows the keyboard as well as the mouse: the text of each row made current is shown. An
    // invalid index, as when the list is refilled, leaves the text shown before.
    connect(Sp_W_ReportHead->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &at) {
                if (!at.isValid())
                    return;
                screen.templateRowChosen(at.row() + 1);
                Text_W_ReportMemo->setPlainText(screen.Text_W_ReportMemo);
            });
    // The finding box is the only widget involved, so it alone is taken and written back, not the
    // whole screen. The row double-clicked is already current, so `templateRowChosen` has run for
    // it.
    connect(Sp_W_ReportHead, &QAbstractItemView::doubleClicked, this, [this] {
        screen.Text_W_Memo = Text_W_Memo->toPlainText();
        screen.copyTemplate();
        Text_W_Memo->setPlainText(screen.Text_W_Memo);
    });
    return page;
}

QWidget *frm_W_TotLab::buildIndexTab()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    // Box 0 searches by chart number and box 1 by name; the number is passed on to `searchIndex`.
    for (int i = 0; i < 2; ++i) {
        Text_W_Ser[i] = new QLineEdit(page);
        Text_W_Ser[i]->setObjectName(QStringLiteral("Text_W_Ser_%1").arg(i));
        orv::app::watchEvents(Text_W_Ser[i], this);
        top->addWidget(new QLabel(i == 0 ? QStringLiteral("챠트번호") : QStringLiteral("성명"), page));
        top->addWidget(Text_W_Ser[i]);
    }
    Com_W_AllLabList = new QPushButton(QStringLiteral("모두 불러오기"), page);
    Com_W_AllLabList->setObjectName(QStringLiteral("Com_W_AllLabList"));
    top->addWidget(Com_W_AllLabList);
    v->addLayout(top);
    Sp_W_Ser = new SpreadView(&Sp_W_Ser_Grid, page);
    Sp_W_Ser->setObjectName(QStringLiteral("Sp_W_Ser"));
    orv::app::watchEvents(Sp_W_Ser, this);
    v->addWidget(Sp_W_Ser, 1);
    // Lists the whole index. The focus goes to the grid only if it has lines, so that Enter can
    // open one straight away.
    connect(Com_W_AllLabList, &QPushButton::clicked, this, [this] {
        Msg::show(fillIndex(Sp_W_Ser_Grid, indexAllSql()));
        if (Sp_W_Ser_Grid.MaxRows() > 0)
            Sp_W_Ser->setFocus();
    });
    connect(Sp_W_Ser, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) { openFromIndex(at.row() + 1); });
    QHeaderView *head = Sp_W_Ser->horizontalHeader();
    connect(head, &QHeaderView::sectionClicked, this, [this](int section) {
        if (Sp_W_Ser_Grid.MaxRows() > 0)
            Sp_W_Ser_Grid.sortBlock(1, 1, kSerCols, Sp_W_Ser_Grid.MaxRows(), section + 1, Qt::AscendingOrder);
    });
    head->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(head, &QWidget::customContextMenuRequested, this, [this, head](const QPoint &at) {
        // Right of the last column this is -1, and nothing is sorted.
        const int section = head->logicalIndexAt(at);
        if (section >= 0 && Sp_W_Ser_Grid.MaxRows() > 0)
            Sp_W_Ser_Grid.sortBlock(1, 1, kSerCols, Sp_W_Ser_Grid.MaxRows(), section + 1, Qt::DescendingOrder);
    });
    return page;
}

void frm_W_TotLab::buildMenus()
{
    Menu_Manage = menuBar()->addMenu(QStringLiteral("검진관리"));
    Menu_Manage->setObjectName(QStringLiteral("Menu_Manage"));
    const int order[7] = {0, 1, 2, 3, 4, 5, 6};
    // By command number: F7 prints, F12 opens the settings, F1 the patient search and F2 the
    // index. Saving, deleting and leaving have no key.
    const QKeySequence keys[7] = {{}, QKeySequence(Qt::Key_F7), {}, QKeySequence(Qt::Key_F12), QKeySequence(Qt::Key_F1),
                                  QKeySequence(Qt::Key_F2), {}};
    for (int i : order) {
        if (i == 6)
            Menu_Manage->addSeparator();
        Menu_Command[i] = Menu_Manage->addAction(Com_W_TotLab[i]->text());
        Menu_Command[i]->setObjectName(QStringLiteral("Menu_Command_%1").arg(i));
        Menu_Command[i]->setShortcut(keys[i]);
        Menu_Command[i]->setShortcutContext(Qt::WindowShortcut);
        // Adding the entry to the window as well keeps its key working independently of the menu
        // bar.
        addAction(Menu_Command[i]);
        connect(Menu_Command[i], &QAction::triggered, this, [this, i] { runCommand(i); });
    }
    menuBar()->addAction(QStringLiteral("|"))->setEnabled(false);
    // The clock is the caption of a menu bar entry. `showClock` writes to it, so it cannot run
    // before this method.
    Menu_Time = menuBar()->addAction(QString());
    Menu_Time->setObjectName(QStringLiteral("Menu_Time"));
    menuBar()->addAction(QStringLiteral("|"))->setEnabled(false);

    // One menu serves the boxes and both grids. The text of an entry is itself the result, and
    // `popupResults` notes where it is to go.
    Menu_Result = new QMenu(QStringLiteral("결과"), this);
    Menu_Result->setObjectName(QStringLiteral("Menu_Result"));
    for (const QString &item : resultMenuItems())
        Menu_Result->addAction(item);
    Menu_Result->addSeparator();
    Menu_Result->addAction(QStringLiteral("Clear"));
    connect(Menu_Result, &QMenu::triggered, this, [this](QAction *a) { resultChosen(a->text()); });
    for (int i = 0; i < kDefBoxes; ++i) {
        if (!resultMenuOnBox(i))
            continue;
        QWidget *box = defBox(i);
        // The custom policy replaces the box's own edit menu with the result menu.
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, i, box](const QPoint &at) { popupResults(i, 0, 0, 0, box->mapToGlobal(at)); });
    }
    for (SpreadView *grid : {Sp_W_LabSetup_Add, Sp_W_LabSetup_List}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &at) {
            const QModelIndex cell = grid->indexAt(at);
            if (!cell.isValid())
                return;
            const int row = cell.row() + 1, col = cell.column() + 1;
            // A scrolling view reports the click in viewport coordinates, so the viewport, not the
            // view, must do the mapping.
            const QPoint global = grid->viewport()->mapToGlobal(at);
            if (grid == Sp_W_LabSetup_Add && resultMenuOnAdditional(row, col))
                popupResults(-1, row, 0, 0, global);
            else if (grid == Sp_W_LabSetup_List && resultMenuOnDetailed(row, col))
                popupResults(-1, 0, row, col, global);
        });
    }
    Menu_Print = new QMenu(QStringLiteral("Print"), this);
    Menu_Print->setObjectName(QStringLiteral("Menu_Print_Lab"));
    buildPrintMenu();
}

// `popup` returns at once, so the target has to be kept in a member until an entry is chosen.
// Callers fill in just one target: box -1 and row 0 mean that place is not meant.
void frm_W_TotLab::popupResults(int box, int addRow, int listRow, int listCol, const QPoint &globalPos)
{
    m_resultTarget = {box, addRow, listRow, listCol};
    Menu_Result->popup(globalPos);
}

void frm_W_TotLab::resultChosen(const QString &item)
{
    const QString text = item == QLatin1String("Clear") ? QString() : item;
    // The target is used up by this choice, so it cannot be applied to a second one.
    const ResultTarget t = std::exchange(m_resultTarget, ResultTarget{});
    const QScopedValueRollback<bool> busy(m_showing, true);
    if (t.box >= 0) {
        // Every box is written back below, so the typed text is taken first; otherwise boxes not
        // concerned would fall back to older values. Results for the grids go straight into their
        // models and need no showing.
        takeScreen();
        screen.resultIntoBox(t.box, text);
        for (int i = 0; i < kDefBoxes; ++i)
            if (memoSlot(i) < 0)
                Text_W_Def[i]->setText(screen.Text_W_Def[size_t(i)]);
            else
                defMemo[memoSlot(i)]->setPlainText(screen.Text_W_Def[size_t(i)]);
    } else if (t.addRow > 0) {
        screen.resultIntoAdditional(t.addRow, text);
    } else if (t.listRow > 0) {
        screen.resultIntoDetailed(t.listRow, t.listCol, text);
    }
}

void frm_W_TotLab::showClock() { Menu_Time->setText(deskClockText(Clock::now().time())); }

void frm_W_TotLab::timerRefresh()
{
    // Comes before the check, so the clock moves on even on ticks whose list refresh is put off.
    showClock();
    // The refresh waits for a later tick while a box is up (its own
    // failure's included: the box's event loop runs the timer) or the user
    // types in a cell: a failure's box would take the focus from the cell's
    // editor, which would then put its half-typed text into the cell.
    if (orv::app::boxWouldInterrupt())
        return;
    // Must be a named object, so that it lives through the list read to the end of the method.
    TimerReads unasked;
    TotLab_LoadWaitingList();
}

void frm_W_TotLab::setVisible(bool visible)
{
    // Asked only on the way from hidden to shown. A refused window exists but stays hidden; hiding
    // it, or showing it while visible, goes straight through.
    if (visible && !isVisible() && Pass().Pass_Lab_I == 0) {
        MsgBox(ListBar::refusalText(), Msg::OKOnly, ListBar::refusalTitle());
        return;
    }
    QMainWindow::setVisible(visible);
}

void frm_W_TotLab::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and do not count as the first showing. The activation is put off until this event has been
    // handled.
    if (m_firstActivation && !event->spontaneous()) {
        m_firstActivation = false;
        widenForFirstPage();
        QTimer::singleShot(0, this, &frm_W_TotLab::firstActivation);
    }
}

// Takes over a chart number that another window left in `Public_Dim` and opens that person's
// payments. Without one the desk stays empty.
void frm_W_TotLab::firstActivation()
{
    const QString chartNo = trimSpaces(Public_Dim().ChartNo_T);
    if (chartNo.isEmpty())
        return;
    Mask_W_In->setText(chartNo);
    QCoreApplication::processEvents();
    chartNoEnter();
    SSActiveTabs1->setCurrentIndex(6);
    // Stands after the tab change: `leftTabChanged` has no focus rule for tab 6 and may switch the
    // right tabs, whose handler takes the focus.
    Sp_W_JangBu->setFocus();
}

// Brings an open desk to the front. With a chart number waiting in `Public_Dim` it changes to that
// person; without one, the record on the screen stays as it is.
void frm_W_TotLab::reopen()
{
    const QScopedValueRollback<bool> busy(m_showing, true);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    const QString chartNo = trimSpaces(Public_Dim().ChartNo_T);
    if (chartNo.isEmpty())
        return;
    screen.TotLab_ClearScreen(Clock::today());
    showScreen();
    // Has to follow `showScreen`, which writes the chart number of `screen` into this box.
    // `chartNoEnter` then takes the number from the box.
    Mask_W_In->setText(chartNo);
    chartNoEnter();
    SSActiveTabs1->setCurrentIndex(6);
    Sp_W_JangBu->setFocus();
}

// Gives the widget of a box whichever kind it is, for focus, colour and menus.
QWidget *frm_W_TotLab::defBox(int i) const
{
    const int memo = memoSlot(i);
    return memo >= 0 ? static_cast<QWidget *>(defMemo[memo]) : Text_W_Def[i];
}

QString frm_W_TotLab::defText(int i) const
{
    const int memo = memoSlot(i);
    return memo >= 0 ? defMemo[memo]->toPlainText() : Text_W_Def[i]->text();
}

// Copies everything from `screen` into the widgets, overwriting what is typed there. The earlier
// value of `m_showing` is put back at the end, so calls from a handler that already raised it
// leave it raised.
void frm_W_TotLab::showScreen()
{
    const bool was = m_showing;
    m_showing = true;
    Mask_W_In->setText(screen.Mask_W_In);
    for (int i = 0; i < 4; ++i)
        Panel_W_Inf[i]->setText(screen.Panel_W_Inf[size_t(i)]);
    // A date picker cannot be blank, so for an invalid date it keeps the one it shows, and the
    // next `takeScreen` reads that back into `screen`.
    if (screen.DateCombo_W_YMD.isValid())
        DateCombo_W_YMD->setDate(screen.DateCombo_W_YMD);
    if (screen.DateCombo_W_Next.isValid())
        DateCombo_W_Next->setDate(screen.DateCombo_W_Next);
    Combo_W_TotLab->clear();
    Combo_W_TotLab->addItems(screen.Combo_W_TotLab);
    // Set after the items, because filling the empty combo has selected its first entry; this also
    // restores -1, no package.
    Combo_W_TotLab->setCurrentIndex(screen.packageIndex);
    for (int i = 0; i < kDefBoxes; ++i) {
        const int memo = memoSlot(i);
        if (memo >= 0)
            defMemo[memo]->setPlainText(screen.Text_W_Def[size_t(i)]);
        else
            Text_W_Def[i]->setText(screen.Text_W_Def[size_t(i)]);
    }
    for (int k = 0; k < 2; ++k)
        Check_W_Def[k]->setChecked(screen.Check_W_Def[size_t(k)]);
    for (int s = 0; s < 9; ++s) {
        Check_W_Print[s]->setChecked(screen.Check_W_Print[size_t(s)]);
        showSlot(s);
    }
    Text_W_Memo->setPlainText(screen.Text_W_Memo);
    showTemplates();
    showPageMenu();
    m_showing = was;
    showMarks();
}

// The lighter refresh, for when only the person boxes and the judgement colours have changed. It
// leaves the text of the test boxes alone.
void frm_W_TotLab::showMarks()
{
    const bool was = m_showing;
    m_showing = true;
    for (int i = 0; i < 3; ++i)
        Text_W_Person[i]->setText(screen.Text_W_Person[size_t(i)]);
    for (int i = 0; i < kDefBoxes; ++i) {
        QPalette p = defBox(i)->palette();
        // A box no longer marked gets the application's background again, so yellow from an
        // earlier judgement or screenee does not remain.
        p.setColor(QPalette::Base, screen.boxMarked(i) ? WinColor_To_QColor(Class_W_Const::Color_Yellow)
                                                       : QApplication::palette().color(QPalette::Base));
        defBox(i)->setPalette(p);
    }
    m_showing = was;
}

void frm_W_TotLab::showTemplates() { Text_W_ReportMemo->setPlainText(screen.Text_W_ReportMemo); }

void frm_W_TotLab::showSlot(int s)
{
    // A null image clears the label, so a slot without a picture does not go on showing the last
    // one.
    const QImage &img = screen.Lead_W_Padient[size_t(s)];
    if (img.isNull())
        Lead_W_Padient[s]->clear();
    else
        Lead_W_Padient[s]->setPixmap(QPixmap::fromImage(img));
}

// Copies what can be typed or ticked outside the grids. Pictures, person panels and grid contents
// are not read, as `screen` already holds them.
void frm_W_TotLab::takeScreen()
{
    screen.Mask_W_In = Mask_W_In->text();
    screen.DateCombo_W_YMD = DateCombo_W_YMD->date();
    screen.DateCombo_W_Next = DateCombo_W_Next->date();
    for (int i = 0; i < 3; ++i)
        screen.Text_W_Person[size_t(i)] = Text_W_Person[i]->text();
    screen.packageIndex = Combo_W_TotLab->currentIndex();
    for (int i = 0; i < kDefBoxes; ++i)
        screen.Text_W_Def[size_t(i)] = defText(i);
    for (int k = 0; k < 2; ++k)
        screen.Check_W_Def[size_t(k)] = Check_W_Def[k]->isChecked();
    for (int s = 0; s < 9; ++s)
        screen.Check_W_Print[size_t(s)] = Check_W_Print[s]->isChecked();
    screen.Text_W_Memo = Text_W_Memo->toPlainText();
}

// Entering the chart number box starts a new screenee: the record is cleared and the setup read
// again. Nothing is taken from the widgets first, so entries not saved by then are gone.
void frm_W_TotLab::chartNoFocused()
{
    const QScopedValueRollback<bool> busy(m_showing, true);
    Class_W_SubFunction::Text_Block(Mask_W_In, true, 1);
    screen.TotLab_ClearScreen(Clock::today());
    Msg::show(screen.TotLab_LoadSetup());
    showScreen();
    // Repeated because `showScreen` has written the box's text anew.
    Class_W_SubFunction::Text_Block(Mask_W_In, true, 1);
}

// Loads the record for what stands in the chart number and date boxes, which `takeScreen` hands to
// `screen`. Results, history and payments follow, and the payment cursor ends in the date column.
void frm_W_TotLab::chartNoEnter()
{
    const QScopedValueRollback<bool> busy(m_showing, true);
    takeScreen();
    Msg::show(screen.TotLab_LoadRecord(Clock::today()));
    screen.TotLab_LoadHistory();
    showScreen();
    loadPayments(kPayDate);
}

void frm_W_TotLab::loadPayments(int col, int row)
{
    // A `row` above 0 keeps the cursor on the line just edited; otherwise it goes to the line
    // returned by the load. When that is 0, the cursor is not moved at all.
    const int line = TotLab_LoadPayments(screen, Clock::today());
    if (line > 0)
        Sp_W_JangBu->setCurrentIndex(screen.Sp_W_JangBu.index((row > 0 ? row : line) - 1, col - 1));
}

void frm_W_TotLab::paymentEdited(int row, int col)
{
    if (m_showing)
        return;
    const QScopedValueRollback<bool> busy(m_showing, true);
    // Stopped so that no list refresh falls between the save, its message and the reload.
    Timer1->stop();
    bool saved = false;
    const Verdict v = TotLab_SavePayment(screen, row, col, UserRec().UserName_T, Clock::nowHms(), saved);
    Msg::show(v);
    // Only a saved payment reloads the grid, with the cursor put back on the same cell. After a
    // refused one the grid stays as the user left it.
    if (saved)
        loadPayments(col, row);
    Timer1->start();
}

// The common way in from waiting list, index and patient search.
void frm_W_TotLab::openScreenee(const QString &chartNo, const QString &date)
{
    const QScopedValueRollback<bool> busy(m_showing, true);
    screen.TotLab_ClearScreen(Clock::today());
    showScreen();
    QCoreApplication::processEvents();
    // Chart number and date are set after `showScreen`, which would overwrite them, and before
    // `chartNoEnter`, which reads them. An unreadable date leaves the picker's own.
    Mask_W_In->setText(chartNo);
    const QDate d = dateOf(date);
    if (d.isValid())
        DateCombo_W_YMD->setDate(d);
    chartNoEnter();
}

void frm_W_TotLab::runCommand(int index)
{
    // The exit comes before `endCellEdits`, since `exitAsked` deals with an open edit itself.
    if (index == kExitCommand) {
        exitAsked();
        return;
    }
    // Before the busy flag: the grids' own reactions to the edit run first.
    if (!orv::app::endCellEdits(this))
        return;
    const QScopedValueRollback<bool> busy(m_showing, true);
    switch (index) {
    case 0: {
        // Stopped during the save and the questions after it, and started again on both outcomes.
        Timer1->stop();
        takeScreen();
        // A save that wrote nothing keeps the screen and the focus where
        // they are, for the user to mend what it named.
        if (Msg::show(screen.TotLab_SaveRecord(UserRec().UserName_T, Clock::nowHms()))) {
            if (MsgBox(QStringLiteral("출력을 할까요?"), Msg::Question | Msg::YesNo, QStringLiteral("Printing")) == Msg::Yes)
                Menu_Print->popup(QCursor::pos());
            // The tab comes first: changing it focuses the query button, and the grid then takes
            // the focus from it.
            SSActiveTabs2->setCurrentIndex(0);
            Sp_W_Degi->setFocus();
            TotLab_LoadWaitingList();
        } else if (screen.reopenAsked) {
            // No new record was written, but `screen` asks for the stored one, so it is loaded
            // again for the chart number in the box.
            chartNoEnter();
        }
        Timer1->start();
        break;
    }
    case 1:
        Excel_Sw_B = false;
        Menu_Print->popup(QCursor::pos());
        break;
    case 2:
        if (MsgBox(QStringLiteral("검진결과를 삭제합니다."), Msg::Question | Msg::YesNo | Msg::DefaultButton2,
                   QStringLiteral("검진삭제"))
            == Msg::No)
            return;
        // Stopped only after the question, so the early return on No leaves the timer running.
        Timer1->stop();
        takeScreen();
        Msg::show(screen.TotLab_DeleteRecord());
        // Moving into this box is what empties the deleted record from the screen, by way of
        // `eventFilter` and `chartNoFocused`.
        Mask_W_In->setFocus();
        // After the boxes the window is active again only later, and the box
        // then gets the focus without the user moving there: the screen is
        // emptied here.
        if (!Mask_W_In->hasFocus())
            chartNoFocused();
        TotLab_LoadWaitingList();
        Timer1->start();
        break;
    case 3: {
        frm_W_Setting_TotLab settings(this);
        // Nothing is reloaded when the settings close; `chartNoFocused` reads the setup again when
        // the chart number box is next entered.
        settings.exec();
        break;
    }
    case 4: {
        // Cleared so that a number left by an earlier search cannot pass for a choice.
        Public_Dim().ChartNo_T.clear();
        {
            frm_W_Search_PersonLab search(this);
            search.exec();
        }
        // Goes to the company box rather than the chart number box, where arriving would empty the
        // screen.
        Text_W_Person[0]->setFocus();
        const QString chartNo = trimSpaces(Public_Dim().ChartNo_T);
        if (!chartNo.isEmpty())
            openScreenee(chartNo, Public_Dim().Ymd_T);
        break;
    }
    // `rightTabChanged` then puts the cursor into the name box of the index.
    case 5: SSActiveTabs2->setCurrentIndex(2); break;
    case 7:
        // The automatic findings are appended to the text in `screen`, so both the values they
        // rest on and the finding typed so far must be taken first.
        takeScreen();
        screen.appendAutoFindings();
        Text_W_Memo->setPlainText(screen.Text_W_Memo);
        Text_W_Memo->setFocus();
        break;
    case 8:
        // Without this the template would keep the finding as last taken, not as typed.
        takeScreen();
        keepFindingAsTemplate(screen);
        showTemplates();
        break;
    default: break;
    }
}

void frm_W_TotLab::exitAsked()
{
    // The question is passed as a function, so `closingConfirmed` chooses when to put it. Its
    // default answer is No.
    const bool closes = orv::app::closingConfirmed(this, [] {
        return MsgBox(QStringLiteral("작업종료."), Msg::Question | Msg::YesNo | Msg::DefaultButton2,
                      QStringLiteral("작업종료"))
               != Msg::No;
    });
    if (closes)
        close();
}

void frm_W_TotLab::TotLab_LoadWaitingList()
{
    // The full qualification is needed: the bare name would find this method itself.
    Msg::show(orv::screening::TotLab_LoadWaitingList(Sp_W_Degi_Grid, ComBo_W_Degi->currentIndex(),
                                                     DateCombo_W_DegiSt->date(), DateCombo_W_DegiEd->date()));
}

void frm_W_TotLab::openFromWaitingList(int row)
{
    const QString c = trimSpaces(Sp_W_Degi_Grid.text(row, kDegiChartNo));
    const QModelIndex at = Sp_W_Degi_Grid.index(row - 1, kDegiYmd - 1);
    // Read as displayed, with hyphens, so a full date such as "2024-03-05" has 10 characters. A
    // line with another length or no chart number is not opened.
    const QString t = trimSpaces(Sp_W_Degi_Grid.data(at, Qt::DisplayRole).toString());
    if (c.isEmpty() || t.size() != 10)
        return;
    openScreenee(c, t);
}

void frm_W_TotLab::removeWaitingEntry()
{
    // No active line (the entry picked left the list): nobody is removed.
    const int row = Sp_W_Degi_Grid.activeRowInGrid();
    if (row == 0)
        return;
    const QString c = trimSpaces(Sp_W_Degi_Grid.text(row, kDegiChartNo));
    // Here the stored text is read, eight digits such as "20240305", unlike the displayed form in
    // `openFromWaitingList`.
    const QString d = trimSpaces(Sp_W_Degi_Grid.text(row, kDegiYmd));
    if (c.isEmpty() || d.size() != 8)
        return;
    if (MsgBox(QStringLiteral("대기자를 삭제합니다."), Msg::Question | Msg::YesNo | Msg::DefaultButton2,
               QStringLiteral("검진삭제"))
        == Msg::No)
        return;
    // The list is read again only if the entry was removed.
    if (orv::screening::removeWaitingEntry(c, d))
        TotLab_LoadWaitingList();
}

void frm_W_TotLab::searchIndex(int box)
{
    const std::optional<Sql> q = indexSearchSql(box, Text_W_Ser[box]->text());
    // No query for this input means no search: the grid keeps its earlier lines.
    if (!q)
        return;
    Msg::show(fillIndex(Sp_W_Ser_Grid, *q));
    if (Sp_W_Ser_Grid.MaxRows() > 0)
        Sp_W_Ser->setFocus();
}

// Follows the same rule as the waiting list: a chart number and a displayed date of 10 characters,
// or nothing happens.
void frm_W_TotLab::openFromIndex(int row)
{
    const QString c = trimSpaces(Sp_W_Ser_Grid.text(row, kSerChartNo));
    const QString t = trimSpaces(Sp_W_Ser_Grid.data(Sp_W_Ser_Grid.index(row - 1, kSerYmd - 1), Qt::DisplayRole).toString());
    if (c.isEmpty() || t.size() != 10)
        return;
    openScreenee(c, t);
}

std::optional<QString> frm_W_TotLab::TotLab_ChooseFile()
{
    // Starts in the capture folder of the settings, mapped to a path of this machine. A blank
    // setting is passed on as an empty folder.
    const QString folder = trimSpaces(Setup_Rec().Kwa(1).Path.Capture_T);
    const QString start = folder.isEmpty() ? QString() : OrvPaths::map(folder);
    return deskFileChooser()(this, start,
                             QStringLiteral("All Files (*.*);;Text Files (*.txt);;Batch Files (*.bat)"));
}

void frm_W_TotLab::chooseSlotFile(int s)
{
    const std::optional<QString> path = TotLab_ChooseFile();
    if (!path)
        return;
    Text_W_Def[42 + 2 * s]->setText(*path);
    // Emptied before loading, so a blank path leaves no old picture. A file that cannot be read as
    // an image also gives an empty slot, while its path stays in the box.
    screen.Lead_W_Padient[size_t(s)] = QImage();
    if (!trimSpaces(*path).isEmpty())
        screen.Lead_W_Padient[size_t(s)] = QImage(*path);
    showSlot(s);
}

// Clears the file and the picture; the slot's title and its print tick stay.
void frm_W_TotLab::clearSlot(int s)
{
    Text_W_Def[42 + 2 * s]->clear();
    screen.Lead_W_Padient[size_t(s)] = QImage();
    showSlot(s);
}

void frm_W_TotLab::leftTabChanged(int index)
{
    // The finding tab brings up the templates, the other tabs the waiting list. This comes before
    // the focus changes below, because `rightTabChanged` moves the focus as well and the left tab
    // should have the last word.
    SSActiveTabs2->setCurrentIndex(index == 4 ? 1 : 0);
    switch (index) {
    case 0: Text_W_Def[0]->setFocus(); break;
    case 1: Sp_W_LabSetup_Add->setFocus(); break;
    case 2: Text_W_Def[41]->setFocus(); break;
    case 3: Sp_W_LabSetup_List->setFocus(); break;
    case 4: Text_W_Memo->setFocus(); break;
    default: break;
    }
}

void frm_W_TotLab::rightTabChanged(int index)
{
    switch (index) {
    case 0: Com_W_Degi->setFocus(); break;
    case 1:
        if (screen.Sp_W_ReportHead.MaxRows() > 0) {
            Sp_W_ReportHead->setFocus();
            // Making the first template current also shows its text, through the row handler of
            // `buildTemplateTab`.
            Sp_W_ReportHead->setCurrentIndex(screen.Sp_W_ReportHead.index(0, 0));
        }
        break;
    case 2: Text_W_Ser[1]->setFocus(); break;
    default: break;
    }
}

// Enter and Down go forward, Up goes back, along one chain: chart number, company, department,
// package, price, boxes 0 to 39, then the additional tests. True means the key was used. The chain
// follows box numbers, not places on the page: box 2 leads to 3 in the eye frame, though 40 stands
// beside it.
bool frm_W_TotLab::flowKey(QObject *watched, int key)
{
    const bool forward = isEnter(key) || key == Qt::Key_Down;
    const bool back = key == Qt::Key_Up;
    if (!forward && !back)
        return false;
    auto go = [](QWidget *w) {
        w->setFocus();
        return true;
    };
    if (watched == Text_W_Person[0])
        return go(forward ? static_cast<QWidget *>(Text_W_Person[1]) : Mask_W_In);
    if (watched == Text_W_Person[1])
        return go(forward ? static_cast<QWidget *>(Combo_W_TotLab) : Text_W_Person[0]);
    // Up and Down are left to the combo, which uses them to change the package; only Enter moves
    // on.
    if (watched == Combo_W_TotLab)
        return isEnter(key) && go(Text_W_Person[2]);
    if (watched == Text_W_Person[2])
        return go(forward ? static_cast<QWidget *>(Text_W_Def[0]) : Combo_W_TotLab);
    for (int i = 0; i <= 39; ++i) {
        if (watched != defBox(i))
            continue;
        // The two boxes of several lines need Enter and the arrows for their own text, so the
        // chain leads into them but not out by these keys.
        if (i == 32 || i == 38)
            return false;
        if (back)
            return go(i == 0 ? static_cast<QWidget *>(Text_W_Person[2]) : defBox(i - 1));
        if (i == 39) {
            // The tab must be changed first, since a grid on a hidden page cannot take the focus.
            SSActiveTabs1->setCurrentIndex(1);
            return go(Sp_W_LabSetup_Add);
        }
        return go(defBox(i + 1));
    }
    return false;
}

bool frm_W_TotLab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched == Sp_W_JangBu->viewport()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = Sp_W_JangBu->indexAt(help->pos());
        // Cells without a tip hide one still showing from the cell before. The event is consumed
        // either way, so the view adds no tip of its own.
        const QString tip = at.isValid() ? payCellTip(at.row() + 1, at.column() + 1) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, Sp_W_JangBu->viewport());
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == Mask_W_In) {
            // Not when the window regains the activation or a pop-up closes:
            // the user did not move into the box then.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                QTimer::singleShot(0, this, &frm_W_TotLab::chartNoFocused);
        } else if (auto *line = qobject_cast<QLineEdit *>(watched)) {
            // Put off until the box has handled the focus itself; the call is dropped if the box
            // is deleted meanwhile.
            QTimer::singleShot(0, line, [line] { Class_W_SubFunction::Text_Block(line); });
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == Mask_W_In && isEnter(key)) {
            chartNoEnter();
            return true;
        }
        for (int i = 0; i < 2; ++i)
            if (watched == Text_W_Ser[i] && isEnter(key)) {
                searchIndex(i);
                return true;
            }
        // While a cell is being edited, Enter is left to the editor. Otherwise it opens the active
        // line, and it is consumed even when there is none.
        if (isEnter(key) && watched == Sp_W_Degi && !Sp_W_Degi->editing()) {
            if (const int row = Sp_W_Degi_Grid.activeRowInGrid(); row > 0)
                openFromWaitingList(row);
            return true;
        }
        if (isEnter(key) && watched == Sp_W_Ser && !Sp_W_Ser->editing()) {
            if (const int row = Sp_W_Ser_Grid.activeRowInGrid(); row > 0)
                openFromIndex(row);
            return true;
        }
        // Asked last, after the boxes and grids for which Enter has a meaning of its own. Keys it
        // does not use go on to the widget.
        if (flowKey(watched, key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
