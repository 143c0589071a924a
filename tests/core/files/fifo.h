#pragma once
// Named pipes for the tests of what reads and writes must never do with one: wait for
// ever, or put a file in its place.

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvo::testing {

inline bool makeFifo(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0666) == 0;
}

inline bool isFifo(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A writer that waits on the pipe with the given bytes: a reader that opens the pipe
// gets them and then the end, as from a file. Whether anyone read or not, the destructor
// lets the writer go, so a test never hangs on it.
class FifoWriter
{
public:
    FifoWriter(std::string path, std::string bytes)
        : m_path(std::move(path)), m_thread([this, bytes = std::move(bytes)] {
              const int fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
              if (fd < 0)
                  return;
              [[maybe_unused]] const ssize_t n = ::write(fd, bytes.data(), bytes.size());
              ::close(fd);
          })
    {
    }
    ~FifoWriter()
    {
        // A reader of our own opens the writer's way if nobody else did; what the writer
        // then writes is dropped with the pipe.
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (fd >= 0)
            ::close(fd);
    }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    std::string m_path;
    std::thread m_thread;
};

// A reader holding the pipe open without waiting, so that a write to it goes through;
// what was written is taken afterwards with take().
class FifoReader
{
public:
    explicit FifoReader(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~FifoReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    bool ok() const { return m_fd >= 0; }

    // Everything in the pipe now; the writer has closed its end by then.
    std::string take()
    {
        std::string bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, std::size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return bytes;
        }
    }

private:
    int m_fd = -1;
};

} // namespace tarvo::testing
