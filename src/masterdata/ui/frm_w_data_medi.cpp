/*
 * Shows one dated version of a drug or fee item and moves it between the screen and the shared
 * record from MediRec(). Loading goes from code and date through Find_B into that record, and
 * showVersion and showSuTak copy it to the boxes and grids. Saving runs back through gatherVersion
 * and its two helpers before Insert_B. Boxes are addressed by index, so both directions must use
 * the same order. Screen_Clear has to run before a version is shown, because empty dose bands are
 * skipped and consignment numbers are only added.
 */
#include "frm_w_data_medi.h"

#include "drugsearchpanel.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/grid/cellnumbers.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "app/ui/deskregistry.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "masterdata/medi/medidesk.h"
#include "masterdata/search/medilist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr int kMediWidth = 1280;
constexpr int kMediHeight = 960;
constexpr int kBands = Class_W_Rec_Medi::kBands;
constexpr int kPositions = Class_W_Rec_Medi::kKwaPositions;
// The six class lists take combo indexes 5 to 10, in the order of the classes arrays in
// showVersion and gatherVersion.
constexpr int kFirstClass = 5;
// This is kFirstClass + 3, the place of BunChongGu_I in the classes arrays, so the list order and
// this constant must change together.
constexpr int kClaimClass = 8;
constexpr int kExtendedClass = 6;
constexpr int kAgeLimitUnit = 11;
// From here the text boxes run in blocks: 7 to 12 prices, 13 to 15 linked items, 16 and 17 linked
// diseases, 18 to 20 the Ask values, and 21 the DurAge_I value.
constexpr int kFirstPrice = 7;
constexpr int kFirstLinkedItem = 13;
constexpr int kFirstLinkedDisease = 16;
constexpr int kFirstAsk = 18;
const QString kYmd = QStringLiteral("yyyyMMdd");

// Fifteen significant digits keep a value such as 1234567 whole, where Qt's default of six would
// show 1.23457e+06.
QString number(double v) { return QString::number(v, 'g', 15); }
QString positiveNumber(double v) { return v > 0 ? number(v) : QString(); }
// Clamping keeps an oversized number at the limit: 40000 becomes 32767, where a plain cast would
// wrap it to -25536.
short shortOf(int v) { return static_cast<short>(std::clamp(v, -32768, 32767)); }
} // namespace

frm_W_Data_Medi::frm_W_Data_Medi(QWidget *parent)
    : MasterWindow(QStringLiteral("frm_W_Data_Medi"), QStringLiteral(" 약품, 수가 등록"), parent)
{
    // The connections below use the button, the search panel and the combo boxes, so all of them
    // must have been built by now.
    buildControls();
    connect(Ribbon_W_Command4, &QPushButton::clicked, this,
            [] { DeskRegistry::open(QStringLiteral("frm_W_DurList"), true); });
    connect(m_search, &DrugSearchPanel::searchRequested, this, [this](DrugSearchFrom from, int index) {
        const std::optional<Sql> q = BuildDrugSearchQuery(from, index, m_search->boxes());
        // Without a query the list keeps its previous result and the focus stays where it is.
        if (!q)
            return;
        fillList(*Sp_W_MediList, *q);
        m_found->setFocus();
    });
    // currentIndexChanged also fires when code sets the index, so the label follows loading and
    // clearing as well as the user's choice.
    connect(Combo_W_In[kExtendedClass], &QComboBox::currentIndexChanged, this,
            [this] { Label2->setText(Combo_W_In[kExtendedClass]->currentText()); });
    // activated fires only on a choice by the user, so showing a stored version does not run the
    // claim class check or its message.
    connect(Combo_W_In[kClaimClass], &QComboBox::activated, this, [this] { ChongGu_Choose(); });
    connect(Combo_W_In[1], &QComboBox::activated, this, [this] { showSungBun(); });
    placeAtDesignSize(kMediWidth, kMediHeight);
}

SpreadView *frm_W_Data_Medi::view(const char *objectName) const
{
    // The text must equal the object name given to the view when it was built; findChild returns
    // null for an unknown name, and callers here use the result without a test.
    return findChild<SpreadView *>(QLatin1String(objectName));
}

// The settings may change between openings: each showing reads them.
void frm_W_Data_Medi::applySettings()
{
    const SetupRecord &rec = Setup_Rec();
    const SetupKwaSlot &slot = rec.Kwa(rec.User.UserKwaTabIndex);
    findChild<QWidget *>(QStringLiteral("Panel_W_Sutak"))->setVisible(slot.Ask.SutakKwaAsk_B);
    setWindowTitle(QStringLiteral(" 약품, 수가 등록(") + AdoEngine().Dbname_T() + QLatin1Char(')'));
    const bool certification = slot.Hos.AskSwVer_I == -1;
    for (int link = 0; link < 2; ++link) {
        // Hiding does not empty the boxes: showVersion still fills them and gatherVersion still
        // reads them.
        Text_W_In[kFirstLinkedDisease + link]->setHidden(certification);
        Label_W_In[3 + link]->setHidden(certification);
    }
}

void frm_W_Data_Medi::showEvent(QShowEvent *event)
{
    applySettings();
    MasterWindow::showEvent(event);
}

void frm_W_Data_Medi::firstActivation()
{
    setupList(*Sp_W_SungBun, {{"성분", "nmunit", 30}});
    setupList(*Sp_W_List, mediVersionColumns());
    setupList(*Sp_W_MediList, mediListColumns());
    for (const char *name : {"Sp_W_SungBun", "Sp_W_List", "Sp_W_MediList"})
        view(name)->applyLayout();
    fillLists();
    // This comes after fillLists because it selects entry 0 of the class and age-limit lists,
    // which must already have their entries.
    Screen_Clear();
}

void frm_W_Data_Medi::fillLists()
{
    fillMediClassLists(&Combo_W_In[kFirstClass]);
    Combo_W_In[0]->clear();
    Combo_W_In[0]->addItems(listTexts(YakJeBunQuery()));
    Combo_W_In[1]->clear();
    Combo_W_In[1]->addItems(listTexts(SungBunCodesQuery()));
    for (int list = 2; list <= 4; ++list)
        Combo_W_In[list]->clear();
    Combo_W_In[kAgeLimitUnit]->clear();
    Combo_W_In[kAgeLimitUnit]->addItems(MediAgeLimitUnits());
}

void frm_W_Data_Medi::Screen_Clear()
{
    // The loop starts at 1 to keep the item code, which loadVersion reads right after Code_Enter
    // has cleared the screen.
    for (int box = 1; box < kTexts; ++box)
        Text_W_In[box]->clear();
    for (int list = 0; list < kFirstClass; ++list) {
        Combo_W_In[list]->setCurrentIndex(-1);
        Combo_W_In[list]->setEditText(QString());
    }
    for (int list = kFirstClass; list < kCombos; ++list)
        Combo_W_In[list]->setCurrentIndex(0);
    Sp_W_SungBun->setMaxRows(0);
    Sp_W_In->clearText(-1, -1, -1, -1);
    for (QCheckBox *tick : Check_W_In)
        tick->setChecked(false);
    for (QLabel *name : Label_W_In)
        name->clear();
    Option_W_In[0]->setChecked(true);
    // Code_Enter relies on this reset to look up by today's date; List_Open has to set its own
    // date after the clear.
    DateCombo_W_In->setDate(Clock::today());
    Sp_W_Sutak->clearText(-1, -1, -1, -1);
    // These numbers belong to the version leaving the screen. If they stayed, gatherSuTak would
    // write them into the next item saved.
    m_unshownSuTak.clear();
}

void frm_W_Data_Medi::Code_Enter()
{
    Screen_Clear();
    loadVersion(false);
}

void frm_W_Data_Medi::loadVersion(bool exactDate)
{
    Text_W_In[1]->setFocus();
    Sp_W_SungBun->setMaxRows(0);
    const QString ymd = DateCombo_W_In->date().toString(kYmd);
    const QString code = trimSpaces(Text_W_In[0]->text());
    if (code.isEmpty()) {
        Screen_Clear();
        return;
    }
    // The third argument is the reverse of exactDate: Code_Enter passes true here and List_Open
    // false, which asks for the version of that very date.
    if (!MediRec().Find_B(ymd, code, !exactDate, false)) {
        Screen_Clear();
        return;
    }
    showVersion();
    showSuTak();
    fillList(*Sp_W_List, MediVersionsQuery(code));
}

void frm_W_Data_Medi::showVersion()
{
    const Class_W_Rec_Medi &r = MediRec();
    // A lookup by today's date can find a version that began earlier, so the date box takes the
    // record's own date. Save and delete later work with the date in this box.
    const QDate start = QDate::fromString(r.Ymd_t, kYmd);
    if (start.isValid())
        DateCombo_W_In->setDate(start);
    const QString texts[] = {r.Code_T,         r.CodeY_T,        r.NmE_T,          r.NmK_T,
                             r.JoGunJoJe_T,    r.JoGunChongGu_T, number(r.JeGoJukJungSu_S)};
    for (int box = 0; box < 7; ++box)
        Text_W_In[box]->setText(texts[box]);
    Combo_W_In[0]->setEditText(r.BunHouNung_I != 0 ? QString::number(r.BunHouNung_I) : QString());
    const QString lists[] = {r.BunSungBun_T, r.NmOffice_T, r.UnitMeYak_T, r.UnitJoJe_T};
    // The text is set directly, not by position, so a stored value that is absent from the list's
    // entries still shows.
    for (int list = 1; list <= 4; ++list)
        Combo_W_In[list]->setEditText(lists[list - 1]);
    const short ticks[] = {r.DeChe_I, r.JunMun_I, r.MyMedi_I};
    for (int tick = 0; tick < 3; ++tick)
        Check_W_In[tick]->setChecked(ticks[tick] == 1);
    const short classes[] = {r.BunBoHum_I, r.BunHakJang_I, r.BunWonNeWe_I, r.BunChongGu_I, r.BunILBan_I, r.BunMaYak_I};
    for (int c = 0; c < 6; ++c)
        Combo_W_In[kFirstClass + c]->setCurrentIndex(classes[c]);
    const double prices[] = {r.PriceJe_S, r.PriceHeng_S, r.PriceIL_S, r.PriceSan_S, r.PriceJa_S, r.PriceGan_S};
    for (int p = 0; p < 6; ++p)
        Text_W_In[kFirstPrice + p]->setText(number(prices[p]));
    const QString links[] = {r.CodeMediAdd1_T, r.CodeMediAdd2_T, r.CodeMediAdd3_T, r.CodeDisAdd1_T, r.CodeDisAdd2_T};
    for (int link = 0; link < 5; ++link)
        Text_W_In[kFirstLinkedItem + link]->setText(links[link]);
    // The link boxes must be filled before this point, since both name lookups read their code
    // from the box and not from the record.
    for (int link = 0; link < 3; ++link)
        showLinkedItem(link);
    for (int link = 0; link < 2; ++link)
        showLinkedDisease(link);
    const double asks[] = {r.AskGiGan_S, r.AskWeek_S, r.AskMonth_S};
    for (int a = 0; a < 3; ++a)
        Text_W_In[kFirstAsk + a]->setText(positiveNumber(asks[a]));
    // Another value leaves the first option chosen, as Screen_Clear set it.
    if (r.AgeWt_I >= 0 && r.AgeWt_I <= 2)
        Option_W_In[r.AgeWt_I]->setChecked(true);
    for (int band = 1; band <= kBands; ++band) {
        // A band without a positive limit is skipped, and its row stays blank only because the
        // grid was cleared beforehand.
        if (r.AgeWt_S(band) <= 0)
            continue;
        Sp_W_In->setText(band, 1, number(r.AgeWt_S(band)));
        Sp_W_In->setText(band, 2, number(r.Dos_S(band)));
        Sp_W_In->setText(band, 3, number(r.Day_S(band)));
        Sp_W_In->setText(band, 4, r.YB_T(band));
        Sp_W_In->setText(band, 5, QString::number(r.WonNeWe_I(band)));
    }
    if (!trimSpaces(r.BunSungBun_T).isEmpty())
        showSungBun();
    Check_W_In[3]->setChecked(r.DurSw_T == QLatin1String("Y"));
    Combo_W_In[kAgeLimitUnit]->setCurrentIndex(r.DurAgeSw_I);
    Text_W_In[21]->setText(QString::number(r.DurAge_I));
}

// Filled positions are packed into the grid from row 1: numbers at positions 2 and 5 land in rows
// 1 and 2. The department name in column 1 is what lets gatherSuTak find the position again.
void frm_W_Data_Medi::showSuTak()
{
    const QStringList departments = SuTakKwaItems();
    int row = 0;
    for (int position = 1; position <= kPositions; ++position) {
        const QString suTak = MediRec().SuTakHosNo_T(position);
        if (suTak.isEmpty())
            continue;
        // Once 11 rows are used, each further number is kept under its position, so that a save
        // can put it back.
        if (row == kSuTakRows) {
            m_unshownSuTak.insert(position, suTak);
            continue;
        }
        ++row;
        Sp_W_Sutak->setText(row, 1, departments.at(position));
        Sp_W_Sutak->setText(row, 2, suTak);
    }
}

void frm_W_Data_Medi::showSungBun() { fillList(*Sp_W_SungBun, SungBunRowsQuery(Combo_W_In[1]->currentText())); }

void frm_W_Data_Medi::showLinkedItem(int link)
{
    Label_W_In[link]->setText(
        MediRec().Find_MediName_T(Clock::todayYmd(), Text_W_In[kFirstLinkedItem + link]->text(), true, true, false));
}

void frm_W_Data_Medi::showLinkedDisease(int link)
{
    Label_W_In[3 + link]->setText(DisRec().Find_DisName_T(Text_W_In[kFirstLinkedDisease + link]->text(), true, false));
}

void frm_W_Data_Medi::List_Open(const SpreadModel &list, int row)
{
    const QString ymd = trimSpaces(list.text(row, kMediListYmdCol));
    const QString code = trimSpaces(list.text(row, kMediListCodeCol));
    const QDate start = QDate::fromString(ymd, kYmd);
    // A row without a code or a readable date is ignored before anything on the screen is cleared.
    if (code.isEmpty() || !start.isValid())
        return;
    Screen_Clear();
    Text_W_In[0]->setText(code);
    DateCombo_W_In->setDate(start);
    loadVersion(true);
}

void frm_W_Data_Medi::Heading_Sort(int col, Qt::SortOrder order)
{
    if (Sp_W_MediList->MaxRows() > 0)
        Sp_W_MediList->sortBlock(-1, -1, -1, -1, col, order);
}

void frm_W_Data_Medi::ChongGu_Choose()
{
    if (!Msg::show(MediClaimClassCheck(Combo_W_In[kClaimClass]->currentIndex())))
        Combo_W_In[kClaimClass]->setCurrentIndex(0);
}

// The record is cleared and refilled even when the result is false, so after a refusal it no
// longer holds the version that was loaded. The numbers come last because their outcome is the
// return value.
bool frm_W_Data_Medi::gatherVersion()
{
    Class_W_Rec_Medi &r = MediRec();
    r.Clear();
    r.Ymd_t = DateCombo_W_In->date().toString(kYmd);
    r.Code_T = Text_W_In[0]->text();
    r.CodeY_T = Text_W_In[1]->text();
    r.NmE_T = Text_W_In[2]->text();
    r.NmK_T = Text_W_In[3]->text();
    r.BunHouNung_I = BunHouNung_I(Combo_W_In[0]->currentText());
    r.BunSungBun_T = Combo_W_In[1]->currentText();
    r.NmOffice_T = Combo_W_In[2]->currentText();
    r.UnitMeYak_T = Combo_W_In[3]->currentText();
    r.UnitJoJe_T = Combo_W_In[4]->currentText();
    r.JoGunJoJe_T = Text_W_In[4]->text();
    r.JoGunChongGu_T = Text_W_In[5]->text();
    r.DeChe_I = Check_W_In[0]->isChecked() ? 1 : 0;
    r.JunMun_I = Check_W_In[1]->isChecked() ? 1 : 0;
    r.MyMedi_I = Check_W_In[2]->isChecked() ? 1 : 0;
    short *classes[] = {&r.BunBoHum_I, &r.BunHakJang_I, &r.BunWonNeWe_I, &r.BunChongGu_I, &r.BunILBan_I, &r.BunMaYak_I};
    // A list with no selection has index -1, which is stored as 0.
    for (int c = 0; c < 6; ++c)
        *classes[c] = shortOf(std::max(Combo_W_In[kFirstClass + c]->currentIndex(), 0));
    QString *links[] = {&r.CodeMediAdd1_T, &r.CodeMediAdd2_T, &r.CodeMediAdd3_T, &r.CodeDisAdd1_T, &r.CodeDisAdd2_T};
    for (int link = 0; link < 5; ++link)
        *links[link] = Text_W_In[kFirstLinkedItem + link]->text();
    r.AgeWt_I = Option_W_In[1]->isChecked() ? 1 : Option_W_In[2]->isChecked() ? 2 : 0;
    gatherSuTak();
    r.DurSw_T = Check_W_In[3]->isChecked() ? QStringLiteral("Y") : QString();
    r.DurAgeSw_I = shortOf(std::max(Combo_W_In[kAgeLimitUnit]->currentIndex(), 0));
    return gatherNumbers();
}

// The typed numbers of the boxes and the dose grid; a text a field refuses
// is told where it was typed, and nothing is saved.
bool frm_W_Data_Medi::gatherNumbers()
{
    Class_W_Rec_Medi &r = MediRec();
    // Refusals are collected while all boxes and cells are read, and are told only at the end.
    BoxNumbers boxes;
    const auto box = [&](int i) { return boxes.read(Text_W_In[i], MediBoxField(i)); };
    r.JeGoJukJungSu_S = box(6);
    double *prices[] = {&r.PriceJe_S, &r.PriceHeng_S, &r.PriceIL_S, &r.PriceSan_S, &r.PriceJa_S, &r.PriceGan_S};
    for (int p = 0; p < 6; ++p)
        *prices[p] = box(kFirstPrice + p);
    r.AskGiGan_S = box(kFirstAsk);
    r.AskWeek_S = box(kFirstAsk + 1);
    r.AskMonth_S = box(kFirstAsk + 2);
    r.DurAge_I = shortOf(int(box(21)));
    CellNumbers cells(*Sp_W_In);
    for (int band = 1; band <= kBands; ++band) {
        r.setAgeWt_S(band, cells.read(band, 1));
        r.setDos_S(band, cells.read(band, 2));
        r.setDay_S(band, cells.read(band, 3));
        r.setYB_T(band, Sp_W_In->text(band, 4));
        r.setWonNeWe_I(band, shortOf(int(cells.read(band, 5))));
    }
    // The boxes are told first; if one was refused, && skips the grid, so its refused cells are
    // not told in the same attempt.
    return boxes.tell() && tellRefusedCell(view("Sp_W_In"), cells);
}

// The numbers of the grid's rows with a department, then those of the
// version shown that the grid had no row for.
void frm_W_Data_Medi::gatherSuTak()
{
    Class_W_Rec_Medi &r = MediRec();
    const QStringList departments = SuTakKwaItems();
    for (int row = 1; row <= Sp_W_Sutak->MaxRows(); ++row) {
        const QString suTak = trimSpaces(Sp_W_Sutak->text(row, 2));
        const int position = static_cast<int>(departments.indexOf(Sp_W_Sutak->text(row, 1)));
        // indexOf gives -1 for an unknown or edited department text, and index 0 is no position
        // because positions start at 1, so both are passed over.
        if (!suTak.isEmpty() && position > 0)
            r.setSuTakHosNo_T(position, suTak);
    }
    for (auto it = m_unshownSuTak.cbegin(); it != m_unshownSuTak.cend(); ++it)
        if (r.SuTakHosNo_T(it.key()).isEmpty())
            r.setSuTakHosNo_T(it.key(), it.value());
}

void frm_W_Data_Medi::Save_Click()
{
    std::array<int, 5> classes{};
    // Only the first five class lists, combos 5 to 9, go to the check; the sixth is not part of
    // it. The raw indexes are passed, so an unselected list arrives as -1.
    for (int c = 0; c < 5; ++c)
        classes[c] = Combo_W_In[kFirstClass + c]->currentIndex();
    if (!Msg::show(MediSaveCheck(classes)))
        return;
    // A refused number stops before Insert_B, and a refused insert returns before the clear, so
    // the typed entry stays on the screen either way.
    if (!gatherVersion() || !Msg::show(MediRec().Insert_B(true)))
        return;
    Screen_Clear();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_Medi::Delete_Click()
{
    const QString code = trimSpaces(Text_W_In[0]->text());
    if (code.isEmpty()) {
        Screen_Clear();
        return;
    }
    if (MsgBox(QStringLiteral("삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
               QStringLiteral("약품,수가 삭제"))
        != Msg::Yes)
        return;
    // The date goes along with the code, so the request names one version and not the whole item.
    if (!Msg::show(MediDelete(code, DateCombo_W_In->date().toString(kYmd))))
        return;
    Screen_Clear();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_Medi::Clear_Click()
{
    Screen_Clear();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_Medi::Close_Click()
{
    // The flag must be set before close(), which runs closeEvent before it returns.
    m_closeAsked = true;
    close();
}

bool frm_W_Data_Medi::askClose()
{
    return MsgBox(QStringLiteral("Orv Sql 약품,수가 등록를 종료합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                  QStringLiteral("작업 종료"))
           == Msg::Yes;
}

// "종  료 (Esc)" closes at once; the title bar's close asks first, an open
// cell edit kept until the answer.
void frm_W_Data_Medi::closeEvent(QCloseEvent *event)
{
    const bool confirmed = m_closeAsked || orv::app::closingConfirmed(this, [this] { return askClose(); });
    // The flag counts for one attempt only, so a later close from the title bar asks again.
    m_closeAsked = false;
    if (!confirmed) {
        event->ignore();
        return;
    }
    MasterWindow::closeEvent(event);
}

bool frm_W_Data_Medi::eventFilter(QObject *watched, QEvent *event)
{
    if (m_found && watched == m_found->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // logicalIndexAt gives -1 beyond the last heading and otherwise counts from 0, so
            // heading 0 sorts grid column 1. The right press is consumed in both cases and does
            // not reach the base filter.
            const int section = m_found->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            if (section >= 0)
                Heading_Sort(section + 1, Qt::DescendingOrder);
            return true;
        }
    }
    return MasterWindow::eventFilter(watched, event);
}
