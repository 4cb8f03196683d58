#pragma once

#include <QString>
#include <QTranslator>

namespace kalender {

// Qt's own texts in German, whatever the system's language: the program's texts are German.
// Takes Qt's translations (qtbase_de.qm) where they are installed; the command-line parser's
// texts are also known here, so that --help and the option errors stay German without them.
class GermanTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Where Qt's German translations are looked for: qtbase_de.qm in Qt's translations directory.
QString QtGermanTranslationFile();

// Installs one GermanTranslator on the application object, which must exist; it loads
// QtGermanTranslationFile() if that exists and lives as long as the application.
void InstallGermanTranslation();

} // namespace kalender
