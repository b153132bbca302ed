/*
 * Gathers the reception slip's values from the registration panel, keeps the workstation's print
 * choices in a settings file and turns the chosen items into printer bytes. Labels, values and
 * marks are matched by position alone, so slipLabels(), slipValues() and the lines of the settings
 * file must keep one common order. The last label and the last settings line belong to the
 * printer's place, which is not a printed item.
 */
#include "reception/frontdesk/receptionslip.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "reception/registration/registrationpanel.h"

#include <QIODevice>

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr char kLineEnd[] = "\r\n";

// A blank, non-numeric, negative or too large code gives an empty text. With the relation names, "
// 1 " is trimmed and reads as the second name.
QString codeText(const QString &cell, const QStringList &names)
{
    bool ok = false;
    const int code = cell.trimmed().toInt(&ok);
    return ok && code >= 0 && code < names.size() ? names.at(code) : QString();
}

} // namespace

const QStringList &slipLabels()
{
    static const QStringList labels = {
        QStringLiteral("챠트번호"), QStringLiteral("환자성명"), QStringLiteral("주민번호"),
        QStringLiteral("자택전화"), QStringLiteral("직장전화"), QStringLiteral("휴 대 폰"),
        QStringLiteral("우편번호"), QStringLiteral("주소   1"), QStringLiteral("주소   2"),
        QStringLiteral("보험구분"), QStringLiteral("접수구분"), QStringLiteral("진료구분"),
        QStringLiteral("내원구분"), QStringLiteral("진 료 과"), QStringLiteral("진 료 실"),
        QStringLiteral("전달사항"), QStringLiteral("메모사항"), QStringLiteral("증발행일"),
        QStringLiteral("조합기호"), QStringLiteral("조합명칭"), QStringLiteral("증 번 호"),
        QStringLiteral("피보험자"), QStringLiteral("피보험자주민번호"), QStringLiteral("관    계"),
        QStringLiteral("조합분류"), QStringLiteral("프린터위치"),
    };
    return labels;
}

QString codedItemText(const QString &item)
{
    // "01.ABC" and "1.ABC" both give "ABC". Without a point the first three characters are
    // dropped, so a shorter item comes out empty.
    const int point = item.indexOf(u'.');
    return point >= 0 ? item.mid(point + 1) : item.mid(3);
}

QString relationText(const QString &cell)
{
    static const QStringList names = {QStringLiteral("본인"), QStringLiteral("배우자"), QStringLiteral("자녀"),
                                      QStringLiteral("부모"), QStringLiteral("기타")};
    return codeText(cell, names);
}

QString insurerClassText(const QString &cell)
{
    static const QStringList names = {QStringLiteral("일반"), QStringLiteral("보험공단"), QStringLiteral("의료보호")};
    return codeText(cell, names);
}

QStringList slipValues(const RegistrationPanel &panel, const QStringList &comboItems)
{
    QStringList v = {panel.mask[0], panel.text[0], panel.mask[1], panel.text[1], panel.text[2],
                     panel.text[3], panel.mask[2], panel.text[4], panel.text[5]};
    // value() returns an empty text for a missing combo item, so a short list still fills six rows
    // and the later values stay beside their labels.
    for (int i = 0; i < 6; ++i)
        v << codedItemText(comboItems.value(i));
    v << panel.text[6] << panel.text[7];
    // Without a card this is a default-built row, which keeps the eight card rows in place: 9 + 6
    // + 2 + 8 values make the 25 of kSlipItems.
    const JoHapCardRow card = panel.cards.value(0);
    v << card.ymd << card.code << card.name << card.jungNo << card.piName << card.piJuMin
      << relationText(card.family) << insurerClassText(card.bun);
    return v;
}

QString slipSettingsFile() { return OrvPaths::programPath(QStringLiteral("ini/접수증설정.ini")); }

SlipSettings readSlipSettings(bool *exists)
{
    bool there = false;
    const QStringList lines = Cp949::readLines(slipSettingsFile(), &there);
    if (exists)
        *exists = there;
    SlipSettings s;
    // The list gets kSlipItems marks in every case; a line past the end of a short file reads as
    // empty.
    for (int i = 0; i < kSlipItems; ++i)
        s.marks << (there ? lines.value(i).trimmed() : QString());
    if (there)
        s.destination = lines.value(kSlipItems).trimmed();
    return s;
}

bool writeSlipSettings(const SlipSettings &s)
{
    QStringList lines;
    // Missing marks are written as empty lines, because the reader finds the destination by its
    // line number, directly after the marks.
    for (int i = 0; i < kSlipItems; ++i)
        lines << s.marks.value(i).trimmed();
    lines << s.destination.trimmed();
    return Cp949::writeLines(slipSettingsFile(), lines);
}

QString slipDestination(const QString &destination)
{
    const QString d = destination.trimmed();
    return d.isEmpty() ? QStringLiteral("LPT1.") : d;
}

QByteArray slipTail(int lineSkip)
{
    QByteArray b;
    for (int i = 0; i < 6; ++i)
        b += kLineEnd;
    // The length is given because the sequence ends in a NUL, which a plain C string would lose.
    b += QByteArray("\x1bP\0", 3);
    // 0 stands for the default of 4, so a user cannot choose no feed lines with it; 2 gives two
    // lines and a negative number gives none.
    const int feeds = lineSkip == 0 ? 4 : lineSkip;
    for (int i = 0; i < feeds; ++i)
        b += kLineEnd;
    return b;
}

void Print_Reception_Slip(QIODevice &out, const QList<SlipItem> &items, int lineSkip)
{
    const QByteArray dashes(40, '-');
    QByteArray b;
    b += '\x13';
    b += '\x0e';
    b += Cp949::encode(QStringLiteral("      접 수 증")) + kLineEnd;
    b += dashes + kLineEnd;
    // Stops at the shorter of the two counts, so a short item list is allowed and a row after the
    // 25th is not printed.
    for (int i = 0; i < kSlipItems && i < items.size(); ++i) {
        const SlipItem &it = items.at(i);
        // A mark of "1" prints the item and "0" leaves it out; an item with a mark but an empty
        // value still prints its label.
        if (leadingNumber(it.mark) != 0)
            b += Cp949::encodeLine(it.label.trimmed() + QStringLiteral(" : ") + it.value.trimmed()) + kLineEnd;
    }
    b += dashes + kLineEnd;
    out.write(b + slipTail(lineSkip));
}

} // namespace orv::reception
