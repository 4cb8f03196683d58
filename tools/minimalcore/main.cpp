// The floor for the terminal's modes: a program that makes a QCoreApplication and ends.
#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    return 0;
}
