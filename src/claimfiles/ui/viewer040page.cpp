/*
 * Shows form-040 claim files: the host's combos choose the files, a claim number picks one, and
 * its statements are shown one at a time. EdiView_FileList fills the numbers and, in step, a
 * hidden list of file names; readFile loads the chosen file into m_file and fills the cover and
 * the statement list. Each statement row carries its file line numbers, from which showStatement
 * builds the diagnoses, the treatment lines and the general fields. Statement rows and file lines
 * count from 1. Grids 1 and 2 belong to the host and may be null.
 */
#include "claimfiles/ui/viewer040page.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/cp949.h"
#include "app/ui/spreadview.h"
#include "claimfiles/ui/viewerfileread.h"
#include "claimfiles/viewer/view040.h"
#include "claims/master/masterbuild.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// Turns null by itself when the page is destroyed, so current() gives no dangling pointer.
QPointer<Viewer040Page> g_viewer040;

// Row colours that showStatement gives to three kinds of line; other lines get no colour.
const QColor kPrescription(0xC0, 0xC0, 0xFF);
const QColor kMemo(0xFF, 0xC0, 0xFF);
const QColor kSubtotal(0xFF, 0xFF, 0xC0);

// Each of the three cover tables has six captions because one loop in the constructor places them
// together.
const char *const kCoverLeft[] = {"요양기관지정번호", "수신기관", "청구번호", "보험자종별구분", "청구일자", "진료년월"};
const char *const kCoverRight[] = {"요양기관명칭", "작성자주민번호", "청구인", "작성자", "의료보호진료구분", "청구구분"};
const char *const kCoverTable[] = {"진료형태", "청구건수", "총진료비", "본인부담금", "청구액", "장애인기금"};
const char *const kDiagnosisTitles[] = {"코드", "특정", "상해", "구분", "수술", "과",
                                        "진료개시", "공란", "경로", "결과", "명    칭"};
const char *const kLineTitles[] = {"줄번",     "항/일수",     "목/반복",  "분",       "코드",
                                   "I II/줄번", "단가 / 1회투약량", "일투", "총투",     "금액",
                                   "투여일자/교부번호", "수탁", "검사의뢰일", "수탁기관기호", "예외",
                                   "확인",     "준용",        "명칭"};

} // namespace

// Lays out one row per general field: caption, width, a flag set on the first row only, and the
// hidden flag. Column 5 stays free for the values showStatement writes, so the row order must
// match that of generalValues040.
void Viewer040Page::fillFieldTable(SpreadModel &fields)
{
    const QList<viewer::GeneralField040> &table = viewer::generalFields040();
    fields.setMaxCols(5);
    fields.setMaxRows(int(table.size()));
    int r = 1;
    for (const viewer::GeneralField040 &f : table) {
        fields.setText(r, 1, f.caption);
        fields.setValue(r, 2, f.width);
        fields.setValue(r, 3, r == 1 ? 1 : 0);
        fields.setValue(r, 4, f.hidden ? 1 : 0);
        ++r;
    }
}

Viewer040Page::Viewer040Page(QWidget *page, const claims::ui::ViewerPageHost &host) : QWidget(page), m_host(host)
{
    setObjectName(QStringLiteral("EdiViewer040"));
    g_viewer040 = this;
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    // Box 1 searches by statement number and box 2 by name, each on Enter.
    for (int i = 1; i <= 2; ++i) {
        TextEDI[std::size_t(i)] = new QLineEdit(this);
        TextEDI[std::size_t(i)]->setObjectName(QStringLiteral("TextEDI_%1").arg(i));
        top->addWidget(TextEDI[std::size_t(i)]);
    }
    CmdEDIView = new QPushButton(QStringLiteral("보기"), this);
    CmdEDIView->setObjectName(QStringLiteral("CmdEDIView"));
    top->addWidget(CmdEDIView);
    PnlSum = new QLabel(this);
    PnlSum->setObjectName(QStringLiteral("PnlSum"));
    top->addWidget(PnlSum, 1);
    // Never shown: item n holds the file name for item n of the claim-number combo, and readFile
    // relies on the two staying in step.
    FileEDI = new QListWidget(this);
    FileEDI->setObjectName(QStringLiteral("FileEDI"));
    FileEDI->setVisible(false);
    box->addLayout(top);

    // Indexed by grid number. Grids 1 and 2 are the host's, so the zeros in their places are not
    // used.
    const int rows[] = {12, 0, 0, 6, 0, 0};
    const int cols[] = {6, 0, 0, 11, 18, 1};
    auto *grids = new QHBoxLayout;
    for (int g : {0, 3, 4, 5}) {
        SpEdi[std::size_t(g)] = new SpreadModel(rows[g], cols[g], this);
        SpEdiView[std::size_t(g)] = new SpreadView(SpEdi[std::size_t(g)], this);
        SpEdiView[std::size_t(g)]->setObjectName(QStringLiteral("SpEdi_%1").arg(g));
    }
    auto *left = new QVBoxLayout;
    left->addWidget(SpEdiView[0]);
    left->addWidget(SpEdiView[3]);
    grids->addLayout(left, 1);
    grids->addWidget(SpEdiView[4], 2);
    SpEdiView[5]->setVisible(false); // the file's lines, kept for the statements' line lists
    box->addLayout(grids, 1);

    SpreadModel &cover = *SpEdi[0];
    // Rows 1 to 6 take the left captions in column 1 and the right ones in column 4; the table's
    // titles run across row 8.
    for (int r = 0; r < 6; ++r) {
        cover.setText(r + 1, 1, QString::fromUtf8(kCoverLeft[r]));
        cover.setText(r + 1, 4, QString::fromUtf8(kCoverRight[r]));
        cover.setText(8, r + 1, QString::fromUtf8(kCoverTable[r]));
    }
    cover.setText(9, 1, QStringLiteral("01.계"));
    cover.setText(10, 1, QStringLiteral("02.의과입원"));
    cover.setText(11, 1, QStringLiteral("03.의과외래"));
    cover.setText(12, 1, QStringLiteral("진료일수"));
    cover.setText(12, 3, QStringLiteral("차등지수"));
    cover.setText(12, 5, QStringLiteral("차등지수청구액"));
    SpEdiView[0]->widenToTexts(1, 1, cover.MaxCols(), cover.MaxRows());
    SpEdi[3]->setMaxRows(6);
    for (int c = 0; c < 11; ++c)
        SpEdi[3]->setText(0, c + 1, QString::fromUtf8(kDiagnosisTitles[c]));
    for (int c = 0; c < 18; ++c)
        SpEdi[4]->setText(0, c + 1, QString::fromUtf8(kLineTitles[c]));

    if (m_host.SpEdi[2])
        fillFieldTable(*m_host.SpEdi[2]);
    if (m_host.SpEdi[1]) {
        m_host.SpEdi[1]->setMaxCols(3);
        m_host.SpEdi[1]->setText(0, 1, QStringLiteral("이름"));
        m_host.SpEdi[1]->setText(0, 2, QStringLiteral("율액"));
    }
    // The host passes the statement grid's model only, so its view is looked up by object name. If
    // it is not found, clicking a statement is not connected.
    m_statementsView = page->findChild<SpreadView *>(QStringLiteral("SpEdi_1"));

    // Events.
    for (int i : {0, 1, 2, 3, 5, 6})
        if (QComboBox *c = m_host.CmbEDI[std::size_t(i)])
            connect(c, &QComboBox::currentIndexChanged, this, [this] {
                if (!(m_host.SetupRunning_B && *m_host.SetupRunning_B))
                    EdiView_FileList();
            });
    connect(CmdEDIView, &QPushButton::clicked, this, [this] { readFile(); });
    connect(TextEDI[1], &QLineEdit::returnPressed, this, [this] { findByNumber(); });
    connect(TextEDI[2], &QLineEdit::returnPressed, this, [this] { findByName(); });
    if (m_statementsView)
        connect(m_statementsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &now, const QModelIndex &before) {
                    // Moving sideways within a row changes the current cell but not the statement.
                    // The first selection still counts as a change, because an invalid index has
                    // row -1.
                    if (!now.isValid() || now.row() == before.row())
                        return;
                    showStatement(now.row() + 1);
                });
}

Viewer040Page *Viewer040Page::current() { return g_viewer040.data(); }

// Gives the EDI folder of the chosen claim group, with group 1 and slot 1 as fallbacks. An empty
// setting returns an empty text without being mapped, which callers take as the sign to stop.
QString Viewer040Page::folder() const
{
    QComboBox *groupCombo = m_host.CmbEDI[6];
    short group = short(leadingNumber(groupCombo ? groupCombo->currentText().left(2) : QString()));
    if (group == 0)
        group = 1;
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group);
    if (slot == 0)
        slot = 1;
    const QString path = Setup_Rec().Kwa(slot).Path.EDI_T.trimmed();
    return path.isEmpty() ? QString() : OrvPaths::map(path);
}

// Empties both lists first, so a group without a folder does not keep the numbers of the one
// before, then lists the files that fit the choices and selects the last.
void Viewer040Page::EdiView_FileList()
{
    QComboBox *numbers = m_host.CmbEDI[4];
    if (!numbers)
        return;
    numbers->clear();
    FileEDI->clear();
    const QString dir = folder();
    if (dir.isEmpty())
        return;
    const auto text = [this](int i) { return m_host.CmbEDI[std::size_t(i)] ? m_host.CmbEDI[std::size_t(i)]->currentText() : QString(); };
    viewer::FileChoice040 choice;
    static const char *const prefixes[] = {"", "RE", "AD", "DR"};
    const int kind = text(3).left(1).toInt();
    // Kind 1 has no prefix, 2 gives "RE", 3 "AD" and 4 "DR". Any other value also ends up without
    // a prefix and never indexes the table.
    choice.prefix = kind >= 1 && kind <= 4 ? QLatin1String(prefixes[kind - 1]) : QString();
    // The file choice wants a two-digit year: "2024" gives "24".
    choice.yy = text(0).mid(2, 2);
    choice.mm = text(1).left(2);
    const QString payer = text(2).left(1);
    // Payers 1 to 3 become the letters A to C: for 2, 'A' + 2 - 1 is 'B'. For other items the
    // letter is not set.
    if (payer == QLatin1String("1") || payer == QLatin1String("2") || payer == QLatin1String("3"))
        choice.payerLetter = QString(QChar(u'A' + payer.toInt() - 1));
    choice.inOut = text(5).left(1);
    // Number and file name are added in the same pass, which keeps their positions equal.
    for (const viewer::ClaimFile040 &f : viewer::claimFiles040(dir, choice)) {
        numbers->addItem(f.number);
        FileEDI->addItem(f.name);
    }
    numbers->setCurrentIndex(numbers->count() - 1);
}

void Viewer040Page::readFile()
{
    QComboBox *numbers = m_host.CmbEDI[4];
    // An index of -1 means no number is chosen. The upper limit guards the access to the hidden
    // name list.
    if (!numbers || numbers->currentIndex() < 0 || numbers->currentIndex() >= FileEDI->count())
        return;
    const QString dir = folder();
    const QString name = FileEDI->item(numbers->currentIndex())->text().trimmed();
    if (dir.isEmpty() || name.isEmpty())
        return;
    const QString path = QDir(dir).filePath(name);
    std::optional<viewer::EdiFile> read = readViewedFile(path, m_host);
    // Without a result the display and m_file stay as they are, so the file read before remains
    // usable.
    if (!read)
        return;
    m_file = std::move(*read);
    SpreadModel *statements = m_host.SpEdi[1];
    SpreadModel &lines = *SpEdi[5];
    // The decoded lines are for the grid only. m_file keeps the raw bytes, because fields are cut
    // by byte position and a Korean character takes two bytes in CP949.
    lines.setMaxRows(m_file.lineCount());
    for (int n = 1; n <= m_file.lineCount(); ++n)
        lines.setText(n, 1, Cp949::decode(m_file.line(n)));
    const viewer::StatementList040 list = viewer::statementList040(m_file);
    if (statements) {
        statements->setMaxRows(int(list.rows.size()));
        int r = 1;
        for (const viewer::StatementRow040 &row : list.rows) {
            // Column 3 keeps the statement's line numbers as text, for instance "2,3,4", and
            // showStatement splits it again. Changing the separator means changing both places.
            QStringList numbersText;
            for (int n : row.lines)
                numbersText << QString::number(n);
            statements->setText(r, 1, row.name);
            statements->setText(r, 2, row.rate);
            statements->setText(r, 3, numbersText.join(u','));
            ++r;
        }
    }
    PnlSum->setText(list.caption());
    if (const auto cover = viewer::cover040(m_file.line(1)))
        for (const viewer::CoverCell040 &c : *cover)
            SpEdi[0]->setText(c.row, c.col, c.text);
    if (!list.rows.isEmpty()) {
        // The first statement is shown by a direct call and not left to the selection change.
        showStatement(1);
        makeCurrent(0);
    }
}

// Only moves the active cell, in column 1; callers show the statement themselves.
void Viewer040Page::makeCurrent(int row)
{
    if (m_host.SpEdi[1])
        m_host.SpEdi[1]->setActiveCell(1, qMax(row, 0));
}

// Rebuilds the lower grids for one statement from m_file, so the statement list must come from the
// file now loaded. A row outside the list is ignored.
void Viewer040Page::showStatement(int row)
{
    SpreadModel *statements = m_host.SpEdi[1];
    if (!statements || row < 1 || row > statements->MaxRows())
        return;
    QList<int> lines;
    for (const QString &n : statements->text(row, 3).split(u',', Qt::SkipEmptyParts))
        lines << n.toInt();
    // Medicine names are looked up as of the first day of the claim month: "2024" and "05" give
    // "20240501".
    const QString ymd = (m_host.CmbEDI[0] ? m_host.CmbEDI[0]->currentText().left(4) : QString())
                        + (m_host.CmbEDI[1] ? m_host.CmbEDI[1]->currentText().left(2) : QString())
                        + QStringLiteral("01");
    Class_W_Rec_Medi medi;
    const auto codeName = [&](const QString &code) { return medi.Find_MediName_T(ymd, code, true, true, true); };
    const auto diseaseName = [](const QString &code) {
        Class_W_Rec_Dis dis;
        return dis.Find_B(code, false) ? dis.NmK_T : QString();
    };
    const viewer::Statement040 s = viewer::statement040(m_file, lines, codeName, diseaseName);

    SpreadModel &diagnoses = *SpEdi[3];
    // All 6 by 11 cells are written each time. value() gives an empty text past the end, so a
    // shorter diagnosis wipes what the previous statement left.
    diagnoses.setMaxRows(6);
    for (int d = 0; d < 6; ++d)
        for (int c = 0; c < 11; ++c)
            diagnoses.setText(d + 1, c + 1, s.diagnoses[d].value(c));
    SpreadModel &grid = *SpEdi[4];
    // The rows are dropped to none before the new count is set. Colours are set only for three
    // kinds of line, so a reused row could keep the colour of the previous statement.
    grid.setMaxRows(0);
    grid.setMaxRows(int(s.lines.size()));
    int r = 1;
    for (const viewer::LineRow040 &line : s.lines) {
        for (int c = 0; c < 18; ++c)
            grid.setText(r, c + 1, line.cells.value(c));
        QColor back;
        if (line.kind == viewer::LineRow040::Kind::Prescription)
            back = kPrescription;
        else if (line.kind == viewer::LineRow040::Kind::Memo)
            back = kMemo;
        else if (line.kind == viewer::LineRow040::Kind::Subtotal)
            back = kSubtotal;
        // A QColor that was not assigned is invalid; that is how ordinary lines are passed over.
        if (back.isValid())
            for (int c = 1; c <= 18; ++c)
                grid.setBackColor(r, c, back);
        ++r;
    }
    if (SpreadModel *fields = m_host.SpEdi[2]) {
        for (int n : lines) {
            const QByteArray line = m_file.line(n);
            // Only lines with "001" in bytes 24 to 26 carry the general fields. Should a statement
            // hold several, the last one's values remain.
            if (viewer::bytesText(line, 24, 26) != QLatin1String("001"))
                continue;
            const QStringList values = viewer::generalValues040(line);
            for (int f = 0; f < values.size() && f < fields->MaxRows(); ++f)
                fields->setText(f + 1, 5, values.at(f));
        }
    }
}

void Viewer040Page::findByNumber()
{
    SpreadModel *statements = m_host.SpEdi[1];
    bool ok = false;
    const int n = TextEDI[1]->text().trimmed().toInt(&ok);
    if (!statements || !ok || n < 1 || n > statements->MaxRows())
        return;
    // The selection change fires only when the row changes, so the statement is also shown
    // directly; entering the current row's number then still works.
    makeCurrent(n);
    showStatement(n);
}

void Viewer040Page::findByName()
{
    SpreadModel *statements = m_host.SpEdi[1];
    if (!statements || statements->MaxRows() < 1)
        return;
    const QString wanted = TextEDI[2]->text().trimmed();
    const int count = statements->MaxRows();
    // The active row may lie outside the list, for example on the header row 0; it is brought into
    // 1 to count before the search.
    const int from = qBound(1, statements->activeRow(), count);
    for (int i = 0; i < count; ++i) {
        // Starts at the active row and wraps around: with 5 statements and row 4 active the order
        // is 4, 5, 1, 2, 3. The trimmed name must match in full, and without a match the display
        // stays as it is.
        const int row = (from - 1 + i) % count + 1;
        if (statements->text(row, 1).trimmed() == wanted) {
            makeCurrent(row);
            showStatement(row);
            return;
        }
    }
}

} // namespace orv::claimfiles
