/*
 * Runs the storage of favourites and phrases against a real database. Favourites are kept per user
 * and code; phrases are saved as a whole grid that replaces the previous one. The phrases share
 * the table ps_yb with prescription texts, so many cases write raw rows with addPs(), save through
 * the tested functions and compare the complete table through psRows(). That shows both what a
 * save replaces and what it must leave alone.
 */
#include "masterdata/usage/usagetest.h"

#include "support/verdict.h"

#include "masterdata/usage/usagestore.h"

#include <ostream>

using namespace orv::app;
using namespace orv::masterdata;

namespace orv::masterdata {
inline void PrintTo(const Favourite &f, std::ostream *os) { *os << f.code.toStdString() << ' ' << f.name.toStdString(); }
inline void PrintTo(const Phrase &p, std::ostream *os)
{
    *os << p.col << ',' << p.row << ' ' << p.text.toStdString();
}
} // namespace orv::masterdata

namespace {

using Favourites = UsageDbTest;

TEST_P(Favourites, SaveReplaceListAndDeletePerUser)
{
    EXPECT_EQ(saveFavourite(QStringLiteral("KIM"), QStringLiteral("3A1B2"), u(" 하루 세번 ")), Verdict::done());
    EXPECT_EQ(saveFavourite(QStringLiteral("KIM"), QStringLiteral("21000"), u("하루 두번")), Verdict::done());
    EXPECT_EQ(saveFavourite(QStringLiteral("LEE"), QStringLiteral("11000"), u("하루 한번")), Verdict::done());
    EXPECT_EQ(saveFavourite(QStringLiteral("kim"), QStringLiteral("3a1b2"), u("바뀐 글")), Verdict::done())
        << "the same user and code without regard to case";
    // The replacing save also takes over the new spelling of the code, so 3a1b2 comes back and not
    // 3A1B2.
    EXPECT_EQ(loadFavourites(QStringLiteral("Kim")),
              (QList<Favourite>{{"21000", u("하루 두번")}, {"3a1b2", u("바뀐 글")}}));
    EXPECT_EQ(deleteFavourite(QStringLiteral("KIM"), QStringLiteral(" 21000 ")), Verdict::done());
    EXPECT_EQ(loadFavourites(QStringLiteral("KIM")), (QList<Favourite>{{"3a1b2", u("바뀐 글")}}));
    EXPECT_EQ(loadFavourites(QStringLiteral("LEE")), (QList<Favourite>{{"11000", u("하루 한번")}}));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(Favourites, NameCutToOneHundredBytes)
{
    const QString name = QString(60, QChar(0xB098)); // 120 bytes
    ASSERT_EQ(saveFavourite(QStringLiteral("KIM"), QStringLiteral("11000"), name), Verdict::done());
    // At two bytes a character, 100 bytes hold 50 of the 60 characters.
    EXPECT_EQ(loadFavourites(QStringLiteral("KIM")).value(0).name, QString(50, QChar(0xB098)));
}

ORV_DB_TEST_SUITE(Favourites);

using Phrases = UsageDbTest;

TEST_P(Phrases, SaveReplacesThePhrasesAndKeepsThePrescriptionTexts)
{
    // A phrase is stored 100 columns higher than its cell: 101,1 loads as column 1, row 1. Column
    // 1 itself holds a prescription text, which loading skips and saving keeps.
    addPs(1, 0, u("1회"));
    addPs(101, 1, u("지워질 구절"));
    addPs(103, 40, u("먼 구절"));
    EXPECT_EQ(loadPhrases(), (QList<Phrase>{{1, 1, u("지워질 구절")}, {3, 40, u("먼 구절")}}));
    // These 31 characters take 62 bytes; 30 of them, 60 bytes, are stored. The blank phrase beside
    // it gets no row at all.
    const QString long62 = QString(31, QChar(0xAC00));
    EXPECT_EQ(savePhrases({{1, 1, u(" 식후 ")}, {2, 3, QStringLiteral("  ")}, {6, 2, long62}}), Verdict::done());
    EXPECT_EQ(psRows(), (QStringList{u("1 0 1회"), u("101 1 식후"), QStringLiteral("106 2 ") + QString(30, QChar(0xAC00))}));
    EXPECT_EQ(savePhrases({}), Verdict::done());
    EXPECT_EQ(psRows(), QStringList{u("1 0 1회")}) << "an empty grid deletes every phrase";
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(Phrases, PhrasesWithoutACellAreNotLoaded)
{
    // Cells count from 1, so a stored row 0 or column 100 belongs to no cell.
    addPs(101, 0, u("0행"));
    addPs(100, 2, u("0열"));
    addPs(102, 2, u("구절"));
    EXPECT_EQ(loadPhrases(), (QList<Phrase>{{2, 2, u("구절")}}));
}

TEST_P(Phrases, StoredRowsNoGridCanShowSurviveASave)
{
    addPs(101, 0, u("0행"));
    addPs(100 + kMaxPhraseCols + 1, 1, u("먼 열"));
    addPs(101, kMaxPhraseRows + 1, u("먼 행"));
    addPs(100 + kMaxPhraseCols, kMaxPhraseRows, u("마지막 칸"));
    EXPECT_EQ(loadPhrases(), (QList<Phrase>{{kMaxPhraseCols, kMaxPhraseRows, u("마지막 칸")}}));
    // The second phrase lies one column past the largest grid and is not written; the row stored
    // at that place keeps its old text.
    EXPECT_EQ(savePhrases({{1, 1, u("식후")}, {kMaxPhraseCols + 1, 1, u("칸 없음")}}), Verdict::done());
    EXPECT_EQ(psRows(), (QStringList{u("101 0 0행"), u("101 1 식후"),
                                     QStringLiteral("101 %1 ").arg(kMaxPhraseRows + 1) + u("먼 행"),
                                     QStringLiteral("%1 1 ").arg(101 + kMaxPhraseCols) + u("먼 열")}))
        << "the last cell is the grid's and is replaced; rows without a cell stay";
}

TEST_P(Phrases, AFailingInsertKeepsThePreviousPhrases)
{
    // Has to come before addPs(), because it drops the table and creates it again empty.
    failInsertsUnless("ps_yb", "value_t <> 'BOOM'");
    addPs(101, 1, u("식후"));
    const Verdict v = savePhrases({{1, 1, u("식전")}, {1, 2, QStringLiteral("BOOM")}});
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    // The first new phrase passes the constraint and the second fails, yet the old row is there
    // and neither new one: deleting and inserting take effect together or not at all.
    EXPECT_EQ(psRows(), QStringList{u("101 1 식후")});
}

ORV_DB_TEST_SUITE(Phrases);

TEST(PhraseShape, GrowsToHoldEveryPhraseUpToItsBounds)
{
    EXPECT_EQ(phraseShape({}).cols, kPhraseCols);
    EXPECT_EQ(phraseShape({}).rows, kPhraseRows);
    // Columns and rows grow independently: the 9 comes from the second phrase, the 44 from the
    // first.
    const PhraseShape s = phraseShape({{2, 44, QStringLiteral("a")}, {9, 1, QStringLiteral("b")}});
    EXPECT_EQ(s.cols, 9);
    EXPECT_EQ(s.rows, 44);
    const PhraseShape big = phraseShape({{30000, 30000, QStringLiteral("c")}});
    EXPECT_EQ(big.cols, kMaxPhraseCols);
    EXPECT_EQ(big.rows, kMaxPhraseRows);
}

} // namespace
