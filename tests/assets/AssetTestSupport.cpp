// Process and file helpers for the asset tests. Tools are started with
// posix_spawn rather than QProcess, which can pass arguments only as text.
#include "AssetTestSupport.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kToolDeadlineMs = 60000;

/// Everything `descriptor` gives until its end or the deadline; false when
/// the deadline passed first.
bool ReadToEnd(int descriptor, const QElapsedTimer& clock, QByteArray* bytes)
{
    char buffer[4096];
    for (;;) {
        const qint64 left = kToolDeadlineMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd waiting{descriptor, POLLIN, 0};
        if (::poll(&waiting, 1, int(left)) <= 0)
            continue;  // a signal, or the deadline, which the loop sees
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count <= 0)
            return true;
        bytes->append(buffer, count);
    }
}

}  // namespace

ToolRun RunTool(const QString& program, const QList<QByteArray>& arguments)
{
    QByteArray path = QFile::encodeName(program);
    QList<QByteArray> words = arguments;
    std::vector<char*> argv{path.data()};
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ToolRun run;
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, path.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorPipe[1]);
    if (spawned != 0) {
        ::close(errorPipe[0]);
        return run;
    }

    QElapsedTimer clock;
    clock.start();
    QByteArray errorBytes;
    const bool ended = ReadToEnd(errorPipe[0], clock, &errorBytes);
    ::close(errorPipe[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (ended && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.errorOutput = QString::fromLocal8Bit(errorBytes);
    }
    return run;
}

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << QFile::encodeName(argument);
    return RunTool(program, bytes);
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
