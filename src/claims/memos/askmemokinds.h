#pragma once
#include <QString>

#include <array>
#include <span>

// The specific-detail kinds (특정내역) of a claim memo, in the order of the
// claim-memo editor's kind list; `ask_memo.memorow_i` stores the position
// (0 to 18).
namespace orv::claims {

struct AskMemoKind {
    const char *code;
    const char *name;
    // Labels of the three item values; "\n" breaks a label's line, an
    // empty label is an item the kind does not use.
    std::array<const char *, 3> items;
    const char *description;
};

std::span<const AskMemoKind> AskMemo_Kinds();

// The kind list's item of a position: the name, 100 blanks and the code,
// so a cell shows the name and the code stays out of sight.
QString AskMemo_KindItem_T(int position);
// The code of a list item: the trimmed text from its 100th character on.
QString AskMemo_ItemCode_T(const QString &item);
// The name of a list item: its first 100 characters, trimmed.
QString AskMemo_ItemName_T(const QString &item);
// The position of a list item in the list; -1 when it is none.
int AskMemo_ItemPosition_I(const QString &item);

// Whether the kind's item 3 holds the order-line number (JS006 to JS010).
bool AskMemo_HasLineNumber_B(const QString &code);

} // namespace orv::claims
