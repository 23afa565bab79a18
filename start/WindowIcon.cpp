// Reading the window's icon cheaply, before the window's first paint.
#include "start/WindowIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

// Where the pictures come from and how they are read is chosen for the start-up. Asking the
// icon theme (QIcon::fromTheme) had Qt parse the themes' index.theme files through QSettings
// before the window existed: 29 M instructions, a quarter of the whole start-up. QIcon::addFile
// over all six sizes cost 9.8 M more, and handing them to the window 3 M. QImageReader loads
// every image format plugin to ask whether it reads the file, even when told the format,
// unless it is told not to guess. Three small pictures read this way cost under 1 M.
QIcon PirokelIcon()
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QString& picture : pictures.entryList(QDir::Files)) {
        QImageReader reader(pictures.filePath(picture), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
