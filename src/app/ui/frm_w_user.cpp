/*
 * Shows the registered users beside a form for one user's details and program rights, and saves or
 * deletes that user. A double click on the list copies a row into the form; saving gathers the
 * form into a UserForm and hands it to UserRegistration, which returns the message to show. Save,
 * delete and the maintenance row first need administrator mode, entered through a password box and
 * dropped when the window closes. The rights grid has 27 rows that are split in two groups, and
 * loading and gathering must split them in the same way.
 */
#include "app/ui/frm_w_user.h"

#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"

#include "app/appschema.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/session/userregistration.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace orv::app;

namespace {
// Rows 1 to 20 of the rights grid go to UserForm::pro; the remaining rows, up to kLockRows, go to
// UserForm::job.
constexpr int kProgramRows = 20;
// The typed characters of a masked box, without the mask's literals.
QString typed(const QLineEdit *box) { return box->text().remove(QLatin1Char('-')).trimmed(); }
// Must equal the number of captions in lockListCaptions(), which buildGrids reads by row with
// at().
constexpr int kLockRows = 27;
} // namespace

// The position in this list is the meaning of a row: entry 0 is grid row 1 and pro[1], entry 20 is
// row 21 and job[1]. Reordering the captions would put stored rights under the wrong names.
QStringList frm_W_User::lockListCaptions()
{
    return {QStringLiteral("접    수  등   록"), QStringLiteral("챠    트  등   록"), QStringLiteral("PACS   관   리"),
            QStringLiteral("증 명 서  발   급"), QStringLiteral("모 음 장  등   록"), QStringLiteral("검    사  등   록"),
            QStringLiteral("물리치료  등   록"), QStringLiteral("방 사 선  등   록"), QStringLiteral("안 검 사  등   록"),
            QStringLiteral("청  구    관   리"), QStringLiteral("통  계    관   리"), QStringLiteral("입원관리  등   록"),
            QStringLiteral("설    정  등   록"), QStringLiteral("사 용 자  등   록"), QStringLiteral("데이타베이스 관리"),
            QStringLiteral("약품,수가 등   록"), QStringLiteral("우편번호  등   록"), QStringLiteral("병명자료  등   록"),
            QStringLiteral("조합자료  등   록"), QStringLiteral("공 휴 일  등   록"), QStringLiteral("수   납   집   계"),
            QStringLiteral("예   약   접   수"), QStringLiteral("통   계  서식출력"), QStringLiteral("통   계  수가정보"),
            QStringLiteral("통   계  진료정보"), QStringLiteral("통   계  수입통계"), QStringLiteral("통   계  청구통계")};
}

frm_W_User::frm_W_User(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_W_User"));
    setWindowTitle(QStringLiteral("사용자 등록"));
    auto *grid = new QGridLayout(this);
    auto *edit = new QWidget(this);
    buildEditBoxes(edit);
    grid->addWidget(edit, 0, 0);
    auto *grids = new QWidget(this);
    buildGrids(grids);
    grid->addWidget(grids, 0, 1, 2, 1);
    auto *buttons = new QWidget(this);
    buildButtons(buttons);
    grid->addWidget(buttons, 1, 0);
    grid->setColumnStretch(1, 1);
    Class_W_SubFunction::Form_Center(this, 900, 640);
    Class_W_SubFunction::LoadAllPictures(this);
    // Comes last because it fills the combo boxes that buildEditBoxes creates.
    fillLists();
}

// The list is read again at each show, so a window that is kept and reopened does not present old
// rows.
void frm_W_User::showEvent(QShowEvent *event)
{
    UserRegistration::UserList_Fill(*Sp_W_UserList);
    m_userView->applyLayout();
    QWidget::showEvent(event);
}

void frm_W_User::closeEvent(QCloseEvent *event)
{
    // Administrator mode lasts only while the window is open. The flag, the typed password and the
    // title are reset together, so the next opening starts without rights.
    m_admin = false;
    Text_W_User[4]->clear();
    setWindowTitle(QStringLiteral("사용자 등록"));
    QWidget::closeEvent(event);
}

void frm_W_User::buildEditBoxes(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    auto addRow = [&](int row, const char *label, QWidget *w) {
        g->addWidget(new QLabel(QString::fromUtf8(label), parent), row, 0);
        g->addWidget(w, row, 1);
    };
    // Only boxes 0 to 3 are made here: name, id, password and its repetition. Boxes 4 and 5 belong
    // to the administrator group in buildButtons.
    for (int i = 0; i < 4; ++i) {
        Text_W_User[i] = new QLineEdit(parent);
        Text_W_User[i]->setObjectName(QStringLiteral("Text_W_User_%1").arg(i));
    }
    // The limits come from the schema's column sizes, so a changed column needs no change here.
    limitToColumn(Text_W_User[0], Schema::textBytes(userColumns(), QStringLiteral("username_t")));
    limitToColumn(Text_W_User[1], Schema::textBytes(userColumns(), QStringLiteral("userid_t")));
    Text_W_User[2]->setEchoMode(QLineEdit::Password);
    Text_W_User[3]->setEchoMode(QLineEdit::Password);
    // The part after the semicolon is the sign shown for an unfilled position. text() leaves these
    // signs out but keeps the dashes, so an untouched date box gives "--", which typed() turns
    // into an empty string, and "2002-01-15" becomes "20020115".
    const char *masks[] = {"999999-9999999;_", "9999-99-99;_", "9999-99-99;_"};
    for (int i = 0; i < 3; ++i) {
        Mask_W_User[i] = new QLineEdit(parent);
        Mask_W_User[i]->setObjectName(QStringLiteral("Mask_W_User_%1").arg(i));
        Mask_W_User[i]->setInputMask(QString::fromLatin1(masks[i]));
    }
    for (int i = 0; i < 2; ++i) {
        Combo_User[i] = new QComboBox(parent);
        Combo_User[i]->setObjectName(QStringLiteral("Combo_User_%1").arg(i));
    }
    addRow(0, "사용자 성명", Text_W_User[0]);
    addRow(1, "사용자 ID", Text_W_User[1]);
    addRow(2, "주민등록번호", Mask_W_User[0]);
    addRow(3, "패스워드", Text_W_User[2]);
    addRow(4, "패스워드확인", Text_W_User[3]);
    addRow(5, "진료과", Combo_User[0]);
    addRow(6, "진료실", Combo_User[1]);
    addRow(7, "시작일", Mask_W_User[1]);
    addRow(8, "종료일", Mask_W_User[2]);
}

void frm_W_User::buildGrids(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    Sp_W_LockList = new SpreadModel(kLockRows, 3, this);
    Sp_W_LockList->setCellType(2, SpreadModel::CellType::Check);
    Sp_W_LockList->setCellType(3, SpreadModel::CellType::Check);
    Sp_W_LockList->setLocked(1, true);
    // Row 0 of a SpreadModel is the heading; data rows and columns count from 1.
    Sp_W_LockList->setText(0, 1, QStringLiteral(" "));
    Sp_W_LockList->setText(0, 2, QStringLiteral("사용"));
    Sp_W_LockList->setText(0, 3, QStringLiteral("전체"));
    const QStringList captions = lockListCaptions();
    for (int r = 1; r <= kLockRows; ++r)
        Sp_W_LockList->setText(r, 1, captions.at(r - 1));
    Sp_W_LockList->setColumnWidth(1, 18);
    m_lockView = new SpreadView(Sp_W_LockList, parent);
    m_lockView->setObjectName(QStringLiteral("Sp_W_LockList"));
    m_lockView->fitColumns();
    // Mouse presses in an item view arrive at its viewport, so that is the widget to watch for the
    // right-click menu.
    orv::app::watchEvents(m_lockView->viewport(), this);
    Sp_W_UserList = new SpreadModel(0, UserRegistration::kListCols, this);
    const char *heads[] = {"성명", "ID", "주민등록번호"};
    for (int c = 1; c <= 3; ++c)
        Sp_W_UserList->setText(0, c, QString::fromUtf8(heads[c - 1]));
    // The hidden columns stay in the model, where UserList_DoubleClick reads values that the three
    // visible ones do not show.
    for (int c = 4; c <= UserRegistration::kListCols; ++c)
        Sp_W_UserList->setColumnHidden(c, true);
    // Wide enough for a resident number "000000-0000000" and for its head.
    Sp_W_UserList->setColumnWidth(3, 15);
    m_userView = new SpreadView(Sp_W_UserList, parent);
    m_userView->setObjectName(QStringLiteral("Sp_W_UserList"));
    m_userView->fitColumns();
    connect(m_userView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { UserList_DoubleClick(i.row() + 1); });
    auto *listBox = new QGroupBox(QStringLiteral("[ 사용자 리스트 ]"), parent);
    auto *lb = new QGridLayout(listBox);
    lb->addWidget(m_userView);
    g->addWidget(m_lockView, 0, 0);
    g->addWidget(listBox, 0, 1);
}

void frm_W_User::buildButtons(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    auto *admin = new QGroupBox(QStringLiteral("[ 관리자 확인(PassWord) ]"), parent);
    auto *ag = new QGridLayout(admin);
    for (int i = 4; i < 6; ++i) {
        Text_W_User[i] = new QLineEdit(admin);
        Text_W_User[i]->setObjectName(QStringLiteral("Text_W_User_%1").arg(i));
        Text_W_User[i]->setEchoMode(QLineEdit::Password);
        ag->addWidget(Text_W_User[i], i - 4, 0);
    }
    // Enter in box 4 is what starts the administrator check; box 5 is read only by
    // Maintenance_Click.
    connect(Text_W_User[4], &QLineEdit::returnPressed, this, &frm_W_User::Admin_Enter);
    auto *maint = new QPushButton(QStringLiteral("orv"), admin);
    maint->setObjectName(QStringLiteral("Ribbon_W_Command_3"));
    ag->addWidget(maint, 1, 1);
    connect(maint, &QPushButton::clicked, this, &frm_W_User::Maintenance_Click);
    g->addWidget(admin, 0, 0, 1, 3);
    const char *texts[] = {"저    장", "삭    제", "종료(Esc)"};
    QPushButton *b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new QPushButton(QString::fromUtf8(texts[i]), parent);
        b[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        g->addWidget(b[i], 1, i);
    }
    connect(b[0], &QPushButton::clicked, this, &frm_W_User::Save_Click);
    connect(b[1], &QPushButton::clicked, this, &frm_W_User::Delete_Click);
    connect(b[2], &QPushButton::clicked, this, &QWidget::close);
    // "종료(Esc)" leaves an open cell edit to the window's going, which cancels it.
    b[2]->setFocusPolicy(Qt::NoFocus);
}

void frm_W_User::fillLists()
{
    Combo_User[0]->addItems(UserRegistration::departmentItems());
    Combo_User[0]->setCurrentIndex(0);
    Combo_User[1]->addItems(UserRegistration::roomItems());
}

// Each Enter decides the mode afresh, so a wrong password also ends a mode that was already on.
// The title shows the present state.
void frm_W_User::Admin_Enter()
{
    m_admin = UserRegistration::Admin_Check(Text_W_User[4]->text());
    setWindowTitle(m_admin ? QStringLiteral("사용자 등록 [관리자 모드]") : QStringLiteral("사용자 등록"));
    if (m_admin)
        Text_W_User[0]->setFocus();
}

// Tells the user why nothing happens, so callers just stop when it returns false.
bool frm_W_User::requireAdmin()
{
    if (!m_admin)
        MsgBox(QStringLiteral("관리자 모드가 아닙니다. 관리자 Password를 먼저 입력하시고 확인하세요."), Msg::Exclamation,
               QStringLiteral("관리자 확인"));
    return m_admin;
}

UserForm frm_W_User::gatherForm() const
{
    UserForm f;
    f.name = Text_W_User[0]->text();
    f.id = Text_W_User[1]->text();
    f.jumin = typed(Mask_W_User[0]);
    f.pass = Text_W_User[2]->text();
    f.pass2 = Text_W_User[3]->text();
    for (int r = 1; r <= kLockRows; ++r) {
        // One level per row: column 3 gives 2, otherwise column 2 gives 1, otherwise 0. With both
        // ticked column 3 wins, and loading the user again then ticks column 3 alone.
        const short level = Sp_W_LockList->checked(r, 3) ? 2 : Sp_W_LockList->checked(r, 2) ? 1 : 0;
        // Both arrays are filled from index 1: row 20 becomes pro[20], row 21 becomes job[1] and
        // row 27 becomes job[7].
        if (r <= kProgramRows)
            f.pro[r] = level;
        else
            f.job[r - kProgramRows] = level;
    }
    f.kwaText = Combo_User[0]->currentText();
    f.silText = Combo_User[1]->currentText();
    f.stymd = typed(Mask_W_User[1]);
    f.edymd = typed(Mask_W_User[2]);
    return f;
}

void frm_W_User::Save_Click()
{
    if (!requireAdmin())
        return;
    Msg::show(UserRegistration::User_Save(gatherForm()));
    // The list is filled again whatever the result of the save was.
    UserRegistration::UserList_Fill(*Sp_W_UserList);
}

void frm_W_User::Delete_Click()
{
    if (!requireAdmin())
        return;
    // Here the list is filled again only when Msg::show returns true for the result.
    if (Msg::show(UserRegistration::User_Delete(Text_W_User[1]->text())))
        UserRegistration::UserList_Fill(*Sp_W_UserList);
}

void frm_W_User::Maintenance_Click()
{
    if (requireAdmin())
        Msg::show(UserRegistration::Maintenance_Row_Create(Text_W_User[5]->text()));
}

// Compares numbers and not text, so code "1" finds an item starting with "01". Only the first two
// characters of an item count, and the first match wins.
void frm_W_User::selectByCode(QComboBox *combo, const QString &code)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).left(2).toInt() == code.toInt()) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

// The reverse of gatherForm: copies a list row, hidden columns included, into the boxes, the
// rights grid and the combo boxes. Nothing is written to the database until Save_Click.
void frm_W_User::UserList_DoubleClick(int row)
{
    if (row < 1 || row > Sp_W_UserList->MaxRows())
        return;
    const SpreadModel &u = *Sp_W_UserList;
    Text_W_User[0]->setText(u.text(row, 1));
    Text_W_User[1]->setText(u.text(row, 2));
    Mask_W_User[0]->setText(u.text(row, 3));
    // Emptied so that a password typed for one user cannot stay in the form for the next.
    Text_W_User[2]->clear();
    Text_W_User[3]->clear();
    for (int r = 1; r <= kLockRows; ++r) {
        // Uses the same split as gatherForm: row 21 is read from jobCol(1).
        const int col = r <= kProgramRows ? UserRegistration::proCol(r) : UserRegistration::jobCol(r - kProgramRows);
        const int level = u.text(row, col).toInt();
        // Sets both boxes in each row, so ticks left from the user shown before disappear and at
        // most one of the two is on.
        Sp_W_LockList->setChecked(r, 2, level == 1);
        Sp_W_LockList->setChecked(r, 3, level == 2);
    }
    selectByCode(Combo_User[0], u.text(row, UserRegistration::kKwaCol));
    selectByCode(Combo_User[1], u.text(row, UserRegistration::kSilCol));
    Mask_W_User[1]->setText(u.text(row, UserRegistration::kStYmdCol));
    Mask_W_User[2]->setText(u.text(row, UserRegistration::kEdYmdCol));
    Text_W_User[0]->setFocus();
}

// Touches one column only. Clearing column 3, for instance, leaves the ticks in column 2, which
// then count as level 1 when the form is gathered.
void frm_W_User::LockList_SetAll(int col, bool on)
{
    for (int r = 1; r <= kLockRows; ++r)
        Sp_W_LockList->setChecked(r, col, on);
}

void frm_W_User::lockMenu(const QPoint &pos)
{
    // columnAt() gives -1 beside the columns, which becomes 0 here and is turned away together
    // with caption column 1.
    const int col = m_lockView->columnAt(pos.x()) + 1;
    if (col != 2 && col != 3)
        return;
    QMenu menu(QStringLiteral("선택"), this);
    QAction *all = menu.addAction(QStringLiteral("모두 선택"));
    QAction *none = menu.addAction(QStringLiteral("모두 취소"));
    QAction *chosen = menu.exec(m_lockView->viewport()->mapToGlobal(pos));
    // A menu closed without a choice returns null, which matches neither action, so the ticks stay
    // as they are.
    if (chosen == all || chosen == none)
        LockList_SetAll(col, chosen == all);
}

bool frm_W_User::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lockView->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            lockMenu(me->position().toPoint());
            // Using up the press keeps the view from also treating the right click as a click on
            // the cell.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_W_User::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through close(), so closeEvent also ends administrator mode when the window is left
        // with Esc.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
