#include "frmTabLocalTrab.h"

#include "frmTabEstrutura.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

namespace frmTabLocalTrab {

RecordWindowConfig Configuracao() {
  frmTabEstrutura::Janela j;
  j.tabela = QStringLiteral("LocalTrabalho");
  j.colunaId = QStringLiteral("IdLocalTrabalho");
  j.colunaCodigo = QStringLiteral("CodLocalTrabalho");
  j.colunaNome = QStringLiteral("DescLocalTrabalho");
  j.titulo = QStringLiteral("Locais de Trabalho");
  j.tituloFicha = QStringLiteral("Ficha do Local de Trabalho");
  j.tituloLista = QStringLiteral("Lista dos Locais de Trabalho");
  j.descricaoCodigo = QStringLiteral("Código do Local de Trabalho");
  j.descricaoNome = QStringLiteral("Designação do Local de Trabalho");
  // The views are one pool with the sections window's.
  j.vistasLista = 2212;
  j.vistasDetalhe = 2213;
  j.direito = DireitoLocais;
  j.largura = 9660;
  j.altura = 6990;
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdLocalTrabalho")},
                   {QStringLiteral("CCusto"), QStringLiteral("IdLocalTrabalho")}};
  return frmTabEstrutura::Configuracao(j);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmTabLocalTrab
