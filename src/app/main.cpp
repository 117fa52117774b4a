// Entry of the editor executable custom_mv_layout_tool.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("KIV-VELA Multiview Layout Editor Ver 1.0.7.7 Dev"));
    w.show();
    return app.exec();
}
