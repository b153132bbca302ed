#pragma once
#include "app/base/verdict.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Files the program opens only when they are regular files: a FIFO, a
// device or a socket under a file's name is never waited on (opening a
// FIFO to read waits for a writer, reading it waits for data), and where
// asked a link is never followed.
namespace orv::app::RegularFile {

enum class Links { Follow, Refuse };

// Opens `path` with `flags` (O_RDONLY, or O_WRONLY with O_CREAT and the
// like; new files get `mode`) without ever waiting; the descriptor when
// what was opened is a regular file, else -1 and nothing left open. With
// Links::Refuse a link at `path` is not opened.
int open(const QString &path, int flags, mode_t mode = 0600, Links links = Links::Refuse);

// What reading a file found.
enum class State {
    Read,       // a regular file, read whole (through a link)
    Missing,    // nothing at the path (or a link to nothing)
    NotRegular, // a FIFO, a folder, a device or a socket
    Unreadable, // a regular file that could not be opened or read
};
struct Content {
    State state = State::Missing;
    QByteArray bytes;
};
// The whole of `path` when it is a regular file; a link is followed.
Content read(const QString &path);
// Whether `path` is a regular file (through a link), asked without opening it.
bool isRegular(const QString &path);

// What stands at `path` in the reader's words ("FIFO(이름 있는 파이프)",
// "폴더", "장치 파일"), for a text telling it is no regular file.
QString kindText(const QString &path);

// For a settings file that a start reads: a refusal naming `path`, what
// stands there and what to do, when it is there but is no regular file or
// cannot be read; done when it was read or is missing.
Verdict settingsRefusal(const QString &path);
// The same for a settings file already read, from what its read found.
Verdict settingsRefusal(const QString &path, State found);

} // namespace orv::app::RegularFile
