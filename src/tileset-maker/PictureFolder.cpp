// Listed with readdir rather than QDir: QDir turns a name that is not valid
// in the locale's encoding into one that names no file, and so drops it.
#include "PictureFolder.h"

#include "InputPicture.h"

#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

// An entry has to pass the cheap test of its name before it costs a stat call, and the accepted
// paths are sorted at the end because readdir promises no order. No picture is opened here, so a
// file with a wrong ending is only noticed when it is read.
bool PictureFolder::IsPictureName(const QByteArray& name)
{
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return false;
    const QByteArray ending = name.mid(dot + 1).toLower();
    // Only the last ending counts, in either case: "face.01.PNG" is looked up as "png".
    return std::any_of(formats.begin(), formats.end(),
                       [&ending](const QByteArray& format) { return format.toLower() == ending; });
}

bool PictureFolder::IsRegularFile(const QByteArray& path)
{
    struct stat status {};
    // stat follows links, so a link to a picture counts and a dangling one does not.
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool PictureFolder::List(const QByteArray& folder, QList<QByteArray>* paths, QString* error)
{
    DIR* listing = ::opendir(folder.constData());
    if (!listing) {
        *error = QStringLiteral("cannot list %1: %2")
                     .arg(InputPicture::Shown(folder), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') || !IsPictureName(name))
            continue;
        if (IsRegularFile(prefix + name))
            *paths << prefix + name;
    }
    ::closedir(listing);
    // Paths are appended to the caller's list and the whole list is sorted, so it should arrive
    // empty.
    std::sort(paths->begin(), paths->end());
    return true;
}
