// Replacing a small file that several programs may rewrite: whole or not at all, under a lock
// beside it, and with a reason a person can act on when it cannot be done.
#pragma once

#include <QString>

// The folder and the folders above it, made when missing (for the user alone); empty when it is
// there, else why it cannot be made.
QString MakeFolder(const QString& folder);

// A kernel advisory lock (flock) on a lock file that is kept, never deleted: taking it writes
// nothing and syncs nothing, and it cannot go stale, as the kernel drops it with its process.
// Only a regular file of a few kilobytes at most is used as the lock file, opened without
// following a link and without waiting: a pipe, a device, a folder, a link or a large file at
// that path is left alone, and the writer goes on unlocked, as where no lock file can be made.
class FileLock {
public:
    explicit FileLock(const QString& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits, up to `milliseconds`, while another program holds the lock. False only when it
    // was still held then; with no usable lock file there is nothing to wait for.
    bool acquire(int milliseconds);
    // Whether this program holds the lock now.
    bool held() const { return locked; }

private:
    int descriptor = -1;
    bool locked = false;
};

// Syncs `folder`, so that an entry renamed into it reaches the disk with it: a file's own sync
// does not carry its new name. Empty when done, else why not.
QString SyncFolder(const QString& folder);

// Replaces `file` (a link's target, when it is a link) by `bytes`: through a temporary file
// beside it that is renamed over it once every write and its sync have succeeded, then the
// folder is synced, so that the new file survives a power cut. A folder where no temporary file
// can be made is refused, never written in place: a write in place cannot survive a kill or a
// full disk. Empty when done, else why not: the file is then as it was, except after a failed
// sync of the folder, which leaves the new file in place without knowing it is on the disk.
QString ReplaceFile(const QString& file, const QByteArray& bytes);

// Removes the temporary files (`file` + "." + six letters or digits) that a program killed
// between making one and renaming it leaves beside `file`. Only while holding the lock: no other
// program's save is then under way.
void RemoveLeftoverTemporaryFiles(const QString& file);
