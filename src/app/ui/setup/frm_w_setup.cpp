#include "app/ui/setup/frm_w_setup.h"

#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"

#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/db/class_w_dimpublic.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setupstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;

using SetupConvert::ControlState;
using SetupPages::Bound;
using SetupPages::Items;

namespace {

// 8345 twips wide, as designed; the pages scroll when the screen is lower.
constexpr int kWidth = 556;
constexpr int kHeight = 900;
constexpr int kHangRows = Class_W_Setup_Public_Hang::kEntries;
constexpr int kHangCols = 5;
constexpr int kUserListWidth = 30;

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A list that accepts typed text has no item selected once its text is not
// the selected item's.
ControlState stateOf(const QWidget *w)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        int index = combo->currentIndex();
        if (combo->isEditable() && index >= 0 && combo->currentText() != combo->itemText(index))
            index = -1;
        return {{}, index};
    }
    if (const auto *box = qobject_cast<const QCheckBox *>(w))
        return {{}, -1, box->isChecked()};
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return {edit->text()};
    return {};
}

void applyState(QWidget *w, const ControlState &st)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentIndex(st.index);
    else if (auto *box = qobject_cast<QCheckBox *>(w))
        box->setChecked(st.checked);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(st.text);
}

QString padded(const QString &text) { return text.left(kUserListWidth).leftJustified(kUserListWidth, QLatin1Char(' ')); }

} // namespace

frm_W_Setup::frm_W_Setup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Setup"));
    setWindowTitle(QStringLiteral("OrvSql2002 Setup"));
    setModal(true);
    passwordBox = [this](const QString &prompt, const QString &title) {
        return askPassword(this, prompt, title).value_or(QString());
    };
    printerNames = [] { return S_Module::installedPrinters(); };

    FirstActivate_B = true;
    Msg::show(SqlServer_Settings_Load());
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(buildHead());
    outer->addWidget(buildKwaPages(), 1);
    outer->addWidget(buildUserPages(), 1);
    outer->addWidget(buildBottom());
    Class_W_SubFunction::Form_Center(this, kWidth, kHeight);
    Class_W_SubFunction::LoadAllPictures(this);
    fillLoadedLists();
    connectCommands();
}

QWidget *frm_W_Setup::buildHead()
{
    auto *head = new QWidget(this);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    Text_W_AskSu = new QLineEdit(head);
    Text_W_AskSu->setObjectName(QStringLiteral("Text_W_AskSu"));
    Text_W_AskSu->setMaximumWidth(60);
    auto *label = new QLabel(QStringLiteral("처방전 발행 과수"), head);
    label->setBuddy(Text_W_AskSu);
    row->addWidget(label);
    row->addWidget(Text_W_AskSu);
    row->addStretch(1);
    makeTitleButtons(Ribbon_W_HeadCom, head);
    // Minimise, close, maximise from left to right.
    for (int i : {0, 2, 1})
        row->addWidget(Ribbon_W_HeadCom[i]);
    connect(Text_W_AskSu, &QLineEdit::returnPressed, this, &frm_W_Setup::Kwa_Tab_Rebuild);
    return head;
}

QWidget *frm_W_Setup::page(const SetupPages::Page &spec, std::vector<Bound> &out)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    SetupPages::build(spec, content, out);
    scroll->setWidget(content);
    return scroll;
}

QWidget *frm_W_Setup::buildKwaPages()
{
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Tab_W_Kwa = new QTabBar(box);
    Tab_W_Kwa->setObjectName(QStringLiteral("Tab_W_Kwa"));
    Tab_W_Kwa->setExpanding(false);
    connect(Tab_W_Kwa, &QTabBar::currentChanged, this, [this](int i) { Kwa_Tab_Select(i + 1); });
    auto *pages = new QTabWidget(box);
    pages->setObjectName(QStringLiteral("Tab_W_KwaPages"));
    for (const SetupPages::Page &spec : SetupPages::kwaPages())
        pages->addTab(page(spec, m_kwaBound), spec.title);
    pages->addTab(buildHangPage(), SetupPages::hangPageTitle());
    v->addWidget(Tab_W_Kwa);
    v->addWidget(pages, 1);
    return box;
}

QWidget *frm_W_Setup::buildHangPage()
{
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    Sp_W_HangMok = new SpreadModel(kHangRows, kHangCols, this);
    const QStringList headers = SetupPages::hangColumnHeaders();
    for (int c = 1; c <= kHangCols; ++c)
        Sp_W_HangMok->setText(0, c, headers.at(c - 1));
    auto *view = new SpreadView(Sp_W_HangMok, content);
    view->setObjectName(QStringLiteral("Sp_W_HangMok"));
    v->addWidget(view, 1);
    for (const QString &note : SetupPages::hangNotes()) {
        auto *label = new QLabel(note, content);
        label->setWordWrap(true);
        v->addWidget(label);
    }
    return content;
}

QWidget *frm_W_Setup::buildUserPages()
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("Tab_W_UserPages"));
    pages->addTab(page(SetupPages::personalPage(), m_userBound), SetupPages::personalPage().title);
    auto *chart = new QTabWidget;
    chart->setObjectName(QStringLiteral("Tab_W_ChartPages"));
    for (const SetupPages::Page &spec : SetupPages::chartSubPages()) {
        QWidget *w = page(spec, m_userBound);
        chart->addTab(w, spec.title);
        if (spec.title == QStringLiteral("프린터")) {
            Ribbon_W_Command[3] = commandButton(QStringLiteral("Ribbon_W_Command_3"), QStringLiteral("모든 사용자 적용"),
                                                w);
            static_cast<QScrollArea *>(w)->widget()->layout()->addWidget(Ribbon_W_Command[3]);
        }
    }
    pages->addTab(chart, QStringLiteral("챠트설정"));
    pages->addTab(page(SetupPages::receptionPage(), m_userBound), SetupPages::receptionPage().title);
    pages->addTab(page(SetupPages::otherPage(), m_userBound), SetupPages::otherPage().title);
    return pages;
}

QWidget *frm_W_Setup::buildBottom()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    Combo_UserList = new QComboBox(bottom);
    Combo_UserList->setObjectName(QStringLiteral("Combo_UserList"));
    Combo_UserList->setMinimumContentsLength(20);
    const char *captions[] = {"저    장", "종료(Esc)", "적  용"};
    for (int i = 0; i < 3; ++i)
        Ribbon_W_Command[i] = commandButton(QStringLiteral("Ribbon_W_Command_%1").arg(i),
                                            QString::fromUtf8(captions[i]), bottom);
    // "종료(Esc)" leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command[1]->setFocusPolicy(Qt::NoFocus);
    row->addWidget(Combo_UserList, 1);
    row->addWidget(Ribbon_W_Command[2]);
    row->addStretch(1);
    row->addWidget(Ribbon_W_Command[0]);
    row->addWidget(Ribbon_W_Command[1]);
    return bottom;
}

// What the page tables leave to the loading: the rounding set of the
// workstation's department as it stands in memory now, the department
// relabel and the click in "처방용법 기본값".
void frm_W_Setup::fillLoadedLists()
{
    const SetupRecord &rec = Setup_Rec();
    auto *julsa = findChild<QComboBox *>(QStringLiteral("Combo_W_JinRou_0"));
    julsa->addItems(SetupConvert::sunapJulsaItems(rec.Kwa(rec.User.UserKwaTabIndex).Hos.AskSwVer_I));
    julsa->setCurrentIndex(-1);
    auto *department = findChild<QComboBox *>(QStringLiteral("Combo_W_Hos_0"));
    connect(department, &QComboBox::currentIndexChanged, this,
            [this, department](int i) { department_Relabel(department, i); });
    m_defYB = findChild<QLineEdit *>(QStringLiteral("Text_W_ChoBang_3"));
    orv::app::watchEvents(m_defYB, this);
}

bool frm_W_Setup::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void frm_W_Setup::Form_Activate()
{
    if (!FirstActivate_B)
        return;
    FirstActivate_B = false;
    if (!Class_W_SubFunction::Logined_Check())
        MsgBox(QStringLiteral("Login을 먼저 하십시오."), Msg::Information, QStringLiteral("로그인 에러"));
    Class_W_SubFunction::Setup_AllRead(UserRec().UserId_T);
    showSlot(1);
    Kwa_Tab_Rebuild();
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    const bool maintenance = main && main->OrvMan_B;
    Combo_UserList->setVisible(maintenance);
    Ribbon_W_Command[2]->setVisible(maintenance);
    Ribbon_W_Command[3]->setVisible(maintenance);
    userList_Fill();
}

// One item per user of the main window's staff list: the name in
// characters 1-30, the id in 31-60. Passwords are never listed.
void frm_W_Setup::userList_Fill()
{
    Combo_UserList->clear();
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    if (!main)
        return;
    const SpreadModel &users = *main->Sp_UserList;
    for (int r = 1; r <= users.MaxRows(); ++r)
        Combo_UserList->addItem(padded(users.text(r, 2)) + padded(users.text(r, 1)));
}

void frm_W_Setup::ShowSettings(short s)
{
    Text_W_AskSu->setText(QString::number(Setup_Rec().User.AskKwaSu_I));
    for (const Bound &b : m_userBound)
        showBound(b, s);
    for (const Bound &b : m_kwaBound)
        showBound(b, s);
    showHang(s);
}

void frm_W_Setup::GatherSettings(short s)
{
    // A department tab takes no focus when clicked: a list cell still being
    // typed in belongs to the slot shown.
    endCellEdits(this, SpreadView::EditEnd::TextOnly);
    Setup_Rec().User.AskKwaSu_I = SetupConvert::countValue(Text_W_AskSu->text());
    for (const Bound &b : m_userBound)
        gatherBound(b, s);
    for (const Bound &b : m_kwaBound)
        gatherBound(b, s);
    gatherHang(s);
}

void frm_W_Setup::showBound(const Bound &b, short slot)
{
    const SetupCatalogue::FieldRef member = b.row->ref(Setup_Rec(), slot);
    auto *combo = qobject_cast<QComboBox *>(b.control);
    if (combo && b.row->source == Items::PrinterNames)
        S_Module::Printer_List_Fill(combo, QString(), printerNames());
    applyState(b.control, SetupConvert::show(b.row->kind, member, combo ? itemsOf(combo) : QStringList()));
}

void frm_W_Setup::gatherBound(const Bound &b, short slot)
{
    const SetupCatalogue::FieldRef member = b.row->ref(Setup_Rec(), slot);
    const auto *combo = qobject_cast<const QComboBox *>(b.control);
    const QStringList items = combo ? itemsOf(combo) : QStringList();
    Verdict refused =
        SetupConvert::gather(b.row->kind, stateOf(b.control), member, items, b.row->caption, b.row->bounds);
    if (refused.ok)
        return;
    const ControlState kept = SetupConvert::show(b.row->kind, member, items);
    refused.text += QStringLiteral("\n이전 값 %1을(를) 그대로 둡니다.").arg(kept.text);
    Msg::show(refused);
    applyState(b.control, kept);
}

void frm_W_Setup::showHang(short slot)
{
    Class_W_Setup_Public_Hang &hang = Setup_Rec().Kwa(slot).Hang;
    for (int r = 1; r <= kHangRows; ++r)
        for (int c = 1; c <= kHangCols; ++c) {
            const SetupCatalogue::ListRef cell{&hang, Class_W_Setup_Public_Hang::List(c - 1), short(r)};
            Sp_W_HangMok->setText(r, c, SetupConvert::show(SetupConvert::Kind::ListEntry, cell).text);
        }
}

void frm_W_Setup::gatherHang(short slot)
{
    Class_W_Setup_Public_Hang &hang = Setup_Rec().Kwa(slot).Hang;
    for (int r = 1; r <= kHangRows; ++r)
        for (int c = 1; c <= kHangCols; ++c) {
            const SetupCatalogue::ListRef cell{&hang, Class_W_Setup_Public_Hang::List(c - 1), short(r)};
            SetupConvert::gather(SetupConvert::Kind::ListEntry, {Sp_W_HangMok->text(r, c)}, cell, {}, {}, {});
        }
}

void frm_W_Setup::selectTab(int k)
{
    const QSignalBlocker quiet(Tab_W_Kwa);
    Tab_W_Kwa->setCurrentIndex(k - 1);
}

void frm_W_Setup::showSlot(short k)
{
    selectTab(k);
    ShownSlot_I = k;
    ShowSettings(k);
}

void frm_W_Setup::Kwa_Tab_Select(int k)
{
    if (k < 1 || k == ShownSlot_I)
        return;
    GatherSettings(ShownSlot_I);
    showSlot(static_cast<short>(k));
}

void frm_W_Setup::Kwa_Tab_Rebuild()
{
    if (const auto corrected = SetupConvert::countCorrection(Text_W_AskSu->text()))
        Text_W_AskSu->setText(*corrected);
    const int count = SetupConvert::tabCount(Text_W_AskSu->text());
    {
        const QSignalBlocker quiet(Tab_W_Kwa);
        while (Tab_W_Kwa->count() > 1)
            Tab_W_Kwa->removeTab(Tab_W_Kwa->count() - 1);
        if (Tab_W_Kwa->count() == 0)
            Tab_W_Kwa->addTab(QString());
        for (int k = 1; k <= count; ++k) {
            const QString caption = SetupConvert::departmentTabCaption(Setup_Rec().Kwa(k).Hos.Kwa_I);
            if (k == 1)
                Tab_W_Kwa->setTabText(0, caption);
            else
                Tab_W_Kwa->addTab(caption);
        }
    }
    if (ShownSlot_I <= count) {
        selectTab(ShownSlot_I);
        return;
    }
    // The shown slot has no tab any more: keep its edits, show the last tab.
    GatherSettings(ShownSlot_I);
    showSlot(static_cast<short>(count));
}

void frm_W_Setup::department_Relabel(const QComboBox *combo, int index)
{
    if (index < 0 || Tab_W_Kwa->currentIndex() < 0)
        return;
    Tab_W_Kwa->setTabText(Tab_W_Kwa->currentIndex(), combo->itemText(index).left(5));
}
