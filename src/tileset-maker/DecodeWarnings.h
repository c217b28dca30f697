// Qt's JPEG reader fills a picture whose data ends early with grey and still
// reports success; all it leaves is a warning from libjpeg. This catches the
// warnings given while it is in scope so that such a picture can be refused.
#pragma once

#include <QString>
#include <QtGlobal>

class DecodeWarnings {
public:
    /// Routes Qt's messages to this object until it is destroyed. One at a
    /// time, on the thread that decodes (the tool has only one).
    DecodeWarnings();
    ~DecodeWarnings();
    DecodeWarnings(const DecodeWarnings&) = delete;
    DecodeWarnings& operator=(const DecodeWarnings&) = delete;

    /// The first warning saying that picture data was missing or damaged;
    /// empty when there was none.
    QString Damage() const { return damage_; }

private:
    static void Catch(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static bool TellsOfDamage(const QString& message);

    QtMessageHandler previous_ = nullptr;
    QString damage_;
};
