#include "windows/application/windowsapplication.h"

#include "app/germantranslation.h"
#include "check/displaycheck.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace kalender {

namespace {

// Qt ends the process with qFatal when no platform can be opened (a display that is named but
// cannot be reached). While the application object is being made, such a failure gives the
// program's own message and status 1; the other messages of that moment are held back and
// passed on once the application stands.
class PlatformFailureGuard {
public:
    PlatformFailureGuard() { previous_ = qInstallMessageHandler(&PlatformFailureGuard::Handle); }
    ~PlatformFailureGuard() {
        qInstallMessageHandler(previous_);
        for (const Held& message : held_) {
            const QMessageLogContext context(message.file.constData(), message.line,
                                             message.function.constData(),
                                             message.category.constData());
            previous_(message.type, context, message.text);
        }
        held_.clear();
    }
    PlatformFailureGuard(const PlatformFailureGuard&) = delete;
    PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            const QByteArray message = NoDisplayMessage().toUtf8();
            std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        held_.append({type, context.file, context.function, context.category, context.line, text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline QList<Held> held_;
};

} // namespace

std::unique_ptr<QApplication> OpenWindowsApplication(int& argc, char** argv) {
    std::unique_ptr<QApplication> app;
    {
        const PlatformFailureGuard guard;
        app = std::make_unique<QApplication>(argc, argv);
    }
    InstallGermanTranslation();
    return app;
}

} // namespace kalender
