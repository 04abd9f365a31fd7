#include "frmTabSeguradora.h"

#include "frmTabInstituicao.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

namespace frmTabSeguradora {

RecordWindowConfig Configuracao() {
  frmTabInstituicao::Janela j;
  j.tabela = QStringLiteral("Seguradora");
  j.titulo = QStringLiteral("Seguradoras");
  j.tituloFicha = QStringLiteral("Ficha de dados da Apólice de Seguro");
  j.tituloLista = QStringLiteral("Lista das Apólices de Seguro");
  j.doRegisto = QStringLiteral("da Seguradora");
  j.descricaoRegisto = QStringLiteral("Data de Registo da Seguradora");
  j.vistasLista = 9030;
  j.vistasDetalhe = 9031;
  j.direito = DireitoSeguradoras;
  j.apolice = true;
  return frmTabInstituicao::Configuracao(j);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmTabSeguradora
