#pragma once
// The chart viewer: the chart's parameters in the panel `frFiltro`, the chart
// drawn from its SQL ("3D-xy" bars or lines, "Queijo" a pie), printed to a
// printer or a PDF file, and its look changed and kept.
#include "AspectoGrafico.h"
#include "DadosGrafico.h"
#include "ParametrosGrafico.h"
#include "RegistoGraficos.h"

#include <QWidget>
#include <memory>

class QChartView;
class QChart;
class QComboBox;
class QCheckBox;
class QPushButton;
class QGridLayout;

class frm08GrafVer : public QWidget {
  Q_OBJECT
public:
  struct Contexto {
    QString cadeiaLigacao; // the year database's connection string
    DbTimeouts tempos;
    ContextoSqlListagem sql; // the listing road's tokens
    QString utilizador;
    QDate hoje;
  };

  // The loader: reads chart `numero` with the user's right and opens the
  // viewer on it. Null with the message in `erro` (the chart missing, the
  // user refused, a failure).
  static frm08GrafVer *MostrarGrafico(const Contexto &ctx, int numero, Cls2004ListaParSql *parametros, QString &erro,
                                      QWidget *pai = nullptr);

  // Draws the chart from the panel's values; false with the message shown.
  bool Desenha();
  // Prints the chart to a PDF file.
  bool ImprimePdf(const QString &ficheiro, QString &erro);
  // Keeps the look of the boxes in the chart's row.
  bool GuardaAspecto(QString &erro);

  const DadosGrafico &dados() const { return m_dados; }
  QChart *grafico() const;
  const AspectoGrafico &aspecto() const { return m_aspecto; }
  void setAspecto(const AspectoGrafico &a);

private:
  frm08GrafVer(const Contexto &ctx, RegistoGraficos::Linha linha, Cls2004ListaParSql *parametros, QWidget *pai);
  void ConstruirParametros();
  QVariantList entradas() const;
  void aplicaAspecto();
  void mostra(const QString &texto);

  Contexto m_ctx;
  RegistoGraficos::Linha m_linha;
  Cls2004ListaParSql m_semParametros;
  Cls2004ListaParSql *m_parametros;
  ParametrosGrafico m_param;
  DadosGrafico m_dados;
  AspectoGrafico m_aspecto;
  QWidget *m_filtro = nullptr;
  QGridLayout *m_grelhaFiltro = nullptr;
  QList<QWidget *> m_entradas;
  QChartView *m_vista = nullptr;
  QComboBox *m_tema = nullptr;
  QCheckBox *m_legenda = nullptr, *m_rotulos = nullptr, *m_linhas = nullptr;
};
