#include "files/keptzoom.h"

#include "model/zoomlevel.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kalender {

namespace {
const QString ZoomKey = QStringLiteral("Zoom");
} // namespace

QString ZoomConfigFile(const QProcessEnvironment& environment) {
    QString base = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir(environment.value(QStringLiteral("HOME"), QDir::homePath()))
                   .filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("kalender/kalender.conf"));
}

int ReadKeptZoom(const QString& file) {
    if (!QFileInfo::exists(file))
        return DefaultZoomPercent;
    const QSettings settings(file, QSettings::IniFormat);
    return ParseZoomPercent(settings.value(ZoomKey).toString()).value_or(DefaultZoomPercent);
}

bool KeepZoom(const QString& file, int percent) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(ZoomKey, percent);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kalender
