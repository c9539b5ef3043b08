// tevomain: starts the program and shows the main frame.
//
// With no display the program refuses to start rather than run invisibly;
// run.sh passes --offscreen only when the user asks for a headless start.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char **argv)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform && *platform && std::string_view(platform) != "xcb"
                          && std::string_view(platform) != "wayland";
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "tevomain: no display is available (DISPLAY is not set).\n"
                             "Start it from a desktop session, or with ./run.sh --offscreen for a headless run.\n");
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Tevo Accounts"));
    frame.setCentralWidget(new QMdiArea(&frame));
    frame.resize(960, 640);
    frame.show();
    return app.exec();
}
