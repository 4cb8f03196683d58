#include "files/fileattributes.h"

#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kalender {

namespace {

bool Unsupported(int error) {
    return error == ENOTSUP || error == ENOSYS;
}

// The old file's attributes, read through a descriptor where the file may be opened for reading,
// else through its name under /proc (a file may be writable without being readable).
class AttributeSource {
public:
    AttributeSource(int directory, const QByteArray& name) {
        fd_ = ::openat(directory, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            path_ = "/proc/self/fd/" + QByteArray::number(directory) + '/' + name;
    }
    ~AttributeSource() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    AttributeSource(const AttributeSource&) = delete;
    AttributeSource& operator=(const AttributeSource&) = delete;

    ssize_t list(char* names, std::size_t size) const {
        return fd_ >= 0 ? ::flistxattr(fd_, names, size)
                        : ::llistxattr(path_.constData(), names, size);
    }
    ssize_t get(const char* name, void* value, std::size_t size) const {
        return fd_ >= 0 ? ::fgetxattr(fd_, name, value, size)
                        : ::lgetxattr(path_.constData(), name, value, size);
    }

private:
    int fd_ = -1;
    QByteArray path_;
};

// Reads a list or a value whose size may change between the asking and the reading.
template <typename Read> int ReadGrowing(QByteArray& bytes, Read read) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return errno;
        bytes.resize(static_cast<qsizetype>(size));
        const ssize_t got = read(bytes.data(), static_cast<std::size_t>(bytes.size()));
        if (got >= 0) {
            bytes.resize(static_cast<qsizetype>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
    return ERANGE;
}

} // namespace

int CopyExtendedAttributes(int directory, const QByteArray& name, int to) {
    const AttributeSource from(directory, name);
    QByteArray names;
    if (const int error =
            ReadGrowing(names, [&](char* data, std::size_t size) { return from.list(data, size); }))
        return Unsupported(error) ? 0 : error;
    for (const QByteArray& attribute : names.split('\0')) {
        if (attribute.isEmpty())
            continue;
        const bool ofTheSystem = attribute.startsWith("system.");
        QByteArray value;
        int error = ReadGrowing(value, [&](char* data, std::size_t size) {
            return from.get(attribute.constData(), data, size);
        });
        if (error == ENODATA)
            continue; // removed meanwhile
        if (error == 0 && ::fsetxattr(to, attribute.constData(), value.constData(),
                                      static_cast<std::size_t>(value.size()), 0) != 0)
            error = errno;
        if (error != 0 && ofTheSystem)
            return error;
    }
    return 0;
}

} // namespace kalender
