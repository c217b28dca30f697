// The slim bar under the view while "Show Score" is on: the moves and play
// time on the board in play with the best results for its size, and for a
// few seconds after a board is cleared, how that went. It reads the game's
// published counts on a timer that runs as often as the screen refreshes,
// so it is never more than a frame behind while it can be seen.
#pragma once

#include "BestResults.h"
#include "GameScore.h"

#include <QStatusBar>
#include <QTimer>

class QLabel;
class QResizeEvent;
class SettingsStore;

class ScoreBar : public QStatusBar {
public:
    static constexpr int kClearedLineMs = 5000;        ///< how long the cleared line stays
    static constexpr double kSmallestPointSize = 7.0;  ///< a text too wide shrinks no further
    static constexpr int kUnseenIntervalMs = 250;      ///< between readings while the window is not seen

    /// GUI thread. A hidden bar over `score`, one line of `font` high,
    /// keeping best results in `settings`; both must outlive it.
    ScoreBar(const GameScore& score, SettingsStore& settings, const QFont& font, QWidget* parent);

    /// GUI thread. Shows the bar and follows the score (true), or hides it
    /// and stops. Boards cleared while it was hidden are no one's record.
    void Follow(bool on);
    /// GUI thread. What the bar says now, in full: the cleared line while it
    /// shows, else the counts line.
    QString Text() const { return text; }
    /// GUI thread. Reads the counts once and brings the bar up to date; a
    /// board cleared since the last reading is recorded and told.
    void Refresh();
    /// GUI thread. Ends the cleared line now; the counts line comes back.
    void EndClearedLine();

protected:
    /// The text is fitted to the bar's width anew.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Cleared(const ClearedBoard& board);
    /// Shows `text` in one line: in the bar's font where it fits, else in a
    /// smaller one (down to kSmallestPointSize), else cut with an ellipsis,
    /// the whole text then in the tooltip.
    void FitText();

    const GameScore& score;
    BestResults bests;
    QLabel* line;
    QTimer ticker;
    QTimer clearedTimer;  // single shot: the end of the cleared line
    QString clearedLine;  // empty unless it shows
    QString text;
    int32_t clearsSeen = 0;
    QString lastPrinted;
    // With KALVENTO_AUTOMATION=1 every new text of the bar is also printed as
    // a console line "SCORE <text>", for the end-to-end tests.
    bool printForAutomation = false;
};
