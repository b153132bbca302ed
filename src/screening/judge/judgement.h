#pragma once
#include "app/rules/class_w_const.h"

#include <QString>

#include <optional>

// Judging a typed result against a test's reference range, the standard
// weight and obesity ratio, and the automatic findings sentences.
namespace orv::screening {

// The number at the start of `text`: blanks anywhere before it ends are
// skipped, an optional sign, digits, one decimal point and an exponent;
// reading stops at the first character that cannot continue it. 0 when the
// text begins with no number ("양성" reads 0, "12.5 mg" 12.5, " 1 2" 12).
double Val(const QString &text);

// A result or a measurement typed into a cell or a box, read by the rule of
// typed numbers (app/text/numbertext.h): a sign, decimals, thousands
// separators, full-width digits and a unit after the number ("12.5 mg",
// "120mmHg", "5.2 %") read; nullopt for any other text (a word result such
// as "양성", "<0.5", an exponent, inf, nan).
std::optional<double> resultNumber(const QString &text);

// A result's reference: the first range serves men, the second women.
struct Reference {
    QString min1, max1, min2, max2;
};
// The judgement of `result` ("높음", "낮음", "정상", "비정상", "음성", "양성",
// "재검요망" or blank) for a man (`male`) or a woman. All texts are trimmed
// first. Against a numeric range the result and the bounds are read by
// resultNumber (a blank lower bound counts 0): a result or bound that is no
// number leaves the row unjudged (blank) instead of judging a 0.
QString TotLab_JudgeResult(const QString &result, const Reference &ref, bool male);
// The text colour of a judgement: "높음" red, "낮음" blue, "비정상"
// red-yellow, anything else black.
orv::app::WinColor judgementColor(const QString &judgement);

// The standard weight for `height` cm (22 for a man, 21 for a woman times
// the height in metres squared) and the obesity ratio for `weight` kg, each
// in single precision rounded to two decimals as the screening sheets do,
// as plain decimal texts; the ratio is empty when the standard weight is 0.
struct StandardWeight {
    QString weight;
    QString ratio;
};
StandardWeight TotLab_StandardWeight(const QString &height, const QString &weight, bool male);

// `paragraph` when `text` is blank after trimming, else `text`, two line
// breaks (CR LF) and `paragraph`.
QString TotLab_AppendParagraph(const QString &text, const QString &paragraph);

// What the findings read of a screening: the basic-test boxes, and per
// test row its name, result, judgement and related diseases.
struct FindingInputs {
    QString obesity, systolic, diastolic, pulse, ecg, lung;
    struct Additional {
        QString name, result;
    };
    struct Detailed {
        QString name, result, judgement, diseases;
    };
    QList<Additional> additional;
    QList<Detailed> detailed;
};
QString TotLab_AutoFindings(const FindingInputs &in);

} // namespace orv::screening
