#pragma once

#include <QApplication>

#include <memory>

namespace kalender {

// The windows' application object, with Qt's texts in German. When no platform can be opened
// (Qt's qFatal while the object is made), prints the program's German message and ends the
// process with status 1 instead of Qt's abort.
std::unique_ptr<QApplication> OpenWindowsApplication(int& argc, char** argv);

} // namespace kalender
