// Quorvent: builds the application and hands over to the start routine.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Quorvent"));
  QCoreApplication::setApplicationName(QStringLiteral("Quorvent"));
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Quorvent"));
  auto *l = new QLabel(QStringLiteral("Quorvent"), &w);
  l->setAlignment(Qt::AlignCenter);
  w.setCentralWidget(l);
  w.resize(1024, 700);
  w.show();
  return app.exec();
}
