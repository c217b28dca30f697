// Process and file helpers for the asset tests. Tools are started with
// posix_spawn rather than QProcess, which can pass arguments only as text.
#include "AssetTestSupport.h"

#include "TempFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One budget for the tool's whole run, counted from just after the spawn, not a limit on each
// wait.
constexpr int kToolDeadlineMs = 60000;

/// Everything the two descriptors give until both end or the deadline
/// passes; false when the deadline passed first.
bool ReadToEnd(int outputPipe, int errorPipe, const QElapsedTimer& clock, QByteArray* output, QByteArray* errors)
{
    pollfd streams[2] = {{outputPipe, POLLIN, 0}, {errorPipe, POLLIN, 0}};
    QByteArray* sinks[2] = {output, errors};
    char buffer[4096];
    // Both pipes are drained in one loop, because a tool blocked on a full error pipe would never
    // finish its output if that were read first.
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        // Recomputed on each pass, so interrupted or partial waits don't extend the deadline: at
        // 59000 ms elapsed, poll waits at most 1000 ms more.
        const qint64 left = kToolDeadlineMs - clock.elapsed();
        if (left <= 0)
            return false;
        if (::poll(streams, 2, int(left)) <= 0)
            continue;  // a signal, or the deadline, which the loop sees
        for (int k = 0; k < 2; ++k) {
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and the
            // read below then returns 0 and retires the stream.
            if (streams[k].fd < 0 || streams[k].revents == 0)
                continue;
            const ssize_t count = ::read(streams[k].fd, buffer, sizeof buffer);
            if (count <= 0)
                streams[k].fd = -1;  // poll skips a negative descriptor
            else
                sinks[k]->append(buffer, count);
        }
    }
    return true;
}

/// The test's environment with `changes` ("NAME=value", or "NAME" to unset) applied.
std::vector<QByteArray> EnvironmentWith(const QStringList& changes)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : changes) {
        // Only the first equals sign splits: "A=b=c" sets A to "b=c", and "A=" sets it to empty
        // instead of unsetting it.
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        if (equals < 0)
            variables.remove(setting);
        else
            variables.insert(setting.left(equals), setting.mid(equals + 1));
    }
    std::vector<QByteArray> entries;
    for (const QString& entry : variables.toStringList())
        entries.push_back(QFile::encodeName(entry));
    return entries;
}

}  // namespace

ToolRun RunTool(const QString& program, const QList<QByteArray>& arguments, const QStringList& environment,
                const QString& folder)
{
    QByteArray path = QFile::encodeName(program);
    // A copy, since argv needs writable pointers. The words and the path must stay unchanged until
    // the spawn, as argv only points into them.
    QList<QByteArray> words = arguments;
    std::vector<char*> argv{path.data()};
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Complete before any pointer is taken, because a growing vector could move its entries.
    std::vector<QByteArray> entries = EnvironmentWith(environment);
    std::vector<char*> envp;
    for (QByteArray& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const QByteArray workingFolder = QFile::encodeName(folder);

    ToolRun run;
    // Close-on-exec keeps the original pipe ends out of the tool; the copies made by dup2 as
    // descriptors 1 and 2 stay open.
    int outputPipe[2], errorPipe[2];
    if (::pipe2(outputPipe, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        ::close(outputPipe[0]);
        ::close(outputPipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    // The folder changes in the child alone, so the test's own working folder stays as it was.
    if (!workingFolder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.constData());
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, path.constData(), &actions, nullptr, argv.data(), envp.data());
    // The write ends are closed next: a pipe ends only when no writer is left, so ReadToEnd would
    // otherwise wait out its deadline.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outputPipe[1]);
    ::close(errorPipe[1]);
    if (spawned != 0) {
        ::close(outputPipe[0]);
        ::close(errorPipe[0]);
        return run;
    }

    QElapsedTimer clock;
    clock.start();
    QByteArray outputBytes, errorBytes;
    const bool ended = ReadToEnd(outputPipe[0], errorPipe[0], clock, &outputBytes, &errorBytes);
    ::close(outputPipe[0]);
    ::close(errorPipe[0]);
    // Killed before the wait below, which would otherwise block on a hung tool.
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // After a crash or timeout the captured text is dropped too, leaving exit code -1 and empty
    // strings.
    if (ended && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.output = QString::fromLocal8Bit(outputBytes);
        run.errorOutput = QString::fromLocal8Bit(errorBytes);
    }
    return run;
}

ToolRun RunTool(const QString& program, const QStringList& arguments, const QStringList& environment,
                const QString& folder)
{
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << QFile::encodeName(argument);
    return RunTool(program, bytes, environment, folder);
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

QString InFolder(const TempFolder& folder, const QString& name)
{
    // The name is appended without a separator, so Path() has to end in one.
    if (name.isEmpty())
        return QFile::decodeName(folder.Folder().c_str());
    return QFile::decodeName(folder.Path().c_str()) + name;
}
