// libjpeg words its warnings as "Premature end of JPEG file" and "Corrupt
// JPEG data: ...". Extraneous bytes before a marker are the one corrupt-data
// warning after which every pixel is still there, so they are let through.
#include "DecodeWarnings.h"

namespace {
DecodeWarnings* current = nullptr;
}

DecodeWarnings::DecodeWarnings()
{
    current = this;
    previous_ = qInstallMessageHandler(&DecodeWarnings::Catch);
}

DecodeWarnings::~DecodeWarnings()
{
    qInstallMessageHandler(previous_);
    current = nullptr;
}

bool DecodeWarnings::TellsOfDamage(const QString& message)
{
    if (message.contains(QLatin1String("extraneous bytes"), Qt::CaseInsensitive))
        return false;
    return message.contains(QLatin1String("premature end"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("corrupt"), Qt::CaseInsensitive);
}

void DecodeWarnings::Catch(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!current)
        return;
    // Damage is reported with the picture's name instead; the rest is shown as usual.
    if (TellsOfDamage(message)) {
        if (current->damage_.isEmpty())
            current->damage_ = message;
    } else if (current->previous_) {
        current->previous_(type, context, message);
    }
}
