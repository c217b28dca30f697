// The file is opened without blocking and checked with fstat on the same
// descriptor, so what is decoded is the regular file that was checked.
#include "InputPicture.h"

#include "DecodeSize.h"
#include "DecodeWarnings.h"
#include "PictureCompleteness.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Raises Qt's limit on decoded pictures, which holds for the whole process,
/// while it lives; the tool decodes one picture at a time.
class RaisedAllocationLimit {
public:
    explicit RaisedAllocationLimit(int megabytes)
        : previous_(QImageReader::allocationLimit())
    {
        if (previous_ != 0 && megabytes > previous_)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~RaisedAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    RaisedAllocationLimit(const RaisedAllocationLimit&) = delete;
    RaisedAllocationLimit& operator=(const RaisedAllocationLimit&) = delete;

private:
    int previous_;
};

}  // namespace

QString InputPicture::Shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

int InputPicture::OpenRegular(const QByteArray& path, QString* error)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *error = QStringLiteral("cannot read %1: %2").arg(Shown(path), QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    struct stat status {};
    QString reason;
    if (::fstat(descriptor, &status) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        reason = QStringLiteral("it is a folder");
    else if (!S_ISREG(status.st_mode))
        reason = QStringLiteral("it is not a regular file");
    if (!reason.isEmpty()) {
        ::close(descriptor);
        *error = QStringLiteral("cannot read %1: %2").arg(Shown(path), reason);
        return -1;
    }
    return descriptor;
}

bool InputPicture::ReadAll(QImageReader* reader, const QByteArray& path, QImage* picture, QString* error)
{
    DecodeWarnings warnings;
    // read() may fill a picture partly and still return it, so its result is what counts.
    if (!reader->read(picture)) {
        *error = QStringLiteral("cannot read %1 as a picture: %2").arg(Shown(path), reader->errorString());
        return false;
    }
    if (!warnings.Damage().isEmpty()) {
        *error = QStringLiteral("cannot read %1 as a picture: it ends early or is damaged (%2)")
                     .arg(Shown(path), warnings.Damage());
        return false;
    }
    return true;
}

bool InputPicture::Decode(int descriptor, const QByteArray& path, int longestSide, QImage* picture, QString* error)
{
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        *error = QStringLiteral("cannot read %1: %2").arg(Shown(path), file.errorString());
        return false;
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);  // as picture viewers show it
    // Both are read from the file's header, so before the picture is.
    const QByteArray format = reader.format();
    const QSize stored = reader.size();
    int megabytes = 0;
    if (!DecodeSize::Plan(&reader, stored, longestSide, Shown(path), &megabytes, error))
        return false;
    const RaisedAllocationLimit limit(megabytes);
    if (!ReadAll(&reader, path, picture, error))
        return false;
    if (!PictureCompleteness::IsWhole(&file, format, stored)) {
        *error = QStringLiteral("cannot read %1 as a picture: it ends early").arg(Shown(path));
        return false;
    }
    return true;
}

bool InputPicture::Read(const QByteArray& path, int longestSide, QImage* picture, QString* error)
{
    const int descriptor = OpenRegular(path, error);
    return descriptor >= 0 && Decode(descriptor, path, longestSide, picture, error);
}
