// Quorvent: builds the application, registers what the modules do at start
// and hands over to the start routine, which runs until the user leaves.
#include "app/Aplicacao.h"
#include "app/Localizacao.h"
#include "app/Qvt2004Principal.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/StandardDialogs.h"
#include "shell/ClsAppContexto.h"

#include <QApplication>

int main(int argc, char **argv) {
  Localizacao::PreparaAmbiente();
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Quorvent"));
  QCoreApplication::setApplicationName(QStringLiteral("Quorvent"));
  QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                              .arg(ClsAppContexto::VersaoMaior)
                                              .arg(ClsAppContexto::VersaoMenor)
                                              .arg(ClsAppContexto::VersaoRevisao));
  // The start routine decides when the program ends, not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  Localizacao::Aplica();
  // Questions and errors of every layer reach the user through the real dialogs.
  StandardDialogs dialogos;
  DialogService::install(&dialogos);

  Aplicacao::registaModulos();
  const int saida = Qvt2004Principal::Arranque();
  DbConnection::fechaLivres();
  return saida;
}
