// Files are compared by identity, not by spelling: "pics/../pics/f00.png" and
// a hard link to f00.png are f00.png.
#include "OutputCheck.h"

#include "FileIdentity.h"
#include "InputPicture.h"
#include "TilesetMakerOptions.h"

#include <sys/stat.h>

bool OutputCheck::IsWritablePlace(const QByteArray& output, QString* error)
{
    struct stat status {};
    if (::stat(output.constData(), &status) != 0)
        return true;  // a new file; whether its folder takes it shows when it is written
    if (S_ISDIR(status.st_mode)) {
        *error = QStringLiteral("cannot write %1: it is a folder").arg(InputPicture::Shown(output));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = QStringLiteral("cannot write %1: it is not a regular file").arg(InputPicture::Shown(output));
        return false;
    }
    return true;
}

bool OutputCheck::IsNoPicture(const QByteArray& output, const QList<QByteArray>& pictures, QString* error)
{
    const FileIdentity place = FileIdentity::Of(output);
    for (const QByteArray& picture : pictures) {
        if (FileIdentity::Of(picture) == place) {
            *error = QStringLiteral("cannot write %1: it is the picture %2, which would be lost")
                         .arg(InputPicture::Shown(output), InputPicture::Shown(picture));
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
    QList<QByteArray> outputs{options.outputPath};
    if (!options.previewPath.isEmpty())
        outputs << options.previewPath;
    for (const QByteArray& output : outputs) {
        if (!IsWritablePlace(output, error) || !IsNoPicture(output, pictures, error))
            return false;
    }
    if (outputs.size() == 2 && FileIdentity::Of(outputs[0]) == FileIdentity::Of(outputs[1])) {
        *error = OneFileMessage(outputs[0], outputs[1]);
        return false;
    }
    return true;
}

QString OutputCheck::OneFileMessage(const QByteArray& tileset, const QByteArray& preview)
{
    return QStringLiteral("%1 and %2 are one file; the tileset and its preview need one each")
        .arg(InputPicture::Shown(tileset), InputPicture::Shown(preview));
}
