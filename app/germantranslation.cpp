/*
 * Answers Qt's requests for translated text from a small built-in table first and from Qt's own
 * German file second. InstallGermanTranslation hangs the translator on the application, and it has
 * to run before the texts are made, since they are looked up at that moment.
 */
#include "app/germantranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cstring>

namespace kalender {

namespace {

struct OwnText {
    const char* context;
    // Must equal Qt's source text character for character, or the entry is not found. Placeholders
    // such as %1 stay in the German text, because the parser fills them in afterwards.
    const char* source;
    const char* german;
};

// The command-line parser's texts as Qt's German translation has them, with the German quotes
// that every message of the program uses. They stand before Qt's file, whose quotes are '…'.
constexpr OwnText OwnTexts[] = {
    {"QCommandLineParser", "Usage: %1", "Aufruf: %1"},
    {"QCommandLineParser", "[options]", "[Optionen]"},
    {"QCommandLineParser", "Options:", "Optionen:"},
    {"QCommandLineParser", "Arguments:", "Argumente:"},
    {"QCommandLineParser", "Unknown option '%1'.", "Unbekannte Option \u201e%1\u201c."},
    {"QCommandLineParser", "Unknown options: %1.", "Unbekannte Optionen: %1."},
    {"QCommandLineParser", "Missing value after '%1'.", "Nach \u201e%1\u201c fehlt der Wert."},
    {"QCommandLineParser", "Unexpected value after '%1'.", "Wert unerwartet nach \u201e%1\u201c."},
    {"QCommandLineParser", "Displays version information.", "Zeigt Versionsinformation an."},
    {"QCommandLineParser", "Displays help on commandline options.",
     "Zeigt Hilfe zu den Kommandozeilenoptionen an."},
};

} // namespace

QString GermanTranslator::translate(const char* context, const char* sourceText,
                                    const char* disambiguation, int n) const {
    // Either pointer may be null, which strcmp does not allow.
    if (context != nullptr && sourceText != nullptr) {
        for (const OwnText& own : OwnTexts) {
            if (std::strcmp(own.context, context) == 0 && std::strcmp(own.source, sourceText) == 0)
                return QString::fromUtf8(own.german);
        }
    }
    // With no file loaded this gives a null string, and Qt shows the source text.
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

QString QtGermanTranslationFile() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
}

void InstallGermanTranslation() {
    auto* translator = new GermanTranslator(QCoreApplication::instance());
    const QString file = QtGermanTranslationFile();
    // The result of load() is ignored because the translator is useful without the file: the table
    // still answers.
    if (QFileInfo::exists(file))
        (void)translator->load(file);
    QCoreApplication::installTranslator(translator);
}

} // namespace kalender
