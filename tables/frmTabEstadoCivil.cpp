#include "frmTabEstadoCivil.h"

#include "LugaresSchema.h"
#include "RegistoEmUso.h"
#include "frmTabEstrutura.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

namespace frmTabEstadoCivil {

RecordWindowConfig Configuracao() {
  frmTabEstrutura::Janela j;
  j.tabela = QStringLiteral("EstadoCivil");
  j.colunaId = QStringLiteral("IdEstadoCivil");
  j.colunaCodigo = QStringLiteral("CodEstadoCivil");
  j.colunaNome = QStringLiteral("DescEstadoCivil");
  j.titulo = QStringLiteral("Estado Civil");
  j.tituloFicha = QStringLiteral("Ficha do Estado Civil");
  j.tituloLista = QStringLiteral("Lista dos Estados Cívis");
  j.descricaoCodigo = QStringLiteral("Código do Estado Civil");
  j.descricaoNome = QStringLiteral("Designação do Estado Civil");
  j.vistasLista = 1223;
  j.vistasDetalhe = 1224;
  j.direito = DireitoEstadoCivil;
  j.largura = 9660;
  j.altura = 6990;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  // The list printed under the window's title.
  c.cabecalho1Lista = j.titulo;
  c.podeEliminar = RegistoEmUso::Referido(
      j.tabela, j.colunaId, j.colunaCodigo,
      {{QStringLiteral("Funcionario"), QStringLiteral("IdEstadoCivil"), QStringLiteral("Funcionários")}});
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmTabEstadoCivil
