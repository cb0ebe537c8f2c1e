// The yardstick for start-up time, idle cost and memory: a Qt Widgets
// program that shows one empty window of the size of the wizard's windows.
// Two options give the bench further yardsticks:
//   --label  the window shows one line of text, which is what makes Qt load
//            its font database and a font
//   --tick   a 10 ms timer with an empty handler runs, the cost of waking
//            up 100 times a second and nothing more
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(518, 340);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--label") == 0)
            (new QLabel(QStringLiteral("Please enter the filename of the file you wish to open:"), &window))->move(8, 64);
        else if (std::strcmp(argv[i], "--tick") == 0)
            timer.start(10);
    }
    window.show();
    return app.exec();
}
