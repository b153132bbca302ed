#include "claimfiles/viewer/view040.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace orv::claimfiles::viewer {

namespace {

qint64 numberAt(const QByteArray &line, int first, int last)
{
    const QString text = bytesText(line, first, last).trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QList<ClaimFile040> claimFiles040(const QString &folder, const FileChoice040 &choice)
{
    QString pattern = QRegularExpression::escape(choice.prefix + choice.yy + choice.mm) + QStringLiteral("0...\\.");
    if (!choice.payerLetter.isEmpty())
        pattern += QRegularExpression::escape(choice.payerLetter + QLatin1Char('0') + choice.inOut);
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    QList<ClaimFile040> files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        if (match.match(name).hasMatch())
            files << ClaimFile040{name.mid(name.size() - 8, 4), name};
    return files;
}

QString groupedNumber(qint64 value)
{
    if (value == 0)
        return {};
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(value);
}

QString StatementList040::caption() const
{
    return QStringLiteral("건수:") + QString::number(rows.size()) + QStringLiteral(" 총진료비:") + groupedNumber(total)
           + QStringLiteral(" 본인부담:") + groupedNumber(share) + QStringLiteral(" 청구액:") + groupedNumber(claimed);
}

StatementList040 statementList040(const EdiFile &file)
{
    StatementList040 list;
    QString previous;
    for (int n = 2; n <= file.lineCount(); ++n) {
        const QByteArray line = file.line(n);
        const QString number = bytesText(line, 19, 23);
        if (list.rows.isEmpty() || number != previous) {
            list.rows << StatementRow040{bytesText(line, 73, 84), bytesText(line, 931, 931), {n}};
            list.total += numberAt(line, 959, 968);
            list.share += numberAt(line, 969, 978);
            list.claimed += numberAt(line, 979, 988);
        } else {
            list.rows.last().lines << n;
        }
        previous = number;
    }
    return list;
}

std::optional<QList<CoverCell040>> cover040(const QByteArray &line)
{
    const QString form = bytesText(line, 1, 3);
    int o = 0;
    if (form == QLatin1String("050"))
        o = 3;
    else if (form != QLatin1String("040"))
        return std::nullopt;
    const auto at = [&](int first, int last) { return bytesText(line, first + o, last + o); };
    QList<CoverCell040> cells = {
        {1, 2, at(21, 28)},   {2, 2, at(29, 29)},   {3, 2, at(4, 13)},    {4, 2, at(18, 18)},
        {5, 2, at(206, 213)}, {6, 2, at(31, 36)},   {2, 5, at(254, 266)}, {3, 5, at(214, 233)},
        {4, 5, at(234, 253)}, {5, 5, at(14, 17) == QLatin1String("H011") ? at(18, 18) : QString()},
        {6, 5, at(20, 20)},
    };
    const int totals[][2] = {{91, 96}, {97, 108}, {109, 120}, {121, 132}, {133, 144}};
    const int byKind[][2] = {{37, 42}, {43, 54}, {55, 66}, {67, 78}, {79, 90}};
    const int chosen = at(19, 19) == QLatin1String("1") ? 10 : 11;
    for (int c = 0; c < 5; ++c) {
        cells << CoverCell040{9, c + 2, at(totals[c][0], totals[c][1])};
        cells << CoverCell040{10, c + 2, chosen == 10 ? at(byKind[c][0], byKind[c][1]) : QString()};
        cells << CoverCell040{11, c + 2, chosen == 11 ? at(byKind[c][0], byKind[c][1]) : QString()};
    }
    cells << CoverCell040{12, 2, at(145, 146) + QLatin1Char('.') + at(147, 148)};
    cells << CoverCell040{12, 4, at(153, 153) + QLatin1Char('.') + at(154, 160)};
    cells << CoverCell040{12, 6, at(161, 170)};
    return cells;
}

} // namespace orv::claimfiles::viewer
