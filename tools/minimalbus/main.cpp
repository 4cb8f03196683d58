// The floor for the resident reminder process: a QtCore program with a connection to the session
// bus that idles in its event loop until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fputs("minimalbus: no session bus\n", stderr);
        return 1;
    }
    return QCoreApplication::exec();
}
