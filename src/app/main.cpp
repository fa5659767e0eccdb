/*
 * Prepares the process before QApplication exists, then hands the restart loop a window factory.
 */
#include "app/MainWindow.h"
#include "app/xAppLoop.h"

#include <QApplication>

int main(int argc, char** argv)
{
    xAppLoop::prepare(argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(xAppLoop::applicationFont());
    return xAppLoop::run([] { return new MainWindow(Qt::Window, nullptr); });
}
