// The temporary file takes the mode the output has, or the one a new file
// gets, since rename keeps the temporary file's. A file Reserve made is
// removed again only while it is still the empty file it made.
#include "OutputFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every system call works on target_, the path with its links resolved by the constructor, while
// path_ appears only in messages. The calls go Reserve, IsSameFile where there are two outputs,
// Open, writes through Device, then Commit. Each failing step just sets the message and returns
// false. The clean-up is left to the destructor, which goes by temporaryPath_ and reserved_, so
// Commit has to clear both once the rename is done.
QString SystemReason()
{
    // errno is overwritten by later calls, so this has to run straight after the one that failed.
    return QString::fromLocal8Bit(std::strerror(errno));
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);  // read by setting it; the tool has one thread
    ::umask(mask);
    // With a umask of 022 this gives 0644, as open would for a new file.
    return 0666 & ~mask;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "a.ts" gives ".", "/a.ts" gives "/", and "/x/a.ts" gives "/x".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

}  // namespace

OutputFile::OutputFile(const QByteArray& path)
    : path_(path),
      target_(FollowLinks(path))
{}

OutputFile::~OutputFile()
{
    if (!temporaryPath_.isEmpty()) {
        temporary_.close();
        ::unlink(temporaryPath_.constData());
    }
    if (IsReservedFile())
        ::unlink(target_.constData());
}

// Rename replaces a link itself, not the file it points to, so the links must be resolved
// beforehand.
QByteArray OutputFile::FollowLinks(const QByteArray& path)
{
    // As many as the system follows; a longer chain is left for the open to refuse.
    QByteArray current = path;
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), target, sizeof target);
        // readlink fails on a name that is no link or does not exist, which ends the walk. A full
        // buffer may hold a shortened target, so it is not used.
        if (length < 0 || length == sizeof target)
            return current;
        const QByteArray link(target, length);
        // A relative target counts from the link's own folder: "/a/b.ts" pointing to "../c.ts"
        // becomes "/a/../c.ts".
        current = link.startsWith('/') ? link : FolderOf(current) + '/' + link;
    }
    return current;
}

QString OutputFile::Failure(const QString& reason) const
{
    return QStringLiteral("cannot write %1: %2").arg(QFile::decodeName(path_), reason);
}

bool OutputFile::IsReservedFile() const
{
    struct stat status {};
    return reserved_ && ::lstat(target_.constData(), &status) == 0 && status.st_dev == reservedDevice_ &&
           status.st_ino == reservedInode_ && status.st_size == 0;
}

bool OutputFile::Reserve(QString* error)
{
    // O_EXCL tells a file made here from one that was there before. The latter counts as success
    // but leaves reserved_ false, so the destructor does not remove it.
    const int descriptor = ::open(target_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return true;
        *error = Failure(SystemReason());
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) == 0) {
        reserved_ = true;
        reservedDevice_ = status.st_dev;
        reservedInode_ = status.st_ino;
    }
    ::close(descriptor);
    return true;
}

bool OutputFile::IsSameFile(const OutputFile& other) const
{
    struct stat mine {
    }, theirs{};
    return ::stat(target_.constData(), &mine) == 0 && ::stat(other.target_.constData(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

bool OutputFile::Open(QString* error)
{
    struct stat status {};
    // After Reserve the file normally exists, so its own mode is taken: 0100640 is cut to 0640.
    const mode_t mode = ::stat(target_.constData(), &status) == 0 ? status.st_mode & 07777 : NewFileMode();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name stays in the target's folder because rename cannot move a file to another file
        // system.
        const QByteArray name = target_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0) {
            *error = Failure(SystemReason());
            return false;
        }
        // Recorded before the steps below, so that the destructor removes the file if one of them
        // fails.
        temporaryPath_ = name;
        const bool ready = ::fchmod(descriptor, mode) == 0 &&
                           temporary_.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        if (!ready) {
            *error = Failure(SystemReason());
            return false;
        }
        return true;
    }
    *error = Failure(QStringLiteral("no free name for a temporary file beside it"));
    return false;
}

bool OutputFile::Commit(QString* error)
{
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!temporary_.flush() || ::fsync(temporary_.handle()) != 0) {
        *error = Failure(temporary_.error() != QFileDevice::NoError ? temporary_.errorString() : SystemReason());
        return false;
    }
    temporary_.close();
    if (::rename(temporaryPath_.constData(), target_.constData()) != 0) {
        *error = Failure(SystemReason());
        return false;
    }
    temporaryPath_.clear();
    reserved_ = false;
    return true;
}
