// Test helper: a folder of files that are not plain files, or not of a sane size, for the
// readers to refuse: a pipe nobody writes, a pipe whose writer never finishes, a folder, a 2 GB
// sparse file, the zero device, and a symbolic link to each. POSIX only.
#pragma once

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

class SpecialFiles {
public:
    struct File {
        std::string what; // for the test's trace
        std::string path;
        std::string name; // what a refusal must name
    };

    // Every special file gets the suffix `extension` (".mvdata", ".ini" ...), so a reader that
    // looks at names takes it for what it reads.
    explicit SpecialFiles(const std::string &extension)
    {
        const std::string dir = m_dir.path().toStdString() + "/";
        auto add = [&](const std::string &what, const std::string &name) {
            m_files.push_back({what, dir + name, name});
        };
        const std::string quiet = "quiet-pipe" + extension;
        const std::string slow = "slow-pipe" + extension;
        const std::string folder = "folder" + extension;
        const std::string sparse = "sparse" + extension;
        m_ready = ::mkfifo((dir + quiet).c_str(), 0600) == 0 && ::mkfifo((dir + slow).c_str(), 0600) == 0
            && ::mkdir((dir + folder).c_str(), 0700) == 0;
        // The slow writer: held open for reading and writing here, with a few bytes in it and never
        // an end, as a program that writes now and then.
        m_slowWriter = ::open((dir + slow).c_str(), O_RDWR | O_NONBLOCK);
        m_ready = m_ready && m_slowWriter >= 0 && ::write(m_slowWriter, "\x80\x04", 2) == 2;
        const int fd = ::open((dir + sparse).c_str(), O_WRONLY | O_CREAT, 0600);
        m_ready = m_ready && fd >= 0 && ::ftruncate(fd, 2LL * 1024 * 1024 * 1024) == 0;
        if (fd >= 0)
            ::close(fd);
        add("a pipe with no writer", quiet);
        add("a pipe with a slow writer", slow);
        add("a folder", folder);
        add("a 2 GB sparse file", sparse);
        m_files.push_back({"the zero device", "/dev/zero", "/dev/zero"});
        const std::vector<File> targets = m_files;
        for (const File &target : targets) {
            const std::string link = "link-to-" + (target.path == "/dev/zero" ? "zero" + extension : target.name);
            m_ready = m_ready && ::symlink(target.path.c_str(), (dir + link).c_str()) == 0;
            add("a link to " + target.what, link);
        }
    }

    ~SpecialFiles()
    {
        if (m_slowWriter >= 0)
            ::close(m_slowWriter);
    }

    SpecialFiles(const SpecialFiles &) = delete;
    SpecialFiles &operator=(const SpecialFiles &) = delete;

    bool ready() const { return m_ready && m_dir.isValid(); }
    const std::vector<File> &files() const { return m_files; }
    std::string folder() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
    std::vector<File> m_files;
    int m_slowWriter = -1;
    bool m_ready = false;
};
