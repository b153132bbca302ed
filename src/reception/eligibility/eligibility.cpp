/*
 * Carries an eligibility inquiry from request text to registration panel. The request is built as
 * clipboard text or as a datagram, and the answer is then awaited by polling a file whose first
 * line holds the state. A ready answer is read into memory, the file is emptied, and the lines are
 * applied to the panel, where the acquisition date decides which card row is written and whether
 * the receptionist is asked first.
 */
#include "reception/eligibility/eligibility.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/text/cp949.h"

#include <QDir>
#include <QFileInfo>

using namespace orv::app;

namespace orv::reception::Eligibility {

namespace {

// Card rows the "add" answer looks through for an empty one.
constexpr int kAddRows = 5;

QString dashed(const QString &ymd)
{
    return ymd.size() == 8 ? ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2) : ymd;
}

// Blank, all zeros and text that is not a number all count as no date, because toLongLong()
// returns 0 for each.
bool emptyDate(const QString &ymd)
{
    const QString t = ymd.trimmed();
    return t.isEmpty() || t.toLongLong() == 0;
}

QString questionTail(const QStringList &l, const QString &cardNo)
{
    return QStringLiteral(" 취 득  일 : ") + dashed(l[Acquired]) + QStringLiteral("\r\n 조합기호 : ") + l[Code]
           + QStringLiteral("\r\n 증 번  호 : ") + cardNo + QStringLiteral("\r\n 수진자명 : ") + l[Patient]
           + QStringLiteral("\r\n 가입자명 : ") + l[Insured];
}

// The card row the answer goes into; -1 when nothing is to be written.
// A newer card is inserted on top.
int targetRow(QList<JoHapCardRow> &cards, const QStringList &l, const QString &cardNo)
{
    const QString first = cards.isEmpty() ? QString() : cards.first().ymd.trimmed();
    // With no card, or a first card without a date, there is nothing to overwrite, so row 0 is
    // used without a question.
    if (emptyDate(first))
        return 0;
    const QString head = dashed(first) + QStringLiteral(" 일자에 적용할까요 ?\r\n\r\n");
    const int style = Msg::Information;
    const QString title = QStringLiteral("확인");
    if (first == l[Acquired])
        return MsgBox(head + questionTail(l, cardNo), Msg::YesNo | style, title) == Msg::Yes ? 0 : -1;
    // Both dates are "YYYYMMDD", so comparing the strings compares the dates.
    if (first < l[Acquired]) {
        cards.prepend(JoHapCardRow{});
        return 0;
    }
    // Reached only when the first card is newer than the answer, so here the receptionist may also
    // choose to add a row.
    const int answer = MsgBox(head
                                  + QStringLiteral(" [Yes] - 덮어쓰기 \r\n [No] - 추가 \r\n [Cancel] - 취소 \r\n\r\n")
                                  + questionTail(l, cardNo),
                              Msg::YesNoCancel | style, title);
    if (answer == Msg::Yes)
        return 0;
    if (answer != Msg::No)
        return -1;
    // The row returned may lie one past the end: with two dated cards it is 2, and apply() then
    // appends the row. With five dated cards nothing is written.
    for (int r = 0; r < kAddRows; ++r)
        if (r >= cards.size() || emptyDate(cards[r].ymd))
            return r;
    return -1;
}

} // namespace

QString answerFilePath() { return OrvPaths::programPath(QStringLiteral("ini/nhicw.ini")); }

bool resetAnswerFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveFile::save(path, "\r\n");
}

bool requestable(const QString &juMin) { return juMin.size() == 13; }

QString clipboardText(const QString &juMin, const QString &name)
{
    return QStringLiteral("orvsql_nhic ") + juMin + u';' + name;
}

QByteArray datagram(const QString &juMin, const QString &name)
{
    return Cp949::encodeLine(QStringLiteral("CH:") + juMin.trimmed() + u';' + name);
}

PollResult poll(const QString &path)
{
    bool exists = false;
    QStringList lines = Cp949::readLines(path, &exists);
    if (!exists)
        return {Poll::Ended, {}};
    // value() gives an empty string when the line is absent, so a file just reset reads as
    // waiting.
    const QString state = lines.value(State);
    if (state == QLatin1String("0"))
        return {Poll::Ended, {}};
    if (state != QLatin1String("1"))
        return {Poll::Waiting, {}};
    // Emptied as soon as the lines are in memory, so that the next poll does not deliver the same
    // answer again.
    resetAnswerFile(path);
    lines = lines.mid(0, LineCount);
    // Padding to ten lines lets apply() index each Line value directly.
    while (lines.size() < LineCount)
        lines.append(QString());
    return {Poll::Answered, lines};
}

Verdict apply(RegistrationPanel &p, const QStringList &l)
{
    // The size test has to come first, as it guards the index access after it.
    if (l.size() < LineCount || l[Insured].isEmpty())
        return Verdict::failed();
    // The name, and the class below, are set before the card question, so they stay even if the
    // receptionist declines the card.
    p.text[0] = l[Patient];
    if (!l[Lost].isEmpty()) {
        p.combo[0] = 0;
        return Verdict::told(QStringLiteral("상실일이 있습니다."));
    }
    // For medical aid this line holds the class mark instead of a number. "1종" selects entry 2 and
    // "2종" entry 3, both with an empty card number and `bun` 2. Other text is kept as the number,
    // with entry 1 and `bun` 1.
    QString cardNo = l[CardNo];
    short bun = 1;
    if (cardNo.contains(QStringLiteral("1종"))) {
        p.combo[0] = 2;
        cardNo.clear();
        bun = 2;
    } else if (!cardNo.contains(QStringLiteral("2종"))) {
        p.combo[0] = 1;
    } else {
        p.combo[0] = 3;
        cardNo.clear();
        bun = 2;
    }
    const int row = targetRow(p.cards, l, cardNo);
    if (row < 0)
        return Verdict::done();
    while (p.cards.size() <= row)
        p.cards.append(JoHapCardRow{});
    JoHapCardRow &c = p.cards[row];
    c.ymd = l[Acquired];
    c.code = l[Code];
    c.name = l[Insurer];
    c.jungNo = cardNo;
    c.piName = l[Insured];
    c.piJuMin = QStringLiteral(" ");
    // Set only when insured and patient have the same name; otherwise the row's former value
    // stays.
    if (l[Insured] == l[Patient])
        c.family = QStringLiteral("0");
    c.bun = QString::number(bun);
    return Verdict::done();
}

} // namespace orv::reception::Eligibility
