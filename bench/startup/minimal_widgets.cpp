// The yardstick: a borderless window of the deck's size with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Quillon"), nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(418, 143);
    window.show();
    return app.exec();
}
