#include "files/datadirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <pwd.h>
#include <unistd.h>

using namespace kalender;

namespace {

const QStringList kDataFiles{"SETTING.TXT", "CALENDAR.TXT", "BIRTHDAY.TXT", "XTRADATE.TXT",
                             "INFO.TXT"};

void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installation laid out like <prefix>/bin and <prefix>/share/kalender/sample, and a home of
// its own, so that no test touches the real per-user directory.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(home()));
        environment_.insert("HOME", home());
    }

    QString programDir() const { return root_.filePath("prefix/bin"); }
    QString sampleDir() const { return root_.filePath("prefix/share/kalender/sample"); }
    QString home() const { return root_.filePath("home"); }
    QString userDir() const { return home() + "/.local/share/kalender"; }
    QString path(const QString& relative) const { return root_.filePath(relative); }

    void installSamples() const {
        for (const QString& name : kDataFiles)
            WriteFile(sampleDir() + '/' + name, "sample " + name.toLatin1() + "\r\n");
    }

    DataDirectoryChoice choose(const std::optional<QString>& commandLine = std::nullopt) const {
        return ChooseDataDirectory(commandLine, programDir(), environment_);
    }

    QTemporaryDir root_;
    QProcessEnvironment environment_;
};

} // namespace

TEST_F(DataDirectoryTest, EachRuleWinsOverTheLaterOnes) {
    WriteFile(programDir() + "/SETTING.TXT", "ShowBoth\r\n");
    environment_.insert("KALENDER_DATA_DIR", path("from-env"));

    const DataDirectoryChoice commandLine = choose(path("from-option"));
    EXPECT_EQ(commandLine.path, path("from-option"));
    EXPECT_EQ(commandLine.reason, "angegeben mit --data-dir");

    const DataDirectoryChoice fromEnvironment = choose();
    EXPECT_EQ(fromEnvironment.path, path("from-env"));
    EXPECT_EQ(fromEnvironment.reason, "aus der Umgebungsvariablen KALENDER_DATA_DIR");

    environment_.insert("KALENDER_DATA_DIR", ""); // set but empty counts as unset
    const DataDirectoryChoice portable = choose();
    EXPECT_EQ(portable.path, programDir());
    EXPECT_EQ(portable.reason, "Programmverzeichnis mit eigenen Daten");

    QFile::remove(programDir() + "/SETTING.TXT");
    EXPECT_EQ(choose().path, userDir());
    // None of the earlier rules creates anything.
    EXPECT_FALSE(QFileInfo::exists(path("from-option")));
    EXPECT_FALSE(QFileInfo::exists(path("from-env")));
}

struct PortableCase {
    const char* name;
    QStringList files;
    bool portable;
};

class PortableCopyTest : public DataDirectoryTest,
                         public ::testing::WithParamInterface<PortableCase> {};

TEST_P(PortableCopyTest, ProgramDirectoryWithDataIsUsed) {
    for (const QString& name : GetParam().files)
        WriteFile(programDir() + '/' + name, "x\r\n");
    const DataDirectoryChoice choice = choose();
    EXPECT_EQ(choice.path, GetParam().portable ? programDir() : userDir());
    EXPECT_EQ(choice.perUser, !GetParam().portable);
    EXPECT_FALSE(QFileInfo::exists(userDir())); // choosing creates nothing
}

INSTANTIATE_TEST_SUITE_P(
    Files, PortableCopyTest,
    ::testing::Values(PortableCase{"settings_only", {"SETTING.TXT"}, true},
                      PortableCase{"birthdays_only", {"BIRTHDAY.TXT"}, true},
                      PortableCase{"appointments_only", {"CALENDAR.TXT"}, true},
                      PortableCase{"special_days_only", {"XTRADATE.TXT"}, true},
                      PortableCase{"help_only", {"INFO.TXT"}, false},
                      PortableCase{"other_case", {"setting.txt"}, false},
                      PortableCase{"empty", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PerUserCase {
    const char* name;
    const char* xdgDataHome; // nullptr: unset
    const char* expected;    // below the temporary root
    const char* origin;
};

class PerUserDirectoryTest : public DataDirectoryTest,
                             public ::testing::WithParamInterface<PerUserCase> {};

TEST_P(PerUserDirectoryTest, FollowsXdgDataHome) {
    if (GetParam().xdgDataHome)
        environment_.insert("XDG_DATA_HOME",
                            QString(GetParam().xdgDataHome).replace("@", root_.path()));
    const DataDirectoryChoice choice = choose();
    EXPECT_EQ(choice.path, path(GetParam().expected));
    EXPECT_TRUE(choice.reason.startsWith(QString("Benutzerverzeichnis (") + GetParam().origin))
        << choice.reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(choice.path));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, PerUserDirectoryTest,
    ::testing::Values(
        PerUserCase{"unset", nullptr, "home/.local/share/kalender", "~/.local/share"},
        PerUserCase{"empty", "", "home/.local/share/kalender", "~/.local/share"},
        PerUserCase{"relative_is_ignored", "data", "home/.local/share/kalender", "~/.local/share"},
        PerUserCase{"absolute", "@/xdg", "xdg/kalender", "$XDG_DATA_HOME"},
        PerUserCase{"absolute_unclean", "@/xdg/./", "xdg/kalender", "$XDG_DATA_HOME"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataDirectoryTest, ChoosingNamesAMissingDirectoryAndCreatesNothing) {
    installSamples();
    const DataDirectoryChoice choice = choose();
    EXPECT_EQ(choice.path, userDir());
    EXPECT_TRUE(choice.perUser);
    EXPECT_EQ(choice.reason,
              QString("Benutzerverzeichnis (~/.local/share/kalender); existiert noch nicht, der "
                      "erste Start der Fenster legt es an und f\u00fcllt es mit den "
                      "Beispieldateien aus ") +
                  sampleDir());
    EXPECT_FALSE(QFileInfo::exists(home() + "/.local"));
}

TEST_F(DataDirectoryTest, SeedingFillsANewDirectoryOnceFromTheSamples) {
    installSamples();
    const SeedResult first = SeedDataDirectory(choose(), programDir());
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.copied, 5);
    for (const QString& name : kDataFiles)
        EXPECT_EQ(ReadFile(userDir() + '/' + name), ReadFile(sampleDir() + '/' + name))
            << name.toStdString();
    EXPECT_EQ(choose().reason, "Benutzerverzeichnis (~/.local/share/kalender)");

    // The user edits one file and deletes another; later starts keep both decisions.
    WriteFile(userDir() + "/SETTING.TXT", "ShowMessage\r\n");
    ASSERT_TRUE(QFile::remove(userDir() + "/INFO.TXT"));
    const SeedResult second = SeedDataDirectory(choose(), programDir());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.copied, 0);
    EXPECT_EQ(ReadFile(userDir() + "/SETTING.TXT"), "ShowMessage\r\n");
    EXPECT_FALSE(QFileInfo::exists(userDir() + "/INFO.TXT"));
}

TEST_F(DataDirectoryTest, AnEmptyPerUserDirectoryIsFilledAtTheNextSeeding) {
    // The samples were missing when the directory was made.
    ASSERT_TRUE(QDir().mkpath(userDir()));
    WriteFile(userDir() + "/notes.txt", "not a data file");
    EXPECT_TRUE(choose().reason.contains("noch leer")) << choose().reason.toStdString();
    EXPECT_EQ(SeedDataDirectory(choose(), programDir()).copied, 0);
    installSamples();
    const SeedResult seeded = SeedDataDirectory(choose(), programDir());
    EXPECT_FALSE(seeded.created);
    EXPECT_EQ(seeded.copied, 5);
    EXPECT_EQ(ReadFile(userDir() + "/notes.txt"), "not a data file");
    EXPECT_EQ(ReadFile(userDir() + "/CALENDAR.TXT"), "sample CALENDAR.TXT\r\n");
}

TEST_F(DataDirectoryTest, SeedingLeavesOtherChoicesAndUnwritablePlacesAlone) {
    installSamples();
    WriteFile(path("blocker"), "a file where a directory should be");
    environment_.insert("XDG_DATA_HOME", path("blocker"));
    const DataDirectoryChoice blocked = choose();
    EXPECT_EQ(blocked.path, path("blocker/kalender"));
    const SeedResult none = SeedDataDirectory(blocked, programDir());
    EXPECT_FALSE(none.created);
    EXPECT_EQ(none.copied, 0);

    ASSERT_TRUE(QDir().mkpath(path("mine")));
    EXPECT_EQ(SeedDataDirectory(choose(path("mine")), programDir()).copied, 0);
    EXPECT_TRUE(QDir(path("mine")).isEmpty());
}

struct NamedDirectoryCase {
    const char* name;
    bool fromEnvironment;
    const char* target;  // below the temporary root; "file" is a file, "dir" a directory
    const char* message; // empty: no problem
};

class NamedDataDirectoryTest : public DataDirectoryTest,
                               public ::testing::WithParamInterface<NamedDirectoryCase> {};

TEST_P(NamedDataDirectoryTest, ANamedDirectoryMustBeOne) {
    WriteFile(path("file"), "x");
    ASSERT_TRUE(QDir().mkpath(path("dir")));
    const QString target = path(GetParam().target);
    std::optional<QString> option;
    if (GetParam().fromEnvironment)
        environment_.insert("KALENDER_DATA_DIR", target);
    else
        option = target;
    QString expected = QString::fromUtf8(GetParam().message);
    expected.replace("@", target);
    EXPECT_EQ(NamedDataDirectoryProblem(option, environment_), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NamedDataDirectoryTest,
    ::testing::Values(
        NamedDirectoryCase{"option_dir", false, "dir", ""},
        NamedDirectoryCase{"option_missing", false, "none",
                           "Das Datenverzeichnis \u201e@\u201c (angegeben mit --data-dir) "
                           "existiert nicht."},
        NamedDirectoryCase{"option_file", false, "file",
                           "Das Datenverzeichnis \u201e@\u201c (angegeben mit --data-dir) ist "
                           "kein Verzeichnis."},
        NamedDirectoryCase{"environment_dir", true, "dir", ""},
        NamedDirectoryCase{"environment_file", true, "file",
                           "Das Datenverzeichnis \u201e@\u201c (aus der Umgebungsvariablen "
                           "KALENDER_DATA_DIR) ist kein Verzeichnis."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataDirectoryTest, WithoutANamedDirectoryThereIsNoProblem) {
    EXPECT_EQ(NamedDataDirectoryProblem(std::nullopt, environment_), QString());
}

TEST_F(DataDirectoryTest, CopyNeverOverwritesAndMakesCopiesWritable) {
    installSamples();
    ASSERT_TRUE(QFile::setPermissions(sampleDir() + "/CALENDAR.TXT", QFileDevice::ReadOwner |
                                                                         QFileDevice::ReadGroup |
                                                                         QFileDevice::ReadOther));
    WriteFile(sampleDir() + "/README", "not a data file");
    const QString target = path("target");
    WriteFile(target + "/SETTING.TXT", "mine\r\n");

    EXPECT_EQ(CopyMissingSampleFiles(sampleDir(), target), 4);
    EXPECT_EQ(ReadFile(target + "/SETTING.TXT"), "mine\r\n");
    EXPECT_EQ(ReadFile(target + "/BIRTHDAY.TXT"), "sample BIRTHDAY.TXT\r\n");
    EXPECT_TRUE(QFile::permissions(target + "/CALENDAR.TXT") & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(target + "/README"));

    WriteFile(target + "/BIRTHDAY.TXT", "edited\r\n");
    EXPECT_EQ(CopyMissingSampleFiles(sampleDir(), target), 0);
    EXPECT_EQ(ReadFile(target + "/BIRTHDAY.TXT"), "edited\r\n");
}

TEST(InstalledSampleDirectory, LiesBesideTheProgramsBinDirectory) {
    EXPECT_EQ(InstalledSampleDirectory("/usr/bin"), "/usr/share/kalender/sample");
    EXPECT_EQ(InstalledSampleDirectory("/opt/kalender/bin/"),
              "/opt/kalender/share/kalender/sample");
    EXPECT_EQ(InstalledSampleDirectory("/usr/local/bin/../bin"),
              "/usr/local/share/kalender/sample");
}

// A home directory that is missing or relative is never taken as written: root's would become
// "/" or the working directory.
TEST(HomeDirectoryTest, FromTheEnvironmentOrTheUserDatabase) {
    const passwd* entry = ::getpwuid(::geteuid());
    const QString fromDatabase =
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/'
            ? QFile::decodeName(entry->pw_dir)
            : QString();
    struct Case {
        std::optional<QString> home;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/home/anna"), QStringLiteral("/home/anna")},
        {std::nullopt, fromDatabase},
        {QString(), fromDatabase},
        {QStringLiteral("relativ"), fromDatabase},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        if (c.home)
            environment.insert(QStringLiteral("HOME"), *c.home);
        EXPECT_EQ(HomeDirectory(environment), c.expected)
            << c.home.value_or("<unset>").toStdString();
        const QString perUser = PerUserDataDirectory(environment);
        EXPECT_EQ(perUser, c.expected.isEmpty()
                               ? QString()
                               : c.expected + QStringLiteral("/.local/share/kalender"));
    }
}

TEST(DataDirectoryChoiceTest, ANamedDirectoryIsTakenAsWritten) {
    QTemporaryDir root;
    const QString named = root.filePath(QStringLiteral("d "));
    const DataDirectoryChoice choice = ChooseDataDirectory(named, QString(), QProcessEnvironment());
    EXPECT_EQ(choice.path, named);
}
