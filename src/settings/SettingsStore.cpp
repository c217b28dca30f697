// SettingsStore: the read at start, the settings thread's writes, and the
// strict reading of what was kept.
//
// QSettings takes its lock file (the settings file's name + ".lock") without
// a time limit: a stale lock (a folder there, or a lock nobody lets go)
// would hold whichever thread writes for good. So the settings thread tries
// that lock itself, for a bounded time, before QSettings would.
#include "SettingsStore.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPoint>
#include <QRegularExpression>
#include <QSettings>
#include <QSize>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// After one write has found the lock stuck, the next ones look only briefly:
// a lock held that long is stale, and shutdown should not wait for it again.
constexpr int kStuckLockWaitMs = 200;

struct PendingChoice {
    QVariant value;
    QString what;
};
using Choices = std::map<QString, PendingChoice>;

void Say(const QString& text)
{
    const std::string line = text.toStdString();
    PrintToConsole(ConsoleStream::Errors, {"Kalvento: ", line, "\n"});
}

std::unique_ptr<QSettings> OpenSettings(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

// Empty when `path` allows `mode` (access(2) bits), else the reason.
QString AccessReason(const QString& path, int mode)
{
    if (access(QFile::encodeName(path).constData(), mode) == 0)
        return {};
    return QString::fromStdString(std::error_code(errno, std::generic_category()).message());
}

// Empty when `path` allows `mode`, else the path and the reason.
QString AccessProblem(const QString& path, int mode)
{
    const QString reason = AccessReason(path, mode);
    return reason.isEmpty() ? reason : path + ": " + reason;
}

// Empty when the settings file can be written (made, if it does not exist
// yet, with the folders it needs), else why not.
QString WriteProblem(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (file.exists())
        return file.isFile() ? AccessProblem(fileName, W_OK) : fileName + " is not a file";
    QString folder = file.absolutePath();
    while (!QFileInfo::exists(folder) && !QFileInfo(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir())
        return folder + " is not a folder";
    return AccessProblem(folder, W_OK | X_OK);
}

struct ReadOutcome {
    QString fileName;
    QVariantMap values;
    QString readProblem;   // empty: read, or nothing there to read
    QString writeProblem;  // empty: can be written
};

ReadOutcome ReadChoices(const QString& explicitFile)
{
    ReadOutcome out;
    const std::unique_ptr<QSettings> settings = OpenSettings(explicitFile);
    out.fileName = settings->fileName();
    const QFileInfo file(out.fileName);
    if (file.exists() && !file.isFile())
        out.readProblem = "it is not a file";
    else if (settings->status() == QSettings::AccessError)
        out.readProblem = AccessReason(out.fileName, R_OK);
    if (out.readProblem.isEmpty() && settings->status() == QSettings::AccessError)
        out.readProblem = "it cannot be opened";
    else if (settings->status() == QSettings::FormatError)
        out.readProblem = "it is not a settings file";
    if (out.readProblem.isEmpty()) {
        for (const QString& key : settings->allKeys())
            out.values.insert(key, settings->value(key));
    }
    out.writeProblem = WriteProblem(out.fileName);
    return out;
}

void SayReadProblems(const ReadOutcome& read)
{
    const QString firstStart = "; starting with the choices of a first start.";
    if (!read.readProblem.isEmpty() && !read.writeProblem.isEmpty())
        Say("the settings in " + read.fileName + " could not be read (" + read.readProblem +
            ") and choices will not be kept" + firstStart);
    else if (!read.readProblem.isEmpty())
        Say("the settings in " + read.fileName + " could not be read (" + read.readProblem + ")" + firstStart);
    else if (!read.writeProblem.isEmpty())
        Say("choices will not be kept between runs: " + read.writeProblem + ".");
}

// The value itself when it is of type T, else none.
template <typename T>
std::optional<T> OfType(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

QString NamesOf(const Choices& choices)
{
    QStringList names;
    for (const auto& [key, choice] : choices)
        names << choice.what;
    return names.join(", ");
}

// The settings thread's own state.
struct Writer {
    QString explicitFile;
    QString fileName;
    bool unusable = false;  // said so once; later choices are dropped quietly
    bool lockSeenStuck = false;

    void SayUnusable(const Choices& choices, const QString& problem)
    {
        if (!unusable)
            Say(NamesOf(choices) + " could not be kept: " + problem + ".");
        unusable = true;
    }

    void Write(const Choices& choices)
    {
        if (unusable)
            return;
        // The lock file lies beside the settings file: its folder must exist
        // before the lock can be tried.
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        const QString lockName = fileName + ".lock";
        QLockFile lock(lockName);
        if (!lock.tryLock(lockSeenStuck ? kStuckLockWaitMs : SettingsStore::kLockWaitMs)) {
            if (lock.error() != QLockFile::LockFailedError) {
                const QString problem = WriteProblem(fileName);
                SayUnusable(choices, problem.isEmpty() ? "the lock file " + lockName + " could not be made" : problem);
                return;
            }
            lockSeenStuck = true;
            Say(NamesOf(choices) + " could not be kept: the settings file " + fileName + " stayed locked (" + lockName +
                ").");
            return;
        }
        // Free now: QSettings takes it again at once, so the write goes through.
        lock.unlock();
        lockSeenStuck = false;

        const std::unique_ptr<QSettings> settings = OpenSettings(explicitFile);
        for (const auto& [key, choice] : choices)
            settings->setValue(key, choice.value);
        settings->sync();
        if (settings->status() != QSettings::NoError) {
            const QString problem = WriteProblem(fileName);
            SayUnusable(choices,
                        problem.isEmpty() ? "the settings file " + fileName + " could not be written" : problem);
        }
    }
};

}  // namespace

// Between the GUI thread and the settings thread; kept alive by both, so a
// settings thread let go at exit never reaches freed memory.
struct SettingsStore::Shared {
    QString explicitFile;  // set before the thread starts

    std::mutex lock;  // guards everything below
    std::condition_variable changed;
    bool readDone = false;
    bool readGivenUp = false;  // start-up went on without the read
    QVariantMap readValues;
    Choices pending;
    bool writing = false;
    bool stopping = false;
    bool finished = false;
};

SettingsStore::SettingsStore(const QString& fileName)
    : shared(std::make_shared<Shared>())
{
    shared->explicitFile = fileName;
    worker = SpawnThread("settings", [s = shared] { Work(s); });
    if (!worker.joinable()) {
        shared.reset();
        Say("choices will not be kept between runs: the settings thread could not be started.");
        return;
    }

    std::unique_lock hold(shared->lock);
    if (shared->changed.wait_for(hold, std::chrono::milliseconds(kReadWaitMs), [&] { return shared->readDone; })) {
        values = std::move(shared->readValues);
    } else {
        shared->readGivenUp = true;
        Say("the settings could not be read within " + QString::number(kReadWaitMs / 1000) +
            " s; starting with the choices of a first start.");
    }
}

SettingsStore::~SettingsStore()
{
    if (!shared)
        return;
    bool finished;
    {
        std::unique_lock hold(shared->lock);
        shared->stopping = true;
        shared->changed.notify_all();
        finished =
            shared->changed.wait_for(hold, std::chrono::milliseconds(kExitWaitMs), [&] { return shared->finished; });
    }
    if (finished) {
        worker.join();
    } else {
        // Stuck in the file system: the process may end without it.
        Say("the settings are still being written; the latest choices may not be kept.");
        worker.detach();
    }
}

void SettingsStore::Work(const std::shared_ptr<Shared>& shared)
{
    ReadOutcome read = ReadChoices(shared->explicitFile);
    Writer writer{shared->explicitFile, read.fileName, !read.writeProblem.isEmpty()};
    bool givenUp;
    {
        std::lock_guard hold(shared->lock);
        givenUp = shared->readGivenUp;
        if (!givenUp)
            shared->readValues = std::move(read.values);
        shared->readDone = true;
    }
    shared->changed.notify_all();
    if (!givenUp)  // else start-up has said what there is to say
        SayReadProblems(read);

    for (;;) {
        Choices batch;
        {
            std::unique_lock hold(shared->lock);
            shared->changed.wait(hold, [&] { return !shared->pending.empty() || shared->stopping; });
            if (shared->pending.empty())
                break;  // stopping, and everything handed over is written
            batch.swap(shared->pending);
            shared->writing = true;
        }
        writer.Write(batch);
        {
            std::lock_guard hold(shared->lock);
            shared->writing = false;
        }
        shared->changed.notify_all();
    }
    {
        std::lock_guard hold(shared->lock);
        shared->finished = true;
    }
    shared->changed.notify_all();
}

void SettingsStore::Keep(const char* key, const QVariant& value, const char* what)
{
    const QString name = QString::fromLatin1(key);
    const auto known = values.constFind(name);
    if (known != values.cend() && *known == value)
        return;
    values.insert(name, value);
    if (!shared)
        return;
    {
        std::lock_guard hold(shared->lock);
        shared->pending[name] = {value, QString::fromUtf8(what)};
    }
    shared->changed.notify_all();
}

bool SettingsStore::WaitUntilWritten(int limitMs)
{
    if (!shared)
        return true;
    std::unique_lock hold(shared->lock);
    return shared->changed.wait_for(hold, std::chrono::milliseconds(limitMs),
                                    [&] { return shared->finished || (shared->pending.empty() && !shared->writing); });
}

QVariant SettingsStore::Value(const char* key) const
{
    return values.value(QString::fromLatin1(key));
}

bool SettingsStore::Flag(const char* key) const
{
    const QVariant value = Value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // An INI file gives back every plain value as text.
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true");
}

std::optional<QString> SettingsStore::Text(const char* key) const
{
    return OfType<QString>(Value(key));
}

std::optional<QByteArray> SettingsStore::Bytes(const char* key) const
{
    return OfType<QByteArray>(Value(key));
}

std::optional<int64_t> SettingsStore::Count(const char* key) const
{
    const QVariant value = Value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (value.toLongLong() < 0)
            return std::nullopt;
        return value.toLongLong();
    case QMetaType::QString: {
        static const QRegularExpression digits("^[0-9]{1,15}$");
        const QString text = value.toString();
        if (!digits.match(text).hasMatch())
            return std::nullopt;
        return text.toLongLong();
    }
    default:
        return std::nullopt;
    }
}

std::optional<QPoint> SettingsStore::Point(const char* key) const
{
    return OfType<QPoint>(Value(key));
}

std::optional<QSize> SettingsStore::Size(const char* key) const
{
    return OfType<QSize>(Value(key));
}
