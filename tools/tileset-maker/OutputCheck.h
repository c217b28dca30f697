// Refuses outputs that would destroy something: a folder or a device in the
// place of the tileset or its preview, an output that is one of the pictures
// being read, or a tileset and preview that are one file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TilesetMakerOptions;

class OutputCheck {
public:
    /// True when the outputs of `options` may be written while `pictures`
    /// are read; else false with a message naming the files in `error`.
    static bool Check(const TilesetMakerOptions& options, const QList<QByteArray>& pictures, QString* error);

private:
    static bool IsWritablePlace(const QString& output, QString* error);
    static bool IsSameFile(const QString& one, const QString& other);
    static bool IsNoPicture(const QString& output, const QList<QByteArray>& pictures, QString* error);
};
