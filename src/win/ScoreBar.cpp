// ScoreBar: following the score, and the cleared line.
#include "win/ScoreBar.h"

#include "game/data.h"
#include "platform/Platform.h"
#include "win/ScoreText.h"

#include <QLabel>

#include <algorithm>
#include <string>

ScoreBar::ScoreBar(const GameScore& score, SettingsStore& settings, QWidget* parent)
    : QStatusBar(parent), score(score), bests(settings), counts(new QLabel(this))
{
    setSizeGripEnabled(false);
    // One line in the menu's font, without the frame some styles draw
    // around a bar's widgets.
    setStyleSheet("QStatusBar::item { border: none; }");
    addWidget(counts, 1);
    connect(&ticker, &QTimer::timeout, this, &ScoreBar::Refresh);
    connect(this, &QStatusBar::messageChanged, this, &ScoreBar::Refresh);
    printForAutomation = qEnvironmentVariable("KALVENTO_AUTOMATION") == QLatin1String("1");
    hide();
}

void ScoreBar::Follow(bool on)
{
    if (!on) {
        ticker.stop();
        clearMessage();
        hide();
        return;
    }
    clearsSeen = score.Read().boardsCleared;
    ticker.start(std::max(1, dwRefreshPeriod.load() / 1000));
    show();
    Refresh();
    // The bar lays itself out anew only once its events come round; now,
    // so that the height it asks for is the height it will have.
    reformat();
}

QString ScoreBar::Text() const
{
    const QString message = currentMessage();
    return message.isEmpty() ? counts->text() : message;
}

void ScoreBar::Refresh()
{
    const ScoreReading now = score.Read();
    if (now.boardsCleared != clearsSeen) {
        clearsSeen = now.boardsCleared;
        Cleared(now.lastCleared);  // also shows the counts line below it
    }
    const QString line = ScoreLine(now, bests.For(now.columns, now.rows));
    if (counts->text() != line)
        counts->setText(line);

    const QString text = Text();
    if (printForAutomation && isVisible() && text != lastPrinted) {
        lastPrinted = text;
        PrintToConsole(ConsoleStream::Output, {"SCORE ", text.toStdString(), "\n"});
    }
}

void ScoreBar::Cleared(const ClearedBoard& board)
{
    const NewBests news = bests.Record(board);
    showMessage(ClearedLine(board, news), kClearedMessageMs);
}
