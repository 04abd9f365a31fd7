#include "frmTabSindicato.h"

#include "frmTabInstituicao.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

namespace frmTabSindicato {

RecordWindowConfig Configuracao() {
  frmTabInstituicao::Janela j;
  j.tabela = QStringLiteral("Sindicato");
  j.titulo = QStringLiteral("Sindicatos");
  j.tituloFicha = QStringLiteral("Ficha do Sindicato");
  j.tituloLista = QStringLiteral("Lista dos Sindicatos");
  j.doRegisto = QStringLiteral("do Sindicato");
  j.descricaoRegisto = QStringLiteral("Data de Registo do Estabelecimento");
  j.vistasLista = 9060;
  j.vistasDetalhe = 9061;
  j.direito = DireitoSindicatos;
  return frmTabInstituicao::Configuracao(j);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmTabSindicato
