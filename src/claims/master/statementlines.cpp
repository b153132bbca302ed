/*
 * Turns sorted order lines into the numbered lines of an AskRecord in two stages. take() gathers
 * consecutive order lines of one date in m_run, joining those it can. When the date changes,
 * merge() folds that run into the record, and finish() does the same for the last run, which no
 * later date would push out. An overflow at either stage sticks: further order lines are ignored,
 * and the lines already in the record stay there.
 */
#include "claims/master/statementlines.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"

#include <cmath>

namespace orv::claims::master {

namespace {

Class_W_Rec_Ask_Myu keyOf(const OrderLine &l)
{
    Class_W_Rec_Ask_Myu m;
    m.Hang_T = l.hang.trimmed();
    m.Mok_T = l.mok.trimmed();
    m.CodeY_T = l.codeY.trimmed();
    m.SuTakHosNo_T = l.suTakHosNo.trimmed();
    m.WonNeSaYou_I = l.wonNeSaYou;
    m.DanGa_S = l.danGa;
    return m;
}

} // namespace

float linePrice(float dosAsk, float day, float danGa)
{
    // The product is narrowed to 32 bits before rounding; a double product could fall on the other
    // side of a half.
    const float product = dosAsk * day * danGa;
    // Round_Half_Up(product, 0) without its powers of ten (1 and 10): half
    // away from zero.
    const double v = std::fabs(double(product));
    // Only the first decimal digit decides: 151.5 gives 1515, digit 5, so 152; 151.49 gives 1514,
    // digit 4, so 151. The sign was taken off before, so -151.5 becomes -152.
    const bool up = std::fmod(std::trunc(v * 10.0), 10.0) >= 5.0;
    const double rounded = std::trunc(v) + (up ? 1.0 : 0.0);
    return float(product < 0 ? -rounded : rounded);
}

namespace {

bool sameTrimmed(const QString &a, const QString &b) { return QStringView(a).trimmed() == QStringView(b).trimmed(); }

// Whether line `m` has the key of order line `l` (texts compared trimmed).
bool hasKeyOf(const Class_W_Rec_Ask_Myu &m, const OrderLine &l)
{
    return m.WonNeSaYou_I == l.wonNeSaYou && m.DanGa_S == l.danGa && sameTrimmed(m.Hang_T, l.hang)
           && sameTrimmed(m.Mok_T, l.mok) && sameTrimmed(m.CodeY_T, l.codeY) && sameTrimmed(m.SuTakHosNo_T, l.suTakHosNo);
}

} // namespace

bool sameLineKey(const Class_W_Rec_Ask_Myu &a, const Class_W_Rec_Ask_Myu &b)
{
    return a.WonNeSaYou_I == b.WonNeSaYou_I && a.DanGa_S == b.DanGa_S && sameTrimmed(a.Hang_T, b.Hang_T)
           && sameTrimmed(a.Mok_T, b.Mok_T) && sameTrimmed(a.CodeY_T, b.CodeY_T)
           && sameTrimmed(a.SuTakHosNo_T, b.SuTakHosNo_T);
}

void StatementLines::addConfirmCode(Class_W_Rec_Ask_Myu &m, const QString &yb) const
{
    const QString code = m_lookups.confirmCode ? m_lookups.confirmCode(yb) : QString();
    if (code.isEmpty() || m.HakInCode_T.contains(code))
        return;
    if (m.HakInCode_T.isEmpty())
        m.HakInCode_T = code;
    else
        m.HakInCode_T.append(QLatin1Char('/')).append(code);
}

void StatementLines::take(const OrderLine &l)
{
    if (m_overflow)
        return;
    // Because date sorts after item and dose, a date can return later under another item; it then
    // starts a new run.
    if (!m_started || l.ymd != m_runYmd) {
        merge();
        m_started = true;
        m_runYmd = l.ymd;
        m_run.clear();
        open(l);
        return;
    }
    for (Class_W_Rec_Ask_Myu &m : m_run) {
        if (!hasKeyOf(m, l))
            continue;
        // Dose 1 for 3 days taken twice becomes dose 2 for 3 days; dose 1 for 3 days and then for
        // 2 becomes dose 1 for 5 days. If neither agrees, the search goes on to the next line of
        // the run.
        if (m.Day_S == l.day)
            m.DosAsk_S += l.dosAsk;
        else if (m.DosAsk_S == l.dosAsk)
            m.Day_S += l.day;
        else
            continue;
        // Priced anew from the sums, not by adding rounded prices: two halves at unit price 101
        // give 101, not 51 + 51.
        m.Price_S = linePrice(m.DosAsk_S, m.Day_S, m.DanGa_S);
        m.SlipRows_T.append(QLatin1Char(',')).append(QString::number(l.row));
        addConfirmCode(m, l.yb);
        return;
    }
    open(l);
}

void StatementLines::open(const OrderLine &l)
{
    // Only a new line counts towards the limit; order lines that joined an existing one do not.
    if (m_run.size() >= kRunLines) {
        m_overflow = true;
        return;
    }
    Class_W_Rec_Ask_Myu m = keyOf(l);
    m.BunChongGu_I = l.bunChongGu;
    m.I_II_I = l.i_ii;
    m.Nm_T = l.nm;
    m.YB_T = l.yb;
    m.Code_T = l.code;
    m.Sw_I = l.sw;
    m.JumSu_S = l.jumSu;
    m.DosAsk_S = l.dosAsk;
    m.Day_S = l.day;
    m.Price_S = linePrice(m.DosAsk_S, m.Day_S, m.DanGa_S);
    m.ChangeYmd_T = m_lookups.changeYmd ? m_lookups.changeYmd(l) : QString();
    if (!m.SuTakHosNo_T.trimmed().isEmpty())
        m.SuTakYmd_T = l.ymd;
    m.HakInCode_T = l.hakInCode;
    addConfirmCode(m, l.yb);
    m.SlipRows_T = QString::number(l.row);
    m.SlipDays_T = l.ymd;
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    if (m.Hang_T == QLatin1String("ME")) {
        if (m.Mok_T == QLatin1String("03"))
            h.OldjubSuNo_T = l.nm;
        else if (m.Mok_T == QLatin1String("04"))
            h.OldMyuNo_L = int(orv::app::leadingNumber(l.nm));
        else if (m.Mok_T == QLatin1String("05"))
            h.SaYouCode_T = l.nm;
    } else if (m.Hang_T == QLatin1String("MO")) {
        // This replaces a part of the key, so later comparisons use the name. SuTakYmd_T was
        // already decided above from the order line's own number.
        m.SuTakHosNo_T = l.nm;
    }
    m_run << std::move(m);
}

void StatementLines::merge()
{
    // Fixed before the loop, so lines of this run are compared with those of earlier runs, not
    // with each other.
    const int m0 = m_count;
    for (Class_W_Rec_Ask_Myu &b : m_run) {
        Class_W_Rec_Ask_Myu *found = nullptr;
        for (int i = 1; i <= m0; ++i) {
            Class_W_Rec_Ask_Myu &s = m_rec.Myu[std::size_t(i)];
            if (sameLineKey(s, b) && s.DosAsk_S == b.DosAsk_S) {
                found = &s;
                break;
            }
        }
        if (found) {
            found->Day_S += b.Day_S;
            found->Price_S = linePrice(found->DosAsk_S, found->Day_S, found->DanGa_S);
            if (found->BunChongGu_I == 1)
                found->SlipDays_T.append(QLatin1Char(',')).append(b.SlipDays_T);
            if (m_lookups.joinCodes) {
                if (found->HakInCode_T.isEmpty())
                    found->HakInCode_T = b.HakInCode_T;
                else
                    found->HakInCode_T.append(QLatin1Char('/')).append(b.HakInCode_T);
            }
            continue;
        }
        // Lines are numbered from 1, so kLines is itself the last usable index.
        if (m_count >= AskRecord::kLines) {
            m_overflow = true;
            return;
        }
        m_rec.Myu[std::size_t(++m_count)] = std::move(b);
    }
    m_run.clear();
}

void StatementLines::finish()
{
    if (!m_overflow)
        merge();
}

} // namespace orv::claims::master
