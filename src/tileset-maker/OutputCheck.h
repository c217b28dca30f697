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

    /// The message refusing a `tileset` and `preview` that are one file.
    static QString OneFileMessage(const QByteArray& tileset, const QByteArray& preview);

private:
    static bool IsWritablePlace(const QByteArray& output, QString* error);
    static bool IsNoPicture(const QByteArray& output, const QList<QByteArray>& pictures, QString* error);
};
