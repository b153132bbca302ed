#pragma once
#include <QString>

#include <optional>

// The grid print preview's rules: its zoom choices, its paging and the
// page set-up's margins.
namespace orv::examdesks {

// ---- Zoom

inline constexpr int kZoomChoices = 14;
// The choice every preview starts at: 75 %.
inline constexpr short kPreviewStartZoom = 3;

// How a zoom choice shows the pages: at a percentage, fitted to the width,
// to the height, whole, or several whole pages across and down.
struct ZoomView {
    enum Fit { Percent, PageWidth, PageHeight, WholePage, Pages };
    Fit fit = Percent;
    int percent = 0;
    int across = 1, down = 1;
    int perScreen() const { return across * down; }
    bool operator==(const ZoomView &) const = default;
};
// The list text of a choice ("200%" .. "Six Pages"); empty outside 0..13.
QString zoomText(int index);
// The view of a choice; none outside 0..13.
std::optional<ZoomView> zoomView(int index);

// The last confirmed zoom choice (`PreviewZoom_I`).
short &PreviewZoom_I();

// ---- Paging

// The pages of a preview: the first page on the screen (from 1), the page
// count of the grid and the pages one screen shows.
struct PreviewPaging {
    int current = 1;
    int count = 1;
    int perScreen = 1;

    // "Page n of m".
    QString pageText() const;
    // What "Next" and "Previous" allow: after the load, "Previous" is off
    // and "Next" off for a single page; after a move, as the move left them.
    bool nextEnabled = true;
    bool previousEnabled = false;
    static PreviewPaging opened(int count, int perScreen);
    // "Next": below the last page, on by the pages per screen (not past the
    // last page), both
    // enabled; then "Next" off when one page per screen shows the last, or
    // several show from the count less the pages per screen on.
    void next();
    // "Previous": above page 1, back by the pages per screen, both enabled;
    // then "Previous" off on page 1.
    void previous();
    bool operator==(const PreviewPaging &) const = default;
};

// ---- Page set-up

inline constexpr int kTwipsPerInch = 1440;
// A margin field's text ("0.00", inches) from twips.
QString marginInches(int twips);
// Twips from a margin field's text in inches (rounded to the twip; a text
// that is not a number gives 0).
int marginTwips(const QString &inches);

} // namespace orv::examdesks
