#pragma once
#include "app/base/verdict.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class DbFailureBatch;
}

namespace orv::claims {

// The failures of a claim run (a build, a review, a recalculation), kept
// for the one summary it gives at its end: the database's texts, each
// once, in the order they came; never a statement.
class RunFailures
{
public:
    void add(const QString &text);
    // What the program-wide engines recorded since `batch` began, taken.
    void take(orv::app::DbFailureBatch &batch);
    bool isEmpty() const { return m_texts.isEmpty(); }
    const QStringList &texts() const { return m_texts; }
    // The texts one a line as the database's error; done when there are none.
    orv::app::Verdict verdict() const;

private:
    QStringList m_texts;
};

} // namespace orv::claims
