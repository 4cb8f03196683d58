#include "files/keptzoom.h"

#include "model/zoomlevel.h"

#include "files/datadirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kalender {

namespace {
const QString ZoomKey = QStringLiteral("Zoom");
} // namespace

QString ZoomConfigFile(const QProcessEnvironment& environment) {
    QString base = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = HomeDirectory(environment);
        if (home.isEmpty())
            return QString(); // no home: the zoom is not kept
        base = QDir(home).filePath(QStringLiteral(".config"));
    }
    return QDir(base).filePath(QStringLiteral("kalender/kalender.conf"));
}

int ReadKeptZoom(const QString& file) {
    // QSettings would wait for ever on a FIFO: only a regular file is read.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return DefaultZoomPercent;
    const QSettings settings(file, QSettings::IniFormat);
    return ParseZoomPercent(settings.value(ZoomKey).toString()).value_or(DefaultZoomPercent);
}

bool KeepZoom(const QString& file, int percent) {
    // Reading a FIFO or a device would wait for ever, writing it would not keep the zoom.
    if (file.isEmpty() || (QFileInfo::exists(file) && !QFileInfo(file).isFile()) ||
        !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(ZoomKey, percent);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kalender
