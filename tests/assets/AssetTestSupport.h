// What the asset tests share: where the build put the tools and the game's
// files, and running a tool as a real process.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QString errorOutput;  ///< everything the tool wrote to stderr
};

/// Runs `program` with `arguments` to the end (at most 60 s) and returns its
/// exit code and standard error; exit code -1 when it crashed or hung. The
/// arguments reach the program as these bytes, valid in the locale's
/// encoding or not; standard input and output are /dev/null.
ToolRun RunTool(const QString& program, const QList<QByteArray>& arguments);

/// The same, with each argument given in the file name encoding.
ToolRun RunTool(const QString& program, const QStringList& arguments);

/// The whole content of `path`; empty when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

/// The path of file `name` in the build's game folder.
QString GameFile(const QString& name);
