#include "RotinasQR.h"

#include "RotinasFormato.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <exception>
#include <optional>

namespace CV2004RotinasBase {

namespace {

const QString ChaveCertificado = QStringLiteral("CertificadoFacturacao");

struct TipoDocumento {
  const char *codigo;
  bool assinado;
};

// Indexed by SaftTipoDoc - 1.
constexpr TipoDocumento TiposDocumento[36] = {
    {"FT", true}, {"ND", true},  {"AA", true},  {"NC", true},  {"TD", true},  {"DA", true},
    {"VD", true}, {"TD", true},  {"RG", false}, {"RE", false}, {"AC", false}, {"GR", true},
    {"GT", true}, {"EC", false}, {"OR", false}, {"AV", false}, {"OB", false}, {"OT", false},
    {"FS", true}, {"GC", true},  {"GD", true},  {"GA", true},  {"OI", false}, {"FT", true},
    {"NC", true}, {"RC", false}, {"FR", true},  {"DC", true},  {"FC", true},  {"CC", true},
    {"NE", true}, {"OR", true},  {"PF", true},  {"CM", true},  {"FO", true},  {"OU", true},
};

enum class ClasseIva { Isenta, Reduzida, Intermedia, Normal };

struct TaxaRegiao {
  int taxa;
  ClasseIva classe;
  const char *regiao;
};

// The VAT rates of each fiscal region; any other rate (0 % among them) is of
// the exempt class on the mainland.
constexpr TaxaRegiao TaxasIva[] = {
    {5, ClasseIva::Reduzida, "PT-MA"}, {12, ClasseIva::Intermedia, "PT-MA"}, {22, ClasseIva::Normal, "PT-MA"},
    {4, ClasseIva::Reduzida, "PT-AC"}, {9, ClasseIva::Intermedia, "PT-AC"},  {18, ClasseIva::Normal, "PT-AC"},
    {6, ClasseIva::Reduzida, "PT"},    {13, ClasseIva::Intermedia, "PT"},    {23, ClasseIva::Normal, "PT"},
};

struct Banda {
  ClasseIva classe = ClasseIva::Isenta;
  QString regiao = QStringLiteral("PT");
  Money base;
  Money iva;
};

Banda classifica(const Money &taxa) {
  Banda b;
  for (const auto &t : TaxasIva)
    if (taxa == Money::fromInt(t.taxa)) {
      b.classe = t.classe;
      b.regiao = QString::fromLatin1(t.regiao);
    }
  return b;
}

// Every value is read as text, "" for a missing one.
QString texto(const QSqlQuery &q, const QString &coluna) {
  const QVariant v = q.value(coluna);
  if (!v.isValid() || v.isNull())
    return QString();
  if (v.typeId() == QMetaType::QDate)
    return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
  return v.toString();
}

// Numeric columns come straight into money (exact); texts by their leading number.
Money numero(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return Money();
  switch (v.typeId()) {
  case QMetaType::QString:
  case QMetaType::QByteArray:
    return ValorDeTexto(v.toString());
  default:
    return Money::fromVariant(v);
  }
}

Money numero(const QSqlQuery &q, const QString &coluna) {
  return numero(q.value(coluna));
}

// Whole numbers (states, flags, type numbers), rounded half to even.
qint64 inteiro(const QSqlQuery &q, const QString &coluna) {
  return numero(q, coluna).rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit;
}

QString semEspacosNemPontos(QString t) {
  t.remove(QLatin1Char(' '));
  t.remove(QLatin1Char('.'));
  return t;
}

QString falha(const QString &descricao) {
  return QStringLiteral("QR CODE :") + descricao;
}

// Lines whose VAT rate is 0 and whose exemption is one of the non-taxable
// ones. A line without its own exemption code takes the document's; the tax
// authority's code of that exemption, when the table gives one, decides.
const QString SqlNaoTributavel = QStringLiteral(
    "SELECT SUM(X.LiquidoLinhaDoc) AS NaoTributavel FROM ("
    "SELECT L.LiquidoLinhaDoc, UPPER(TRIM(CASE WHEN TRIM(COALESCE(L.CodIIVaLinhaDoc, '')) = '' "
    "THEN COALESCE(D.CodIIvaDocumento, '') ELSE L.CodIIVaLinhaDoc END)) AS CodIsencao "
    "FROM LinhaDocumento L INNER JOIN Documento D ON D.IdDocumento = L.IdDocumento "
    "WHERE L.IdDocumento = ? AND L.IvaLinhaDoc = 0) X "
    "WHERE COALESCE((SELECT MAX(UPPER(TRIM(T.CodATIIva))) FROM TipoIvaIsencao T "
    "WHERE UPPER(TRIM(T.CodIIva)) = X.CodIsencao AND TRIM(COALESCE(T.CodATIIva, '')) <> ''), X.CodIsencao) "
    "IN ('M99', 'M11', 'M12', 'M13', 'M14', 'M15')");

const QString SqlDocumento = QStringLiteral(
    "SELECT D.NContribuinteCliente, D.CodPaisDocumento, D.Facturado, D.DataEmiDocumento, D.SAFT_TxtNo, "
    "D.SAFT_Assinatura, D.ATCUD, D.IsentoIva, D.Iva1, D.Iva2, D.Iva3, D.Iva4, D.IncIva1, D.IncIva2, D.IncIva3, "
    "D.IncIva4, D.valIva1, D.valIva2, D.valIva3, D.valIva4, D.TotIva, D.TotDoc, D.IdTipoDoc, D.CodIIvaDocumento, "
    "T.SaftTipoDoc FROM Documento D INNER JOIN TipoDocumento T ON T.IdTipoDoc = D.IdTipoDoc "
    "WHERE D.IdDocumento = ?");

QString montaTexto(qint32 idDocumento, DbConnection &ligacao, const QString &nifEmitente) {
  QString r = QStringLiteral("A:") + semEspacosNemPontos(nifEmitente);

  QSqlQuery q;
  if (!ligacao.query(q, SqlNaoTributavel, {idDocumento}))
    return falha(ligacao.lastError());
  const Money naoTributavel = q.next() ? numero(q.value(0)) : Money();
  q.finish();

  QSqlQuery d;
  if (!ligacao.query(d, SqlDocumento, {idDocumento}))
    return falha(ligacao.lastError());
  if (!d.next())
    return r;

  const qint64 tipo = inteiro(d, QStringLiteral("SaftTipoDoc"));
  const qint16 tipo16 = (tipo >= 1 && tipo <= 36) ? qint16(tipo) : qint16(0);
  const bool assinado = TipoDocAssinado(tipo16);

  r += QStringLiteral("*B:") + semEspacosNemPontos(texto(d, QStringLiteral("NContribuinteCliente")).trimmed());
  QString pais = texto(d, QStringLiteral("CodPaisDocumento")).trimmed();
  r += QStringLiteral("*C:") + (pais.isEmpty() ? QStringLiteral("PT") : pais);
  r += QStringLiteral("*D:") + CodigoTipoDocumento(tipo16);
  const qint64 estado = inteiro(d, QStringLiteral("Facturado"));
  r += QStringLiteral("*E:") + (estado == 2   ? QStringLiteral("A")
                                : estado == 0 ? QStringLiteral("O")
                                              : QStringLiteral("N"));
  r += QStringLiteral("*F:") + texto(d, QStringLiteral("DataEmiDocumento")).trimmed().remove(QLatin1Char('-'));
  if (assinado) {
    r += QStringLiteral("*G:") + texto(d, QStringLiteral("SAFT_TxtNo")).trimmed();
    const QString atcud = texto(d, QStringLiteral("ATCUD")).trimmed();
    r += QStringLiteral("*H:") + (atcud.isEmpty() ? QStringLiteral("0") : atcud);
  }

  const Money zero;
  if (inteiro(d, QStringLiteral("IsentoIva")) == 1) {
    r += QStringLiteral("*I1:0");
    if (naoTributavel > zero)
      r += QStringLiteral("*L:") + ValorComPonto(naoTributavel);
    r += QStringLiteral("*N:0.00");
  } else {
    std::vector<Banda> bandas;
    for (int n = 1; n <= 4; ++n) {
      const Money taxa = numero(d, QStringLiteral("Iva%1").arg(n));
      if (taxa < zero)
        continue; // a band not in use
      Banda b = classifica(taxa);
      b.base = numero(d, QStringLiteral("IncIva%1").arg(n));
      b.iva = numero(d, QStringLiteral("valIva%1").arg(n));
      bandas.push_back(b);
    }
    // The region of the document is the region of its last used band.
    r += QStringLiteral("*I1:") + (bandas.empty() ? QStringLiteral("PT") : bandas.back().regiao);
    for (const Banda &b : bandas) {
      const char *campoBase = nullptr;
      const char *campoIva = nullptr;
      switch (b.classe) {
      case ClasseIva::Isenta:
        if (b.base > naoTributavel && b.base > zero)
          r += QStringLiteral("*I2:") + ValorComPonto(b.base - naoTributavel);
        continue;
      case ClasseIva::Reduzida:
        campoBase = "*I3:";
        campoIva = "*I4:";
        break;
      case ClasseIva::Intermedia:
        campoBase = "*I5:";
        campoIva = "*I6:";
        break;
      case ClasseIva::Normal:
        campoBase = "*I7:";
        campoIva = "*I8:";
        break;
      }
      if (b.base > zero)
        r += QLatin1String(campoBase) + ValorComPonto(b.base);
      if (b.iva > zero)
        r += QLatin1String(campoIva) + ValorComPonto(b.iva);
    }
    if (naoTributavel > zero)
      r += QStringLiteral("*L:") + ValorComPonto(naoTributavel);
    r += QStringLiteral("*N:") + ValorComPonto(numero(d, QStringLiteral("TotIva")));
  }
  r += QStringLiteral("*O:") + ValorComPonto(numero(d, QStringLiteral("TotDoc")));

  if (assinado) {
    const QString assinatura = texto(d, QStringLiteral("SAFT_Assinatura")).trimmed();
    const QString q4 = assinatura.size() < 32
                           ? QStringLiteral("ERRO")
                           : QString(assinatura[0]) + assinatura[10] + assinatura[20] + assinatura[30];
    r += QStringLiteral("*Q:") + q4 + QStringLiteral("*R:") + CertificadoFacturacao();
  } else {
    r += QStringLiteral("*R:") + CertificadoFacturacao() + QStringLiteral("*S:Documento sem assinatura");
  }
  return r;
}

} // namespace

QString TextoQRDocumento(qint32 idDocumento, DbConnection &ligacao, const QString &nifEmitente) {
  try {
    // Inside the caller's open transaction a failing query would spoil it on
    // PostgreSQL; a savepoint keeps the failure to this routine.
    std::optional<DbTransaction> pontoSeguro;
    if (ligacao.transactionDepth() > 0)
      pontoSeguro.emplace(ligacao);
    return montaTexto(idDocumento, ligacao, nifEmitente);
  } catch (const std::exception &e) {
    return falha(QString::fromLocal8Bit(e.what()));
  }
}

QString CodigoTipoDocumento(qint16 tipoDocumento) {
  if (tipoDocumento < 1 || tipoDocumento > 36)
    return QStringLiteral("??");
  return QString::fromLatin1(TiposDocumento[tipoDocumento - 1].codigo);
}

bool TipoDocAssinado(qint16 tipoDocumento) {
  return tipoDocumento >= 1 && tipoDocumento <= 36 && TiposDocumento[tipoDocumento - 1].assinado;
}

QString ValorComPonto(const Money &valor) {
  return valor.toString(2);
}

QString CertificadoFacturacao() {
  return AppSettings::GetSetting(QString::fromLatin1(AppSettings::InstallationApplication),
                                 QString::fromLatin1(AppSettings::InstallationSection), ChaveCertificado);
}

bool DefineCertificadoFacturacao(const QString &numero, QString *erro) {
  return AppSettings::SaveSetting(QString::fromLatin1(AppSettings::InstallationApplication),
                                  QString::fromLatin1(AppSettings::InstallationSection), ChaveCertificado, numero,
                                  erro);
}

} // namespace CV2004RotinasBase
