// The idle reference: a plain Qt Widgets window doing nothing, shown until it is ended.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("idle reference"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
