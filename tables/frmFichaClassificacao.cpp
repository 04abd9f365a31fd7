#include "frmFichaClassificacao.h"

#include "core/Sessao.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "shell/RecordStore.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QSpinBox>

namespace FichaClassificacao {

RecordWindowConfig Configuracao(const Definicao &t) {
  DefinicaoTabelaReferencia d;
  d.tabela = t.tabela;
  d.colunaId = t.colunaId;
  d.colunaCodigo = t.colunaCodigo;
  d.colunaNome = t.colunaNome;
  d.titulo = t.titulo;
  d.tituloLista = t.tituloLista;
  d.descricaoCodigo = t.descricaoCodigo;
  d.descricaoNome = t.descricaoNome;
  d.semNome = t.semNome;
  d.formVistas = t.formVistas;
  d.direito = t.direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = TabelaReferencia::PastaGeral();
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = t.tituloFicha;
  c.larguraMinima = 9210;
  c.alturaMinima = 6765;
  c.codigoLista.description = t.descricaoCodigo;
  c.codigoLista.groupPrefix = QStringLiteral("Código : ");
  // The employees of the record on a tab of their own, read when it shows.
  const QString funcionarios = QStringLiteral("Funcionários");
  c.ficha.pastas << funcionarios;
  DetalheFicha f = TabelaReferencia::Funcionarios(t.colunaId, t.formDetalhes, funcionarios);
  f.lerAoMostrar = true;
  c.detalhes << f;
  c.podeEliminar = Classificacoes::EmUso(t.tabela, t.colunaId, t.colunaCodigo, t.referencias);
  return c;
}

void AnoActualizacao(RecordWindowConfig &c, const QString &coluna, const QString &legenda, int linha) {
  const Controlo<QSpinBox> ano = c.ficha.inteiro(coluna, legenda, em(TabelaReferencia::PastaGeral(), linha))
                                     .nome(QStringLiteral("EcrValor_1"))
                                     .limites(0, 9999);
  c.preparaJanela += [ano](RecordWindow &w) {
    if (QSpinBox *s = ano.em(w))
      s->setSpecialValueText(QStringLiteral("0000")); // no year of update
  };
}

void ClasseBS(RecordWindowConfig &c, const QString &coluna, const QString &legenda, const QStringList &classes,
              const Lugar &lugar, const QString &descricao) {
  const Controlo<QComboBox> lista = c.ficha.lista(coluna, legenda, classes, lugar)
                                        .nome(QStringLiteral("EcrList_1"))
                                        .valorNovo(0)
                                        .naLista(QStringLiteral("B.Social"), 1200, descricao, QStringLiteral("Tipo: "),
                                                 QStringLiteral("N/ Definido"));
  c.carregaFicha += [lista, coluna](RecordWindow &w, const QSqlRecord &linha) {
    QComboBox *l = lista.em(w);
    if (!l)
      return;
    const QVariant v = linha.value(coluna);
    const int n = v.isNull() ? 0 : v.toInt();
    if (n >= 0 && n < l->count()) {
      l->setCurrentIndex(n);
      return;
    }
    l->setCurrentIndex(-1);
    CV2004RotinasBase::Mensagem(QStringLiteral("Valor %1 no campo %2 é inválido!").arg(n).arg(coluna),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  };
}

RecordWindowConfig::ComandoBarra ImportarLista(const ListasClassificacoes::Lista &lista) {
  return {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Lista Oficial"),
          [lista](RecordWindow &w) {
            const QString titulo = w.Config().titulo;
            if (!TabelaReferencia::PodeEscrever(w.Config())) {
              CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
              return;
            }
            DbConnection *cn = w.Ligacao();
            if (!cn)
              return;
            QString nome, nomeCurto;
            QString filtro =
                QStringLiteral("Listas oficiais (*.csv;*.txt;*.mdb)|*.csv;*.txt;*.mdb|Todos os ficheiros|*.*");
            bool soLeitura = false;
            int indice = 1, opcoes = 0;
            if (!CV2004CommonDlg::DialogoAbrir(nome, nomeCurto, true, false, soLeitura, true, filtro, indice, QString(),
                                               QStringLiteral("Importar Lista Oficial"), QStringLiteral("csv"), &w,
                                               opcoes) ||
                nome.isEmpty())
              return;
            ListaOficial::Carimbo carimbo;
            carimbo.utilizador = cls2004UserGab::atual().Codigo();
            carimbo.data = Sessao::atual().DataTrabalho;
            ListaOficial::Resumo resumo;
            QString erro;
            if (!ListasClassificacoes::Importa(*cn, lista, nome, carimbo, resumo, erro)) {
              CV2004RotinasBase::Mensagem(erro + QStringLiteral("\nNada foi importado."), titulo, 4, 0, &w);
              return;
            }
            CV2004RotinasBase::Mensagem(ListaOficial::TextoResumo(resumo), titulo, 1, 0, &w);
            w.CarregaLista(false);
          }};
}

void Regista(const char *classe, RecordWindowConfig (*configuracao)()) {
  RegistoJanelas::regista(QString::fromLatin1(classe), [configuracao](QWidget *pai) -> QWidget * {
    return RecordWindow::Cria(configuracao(), pai);
  });
}

} // namespace FichaClassificacao
