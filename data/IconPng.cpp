// Writes the window's icon as the 32 x 32 PNG that desktop menus take: IconPng OUTPUT.png
#include "ui/PirokelIcon.xpm"

#include <QImage>

int main(int argc, char* argv[])
{
    return argc == 2 && QImage(PirokelIcon_xpm).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
