#pragma once

// Helpers shared by the window tests: finding a control by its designed name, and writing a
// data file as the user's editor leaves it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QWidget>

namespace kalender::windowtests {

// The control of that object name; a missing one ends the test, as nothing after it can hold.
template <typename T = QWidget> T* Control(const QWidget* window, const QString& name) {
    T* control = window->findChild<T*>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// Lines in Windows-1252, each ended by CR LF.
inline void WriteDataFile(const QString& directory, const QString& name, const QStringList& lines) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QByteArray(encoder.encode(line)) + "\r\n";
    QFile file(QDir(directory).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(bytes);
}

} // namespace kalender::windowtests
