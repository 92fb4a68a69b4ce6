// The yardstick of the start-up benchmark: a plain widgets window with one
// list, shown, and the event loop.

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QListWidget(&window));
    window.show();
    return app.exec();
}
