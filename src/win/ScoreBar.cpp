// ScoreBar: following the score, the cleared line, and fitting the text to
// the bar, which may be narrower than it: the example line is 269 pixels
// wide in a 9-point DejaVu Sans, the window at its first size 265.
#include "ScoreBar.h"

#include "data.h"
#include "Platform.h"
#include "ScoreText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <string>

ScoreBar::ScoreBar(const GameScore& score, SettingsStore& settings, const QFont& font, QWidget* parent)
    : QStatusBar(parent),
      score(score),
      bests(settings),
      line(new QLabel(this))
{
    setSizeGripEnabled(false);
    // Without the frame some styles draw around a bar's widgets.
    setStyleSheet("QStatusBar::item { border: none; }");
    setFont(font);
    // One line of the bar's font high whatever size the text is shown in,
    // and never wider than the window makes it.
    line->setMinimumHeight(QFontMetrics(font).height());
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(line, 1);

    connect(&ticker, &QTimer::timeout, this, &ScoreBar::Refresh);
    clearedTimer.setSingleShot(true);
    connect(&clearedTimer, &QTimer::timeout, this, &ScoreBar::EndClearedLine);
    printForAutomation = qEnvironmentVariable("KALVENTO_AUTOMATION") == QLatin1String("1");
    hide();
}

void ScoreBar::Follow(bool on)
{
    if (!on) {
        ticker.stop();
        EndClearedLine();
        hide();
        return;
    }
    clearsSeen = score.Read().boardsCleared;
    ticker.start(std::max(1, refreshPeriodUs.load() / 1000));
    show();
    Refresh();
    // The bar lays itself out anew only once its events come round; now,
    // so that the height it asks for is the height it will have.
    reformat();
}

void ScoreBar::Refresh()
{
    // Unseen (the window minimized or unmapped), the bar need not keep up
    // with the frames: a few readings a second let the process rest.
    const QWindow* seen = window()->windowHandle();
    const int interval = seen && seen->isExposed() ? std::max(1, refreshPeriodUs.load() / 1000) : kUnseenIntervalMs;
    if (ticker.isActive() && ticker.interval() != interval)
        ticker.setInterval(interval);

    const ScoreReading now = score.Read();
    if (now.boardsCleared != clearsSeen) {
        clearsSeen = now.boardsCleared;
        Cleared(now.lastCleared);
    }
    const QString shown = clearedLine.isEmpty() ? ScoreLine(now, bests.For(now.columns, now.rows)) : clearedLine;
    if (shown != text) {
        text = shown;
        FitText();
    }
    if (printForAutomation && isVisible() && text != lastPrinted) {
        lastPrinted = text;
        PrintToConsole(ConsoleStream::Output, {"SCORE ", text.toStdString(), "\n"});
    }
}

void ScoreBar::EndClearedLine()
{
    clearedTimer.stop();
    clearedLine.clear();
    Refresh();
}

void ScoreBar::Cleared(const ClearedBoard& board)
{
    clearedLine = ClearedLine(board, bests.Record(board));
    clearedTimer.start(kClearedLineMs);
}

void ScoreBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    FitText();
}

void ScoreBar::FitText()
{
    // The bar's layout has given the label its width before this runs.
    const int room = line->contentsRect().width();
    QFont fitted = font();
    if (fitted.pointSizeF() > 0) {
        while (QFontMetrics(fitted).horizontalAdvance(text) > room && fitted.pointSizeF() > kSmallestPointSize)
            fitted.setPointSizeF(std::max(kSmallestPointSize, fitted.pointSizeF() - 0.5));
    }
    const QString cut = QFontMetrics(fitted).elidedText(text, Qt::ElideRight, room);
    line->setFont(fitted);
    line->setText(cut);
    line->setToolTip(cut == text ? QString() : text);
}
