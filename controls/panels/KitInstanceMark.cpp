#include "controls/panels/KitInstanceMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A lock of the whole file owned by the open file, not by the process, so
// two marks taken in one process see each other as two processes' do.
bool lockFile(int fd, short type, bool wait)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

QString TKitInstanceMark::MarkFile(const QString &Name)
{
    // the user's own runtime folder when the session has one; the user's id
    // keeps two users' marks apart in the shared one
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("%1-%2.instance").arg(Name).arg(geteuid()));
}

TKitInstanceMark::TKitInstanceMark(const QString &Name)
{
    FFile = ::open(QFile::encodeName(MarkFile(Name)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FFile < 0)
        return; // no mark to be had: as if none existed
    // Only a copy that finds no holder gets the exclusive lock; each then
    // keeps a shared one, so the next copy finds a holder while any runs.
    // Turning the exclusive lock into a shared one is atomic.
    if (lockFile(FFile, F_WRLCK, false)) {
        lockFile(FFile, F_RDLCK, false);
        return;
    }
    FExisted = true;
    lockFile(FFile, F_RDLCK, true);
}

TKitInstanceMark::~TKitInstanceMark()
{
    if (FFile >= 0)
        ::close(FFile);
}
