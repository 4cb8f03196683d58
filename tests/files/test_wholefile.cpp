#include "files/pathwalk.h"
#include "files/wholefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace kalender;

namespace {

constexpr uid_t Me = 1000;
constexpr uid_t Stranger = 2000;
constexpr uid_t Nobody = 65534; // a second user for the tests that run as root

struct LinkCase {
    const char* name;
    mode_t directoryMode;
    uid_t directoryOwner;
    uid_t linkOwner;
    bool followed;
};

// The cases of the kernel's fs.protected_symlinks, the follower being `Me`.
const LinkCase LinkCases[] = {
    {"StrangersLinkInStickyDirectoryOpenToAll", S_IFDIR | 01777, 0, Stranger, false},
    {"OwnLinkInStickyDirectoryOpenToAll", S_IFDIR | 01777, 0, Me, true},
    {"DirectoryOwnersLinkInStickyDirectoryOpenToAll", S_IFDIR | 01777, Stranger, Stranger, true},
    {"StrangersLinkInStickyDirectoryOfGroupOnly", S_IFDIR | 01770, 0, Stranger, true},
    {"StrangersLinkInDirectoryOpenToAllWithoutStickyBit", S_IFDIR | 0777, 0, Stranger, true},
    {"StrangersLinkInOrdinaryDirectory", S_IFDIR | 0755, Stranger, Stranger, true},
    {"StrangersLinkInStickyDirectoryWritableByOthersOnly", S_IFDIR | 01702, 0, Stranger, false},
};

class LinkRule : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkRule, FollowsWhereTheKernelWould) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(MayFollowLink(c.directoryMode, c.directoryOwner, c.linkOwner, Me), c.followed);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkRule, testing::ValuesIn(LinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

bool IsRoot() {
    return ::geteuid() == 0;
}

// The entries of a directory but the given ones, hidden files too.
QStringList OtherEntries(const QString& directory, const QStringList& expected) {
    QStringList others;
    for (const QString& entry :
         QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!expected.contains(entry))
            others.append(entry);
    return others;
}

class WholeFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }
    // A directory such as /tmp: sticky and writable by all, the tests' user its owner.
    QString sharedDirectory() {
        const QString shared = at(QStringLiteral("shared"));
        EXPECT_TRUE(QDir().mkdir(shared));
        EXPECT_EQ(::chmod(Name(shared).constData(), 01777), 0);
        return shared;
    }
    QTemporaryDir dir;
};

TEST_F(WholeFile, LinkGoesToTheFileInAnotherDirectoryAndStaysALink) {
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral("elsewhere"))));
    Write(at(QStringLiteral("elsewhere/target.pdf")), "alt");
    ASSERT_EQ(::symlink("elsewhere/target.pdf", Name(at(QStringLiteral("link.pdf"))).constData()),
              0);
    EXPECT_EQ(WriteWholeFile(at(QStringLiteral("link.pdf")), "neu"), QString());
    EXPECT_EQ(Read(at(QStringLiteral("elsewhere/target.pdf"))), "neu");
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("link.pdf"))).isSymLink());
    EXPECT_EQ(OtherEntries(dir.path(), {"elsewhere", "link.pdf"}), QStringList());
    EXPECT_EQ(OtherEntries(at(QStringLiteral("elsewhere")), {"target.pdf"}), QStringList());
}

TEST_F(WholeFile, LinkOfADirectoryOnTheWayIsFollowedToTheFile) {
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral("real"))));
    ASSERT_EQ(::symlink("real", Name(at(QStringLiteral("via"))).constData()), 0);
    EXPECT_EQ(WriteWholeFile(at(QStringLiteral("via/../via/new.pdf")), "neu"), QString());
    EXPECT_EQ(Read(at(QStringLiteral("real/new.pdf"))), "neu");
}

TEST_F(WholeFile, OwnLinkInAStickyDirectoryIsFollowed) {
    const QString shared = sharedDirectory();
    Write(at(QStringLiteral("mine.txt")), "alt");
    ASSERT_EQ(::symlink("../mine.txt", Name(shared + QStringLiteral("/report.pdf")).constData()),
              0);
    EXPECT_EQ(WriteWholeFile(shared + QStringLiteral("/report.pdf"), "neu"), QString());
    EXPECT_EQ(Read(at(QStringLiteral("mine.txt"))), "neu");
}

// Another user's link needs a second user: only root can give a link away (lchown).
TEST_F(WholeFile, StrangersLinkInAStickyDirectoryIsNotFollowed) {
    if (!IsRoot())
        GTEST_SKIP() << "only root can give a link to another user";
    const QString shared = sharedDirectory();
    Write(at(QStringLiteral("precious.txt")), "kostbar");
    const QByteArray link = Name(shared + QStringLiteral("/report.pdf"));
    ASSERT_EQ(::symlink(Name(at(QStringLiteral("precious.txt"))).constData(), link.constData()), 0);
    ASSERT_EQ(::lchown(link.constData(), Nobody, Nobody), 0);
    const QString problem = WriteWholeFile(shared + QStringLiteral("/report.pdf"), "neu");
    EXPECT_TRUE(problem.contains(QStringLiteral("anderen Benutzer"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(shared + QStringLiteral("/report.pdf"))) << problem.toStdString();
    EXPECT_EQ(Read(at(QStringLiteral("precious.txt"))), "kostbar");
    EXPECT_TRUE(QFileInfo(shared + QStringLiteral("/report.pdf")).isSymLink());

    // The same for a link that stands for a directory on the way.
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral("private"))));
    const QByteArray directoryLink = Name(shared + QStringLiteral("/folder"));
    ASSERT_EQ(::symlink(Name(at(QStringLiteral("private"))).constData(), directoryLink.constData()),
              0);
    ASSERT_EQ(::lchown(directoryLink.constData(), Nobody, Nobody), 0);
    EXPECT_TRUE(WriteWholeFile(shared + QStringLiteral("/folder/report.pdf"), "neu")
                    .contains(QStringLiteral("ihr wird nicht gefolgt")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("private/report.pdf"))));
}

// The access control list in the form the kernel keeps it (system.posix_acl_access).
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};
QByteArray AclValue(std::initializer_list<AclEntry> entries) {
    QByteArray value;
    const std::uint32_t version = 2;
    value.append(reinterpret_cast<const char*>(&version), sizeof version);
    for (const AclEntry& entry : entries)
        value.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    return value;
}
constexpr std::uint16_t UserObject = 0x01, NamedUser = 0x02, GroupObject = 0x04, Mask = 0x10,
                        Other = 0x20;
constexpr std::uint32_t NoId = 0xffffffff;

QByteArray Attribute(const QString& path, const char* name) {
    QByteArray value(256, '\0');
    const ssize_t size =
        ::lgetxattr(Name(path).constData(), name, value.data(), static_cast<size_t>(value.size()));
    return size < 0 ? QByteArray("(none)") : value.left(size);
}

TEST_F(WholeFile, AccessControlListAndAttributesAreKeptAndTheGroupNotWidened) {
    const QString path = at(QStringLiteral("shared.pdf"));
    Write(path, "alt");
    // user::rw- user:65534:rw- group::r-- mask::rw- other::---
    const QByteArray acl = AclValue({{UserObject, 6, NoId},
                                     {NamedUser, 6, Nobody},
                                     {GroupObject, 4, NoId},
                                     {Mask, 6, NoId},
                                     {Other, 0, NoId}});
    if (::setxattr(Name(path).constData(), "system.posix_acl_access", acl.constData(),
                   static_cast<size_t>(acl.size()), 0) != 0)
        GTEST_SKIP() << "no ACLs on this file system: " << std::strerror(errno);
    ASSERT_EQ(::setxattr(Name(path).constData(), "user.herkunft", "Kalender", 8, 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(Name(path).constData(), &before), 0);

    EXPECT_EQ(WriteWholeFile(path, "neu"), QString());
    EXPECT_EQ(Read(path), "neu");
    EXPECT_EQ(Attribute(path, "system.posix_acl_access").toHex(), acl.toHex());
    EXPECT_EQ(Attribute(path, "user.herkunft"), "Kalender");
    struct stat after {};
    ASSERT_EQ(::stat(Name(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
}

void MakeOld(const QString& path) {
    const timespec twoDaysAgo{std::time(nullptr) - 2 * 24 * 60 * 60, 0};
    const timespec times[2] = {twoDaysAgo, twoDaysAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, Name(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST_F(WholeFile, TemporaryFileOfAKilledRunIsRemovedAtTheNextWrite) {
    struct Left {
        const char* name;
        bool old;
        bool removed;
    };
    const Left left[] = {
        {".report.pdf.Ab3xZ9", true, true},    // of an earlier run
        {".report.pdf.Young1", false, false},  // a run that may write now
        {".other.pdf.Ab3xZ9", true, false},    // of another file
        {".report.pdf.TooLong7", true, false}, // not of the program's making
        {"report.pdf.Ab3xZ9", true, false},
    };
    for (const Left& file : left) {
        Write(at(QString::fromLatin1(file.name)), "halb");
        if (file.old)
            MakeOld(at(QString::fromLatin1(file.name)));
    }
    // A directory of that name is no file of the program's.
    ASSERT_TRUE(QDir().mkdir(at(QStringLiteral(".report.pdf.Dir123"))));
    MakeOld(at(QStringLiteral(".report.pdf.Dir123")));

    EXPECT_EQ(WriteWholeFile(at(QStringLiteral("report.pdf")), "neu"), QString());
    for (const Left& file : left)
        EXPECT_EQ(QFileInfo::exists(at(QString::fromLatin1(file.name))), !file.removed)
            << file.name;
    EXPECT_TRUE(QFileInfo(at(QStringLiteral(".report.pdf.Dir123"))).isDir());
}

TEST_F(WholeFile, StrangersTemporaryFileStays) {
    if (!IsRoot())
        GTEST_SKIP() << "only root can give a file to another user";
    const QString theirs = at(QStringLiteral(".report.pdf.Ab3xZ9"));
    Write(theirs, "halb");
    ASSERT_EQ(::chown(Name(theirs).constData(), Nobody, Nobody), 0);
    MakeOld(theirs);
    EXPECT_EQ(WriteWholeFile(at(QStringLiteral("report.pdf")), "neu"), QString());
    EXPECT_TRUE(QFileInfo::exists(theirs));
}

} // namespace
