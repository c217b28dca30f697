// What the painted files' tests and the tileset maker's share: where the
// build put the tools and the game's files, and running a tool as a real
// process.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TempFolder;

struct ToolRun {
    int exitCode = -1;
    QString output;       ///< everything the tool wrote to stdout
    QString errorOutput;  ///< everything the tool wrote to stderr
};

/// Runs `program` with `arguments` to the end (at most 60 s) and returns its
/// exit code and output; exit code -1 when it crashed or hung. The
/// arguments reach the program as these bytes, valid in the locale's
/// encoding or not; standard input is /dev/null. `environment`
/// ("NAME=value", or "NAME" to unset it) changes the test's own for the run;
/// `folder`, when given, is its working folder.
ToolRun RunTool(const QString& program, const QList<QByteArray>& arguments, const QStringList& environment = {},
                const QString& folder = {});

/// The same, with each argument given in the file name encoding.
ToolRun RunTool(const QString& program, const QStringList& arguments, const QStringList& environment = {},
                const QString& folder = {});

/// The whole content of `path`; empty when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

/// The path of file `name` in the build's game folder.
QString GameFile(const QString& name);

/// The path of `name` in a temporary folder; the folder itself for no name.
QString InFolder(const TempFolder& folder, const QString& name = {});
