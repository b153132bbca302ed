#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvtest {

// `bytes` written to `path`, its folders made as needed.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The bytes of `path`; "<missing>" when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Makes `path` readable by everyone (0644), as a file written before.
inline bool makeReadableByAll(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// The permission bits of `path` (0600, 0644); -1 when it is missing.
inline int fileMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A full disk while it lives: this process may not make any file longer than
// `bytes` (a write beyond fails with EFBIG instead of SIGXFSZ ending the
// process). The limit and the signal's handler are restored on leaving.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_before;
        small.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// A FIFO at `path` while it lives, left there when it ends. Code that opens
// it and waits (as code that opens whatever stands at a file's name does: a
// reader waits for a writer, a writer for a reader) is let go once
// `patience` has passed, again and again, a reader with an empty read and a
// writer into the pipe, so that its test fails on the time it took instead
// of hanging.
class Fifo
{
public:
    explicit Fifo(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_EQ(::mkfifo(m_path.constData(), 0600), 0) << path.toStdString();
        m_releaser = std::thread([this, patience] {
            std::unique_lock lock(m_mutex);
            if (m_ended.wait_for(lock, patience, [this] { return m_done; }))
                return;
            const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            while (!m_ended.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; }))
                if (const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                    ::close(fd);
            if (reader >= 0)
                ::close(reader);
        });
    }
    ~Fifo()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_releaser.join();
    }
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

    // Whether a FIFO still stands at the path (nothing was written over it).
    bool standing() const
    {
        struct stat st {};
        return ::lstat(m_path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_releaser;
};

} // namespace orvtest
