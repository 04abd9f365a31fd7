#include "frmTabHorario.h"

#include "ContratosSchema.h"
#include "HorariosDia.h"
#include "RegistoEmUso.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabPadrao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <memory>

namespace frmTabHorario {

namespace {

// The input row under the day lines.
struct Entrada {
  QPointer<QComboBox> dia;
  QPointer<QTimeEdit> inicio, fim;
  QPointer<QPushButton> remove, adiciona;
};

GridColumn coluna(const char *campo, const char *legenda, int largura, const char *descricao) {
  GridColumn c =
      colunaGrelha(QString::fromLatin1(campo), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao));
  c.headerAlignment = c.textAlignment = GridAlignment::Centre;
  return c;
}

// Minutes since midnight of a stored "HH:mm" text; none for a text of another form.
QString minutos(const char *coluna) {
  const QString c = QString::fromLatin1(coluna);
  QStringList digitos;
  for (int i : {1, 2, 4, 5})
    digitos << QStringLiteral("SUBSTR(%1, %2, 1) BETWEEN '0' AND '9'").arg(c).arg(i);
  return QStringLiteral("CASE WHEN LENGTH(%1) = 5 AND SUBSTR(%1, 3, 1) = ':' AND %2 THEN "
                        "CAST(SUBSTR(%1, 1, 2) AS INTEGER) * 60 + CAST(SUBSTR(%1, 4, 2) AS INTEGER) END")
      .arg(c, digitos.join(QStringLiteral(" AND ")));
}

// A stamp date of the schedules' grids, centred and shown as stored ("yyyy-MM-dd").
GridColumn comoGuardada(GridColumn c) {
  TabelaReferencia::ColunaData(c).format = QStringLiteral("yyyy-MM-dd");
  c.groupFormat = c.format; // a group row too
  return c;
}

DetalheFicha linhasDoDia() {
  DetalheFicha d; // GridLinha in the frame FrHorDias, its views in cbViewsMOV
  d.legenda = QStringLiteral(" Detalhes de Horário");
  d.aoLado = true; // to the right of the schedule's flags, kind and notes
  d.formVistas = 4333;
  d.navegador = QStringLiteral("Linha:|de");
  // Each line with the hours of its period: every line of the schedule,
  // weekday and sequence, whatever its kind (a line ending before it starts
  // counts negative). Read through a derived table, so that the view's
  // column filters name the lines' own columns.
  d.sql = QStringLiteral("SELECT * FROM (SELECT H.*, T.HorasPer FROM HorarioDia AS H LEFT JOIN "
                         "(SELECT IdHorario, DiaHDia AS SemDia, SeqHDia AS Periodo, SUM(%1 - %2) / 60.00 AS HorasPer "
                         "FROM HorarioDia GROUP BY IdHorario, DiaHDia, SeqHDia) AS T "
                         "ON H.IdHorario = T.IdHorario AND H.DiaHDia = T.SemDia AND H.SeqHDia = T.Periodo) AS H")
              .arg(minutos("FimHDia"), minutos("IniHDia"));
  d.condicao = QStringLiteral("H.IdHorario = ?");
  GridColumn tipo =
      colunaGrelha(QStringLiteral("TipoHDia"), QStringLiteral("Tipo"), 1200,
                   QStringLiteral("Tipo de Período de trabalho"), QStringLiteral("Tipo: "), QStringLiteral("N/D"));
  tipo.valueList.add(0, QStringLiteral("Normal"));
  tipo.valueList.add(1, QStringLiteral("Extra"));
  tipo.valueList.add(2, QStringLiteral("Pausa"));
  GridColumn dia = colunaGrelha(QStringLiteral("DiaHDia"), QStringLiteral("Dia"), 1200, QStringLiteral("Dia da Semana"),
                                QStringLiteral("Dia: "), QStringLiteral("N/D"));
  for (int i = 0; i < HorariosDia::DiasSemana().size(); ++i)
    dia.valueList.add(i + 1, HorariosDia::DiasSemana().at(i));
  GridColumn horas =
      colunaGrelha(QStringLiteral("HorasPer"), QStringLiteral("NºHoras"), 900, QStringLiteral("Nºde Horas no Período"));
  horas.valueType = GridValueType::Number;
  const QString valores = Cls2004Ano::atual().FormatoValores();
  horas.format = valores.trimmed().isEmpty() ? QStringLiteral("#,##0.00") : valores;
  GridColumn registo = colunaGrelha(QStringLiteral("Registo"), QStringLiteral("Registo"), 950,
                                    QStringLiteral("Data de Registo Obra"), QStringLiteral("Registo: "));
  GridColumn utilizador =
      colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("User"), 950,
                   QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  utilizador.headerAlignment = GridAlignment::Centre;
  GridColumn alterado = colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1200,
                                     QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  d.colunas = {
      colunaGrelha(QStringLiteral("IdHDia")),
      colunaGrelha(QStringLiteral("IdHorario")),
      tipo,
      dia,
      coluna("SeqHDia", "NºSeq.", 600, "Nº de sequência no Dia"),
      coluna("IniHDia", "Inicio", 800, "Hora de Ínicio"),
      coluna("FimHDia", "Terminus", 800, "Hora de Terminus"),
      colunaGrelha(QStringLiteral("LinHDia"), QStringLiteral("NºLinha"), 600,
                   QStringLiteral("Nºda Linha no dia de Trabalho")),
      horas,
      colunaGrelha(QStringLiteral("TTHDia"), QStringLiteral("Tol."), 600, QStringLiteral("Tipo de Tolerãncia")),
      colunaGrelha(QStringLiteral("MinTHDia"), QStringLiteral("Tol."), 600, QStringLiteral("Minutos de Tolerãncia")),
      comoGuardada(registo),
      utilizador,
      comoGuardada(alterado)};
  // Shown: kind, weekday, sequence, start and end; the rest offered by the column dialog.
  for (int i = 0; i < d.colunas.size(); ++i)
    d.colunas[i].visible = i >= 2 && i <= 6;
  d.ordem = QStringLiteral("DiaHDia, SeqHDia");
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE HORÁRIOS");
  d.agrupadaOculta = false; // grouped by a column, the lines still show it
  return d;
}

void constroiEntrada(RecordWindow &w, Entrada &e) {
  QWidget *quadro = w.Detalhe(0)->Grelha()->parentWidget();
  auto *v = qobject_cast<QVBoxLayout *>(quadro->layout());
  auto *linha = new QHBoxLayout;
  e.remove = new QPushButton(QStringLiteral("-"), quadro);
  e.remove->setObjectName(QStringLiteral("btOp_0"));
  e.adiciona = new QPushButton(QStringLiteral("+"), quadro);
  e.adiciona->setObjectName(QStringLiteral("btOp_1"));
  e.dia = new QComboBox(quadro);
  e.dia->setObjectName(QStringLiteral("EcrHorDia"));
  e.dia->addItems(HorariosDia::DiasSemana());
  e.dia->setCurrentIndex(-1);
  e.inicio = new QTimeEdit(quadro);
  e.inicio->setObjectName(QStringLiteral("EcrHorIni"));
  e.fim = new QTimeEdit(quadro);
  e.fim->setObjectName(QStringLiteral("EcrHorFim"));
  for (QTimeEdit *t : {e.inicio.data(), e.fim.data()})
    t->setDisplayFormat(QStringLiteral("HH:mm"));
  linha->addWidget(e.remove);
  linha->addWidget(e.adiciona);
  linha->addWidget(new QLabel(QStringLiteral(" Dia"), quadro));
  linha->addWidget(e.dia, 1);
  linha->addWidget(new QLabel(QStringLiteral("das"), quadro));
  linha->addWidget(e.inicio);
  linha->addWidget(new QLabel(QStringLiteral("ás"), quadro));
  linha->addWidget(e.fim);
  v->addLayout(linha);
  QPointer<RecordWindow> janela(&w);
  QObject::connect(e.adiciona, &QPushButton::clicked, &w, [janela, e] {
    QString erro;
    bool falhou = false;
    // Stamped with the day of the database server, as the window's saves.
    const ContextoRegisto ctx = janela->Loja() ? janela->Loja()->Contexto() : ContextoRegisto{};
    const RelogioFixo dia(QDateTime(TabelaReferencia::DiaCarimbo(*janela->Ligacao(), ctx, false), QTime(0, 0)));
    if (!HorariosDia::Adiciona(*janela->Ligacao(), janela->IdRegisto().toInt(), e.dia->currentIndex() + 1,
                               e.inicio->time().toString(QStringLiteral("HH:mm")),
                               e.fim->time().toString(QStringLiteral("HH:mm")), cls2004UserGab::atual().Codigo(), erro,
                               &falhou, dia)) {
      if (falhou) {
        QString m = QStringLiteral("FALHA AO REGISTAR HORARIO DO DIA");
        CV2004RotinasBase::MostraErro(m, 0, 0, erro);
        return;
      }
      // Under the maker's name, whatever the application's title.
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
      if (e.dia->currentIndex() < 0)
        e.dia->setFocus();
      return;
    }
    janela->CarregaDetalhe(0, false);
  });
  QObject::connect(e.remove, &QPushButton::clicked, &w, [janela] {
    const LayoutGrid *g = janela->Detalhe(0)->Grelha();
    const int id = g->currentRow() < 0 ? 0 : g->value(g->currentRow(), QStringLiteral("IdHDia")).toInt();
    QString erro;
    if (!HorariosDia::Elimina(*janela->Ligacao(), id, erro)) {
      QString m = QStringLiteral("FALHA AO ELIMINAR HORARIO DO DIA");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return;
    }
    janela->CarregaDetalhe(0, false);
  });
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Horario");
  d.formListagens = 6; // the listings of the schedules
  d.titulo = QStringLiteral("Horários de Trabalho");
  d.descricaoCodigo = QStringLiteral("Codigo do Horário");
  d.descricaoNome = QStringLiteral("Descrição do Horário");
  d.semNome = QStringLiteral("(Nome não Definido)");
  d.formVistas = 4313;
  d.direito = -1; // its entry is open to every user, and so is its save
  d.ligacao = Sessao::atual().LigacaoAno;
  d.linhas = linhasDoDia();
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  c.tituloFicha = QStringLiteral("Ficha de Horário de Trabalho");
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  // Enter on the list moves on as Tab: it opens no card.
  c.comp.enterAbreLinha = false;
  GridColumn &descricao = TabelaReferencia::Designacao(c);
  descricao.caption = QStringLiteral("Descrição");
  descricao.width = 3000;
  c.codigoLista.width = 900;
  // Neither the code nor the description puts a prefix of its own before its group rows.
  descricao.groupPrefix.clear();
  c.codigoLista.groupPrefix.clear();
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  f.caixa(QStringLiteral("ActivoHorario"), QStringLiteral("Activo"), em(geral, 0))
      .nome(QStringLiteral("EcrFlag_2"))
      .valorNovo(1);
  f.caixa(QStringLiteral("ActHorario"), QStringLiteral("Actualizado"), em(geral, 1))
      .nome(QStringLiteral("EcrFlag_1"))
      .valorNovo(1);
  f.lista(QStringLiteral("TipoHorario"), QStringLiteral(" Horário"), {QStringLiteral("Semanal")}, em(geral, 2))
      .nome(QStringLiteral("EcrList_1"))
      .naLista(QStringLiteral("Tipo"), 1000, QStringLiteral("Tipo de Horário"), QString(), QStringLiteral("N/D"));
  f.notas(QStringLiteral("ObsHorario"), QStringLiteral(" Notas"), em(geral, 3)).nome(QStringLiteral("EcrTxt_2"));
  // The list: the two flags as stored (after the type), then the stamps, all
  // shown, the dates as stored.
  const struct {
    const char *coluna, *legenda, *descricao;
    int posicao;
  } flags[] = {{"ActivoHorario", "Activo", "Horário Activo (S/N)", 4},
               {"ActHorario", "Actualizado", "Horário Actualizado (S/N)", 5}};
  for (const auto &x : flags)
    c.colunaLista(QString::fromLatin1(x.coluna), QString::fromUtf8(x.legenda), 650, QString::fromUtf8(x.descricao),
                  QString(), QStringLiteral("N/D"))
        .position = x.posicao;
  frmTabPadrao::CarimbosComoGuardados(c, true);
  f.pastas << QStringLiteral("Funcionários");
  c.detalhes << TabelaReferencia::Funcionarios(c.colunaId, 4334, QStringLiteral("Funcionários"));
  auto entrada = std::make_shared<Entrada>();
  c.preparaJanela += [entrada](RecordWindow &w) { constroiEntrada(w, *entrada); };
  // The day lines change only on a stored schedule without a pending change
  // (neither "&Gravar" nor "&Anular" on: modes 3 and 5).
  c.modoDefinido += [entrada](RecordWindow &w, EstadoFicha::Modo) {
    const bool activa = (w.Modo() == 3 || w.Modo() == 5) && w.IdRegisto().toInt() > 0;
    for (QWidget *x : {static_cast<QWidget *>(entrada->dia), static_cast<QWidget *>(entrada->inicio),
                       static_cast<QWidget *>(entrada->fim), static_cast<QWidget *>(entrada->remove),
                       static_cast<QWidget *>(entrada->adiciona)})
      if (x)
        x->setEnabled(activa);
    // The lines' grid with them, as their frame.
    if (GrelhaDetalhe *g = w.Detalhe(0))
      g->Grelha()->setEnabled(activa);
  };
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo,
                                          {{QStringLiteral("Funcionario"), QStringLiteral("IdHorario")}});
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(HorariosDia::EliminaDoHorario);
  TabelaReferencia::TextosTabela(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabHorario
