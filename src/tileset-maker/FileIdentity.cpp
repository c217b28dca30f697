// A not-yet-existing file has no inode; its place is made canonical through
// its folder, which must exist for the file to be written at all.
#include "FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

FileIdentity FileIdentity::Of(const QByteArray& path)
{
    FileIdentity identity;
    struct stat status {};
    if (::stat(path.constData(), &status) == 0) {
        identity.exists_ = true;
        identity.device_ = status.st_dev;
        identity.inode_ = status.st_ino;
        return identity;
    }
    const QFileInfo info(QFile::decodeName(path));
    QString folder = QDir(info.absolutePath()).canonicalPath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absolutePath());
    identity.placeToBe_ = QFile::encodeName(folder) + '/' + QFile::encodeName(info.fileName());
    return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    if (exists_ != other.exists_)
        return false;
    if (exists_)
        return device_ == other.device_ && inode_ == other.inode_;
    return placeToBe_ == other.placeToBe_;
}
