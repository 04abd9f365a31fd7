#pragma once
// The chart viewer "Visualizar Gráficos": the chart's parameters asked in the
// panel `frFiltro`, the chart drawn from its SQL ("3D-xy" bars or lines,
// "Queijo" a pie) and printed on the current printer. In edit mode the user
// restyles the chart and keeps that look in the program folder, for the chart
// manager to take over.
#include "AspectoGrafico.h"
#include "DadosGrafico.h"
#include "ParametrosGrafico.h"
#include "RegistoGraficos.h"

#include <QWidget>
#include <memory>

class QAction;
class QChartView;
class QChart;
class QComboBox;
class QCheckBox;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QGridLayout;
class QHBoxLayout;

class frm08GrafVer : public QWidget {
  Q_OBJECT
public:
  struct Contexto {
    QString cadeiaLigacao; // the year database's connection string
    DbTimeouts tempos;
    ContextoSqlListagem sql; // the listing road's tokens
    QString utilizador;
    QDate hoje;
    QString pastaPrograma; // where the look kept in edit mode goes
  };

  // The loader: reads chart `numero` with the user's right and opens the
  // viewer on it (in edit mode with `editar`). Null with the message in
  // `erro`: the chart missing or the user refused, for the caller to show;
  // a failure to read it, which the loader has shown itself in the error
  // dialog, with `jaMostrouMsg` (when given) set.
  static frm08GrafVer *MostrarGrafico(const Contexto &ctx, int numero, Cls2004ListaParSql *parametros, QString &erro,
                                      bool editar = false, QWidget *pai = nullptr, bool *jaMostrouMsg = nullptr);

  enum class Estado { Parametros, Grafico, Mensagem };
  Estado estado() const { return m_estado; }
  bool ModoEdicao() const { return m_edicao; }

  // "Ver gráfico": draws the chart from the panel's values and shows it; a
  // parameter of the wrong kind keeps the panel, with its message.
  bool VerGrafico();
  // "Filtrar": the parameter panel again (true) or the chart (false).
  void MostraFiltro(bool filtro);
  // Prints the chart on `impressora`; false with the reason.
  bool Imprime(QPrinter &impressora, QString &erro);
  // "Guardar definições": the look to the program folder's "graf_n.tmp".
  bool GuardarDefinicoes(QString &erro);

  // What `TempoCn` shows: 45, or the command time-out once a report run has
  // chosen one above 45.
  static int TempoMostrado(int tempoComando);

  const DadosGrafico &dados() const { return m_dados; }
  QChart *grafico() const;
  const AspectoGrafico &aspecto() const { return m_aspecto; }
  void setAspecto(const AspectoGrafico &a);

private:
  frm08GrafVer(const Contexto &ctx, RegistoGraficos::Linha linha, Cls2004ListaParSql *parametros, bool editar,
               QWidget *pai);
  QFrame *constroiBarraLateral();
  QFrame *constroiGrafico();
  QHBoxLayout *constroiBotoes();
  // The parameter panel; false with the reason when it cannot be built.
  bool ConstruirParametros(QString &erro);
  QVariantList entradas() const;
  bool desenha();
  bool abreEstrada(QString &erro);
  void aplicaAspecto();
  void mostra(const QString &texto);
  void MostraMensagemErro(const QString &texto);
  void comando(const QString &chave);
  void sobre();

  Contexto m_ctx;
  RegistoGraficos::Linha m_linha;
  Cls2004ListaParSql m_semParametros;
  Cls2004ListaParSql *m_parametros;
  bool m_edicao = false;
  Estado m_estado = Estado::Parametros;
  std::unique_ptr<ExecucaoListagem::Sessao> m_estrada;
  ParametrosGrafico m_param;
  DadosGrafico m_dados;
  AspectoGrafico m_aspecto;
  QFrame *m_entrada = nullptr, *m_frGraf = nullptr, *m_frAspecto = nullptr;
  QWidget *m_filtro = nullptr;
  QGridLayout *m_grelhaFiltro = nullptr;
  QLabel *m_msgErro = nullptr, *m_lisData = nullptr;
  QList<QWidget *> m_entradas;
  QChartView *m_vista = nullptr;
  QPushButton *m_botao[4] = {};
  QAction *m_filtrar = nullptr, *m_verGrafico = nullptr, *m_imprimir = nullptr;
  QComboBox *m_tema = nullptr;
  QCheckBox *m_legenda = nullptr, *m_rotulos = nullptr, *m_linhas = nullptr;
};
