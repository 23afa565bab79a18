// The smallest Qt Widgets program with a window of Pirokel's size: what start-up is
// measured against. Built twice: bare, and with one line of text, which is what the
// font system's first use costs any window that shows text.
#include <QApplication>
#include <QWidget>
#ifdef WITH_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(335, 532);
#ifdef WITH_TEXT
    (new QLabel(QStringLiteral("Pirokel"), &window))->adjustSize();
#endif
    window.show();
    return application.exec();
}
