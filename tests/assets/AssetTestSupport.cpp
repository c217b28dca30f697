// Process and file helpers for the asset tests.
#include "AssetTestSupport.h"

#include <QFile>
#include <QProcess>

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString GameFile(const QString& name)
{
    return QStringLiteral(KALVENTO_GAME_DIR "/") + name;
}
