/*
 * Turns stored claim values into the names and coded fields of a form-060 claim file, without
 * state of its own and without reading a database. The tens digit of a statement type picks a row
 * of one table, and that row gives the file's extension. Item codes, diagnosis codes, departments
 * and start dates are each worked out by a separate function from the values passed in. The
 * position chooseDiagnoses gives a row is the one startDate takes, where 1 has rules of its own.
 */
#include "claimfiles/edi060/edi060rules.h"

#include <QSet>

namespace orv::claimfiles::edi060 {

namespace {

// Rows are found by `type` and not by index. Statement type 21 has the tens digit 2 and so leads
// to ".B01".
constexpr FileType kFileTypes[] = {
    {1, ".B00", "H010", "H020", "1"},
    {2, ".B01", "H010", "H021", "2"},
    {3, ".C00", "H011", "H030", "1"},
    {4, ".C01", "H011", "H031", "2"},
};

// Position of a dental diagnosis in the department list holds "55.치과".
constexpr short kDentalPosition = 26;
constexpr short kDentalDepartment = 55;

// Limits the distinct codes, not the rows: a repeat of a listed code still finds its position when
// the list is full.
constexpr qsizetype kDiagnosisCodes = 12;

bool oneOf(const QString &value, std::initializer_list<const char *> list)
{
    for (const char *item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

QString prefixOfKind(short kind)
{
    switch (kind) {
    case 1: return QStringLiteral("RE");
    case 2: return QStringLiteral("AD");
    case 3: return QStringLiteral("DR");
    default: return {};
    }
}

} // namespace

short fileTypeOf(short askSw)
{
    // Integer division keeps the tens: 21 gives 2 and 45 gives 4, while 51 gives 5 and is turned
    // into 0.
    const short digit = askSw / 10;
    return digit >= 1 && digit <= 4 && askSw >= 10 ? digit : 0;
}

const FileType *fileType(short type)
{
    for (const FileType &t : kFileTypes)
        if (t.type == type)
            return &t;
    return nullptr;
}

QString fileName(const Edi060Run &run)
{
    const FileType *type = fileType(run.fileType);
    if (!type)
        return {};
    // Month 200508, kind 0, week "0", number 12 and type 2 join to "0508", "0", "0012" and ".B01".
    // A longer number keeps its last four digits.
    return prefixOfKind(run.kind) + run.ym.mid(2, 4) + run.week.left(1) +
           QStringLiteral("%1").arg(run.number, 4, 10, QLatin1Char('0')).right(4) + QLatin1String(type->extension);
}

QString filePath(const Edi060Run &run)
{
    const QString name = fileName(run);
    // An unknown file type stays an empty path instead of becoming the bare folder.
    return name.isEmpty() ? QString() : run.settings.EDI_T + QLatin1Char('\\') + name;
}

ItemCode itemCode(const QString &hang_t, const QString &mok_t)
{
    QString hang = hang_t.trimmed();
    QString mok = mok_t.trimmed();
    // This pair is moved before the map is consulted and comes out as "04"/"99". Left as it is, it
    // would reach the "08" branch and be reported as outside the map.
    if (hang == QLatin1String("08") && mok == QLatin1String("03")) {
        hang = QStringLiteral("04");
        mok = QStringLiteral("99");
    }
    const auto code = [](const char *h, const QString &m) { return ItemCode{QLatin1String(h), m, false}; };
    const auto outside = [] { return ItemCode{{}, {}, true}; };
    // Items "01", "02" and "04" have a catch-all sub-item, so an unknown one is still coded:
    // "01"/"07" gives "01"/"03".
    if (hang == QLatin1String("01"))
        return code("01", oneOf(mok, {"01", "02"}) ? mok : QStringLiteral("03"));
    if (hang == QLatin1String("02"))
        return code("02", oneOf(mok, {"01", "02", "03", "04"}) ? mok : QStringLiteral("99"));
    if (hang == QLatin1String("03"))
        return oneOf(mok, {"01", "02", "03"}) ? code("03", mok) : outside();
    if (hang == QLatin1String("04"))
        return code("04", mok == QLatin1String("01") ? mok : QStringLiteral("99"));
    if (oneOf(hang, {"05", "06", "07"}))
        return ItemCode{hang, QStringLiteral("01"), false};
    if (hang == QLatin1String("08")) {
        if (oneOf(mok, {"01", "02"}))
            return code("08", QStringLiteral("01"));
        return mok == QLatin1String("04") ? code("08", QStringLiteral("03")) : outside();
    }
    if (hang == QLatin1String("09")) {
        if (oneOf(mok, {"01", "02"}))
            return code("09", QStringLiteral("01"));
        return oneOf(mok, {"03", "04", "05"}) ? code("09", QStringLiteral("02")) : outside();
    }
    if (hang == QLatin1String("10"))
        return oneOf(mok, {"01", "02"}) ? code("10", mok) : outside();
    // The blank keeps the item two characters wide; isBlank() still sees the letter.
    if (hang == QLatin1String("C."))
        return code("C ", QStringLiteral("01"));
    if (hang == QLatin1String("M."))
        return code("M ", QStringLiteral("01"));
    return {};
}

DiagnosisCode diagnosisCode(const QString &code_t, const Edi060Settings &settings)
{
    DiagnosisCode out;
    QString code = code_t.trimmed();
    // The operator goes before the lookup, so an own code is searched without it. Only one
    // character is dropped.
    if (!code.isEmpty() && oneOf(code.right(1), {"+", "-", "*"})) {
        code.chop(1);
        out.operatorDropped = true;
    }
    // An unset std::function throws when called, hence the test. An empty answer keeps the code as
    // typed.
    if (settings.Dis_KwaRule_I == 3 && settings.ownDiseaseCode) {
        const QString master = settings.ownDiseaseCode(code).trimmed();
        if (!master.isEmpty())
            code = master;
    }
    // Dots go after the lookup, as the master's code may bring its own, and before the cut, so
    // they use up none of the five characters: "S72.001" gives "S7200".
    code.remove(QLatin1Char('.'));
    out.code = code.left(5);
    return out;
}

short department(const Edi060Diagnosis &row, bool bonKwa)
{
    if (bonKwa || row.diskwa_i <= 0)
        return row.kwa_i;
    return row.diskwa_i == kDentalPosition ? kDentalDepartment : row.diskwa_i;
}

bool hasVisitDay(const Class_W_Rec_Ask_Head &head)
{
    for (int d = 1; d <= Class_W_Rec_Ask_Head::kDays; ++d)
        if (head.NeWon_I(d) > 0)
            return true;
    return false;
}

QString firstVisitDay(const Class_W_Rec_Ask_Head &head, const QString &ym)
{
    // Both digits are written out, day 7 as "07", which lets startDate compare dates as text.
    for (int d = 1; d <= Class_W_Rec_Ask_Head::kDays; ++d)
        if (head.NeWon_I(d) > 0)
            return ym + QChar(u'0' + d / 10) + QChar(u'0' + d % 10);
    return ym;
}

QString startDate(const Class_W_Rec_Ask_Head &head, const QString &ym, const QString &week,
                  const Edi060Diagnosis &row, int position)
{
    // An inpatient's first code takes the start of the stay; a later code keeps its own date when
    // it lies within the stay, both ends included.
    if (head.IpWe_I == 2) {
        if (position == 1)
            return head.AskStartYMD_T;
        const bool inStay = row.disymd_t >= head.AskStartYMD_T && row.disymd_t <= head.AskEndYMD_T;
        return inStay ? row.disymd_t : head.AskStartYMD_T;
    }
    const QString first = firstVisitDay(head, ym);
    if (week != QLatin1String("0"))
        return first;
    // Without a visit day `first` is only the month: "20050731" sorts before "200508" and is
    // replaced, while "20050803" sorts after it and is kept.
    if (row.disymd_t < first)
        return first;
    if (position == 1 && hasVisitDay(head) && row.disymd_t != first)
        return first;
    return row.disymd_t;
}

QList<DiagnosisChoice> chooseDiagnoses(const QList<Edi060Diagnosis> &rows, const Class_W_Rec_Ask_Head &head,
                                       bool disJungyekUse)
{
    bool zero = false, other = false;
    for (const Edi060Diagnosis &r : rows)
        (r.yulyek_i == 0 ? zero : other) = true;
    // The split needs rows of both shares; with one share only, it could leave the statement
    // without any written diagnosis.
    const bool split = disJungyekUse && head.YulYek1_I == 2 && zero && other;
    const short splitShare = head.YulYek2_I == 1 ? 0 : 1;

    QList<DiagnosisChoice> out;
    QStringList codes;
    for (const Edi060Diagnosis &r : rows) {
        const QString code = r.code_t.trimmed();
        DiagnosisChoice choice;
        const qsizetype at = codes.indexOf(code);
        // A repeated code shares the first one's position and is not written: codes A, B, A get
        // positions 1, 2, 1.
        if (at >= 0) {
            choice.position = int(at) + 1;
        } else if (codes.size() < kDiagnosisCodes) {
            codes << code;
            choice.position = int(codes.size());
            choice.written = true;
        }
        // Under the split the share alone decides and overrides the choice above, so a repeat, or
        // a row past the twelfth code with position 0, can be written too.
        if (split)
            choice.written = r.yulyek_i == splitShare;
        out << choice;
    }
    return out;
}

} // namespace orv::claimfiles::edi060
