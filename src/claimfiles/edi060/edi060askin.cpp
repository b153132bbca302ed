/*
 * Starts a claim run for form 060. The settings are checked first, then the clerk is asked for a
 * claim number, and only then are the job and its database reads set up and handed to the writer
 * with the chosen rows. Each early exit of askin060 sets the run's stop flag, but only a refused
 * setting also reports a message.
 */
#include "claimfiles/edi060/edi060askin.h"

#include "claimfiles/edi060/askno.h"

namespace orv::claimfiles::edi060 {

orv::app::Verdict folderRefusal(const QString &ediFolder)
{
    if (!ediFolder.trimmed().isEmpty())
        return orv::app::Verdict::done();
    return orv::app::Verdict::refused(QStringLiteral("EDI 청구위치가 설정되어 있지 않습니다."),
                                      QStringLiteral("OrvSql 청구관리"), orv::app::Msg::Exclamation);
}

orv::app::Verdict institutionRefusal(const QString &institution)
{
    if (!institution.trimmed().isEmpty())
        return orv::app::Verdict::done();
    return orv::app::Verdict::refused(QStringLiteral("요양기관기호가 설정되어 있지 않아 청구파일을 만들지 않았습니다.\n\n"
                                                     "환경설정의 [병원명세] 페이지에서 \"요양기관기호\"를 입력하십시오."),
                                      QStringLiteral("OrvSql 청구관리"), orv::app::Msg::Exclamation);
}

orv::app::Verdict claimRunRefusal(const QString &ediFolder, const QString &institution)
{
    // With both settings blank only the folder refusal is returned, so the clerk gets one message
    // at a time.
    if (orv::app::Verdict v = folderRefusal(ediFolder); !v.ok)
        return v;
    return institutionRefusal(institution);
}

void askin060(const QList<ChosenRow> &rows, const Edi060Request &request, orv::claims::master::MasterRunContext &run,
              const AskText &ask, Edi060Sink &sink, const std::function<int()> &secondsNow,
              orv::app::AdoConnection &db)
{
    run.AskStop_B = false;
    if (rows.isEmpty()) {
        run.AskStop_B = true;
        return;
    }
    if (const orv::app::Verdict refused = claimRunRefusal(request.settings.EDI_T, request.settings.NumberYouYang_T);
        !refused.ok) {
        run.AskStop_B = true;
        run.failure(refused);
        return;
    }
    run.setPercent(0);
    // After a failed read the prompt offers "0"; accepting it unchanged gives 0 and ends the run
    // just as Cancel does.
    const short number = askNoFromAnswer(ask(QStringLiteral("청구번호를 입력하세요"), QStringLiteral("청구번호"),
                                             QString::number(nextAskNo(request.ym, db))));
    if (number == 0) {
        run.AskStop_B = true;
        return;
    }
    // The week is the item's first character: "2주 : 08~14" gives "2", which the reads take as the
    // number 2.
    const QString week = request.weekItem.left(1);
    Edi060Job job;
    job.run.ym = request.ym;
    job.run.week = week;
    job.run.kind = request.kind;
    job.run.today = request.today;
    job.run.settings = request.settings;
    job.run.figureDays = request.figureDays;
    job.run.figureIndex = request.figureIndex;
    job.run.figureAmount = request.figureAmount;
    job.firstNumber = number;
    // The job keeps a pointer, so the connection must stay open and alive until the writer
    // returns.
    job.db = &db;
    job.secondsNow = secondsNow;
    // Group and kind travel as one number: group 1 with kind 2 gives 12.
    Edi060Reads reads({request.ym, week.toShort(), short(request.group * 10 + request.kind), request.claimKwa,
                       request.group},
                      db);
    writeClaimFiles(rows, job, reads, sink, run);
}

} // namespace orv::claimfiles::edi060
