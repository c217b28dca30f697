// The picture files of a folder, found by the ending of their names and kept
// as the bytes the system gives, so that names in any encoding are counted
// and can be opened.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class PictureFolder {
public:
    /// Paths of the regular files in `folder` whose endings name a picture
    /// format Qt reads (hidden files left out), in byte order of their names,
    /// which is the same in every locale. False with `error` set when the
    /// folder cannot be listed.
    static bool List(const QByteArray& folder, QList<QByteArray>* paths, QString* error);

private:
    static bool IsPictureName(const QByteArray& name);
    static bool IsRegularFile(const QByteArray& path);
};
