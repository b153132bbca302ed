#include "app/base/regularfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orv::app::RegularFile {

QString kindText(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("알 수 없는 파일");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("FIFO(이름 있는 파이프)");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("폴더");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("장치 파일");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("소켓");
    return QStringLiteral("특수 파일");
}

int open(const QString &path, int flags, mode_t mode, Links links)
{
    const int nofollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(QFile::encodeName(path).constData(), flags | nofollow | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Content read(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? State::Missing : State::Unreadable, {}};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {State::NotRegular, {}};
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {State::Unreadable, {}};
    }
    Content c{State::Read, f.readAll()};
    if (f.error() != QFileDevice::NoError)
        return {State::Unreadable, {}};
    return c;
}

bool isRegular(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

Verdict settingsRefusal(const QString &path) { return settingsRefusal(path, read(path).state); }

Verdict settingsRefusal(const QString &path, State found)
{
    switch (found) {
    case State::Read:
    case State::Missing:
        return Verdict::done();
    case State::NotRegular:
        return Verdict::refused(QStringLiteral("설정 파일 %1이(가) 일반 파일이 아니어서(%2) 읽지 않았습니다.\n\n"
                                               "이 파일을 지우거나 설정을 담은 일반 파일로 바꾸십시오.")
                                    .arg(path, kindText(path)));
    case State::Unreadable:
        break;
    }
    return Verdict::refused(QStringLiteral("설정 파일 %1을(를) 읽을 수 없습니다.\n\n"
                                           "파일의 소유자와 읽기 권한을 확인하십시오 (예: chmod 600 %1).")
                                .arg(path));
}

} // namespace orv::app::RegularFile
