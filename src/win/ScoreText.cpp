// The score bar's texts.
#include "ScoreText.h"

#include <QStringList>

// Builds the bar's strings from the values passed in, keeping no state. Both line builders send
// their times through PlayTimeText, so counts, bests and cleared times all drop fractions of a
// second alike.
QString PlayTimeText(int64_t us)
{
    const int64_t total = us > 0 ? us / 1000000 : 0;
    const QChar zero('0');
    const QString seconds = QString("%1").arg(total % 60, 2, 10, zero);
    if (total < 3600)
        return QString("%1:%2").arg(total / 60).arg(seconds);
    // 3723 seconds give 1 hour, 62 % 60 = 2 minutes and 3 seconds, "1:02:03".
    return QString("%1:%2:%3").arg(total / 3600).arg(total / 60 % 60, 2, 10, zero).arg(seconds);
}

QString ScoreLine(const ScoreReading& score, const BestResult& best)
{
    QStringList bests;
    if (best.moves)
        bests << QString("%1 moves").arg(*best.moves);
    // Bests are kept in milliseconds but PlayTimeText takes microseconds: 65000 becomes 65000000,
    // shown as "1:05".
    if (best.playedMs)
        bests << PlayTimeText(*best.playedMs * 1000);
    const QString bestText = bests.isEmpty() ? QString(QChar(0x2013)) : bests.join(", ");  // an en dash
    return QString("Moves: %1   Time: %2   Best: %3").arg(score.moves).arg(PlayTimeText(score.playedUs), bestText);
}

QString ClearedLine(const ClearedBoard& board, NewBests news)
{
    QString line = QString("Cleared in %1 moves, %2").arg(board.moves).arg(PlayTimeText(board.playedUs));
    const QString dash = QString(" ") + QChar(0x2014) + " ";  // an em dash
    if (news.moves && news.time)
        line += dash + "new bests for moves and time!";
    else if (news.moves)
        line += dash + "a new best for moves!";
    else if (news.time)
        line += dash + "a new best time!";
    return line;
}
