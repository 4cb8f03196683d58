/*
 * Checks the way from the program to a module and on to the running state. Arguments builds a
 * C-style call as main() would see it, CommandLineOfCall turns that call back into a CommandLine
 * or refuses it, and MakeRunState makes the clock, file paths and flags from a parsed command
 * line. The call only borrows its argument pointers, so the Arguments object must outlive each use
 * of it.
 */
#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "files/programstate.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kalender;

namespace {

// The arguments as main() gets them: writable C strings that outlive the call.
struct Arguments {
    // The parameter hides the member of the same name and is empty-handed after the move, so the
    // loop must go through this->texts. Pointers are taken only once the strings are in their
    // final place.
    explicit Arguments(std::vector<std::string> texts) : texts(std::move(texts)) {
        for (std::string& text : this->texts)
            pointers.push_back(text.data());
        // Ends the array as argv ends; argc is taken from texts and does not count this entry.
        pointers.push_back(nullptr);
    }
    KalenderModuleCall Call(int version = KALENDER_MODULE_VERSION, int displayMode = -1) {
        return {version, static_cast<int>(texts.size()), pointers.data(), displayMode};
    }
    // The pointers lead into these strings, so neither vector may change afterwards, and a copied
    // Arguments would still point into the original's strings.
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

} // namespace

// A module reads from the call's arguments what the program read from its own.
TEST(CommandLineOfCall, ReadsTheProgramsCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLine::Action action;
    };
    const Case cases[] = {
        {{"kalender"}, CommandLine::Action::Windows},
        {{"kalender", "--notify", "--today-only"}, CommandLine::Action::Notify},
        {{"kalender", "--ics", "--ics-years", "2026-2027", "--date", "20.12.2026"},
         CommandLine::Action::Ics},
        {{"kalender", "--print", "astro", "--data-dir", "/tmp/ä ö"}, CommandLine::Action::Print},
        {{"kalender", "--list", "--pdf", "/tmp/out.pdf"}, CommandLine::Action::List},
    };
    for (const Case& c : cases) {
        Arguments arguments(c.arguments);
        const KalenderModuleCall call = arguments.Call();
        const std::optional<CommandLine> read = CommandLineOfCall(call, "kalender_test");
        ASSERT_TRUE(read.has_value()) << c.arguments.back();
        // Parsing the same argc and argv directly gives the reference, so the comparisons below
        // catch a field lost on the way through the call.
        const CommandLine direct = ParseCommandLine(ArgumentsOf(call.argc, call.argv));
        EXPECT_EQ(read->action, c.action) << c.arguments.back();
        EXPECT_EQ(read->action, direct.action);
        EXPECT_EQ(read->todayOnly, direct.todayOnly);
        EXPECT_EQ(read->date, direct.date);
        EXPECT_EQ(read->dataDirectory, direct.dataDirectory);
        EXPECT_EQ(read->pdfFile, direct.pdfFile);
        EXPECT_EQ(read->icsFirstYear, direct.icsFirstYear);
    }
}

// A module of another build refuses the call rather than read a struct it does not know.
TEST(CommandLineOfCall, RefusesAnotherVersion) {
    Arguments arguments({"kalender", "--list"});
    // Older, newer and negative numbers are all refused: the version must match exactly, not
    // merely be high enough.
    for (const int version : {0, KALENDER_MODULE_VERSION + 1, -1}) {
        // Each capture must be closed by GetCapturedStderr before the next round starts another.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CommandLineOfCall(arguments.Call(version), "kalender_ics").has_value());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("das Modul kalender_ics passt nicht zum Programm"),
                  std::string::npos)
            << message;
    }
}

// The one way a state is made: the command line's data directory and clock; the file lines kept
// for --ics alone.
TEST(MakeRunState, FollowsTheCommandLine) {
    // QCoreApplication keeps referring to argc and argv, so they are declared before it and
    // destroyed after it.
    int argc = 1;
    char name[] = "kalender";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path();
    for (const char* mode : {"--list", "--ics", "--month"}) {
        QStringList arguments{"kalender", "--data-dir", path, "--date", "09.08.1999"};
        arguments << QString::fromLatin1(mode);
        // Of the three modes only --month takes a value; without one the parse would end in an
        // error.
        if (QLatin1StringView(mode) == QLatin1StringView("--month"))
            arguments << "08.1999";
        const CommandLine commandLine = ParseCommandLine(arguments);
        ASSERT_NE(commandLine.action, CommandLine::Action::Error)
            << commandLine.error.toStdString();
        const auto state = MakeRunState(commandLine);
        EXPECT_EQ(state->clock.today(), QDate(1999, 8, 9)) << mode;
        EXPECT_EQ(state->files.path(QStringLiteral("CALENDAR.TXT")),
                  path + QStringLiteral("/CALENDAR.TXT"))
            << mode;
        // True for --ics and false for --list and --month, so a flag that is constantly on or off
        // fails in one of the rounds.
        EXPECT_EQ(state->keepSources, commandLine.action == CommandLine::Action::Ics) << mode;
    }
}
