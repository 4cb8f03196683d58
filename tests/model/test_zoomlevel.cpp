/*
 * Checks the zoom from key press to kept setting: keys become commands, commands change a
 * percentage, and the percentage is written to a configuration file and read back. Values stay
 * between 100 and 300, and 100 is the answer whenever nothing usable is kept. The file tests work
 * in temporary folders, and the path tests pass their own environment, so the user's real setting
 * is not touched. The path rule and the reading and writing are separate functions, tested apart.
 */
#include "files/keptzoom.h"
#include "model/zoomlevel.h"

#include "support/fifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalender;

TEST(ZoomCommandForKeyTest, KeysAsKeyboardsSendThem) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ZoomCommand command;
    };
    // Control is required throughout. Shift is tolerated for plus and equals, because some layouts
    // need it to type them, but not for 0. The keypad flag makes no difference, while Alt or Meta
    // turns the key into no command.
    const Row rows[] = {
        {Qt::Key_Plus, Qt::ControlModifier, ZoomCommand::In},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, ZoomCommand::In}, // US "+"
        {Qt::Key_Equal, Qt::ControlModifier, ZoomCommand::In},
        {Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier, ZoomCommand::In}, // German "="
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, ZoomCommand::In},
        {Qt::Key_Minus, Qt::ControlModifier, ZoomCommand::Out},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, ZoomCommand::Out},
        {Qt::Key_0, Qt::ControlModifier, ZoomCommand::Reset},
        {Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, ZoomCommand::Reset},
        {Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier, ZoomCommand::None},
        {Qt::Key_Plus, Qt::NoModifier, ZoomCommand::None},
        {Qt::Key_Minus, Qt::ShiftModifier, ZoomCommand::None},
        {Qt::Key_0, Qt::NoModifier, ZoomCommand::None},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, ZoomCommand::None},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::MetaModifier, ZoomCommand::None},
        {Qt::Key_1, Qt::ControlModifier, ZoomCommand::None},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZoomCommandForKey(row.key, row.modifiers), row.command)
            << row.key << " " << row.modifiers.toInt();
}

// In and Out go to the next multiple of 25 in their direction, not simply 25 further: 110 goes in
// to 125 and out to 100. A value outside the bounds is first brought back to the nearest one, so
// 400 counts as 300 and Out gives 275. Even None does this, turning 50 into 100.
TEST(ApplyZoomCommandTest, StepsOfAQuarterBetweenTheBounds) {
    struct Row {
        int percent;
        ZoomCommand command;
        int result;
    };
    const Row rows[] = {
        {100, ZoomCommand::In, 125},   {125, ZoomCommand::In, 150},    {275, ZoomCommand::In, 300},
        {300, ZoomCommand::In, 300},   {300, ZoomCommand::Out, 275},   {125, ZoomCommand::Out, 100},
        {100, ZoomCommand::Out, 100},  {250, ZoomCommand::Reset, 100}, {110, ZoomCommand::In, 125},
        {110, ZoomCommand::Out, 100},  {140, ZoomCommand::Out, 125},   {290, ZoomCommand::In, 300},
        {150, ZoomCommand::None, 150}, {50, ZoomCommand::None, 100},   {400, ZoomCommand::Out, 275},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ApplyZoomCommand(row.percent, row.command), row.result)
            << row.percent << " " << int(row.command);
    // Nine steps up from 100 % reach 300 %, nine down come back.
    int percent = 100;
    // Eight steps of 25 cover the 200 points between the bounds.
    for (int i = 0; i < 8; ++i)
        percent = ApplyZoomCommand(percent, ZoomCommand::In);
    EXPECT_EQ(percent, 300);
    for (int i = 0; i < 8; ++i)
        percent = ApplyZoomCommand(percent, ZoomCommand::Out);
    EXPECT_EQ(percent, 100);
}

// Only digits are accepted, with leading zeros allowed: no blanks, sign, point, exponent or
// percent sign. A number out of range is refused, not clamped as in ApplyZoomCommand, so "301"
// gives no value instead of 300.
TEST(ParseZoomPercentTest, WholeNumbersFrom100To300) {
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("100")), 100);
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("150")), 150);
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("110")), 110);
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("300")), 300);
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("0150")), 150);
    for (const char* bad : {"99", "301", "0", "", " 150", "150 ", "150%", "1.5", "150.0", "-150",
                            "+150", "abc", "1e2", "99999"})
        EXPECT_EQ(ParseZoomPercent(QString::fromUtf8(bad)), std::nullopt) << bad;
}

// XDG_CONFIG_HOME wins over HOME only when it holds an absolute path. A relative or empty value is
// treated as if it were not set, and the path falls back to .config below HOME.
TEST(ZoomConfigFileTest, InTheUsersConfigurationFolder) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QStringLiteral("/home/anna"));
    EXPECT_EQ(ZoomConfigFile(env), QStringLiteral("/home/anna/.config/kalender/kalender.conf"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/etc/anna"));
    EXPECT_EQ(ZoomConfigFile(env), QStringLiteral("/etc/anna/kalender/kalender.conf"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("relative/dir"));
    EXPECT_EQ(ZoomConfigFile(env), QStringLiteral("/home/anna/.config/kalender/kalender.conf"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString());
    EXPECT_EQ(ZoomConfigFile(env), QStringLiteral("/home/anna/.config/kalender/kalender.conf"));
}

TEST(KeptZoomTest, KeptAndReadBack) {
    QTemporaryDir dir;
    // Neither folder of this path exists yet, so the first KeepZoom has to create both.
    const QString file = dir.filePath(QStringLiteral("config/kalender/kalender.conf"));
    EXPECT_EQ(ReadKeptZoom(file), 100); // nothing kept yet
    EXPECT_FALSE(QFile::exists(file));  // and reading creates nothing
    ASSERT_TRUE(KeepZoom(file, 175));
    EXPECT_EQ(ReadKeptZoom(file), 175);
    // A second write must replace the first value, not add to it.
    ASSERT_TRUE(KeepZoom(file, 125));
    EXPECT_EQ(ReadKeptZoom(file), 125);
    // Looks at the raw text to fix the key's spelling. A renamed key would still pass the
    // read-back above, but would lose the values users have already kept.
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("Zoom=125"));
}

TEST(KeptZoomTest, BadKeptValuesGive100) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kalender.conf"));
    // Covers a number out of range, a word, an empty value, a missing key and bytes that are no
    // settings text. 350 gives 100, not the nearest bound 300.
    for (const char* content : {"[General]\nZoom=350\n", "[General]\nZoom=abc\n",
                                "[General]\nZoom=\n", "[General]\nAnderes=150\n", "\x01\x02"}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        // Closing writes out the buffered text; without it ReadKeptZoom could still find an empty
        // file.
        out.close();
        EXPECT_EQ(ReadKeptZoom(file), 100) << content;
    }
}

TEST(KeptZoomTest, OnlyARegularFileIsReadOrWritten) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("kalender.conf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a fifo normally waits until the other end is opened too, so a call that tried it
    // could hang the whole test run.
    kalender::fixtures::WithoutBlockingOn(fifo, [&] {
        EXPECT_EQ(ReadKeptZoom(fifo), 100);
        EXPECT_FALSE(KeepZoom(fifo, 150));
    });
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile()); // left as it was
    // A folder under the file's name is the second kind of path that must be refused, for reading
    // and writing alike.
    const QString directory = dir.filePath(QStringLiteral("folder.conf"));
    ASSERT_TRUE(QDir().mkpath(directory));
    EXPECT_EQ(ReadKeptZoom(directory), 100);
    EXPECT_FALSE(KeepZoom(directory, 150));
}

TEST(ZoomConfigFileTest, WithoutHomeTheUserDatabaseNamesIt) {
    QProcessEnvironment env; // no HOME at all
    const QString file = ZoomConfigFile(env);
    // A path starting with "/.config" would mean that an empty home was joined as if it were a
    // folder, pointing at the root of the file system.
    EXPECT_FALSE(file.startsWith(QStringLiteral("/.config"))) << file.toStdString();
    EXPECT_TRUE(file.isEmpty() || file.endsWith(QStringLiteral("/.config/kalender/kalender.conf")))
        << file.toStdString();
    const passwd* entry = ::getpwuid(::geteuid());
    // A user id may have no entry in the user database, as is common in containers. The exact path
    // is compared only when there is an absolute home folder to compare with.
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        EXPECT_EQ(file, QDir(QFile::decodeName(entry->pw_dir))
                            .filePath(QStringLiteral(".config/kalender/kalender.conf")));
    }
}
