#include "Cls2004Ano.h"

#include "cls2004UserGab.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <memory>

namespace {
qint16 numeroInicial(const QString &t) {
  int i = 0;
  qint64 n = 0;
  while (i < t.size() && t.at(i).isDigit() && n < 10000)
    n = n * 10 + t.at(i++).digitValue();
  return qint16(n);
}
} // namespace

Cls2004Ano &Cls2004Ano::atual() {
  return Sessao::proprio(Sessao::atual().AnoTrabalho);
}

void Cls2004Ano::repor() {
  Sessao::atual().AnoTrabalho = std::make_shared<Cls2004Ano>();
}

void Cls2004Ano::separaFormato(const QString &f, QString &formato, qint16 &decimais) {
  const int dp = f.indexOf(QLatin1Char(':'));
  if (dp >= 0) {
    decimais = numeroInicial(f.mid(dp + 1));
    formato = f.left(dp);
    return;
  }
  formato = f;
  const int ponto = f.indexOf(QLatin1Char('.'));
  decimais = ponto < 0 ? 0 : qint16(f.size() - ponto - 1);
}

void Cls2004Ano::setFormatoMoeda(const QString &f) {
  QString v = f;
  if (v.trimmed().isEmpty())
    v = m_Moeda != 0 ? QStringLiteral("#,##0.00:2") : QStringLiteral("#,##0.0:0");
  separaFormato(v, m_FormatoMoeda, m_CasasDecimais);
}

void Cls2004Ano::setFormatoValores(const QString &f) {
  QString v = f;
  if (v.trimmed().isEmpty())
    v = QStringLiteral("#,##0.000:3");
  separaFormato(v, m_FormatoValores, m_ValoresDecimais);
}

void Cls2004Ano::setFormatoPercentagem(const QString &f) {
  m_FormatoPercentagem = f.trimmed().isEmpty() ? QStringLiteral("#0.00") : f;
}

void Cls2004Ano::setMoeda(qint16 v) {
  m_Moeda = v == 1 ? 1 : 0;
  m_Euros = m_Moeda == 1;
  m_ESCUDOS = !m_Euros;
}

void Cls2004Ano::setEstado(qint16 v) {
  m_Estado = v;
  m_Movimenta = v == 0;
}

void Cls2004Ano::AjustaUser(const cls2004UserGab &user) {
  m_Movimenta = true;
  m_PodeEntrar = true;
  if (m_Estado == 2 || m_Estado == 3)
    m_Movimenta = false;
  if ((m_Estado == 1 || m_Estado == 3) && !user.Supervisor())
    m_PodeEntrar = false;
}

void Cls2004Ano::GuardaValores() {
  Valores &g = m_guardado;
  g.Ano = m_Ano;
  g.Estado = m_Estado;
  g.Moeda = m_Moeda;
  g.Movimenta = m_Movimenta;
  g.PodeEntrar = m_PodeEntrar;
  g.CasasDecimais = m_CasasDecimais;
  g.FormatoMoeda = m_FormatoMoeda;
  g.FormatoValores = m_FormatoValores;
  g.UnidadeMoeda = UnidadeMoeda();
  g.ValoresDecimais = m_ValoresDecimais;
  g.BDAnoAnterior = m_BDAnoAnterior;
  g.DataInferior = m_DataInferior;
  g.DataSuperior = m_DataSuperior;
  g.DataRegisto = m_DataRegisto;
  g.Abertura = m_Abertura;
  g.Movimento = m_Movimento;
  g.PlanoSNC = m_PlanoSNC;
  g.FormatoPercentagem = m_FormatoPercentagem;
  g.TaxonomiaReference = m_TaxonomiaReference;
  g.NormaFiscal = m_NormaFiscal;
  g.SysTax = m_SysTax;
}

void Cls2004Ano::ReporValores() {
  const Valores g = m_guardado;
  setAno(g.Ano);
  setEstado(g.Estado);
  setMoeda(g.Moeda);
  setMovimenta(g.Movimenta);
  setPodeEntrar(g.PodeEntrar);
  setFormatoMoeda(g.FormatoMoeda);
  setFormatoValores(g.FormatoValores);
  setCasasDecimais(g.CasasDecimais);
  setUnidadeMoeda(g.UnidadeMoeda);
  setValoresDecimais(g.ValoresDecimais);
  setBDAnoAnterior(g.BDAnoAnterior);
  setDataInferior(g.DataInferior);
  setDataSuperior(g.DataSuperior);
  setDataRegisto(g.DataRegisto);
  setAbertura(g.Abertura);
  setMovimento(g.Movimento);
  setPlanoSNC(g.PlanoSNC);
  setFormatoPercentagem(g.FormatoPercentagem);
  setTaxonomiaReference(g.TaxonomiaReference);
  setNormaFiscal(g.NormaFiscal);
  setSysTax(g.SysTax);
}

void Cls2004Ano::LoadValoresAno(DbConnection &c) {
  m_Abertura = true;
  m_Movimento = true;
  m_PlanoSNC = false;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT Abertura, Plano, Movimento FROM SNCCTB WHERE ID = 1")) || !q.next())
    return;
  m_Abertura = q.value(0).toInt() == 1;
  m_PlanoSNC = q.value(1).toInt() == 1;
  m_Movimento = q.value(2).toInt() == 1;
}

void Cls2004Ano::SaveValoresAno(DbConnection &c) {
  const QVariantList v{m_PlanoSNC ? 1 : 0, m_Movimento ? 1 : 0, m_Abertura ? 1 : 0};
  const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM SNCCTB WHERE ID = 1"));
  if (!n.isValid())
    return;
  if (n.toInt() == 0)
    c.exec(QStringLiteral("INSERT INTO SNCCTB (Id, Plano, Movimento, Abertura ) VALUES (1, ?, ?, ?)"), v);
  else
    c.exec(QStringLiteral("UPDATE SNCCTB SET Plano = ?, Movimento = ?, Abertura = ? WHERE ID = 1"), v);
}
