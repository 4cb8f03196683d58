#include "app/commandline.h"
#include "app/germantranslation.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace kalender;

namespace {

// Qt's texts are English unless a translator is installed on an application object.
class GermanTextsTest : public ::testing::Test {
protected:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

    static CommandLine Parse(QStringList arguments) {
        arguments.prepend(QStringLiteral("kalender"));
        return ParseCommandLine(arguments);
    }

private:
    int argc_ = 1;
    char name_[9] = "kalender";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

struct ErrorCase {
    const char* name;
    QStringList arguments;
    const char* german;
};

// Every error of the parser ends in the same line that sends the user to the help.
const ErrorCase ErrorCases[] = {
    {"UnknownOption", {"--bogus"}, "Unbekannte Option „bogus“."},
    {"UnknownOptions", {"--bogus", "-q"}, "Unbekannte Optionen: bogus, q."},
    {"MissingValue", {"--date"}, "Nach „--date“ fehlt der Wert."},
    {"UnexpectedValue", {"--list=ja"}, "Wert unerwartet nach „--list“."},
    {"UnexpectedArgument", {"--list", "heute"}, "Unerwartetes Argument „heute“."},
};

const char HelpPointer[] = "\n„kalender --help“ nennt alle Optionen.";

void ExpectGermanErrors() {
    for (const ErrorCase& error : ErrorCases) {
        QStringList arguments = error.arguments;
        arguments.prepend(QStringLiteral("kalender"));
        const CommandLine result = ParseCommandLine(arguments);
        EXPECT_EQ(result.action, CommandLine::Action::Error) << error.name;
        EXPECT_EQ(result.error, QString::fromUtf8(error.german) + QString::fromUtf8(HelpPointer))
            << error.name;
    }
}

void ExpectGermanHelp() {
    const QString help = CommandLineHelpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Aufruf: "))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("[Optionen]")));
    EXPECT_TRUE(help.contains(QStringLiteral("\nOptionen:\n")));
    EXPECT_FALSE(help.contains(QStringLiteral("Usage")));
    EXPECT_FALSE(help.contains(QStringLiteral("Options:")));
    // The option names stay as they are.
    EXPECT_TRUE(help.contains(QStringLiteral("--today-only")));
    // The values are named in German.
    for (const char* named : {"--data-dir <VERZEICHNIS>", "--date <TT.MM.JJJJ>", "--time <HH:MM>",
                              "--month <MM.JJJJ>", "--print-month <MM.JJJJ>", "--pdf <DATEI>",
                              "--zoom <PROZENT>", "--ics-years <JJJJ-JJJJ>"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(named))) << named;
    for (const char* english : {"<DIR>", "<FILE>", "YYYY", "<DD."})
        EXPECT_FALSE(help.contains(QString::fromUtf8(english))) << english;
}

} // namespace

TEST_F(GermanTextsTest, WithoutTranslatorQtsTextsAreEnglish) {
    // What the program would print without its translator: the cases below tell the two apart.
    EXPECT_TRUE(Parse({"--bogus"}).error.startsWith(QStringLiteral("Unknown option 'bogus'.")));
    EXPECT_TRUE(CommandLineHelpText().startsWith(QStringLiteral("Usage: ")));
}

TEST_F(GermanTextsTest, InstalledTranslationMakesParserTextsGerman) {
    InstallGermanTranslation();
    ExpectGermanErrors();
    ExpectGermanHelp();
}

TEST_F(GermanTextsTest, OwnTextsStandInWhenQtsTranslationIsMissing) {
    // A translator that loaded no file is what an installation without qtbase_de.qm gets.
    GermanTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    ExpectGermanErrors();
    ExpectGermanHelp();
}

// Qt's German file quotes with '…'; the program's own texts say the same with „…“.
TEST_F(GermanTextsTest, OwnTextsAreQtsOwnTranslationsWithGermanQuotes) {
    const QString file = QtGermanTranslationFile();
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "Qt's German translations are not installed: " << file.toStdString();
    QTranslator qt;
    ASSERT_TRUE(qt.load(file));
    const GermanTranslator own;
    for (const char* source :
         {"Usage: %1", "[options]", "Options:", "Arguments:", "Unknown option '%1'.",
          "Unknown options: %1.", "Missing value after '%1'.", "Unexpected value after '%1'.",
          "Displays version information.", "Displays help on commandline options."}) {
        QString expected = qt.translate("QCommandLineParser", source);
        EXPECT_FALSE(expected.isEmpty()) << source;
        expected.replace(QStringLiteral("'%1'"), QStringLiteral("„%1“"));
        EXPECT_EQ(own.translate("QCommandLineParser", source), expected) << source;
    }
    // Texts of other classes are left to Qt's file.
    EXPECT_TRUE(own.translate("QPlatformTheme", "Cancel").isEmpty());
}
