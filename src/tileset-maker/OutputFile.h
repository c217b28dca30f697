// One output of the tileset maker, written to a temporary file beside its
// place and renamed into it only when the whole job succeeded, so that a
// failed run leaves no partial file. The path is kept as bytes, so any name
// the system allows can be written; a symbolic link is written through.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/types.h>

class OutputFile {
public:
    /// The output at `path`, the file name's bytes as the system has them.
    explicit OutputFile(const QByteArray& path);
    /// Removes the temporary file, and the file Reserve made, unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Makes the file exist (empty) when it does not yet, so that two names
    /// of one file (a link, a folder mounted twice) show as the same file.
    /// False with a message naming the file when it cannot be made.
    bool Reserve(QString* error);

    /// After Reserve on both: whether this and `other` are one file.
    bool IsSameFile(const OutputFile& other) const;

    /// Creates the temporary file to be written through Device().
    bool Open(QString* error);
    QIODevice* Device() { return &temporary_; }

    /// Writes everything out and renames the temporary file into place.
    bool Commit(QString* error);

private:
    static QByteArray FollowLinks(const QByteArray& path);
    QString Failure(const QString& reason) const;
    bool IsReservedFile() const;

    QByteArray path_;    ///< as given, for messages
    QByteArray target_;  ///< the file written: path_ with its links followed
    QByteArray temporaryPath_;
    QFile temporary_;
    bool reserved_ = false;  ///< Reserve made target_, which is still ours to remove
    dev_t reservedDevice_ = 0;
    ino_t reservedInode_ = 0;
};
