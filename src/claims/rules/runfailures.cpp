/*
 * Gathers the failure texts of a run in one list and turns them into its closing verdict.
 */
#include "claims/rules/runfailures.h"

#include "app/db/dbfailures.h"

namespace orv::claims {

void RunFailures::add(const QString &text)
{
    // Line breaks become spaces, so each text stays on one line of the verdict, and texts
    // differing only in spacing count as one.
    const QString line = text.simplified();
    if (!line.isEmpty() && !m_texts.contains(line))
        m_texts << line;
}

void RunFailures::take(orv::app::DbFailureBatch &batch)
{
    for (const orv::app::DbFailure &f : batch.take())
        add(f.text);
}

orv::app::Verdict RunFailures::verdict() const
{
    return isEmpty() ? orv::app::Verdict::done() : orv::app::Verdict::dbError({m_texts.join(QLatin1Char('\n'))});
}

} // namespace orv::claims
