// Files are compared by identity, not by spelling: "pics/../pics/f00.png" and
// a hard link to f00.png are f00.png.
#include "OutputCheck.h"

#include "FileIdentity.h"
#include "InputPicture.h"
#include "TilesetMakerOptions.h"

#include <QFile>

#include <sys/stat.h>

bool OutputCheck::IsWritablePlace(const QString& output, QString* error)
{
    struct stat status {};
    if (::stat(QFile::encodeName(output).constData(), &status) != 0)
        return true;  // a new file; whether its folder takes it shows when it is written
    if (S_ISDIR(status.st_mode)) {
        *error = QStringLiteral("cannot write %1: it is a folder").arg(output);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = QStringLiteral("cannot write %1: it is not a regular file").arg(output);
        return false;
    }
    return true;
}

bool OutputCheck::IsSameFile(const QString& one, const QString& other)
{
    return FileIdentity::Of(QFile::encodeName(one)) == FileIdentity::Of(QFile::encodeName(other));
}

bool OutputCheck::IsNoPicture(const QString& output, const QList<QByteArray>& pictures, QString* error)
{
    const FileIdentity place = FileIdentity::Of(QFile::encodeName(output));
    for (const QByteArray& picture : pictures) {
        if (FileIdentity::Of(picture) == place) {
            *error = QStringLiteral("cannot write %1: it is the picture %2, which would be lost")
                         .arg(output, InputPicture::Shown(picture));
            return false;
        }
    }
    return true;
}

bool OutputCheck::Check(const TilesetMakerOptions& options, const QList<QByteArray>& pictures, QString* error)
{
    // A picture given as the output is refused even when ".ts" is added to
    // its name: it is more likely a slip than a wish for "face00.png.ts".
    if (!IsNoPicture(options.givenOutputPath, pictures, error))
        return false;
    QStringList outputs{options.outputPath};
    if (!options.previewPath.isEmpty())
        outputs << options.previewPath;
    for (const QString& output : outputs) {
        if (!IsWritablePlace(output, error) || !IsNoPicture(output, pictures, error))
            return false;
    }
    if (outputs.size() == 2 && IsSameFile(outputs[0], outputs[1])) {
        *error = QStringLiteral("%1 and %2 are one file; the tileset and its preview need one each")
                     .arg(outputs[0], outputs[1]);
        return false;
    }
    return true;
}
