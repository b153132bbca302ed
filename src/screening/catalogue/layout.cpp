/*
 * Converts report placements between grid rows, the Placement struct and stored setup rows, and
 * builds the field tree and page menu. A picked node's key is split into kind, group and order,
 * which become a grid row; placementAt reads that row, placementRow packs it for storage and
 * placementOf unpacks it. Packing and unpacking must change together, because the page and the
 * previous-result number are each stored in two places. The functions work on what they are given
 * and leave reading and saving to their callers.
 */
#include "screening/catalogue/layout.h"

#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <algorithm>

using namespace orv::app;

namespace orv::screening {

namespace {

// Up to 15 significant digits without trailing zeros: 3.0 gives "3" and 0.5 gives "0.5".
QString plainNumber(double v) { return QString::number(v, 'g', 15); }

// Pads 0 to 9 alone: 7 gives "07", while 12 and negative numbers stay as they are.
QString twoDigits(int n) { return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

struct FixedField {
    const char *key;
    const char *text;
};

// The print-field code list: headings, then their fields.
constexpr FixedField kFixedFields[] = {
    {"00_000", "병원환자정보"},
    {"00_000_000", "병원명"},
    {"00_000_002", "병원우 편 번 호"},
    {"00_000_003", "병원주소"},
    {"00_000_004", "병원전화번호"},
    {"00_000_005", "병원팩스번호"},
    {"00_000_006", "병원사업자등록번호"},
    {"00_000_007", "병원대표자명"},
    {"00_000_008", "병원요양기관기호"},
    {"00_000_009", "환자챠트번호"},
    {"00_000_010", "환자성명"},
    {"00_000_011", "환자주민번호"},
    {"00_000_012", "환자성별"},
    {"00_000_013", "환자나이"},
    {"00_000_014", "환자검진일"},
    {"00_000_015", "환자다음검진일"},
    {"00_000_016", "환자사업체명"},
    {"00_000_017", "환자사업체부서명"},
    {"00_000_018", "환자검진비"},
    {"00_001", "신 체  계 측"},
    {"00_001_000", "신    장"},
    {"00_001_001", "체    중"},
    {"00_001_002", "비 만 도"},
    {"00_002", "안 과  검 사"},
    {"00_002_003", "좌 - 시    력"},
    {"00_002_004", "좌 - 교정시력"},
    {"00_002_005", "좌 - 안    저"},
    {"00_002_006", "좌 - 안    압"},
    {"00_002_007", "우 - 시    력"},
    {"00_002_008", "우 - 교정시력"},
    {"00_002_009", "우 - 안    저"},
    {"00_002_010", "우 - 안    압"},
    {"00_002_011", "Scheie세동맥경화"},
    {"00_002_012", "Scheie세고혈압"},
    {"00_002_013", "K - W"},
    {"00_002_014", "당 뇨 병"},
    {"00_002_015", "색    인"},
    {"00_002_016", "기    타"},
    {"00_003", "청 력  검 사"},
    {"00_003_017", "정상치 -  500Hz"},
    {"00_003_018", "정상치 - 1000Hz"},
    {"00_003_019", "정상치 - 2000Hz"},
    {"00_003_020", "정상치 - 기  타"},
    {"00_003_021", "좌(dB) -  500Hz"},
    {"00_003_022", "좌(dB) - 1000Hz"},
    {"00_003_023", "좌(dB) - 2000Hz"},
    {"00_003_024", "좌(dB) - 기  타"},
    {"00_003_025", "우(dB) -  500Hz"},
    {"00_003_026", "우(dB) - 1000Hz"},
    {"00_003_027", "우(dB) - 2000Hz"},
    {"00_003_028", "우(dB) - 기  타"},
    {"00_004", "순환기계검사"},
    {"00_004_029", "수축기혈압"},
    {"00_004_030", "이완기혈압"},
    {"00_004_031", "맥  박  수"},
    {"00_005", "심전도검사"},
    {"00_005_032", "심전도소견"},
    {"00_006", "폐기능검사"},
    {"00_006_034", "폐활량(ℓ)"},
    {"00_006_035", "폐활량(％)"},
    {"00_006_036", "1 초량(ℓ)"},
    {"00_006_037", "1 초율(％)"},
    {"00_006_038", "판정및소견"},
    {"01", "방사선/추가검사(소견적검사)"},
    {"02", "세  부   검  사(수치적검사)"},
    {"99", "종합소견 및 판정"},
    {"99_000_000", "종합소견 및 판정"},
};

// The heading a fixed field belongs to: its key without the last "_" part;
// the overall findings sit right under "99".
QString headingOf(const QString &key)
{
    // A key with fewer than two "_" is a top node: "00_001" has no parent, while "00_001_000"
    // belongs to "00_001".
    if (key.count(u'_') < 2)
        return QString();
    // Cutting the last part of "99_000_000" would give "99_000", a key the list does not have.
    if (key.startsWith(QLatin1String("99")))
        return QStringLiteral("99");
    return key.left(key.lastIndexOf(u'_'));
}

QString setupText(const QString &text, int bytes)
{
    return Class_W_SubFunction::StringOverCheck(text, bytes);
}

} // namespace

// Page "3", group "01", order "5" and previous-result number 2 are stored as G_T "03^01" and N_T
// "5^2". Texts are trimmed here, so callers can pass grid cells as typed.
SetupRow placementRow(const Placement &p, short row)
{
    const int page = int(leadingNumber(p.page));
    SetupRow r;
    r.sw = kKindPlacement;
    r.g = setupText(twoDigits(page) + u'^' + trimSpaces(p.group), 10);
    QString order = trimSpaces(p.order);
    if (p.prevNo > 0)
        order += u'^' + plainNumber(p.prevNo);
    // The cut can shorten the number after "^": order "12345678" with 12 becomes "12345678^1". The
    // full number is also kept in `disname`, which is where placementOf reads it.
    r.n = setupText(order, 10);
    r.code = trimSpaces(p.kind);
    r.nm = trimSpaces(p.caption);
    // The page is stored a second time on its own; placementOf takes it from here and not from the
    // prefix of G_T.
    r.min1 = QString::number(page);
    r.max1 = trimSpaces(p.x);
    r.min2 = trimSpaces(p.y);
    r.max2 = plainNumber(p.captionSw);
    r.unit = plainNumber(p.refSw);
    r.disname = plainNumber(p.prevNo);
    r.row = row;
    return r;
}

Placement placementOf(const SetupRow &r, bool pageAsNumber)
{
    Placement p;
    p.kind = r.code;
    // Skips the two page digits and the "^": "03^01" gives "01". A group stored without "^" is
    // taken whole.
    p.group = r.g.contains(u'^') ? r.g.mid(3) : r.g;
    const qsizetype hat = r.n.indexOf(u'^');
    p.order = hat >= 0 ? r.n.left(hat) : r.n;
    p.caption = r.nm;
    p.page = pageAsNumber ? plainNumber(leadingNumber(r.min1)) : r.min1;
    p.x = r.max1;
    p.y = r.min2;
    p.captionSw = leadingNumber(r.max2);
    p.refSw = leadingNumber(r.unit);
    p.prevNo = leadingNumber(r.disname);
    return p;
}

SetupRow pageNameRow(int page, const QString &name)
{
    SetupRow r;
    r.sw = kKindPageName;
    r.g = twoDigits(page);
    r.n = QStringLiteral("00");
    r.code = QStringLiteral("0");
    r.nm = name;
    // The page number doubles as the row's position, and loading uses it as the row of the
    // page-name grid.
    r.row = short(page);
    return r;
}

Placement placementAt(const SpreadModel &grid, int row)
{
    Placement p;
    p.kind = grid.text(row, kPlaceKind);
    p.group = grid.text(row, kPlaceGroup);
    p.order = grid.text(row, kPlaceOrder);
    p.caption = grid.text(row, kPlaceCaption);
    p.page = grid.text(row, kPlacePage);
    p.x = grid.text(row, kPlaceX);
    p.y = grid.text(row, kPlaceY);
    p.captionSw = grid.value(row, kPlaceCaptionSw);
    p.refSw = grid.value(row, kPlaceRefSw);
    p.prevNo = grid.value(row, kPlacePrevNo);
    return p;
}

// Grows the grid by one row and fills it from `firstCol` on; columns beyond the given texts are
// not written.
int appendRow(SpreadModel &grid, const QStringList &texts, int firstCol)
{
    const int row = grid.MaxRows() + 1;
    grid.setMaxRows(row);
    for (qsizetype i = 0; i < texts.size(); ++i)
        grid.setText(row, firstCol + int(i), texts.at(i));
    return row;
}

void appendPlacement(SpreadModel &grid, const Placement &p)
{
    // The empty text stands for the unused code column; without it the caption and everything
    // after it would land one column too far left.
    appendRow(grid, {p.kind, p.group, p.order, QString(), p.caption, p.page, p.x, p.y, plainNumber(p.captionSw),
                     plainNumber(p.refSw), plainNumber(p.prevNo)});
}

// Sorts copies of the cell texts and writes them back over the same rows, so the row count stays
// as it was.
void sortPlacements(SpreadModel &grid)
{
    const int rows = grid.MaxRows();
    if (rows < 2)
        return;
    QList<QStringList> texts;
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= grid.MaxCols(); ++c)
            row << grid.text(r, c);
        texts << row;
    }
    // Columns count from 1 and the copied lists from 0, hence the "- 1". The arrays compare page
    // first, then Y, then X; as numbers page "10" follows page "9", which a text comparison would
    // reverse. Rows with equal keys keep their order.
    const auto key = [](const QStringList &row) {
        return std::array<double, 3>{leadingNumber(row.at(kPlacePage - 1)), leadingNumber(row.at(kPlaceY - 1)),
                                     leadingNumber(row.at(kPlaceX - 1))};
    };
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const QStringList &a, const QStringList &b) { return key(a) < key(b); });
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= grid.MaxCols(); ++c)
            grid.setText(r, c, texts.at(r - 1).at(c - 1));
}

PageMenu TotLab_BuildPageMenu(const QStringList &names)
{
    PageMenu menu;
    for (int p = 1; p <= kPageCount; ++p) {
        PageMenuEntry &e = menu[size_t(p - 1)];
        e.caption = twoDigits(p) + QStringLiteral(" Page");
        // value() gives an empty text past the end of the list, so a short or empty list yields
        // hidden entries. Trimming only decides whether the page is named; the caption shows the
        // name untrimmed.
        const QString name = trimSpaces(names.value(p - 1));
        if (!name.isEmpty()) {
            e.caption += u'[' + names.value(p - 1) + u']';
            e.visible = true;
        }
    }
    return menu;
}

QStringList pageNames(const SpreadModel &grid)
{
    QStringList names;
    for (int p = 1; p <= kPageCount; ++p)
        names << grid.text(p, 1);
    return names;
}

const QList<FieldNode> &fixedFieldNodes()
{
    // Built on the first call and shared by later ones; callers that extend the tree work on their
    // own copy.
    static const QList<FieldNode> nodes = [] {
        QList<FieldNode> out;
        for (const FixedField &f : kFixedFields) {
            const QString key = QString::fromUtf8(f.key);
            out.append({key, QString::fromUtf8(f.text), headingOf(key)});
        }
        return out;
    }();
    return nodes;
}

QList<FieldNode> TotLabSetup_BuildFieldTree(const QList<SetupRow> &additional, const QList<SetupRow> &detailed)
{
    QList<FieldNode> tree = fixedFieldNodes();
    QStringList keys;
    for (const FieldNode &n : tree)
        keys << n.key;
    // The first node with a key wins. `keys` starts with the fixed nodes, so a stored test cannot
    // replace one of them.
    const auto add = [&](const QString &key, const QString &text, const QString &parent) {
        if (keys.contains(key))
            return;
        keys << key;
        tree.append({key, text, parent});
    };
    for (const SetupRow &r : additional)
        add(QStringLiteral("01_") + r.g + u'_' + r.n, r.nm, QStringLiteral("01"));
    // A group's first row becomes the group node itself and gets no child of its own. Rows A/1 and
    // A/2 give "02_A" under "02", then "02_A_2" under "02_A". Rows of one group must stand
    // together: when a group comes back later, its first row there meets an existing key and is
    // not added.
    QString group;
    for (const SetupRow &r : detailed) {
        if (r.g != group) {
            group = r.g;
            add(QStringLiteral("02_") + r.g, r.nm, QStringLiteral("02"));
        } else {
            add(QStringLiteral("02_") + r.g + u'_' + r.n, r.nm, QStringLiteral("02_") + r.g);
        }
    }
    return tree;
}

bool hasChildren(const QList<FieldNode> &tree, const QString &key)
{
    // A linear search for a node naming `key` as its parent; a key the tree does not hold gives
    // false unless some node refers to it.
    return std::any_of(tree.begin(), tree.end(), [&](const FieldNode &n) { return n.parent == key; });
}

NodeKey splitNodeKey(const QString &key)
{
    NodeKey k;
    k.kind = key.left(2);
    // Skips the two kind characters and the "_" after them. "00_001_000" splits into "00", "001"
    // and "000", while a bare "01" leaves both group and order empty.
    const QString rest = key.mid(3);
    const qsizetype cut = rest.indexOf(u'_');
    if (cut < 0) {
        k.order = rest.toUpper();
    } else {
        k.group = rest.left(cut).toUpper();
        // Only the first "_" of the rest separates; a later one stays in the order.
        k.order = rest.mid(cut + 1).toUpper();
    }
    return k;
}

} // namespace orv::screening
