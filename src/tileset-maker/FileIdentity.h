// Which file a path names, so that two spellings of one file (a "./", a
// "..", a symbolic or hard link) compare equal and two files never do.
#pragma once

#include <QByteArray>

#include <sys/types.h>

class FileIdentity {
public:
    /// An existing file is known by its device and inode (links followed);
    /// one that does not exist yet by its folder's canonical path and its name.
    static FileIdentity Of(const QByteArray& path);

    bool operator==(const FileIdentity& other) const;

private:
    bool exists_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    QByteArray placeToBe_;  ///< canonical folder + '/' + name, when it does not exist
};
