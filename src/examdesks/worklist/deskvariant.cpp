/*
 * Supplies the fixed texts and settings in which the three desks differ, and turns the status
 * numbers of a waiting patient into short list text. deskVariant hands out one shared, constant
 * record for each desk. statusText joins the desk's own mark with the waiting word, in the order
 * which that record asks for.
 */
#include "examdesks/worklist/deskvariant.h"

namespace orv::examdesks {

namespace {

// Each text starts with its own position in the list, so an entry cannot be moved or inserted
// without renumbering. Entries 3 to 5 are worded by the desk, the others are common to all three.
QStringList stateFilter(const char *ordered, const char *done, const char *confirmed)
{
    return {QStringLiteral("0.모든 대기자"), QStringLiteral("1.접수 대기자"), QStringLiteral("2.보류 대기자"),
            QString::fromUtf8(ordered),      QString::fromUtf8(done),          QString::fromUtf8(confirmed),
            QStringLiteral("6.진료완료"),    QStringLiteral("7.수납완료")};
}

// The first two entries are the same for each desk; the last two take the desk's wording.
QStringList waitingMenu(const char *done, const char *confirmed)
{
    return {QStringLiteral("접수대기자로"), QStringLiteral("보류대기자로"), QString::fromUtf8(done),
            QString::fromUtf8(confirmed)};
}

// The values are matched to the fields of DeskVariant by position alone. Neighbouring flags or
// numbers that trade places still compile, so a new field has to be added at the same place in all
// three functions.
DeskVariant makeLab()
{
    return {Desk::Lab, "frm_W_Lab", "병리검사 (대기자청색:수납완료자)", "SW_Lab_I", "timejinrou_t", QLatin1Char('L'),
            true, true, false, false, 60, true, 4,
            QStringLiteral("검사완료"), QStringLiteral("검사확인"), QStringLiteral("종료 (Esc)"), QStringLiteral("색인 (F1)"),
            QStringLiteral("외 래"), QStringLiteral("입 원"),
            waitingMenu("검사완료자로", "검사확인으로"),
            stateFilter("3.검사지시", "4.검사완료", "5.검사확인"),
            {QStringLiteral("수진자명"), QStringLiteral("상태"), QStringLiteral("나이"), QStringLiteral("과"),
             QStringLiteral("실"), QStringLiteral("진료시간"), QStringLiteral("챠트번호"), QStringLiteral("입외"),
             QStringLiteral("일자")},
            7, 8, 6, false, QStringLiteral("검사지시한 내용이 없어 검사완료를 하지 못하였습니다.")};
}

// The headings run in another order than at the other two desks: 입외 stands before the time and the
// chart number here, and after them there. A column position taken from one desk does not hold for
// this one.
DeskVariant makeXray()
{
    return {Desk::Xray, "frm_W_Xray", "Xray (대기자청색:수납완료자)", "SW_Xray_I", "timejubsu_t", QLatin1Char('X'),
            false, true, false, false, 30, true, 13,
            QStringLiteral("검사완료"), QStringLiteral("검사확인"), QStringLiteral("종료 (Esc)"), QStringLiteral("색인 (F1)"),
            QStringLiteral("외  래"), QStringLiteral("입  원"),
            waitingMenu("촬영완료로", "촬영확인으로"),
            stateFilter("3.촬영 지시", "4.촬영 완료", "5.촬영 확인"),
            {QStringLiteral("수진자명"), QStringLiteral("상태"), QStringLiteral("나이"), QStringLiteral("과"),
             QStringLiteral("실"), QStringLiteral("입외"), QStringLiteral("접수시간"), QStringLiteral("챠트번호"),
             QStringLiteral("일자")},
            8, 6, 7, true,
            QStringLiteral("방사선촬영을 지시한 내용이 없어 방사선촬영 완료 채크를 하지 못하였습니다.")};
}

DeskVariant makePhysic()
{
    return {Desk::Physic, "frm_W_Physic", "물리치료", "SW_Physic_I", "timejubsu_t", QLatin1Char('P'),
            false, false, true, true, 60, false, 4,
            QStringLiteral("치료완료"), QStringLiteral("치료확인"), QStringLiteral("종료(Esc)"), QStringLiteral("색인(F1)"),
            QStringLiteral("외  래"), QStringLiteral("입  원"),
            waitingMenu("물리치료 완료로", "물리치료 확인으로"),
            stateFilter("3.물리치료지시", "4.물리치료완료", "5.물리치료확인"),
            {QStringLiteral("수진자명"), QStringLiteral("상태"), QStringLiteral("나이"), QStringLiteral("과"),
             QStringLiteral("실"), QStringLiteral("접수시간"), QStringLiteral("챠트번호"), QStringLiteral("입외"),
             QStringLiteral("일자")},
            7, 8, 6, false,
            QStringLiteral("물리치료를 지시한 내용이 없어 물리치료 완료 채크를 하지 못하였습니다.")};
}

} // namespace

const DeskVariant &deskVariant(Desk desk)
{
    // All three records are built on the first call and last until the program ends, so callers
    // may keep the reference.
    static const DeskVariant lab = makeLab();
    static const DeskVariant xray = makeXray();
    static const DeskVariant physic = makePhysic();
    switch (desk) {
    case Desk::Lab:
        return lab;
    case Desk::Xray:
        return xray;
    case Desk::Physic:
        break;
    }
    // Returning after the switch gives a value outside the enum a record too, the physiotherapy
    // one.
    return physic;
}

QString waitingWord(int swDegi)
{
    switch (swDegi) {
    case 1:
        return QStringLiteral("대기");
    case 2:
        return QStringLiteral("보류");
    case 3:
        return QStringLiteral("삭제");
    case 9:
        return QStringLiteral("완료");
    // Any other number, 0 included, gives an empty text, so statusText shows the mark alone.
    default:
        return {};
    }
}

// Joins the desk's letter and a sign for its state: at the laboratory, 1 gives "L>" and 9 gives
// "L*". For an unlisted number the letter is left out as well, so the result is empty and not a
// bare "L".
QString deskMark(const DeskVariant &v, int deskSwitch)
{
    QChar sign;
    switch (deskSwitch) {
    case 1:
        sign = QLatin1Char('>');
        break;
    case 2:
        sign = QLatin1Char('-');
        break;
    case 3:
        sign = QLatin1Char('<');
        break;
    case 9:
        sign = QLatin1Char('*');
        break;
    default:
        return {};
    }
    return QString(v.letter) + sign;
}

// With letter L, desk state 9 and waiting state 1 the text is "L*대기" when markFirst is set and
// "대기L*" when it is not. If one part is empty, the other stands alone.
QString statusText(const DeskVariant &v, int deskSwitch, int swDegi)
{
    const QString mark = deskMark(v, deskSwitch);
    const QString word = waitingWord(swDegi);
    return v.markFirst ? mark + word : word + mark;
}

// Takes no variant, so the wording is the same for whichever desk asks, unlike the refusal text at
// the end of each record.
QString confirmMissingText() { return QStringLiteral("검사지시한 내용이 없어 검사확인를 하지 못하였습니다."); }

} // namespace orv::examdesks
