/*
 * Turns a registered bank transfer into a SEPA credit transfer file in XML, and keeps the single
 * company row that the file names as payer. Converte checks the user's right, has Documento build
 * the whole document in memory and only then opens the file. Documento first fills an Envio from
 * the database, with the transfer, the paying account, the company and the employees' lines each
 * checked in turn; the first failure sets erro and stops before any XML is written. The escreve
 * functions then only lay out what was checked, and names and addresses pass through TextoSEPA on
 * their way to the file.
 */
#include "ConversorSEPA.h"

#include "core/ContaBancaria.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AtomicFile.h"

#include <QSqlQuery>
#include <QXmlStreamWriter>

namespace ConversorSEPA {

namespace {

// The version in this name fixes the element names and their order below; this one, for instance,
// calls the bank's code "BIC", which later versions rename.
const QString kNs = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");

// The name goes without a namespace and takes the default one declared on Document; the writer
// escapes the value.
void elemento(QXmlStreamWriter &w, const QString &nome, const QString &valor) {
  w.writeTextElement(nome, valor);
}

} // namespace

namespace {
// The letter a character is written on (its canonical decomposition's first
// character, as far down as it goes): "ç" is "c", "Ấ" is "A".
QChar semAcento(QChar c) {
  // One decomposition may still leave an accented letter, hence the loop: "Ấ" gives "Â", then "A".
  // Only canonical decompositions are followed, so "ª" stays as it is and TextoSEPA makes it a
  // space.
  while (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Canonical) {
    const QString d = c.decomposition();
    if (d.isEmpty())
      break;
    c = d.at(0);
  }
  return c;
}
} // namespace

// Reduces a text to the Latin character set of SEPA messages, in at most maximo characters; the
// result is empty when nothing of the text can be kept.
QString TextoSEPA(const QString &texto, int maximo) {
  static const QString outros = QStringLiteral("/-?:().,'+ ");
  QString out;
  out.reserve(texto.size());
  for (const QChar original : texto) {
    // An accent stored as a character of its own is dropped, not made a space, so it does not
    // split the word it stands in.
    if (original.category() == QChar::Mark_NonSpacing)
      continue;
    const QChar ch = semAcento(original);
    const bool latino = (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                        (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                        (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    // A character outside the set becomes a space so that words stay apart: "Silva&Costa" gives
    // "Silva Costa".
    out += latino || outros.contains(ch) ? ch : QLatin1Char(' ');
  }
  // The second trim is for the cut: "Ana Sousa" cut to 4 characters is "Ana " and must end as
  // "Ana".
  return out.simplified().left(maximo).trimmed();
}

namespace {
// A company text as the table keeps it: cut to its column, an apostrophe stored as "´".
QString guardado(const QString &texto) {
  return CV2004RotinasBase::TextoGuardado(texto.trimmed().left(50));
}
} // namespace

// Replaces the row with Id 1, the one leEmpresa reads. The delete and the insert share a
// transaction, so the new row and the removal of the old one are committed together. A blank
// country is stored as "PT".
bool RegistaEmpresa(DbConnection &cn, const Empresa &e, QString &erro) {
  DbTransaction tx(cn);
  const QString pais = e.pais.trimmed().isEmpty() ? QStringLiteral("PT") : e.pais.trimmed().left(2);
  if (!tx.isOpen() || !cn.exec(QStringLiteral("DELETE FROM EmpSEPA")) ||
      !cn.exec(QStringLiteral("INSERT INTO EmpSEPA (Id, Nome, Morada, Cpostal, NIF, Pais) VALUES (1, ?, ?, ?, ?, ?)"),
               {guardado(e.nome), guardado(e.morada), guardado(e.cpostal), guardado(e.nif), pais}) ||
      !tx.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

namespace {

using TransferenciasBancarias::LinhaRegistada;
using TransferenciasBancarias::Registada;

// What the file is written from, each part checked before a line is written.
struct Envio {
  Registada t;
  QString ibanEmpresa, bicEmpresa;
  Empresa empresa;
  QStringList ibans; // each line's, in its order
  // total is set by confereLinhas, the other four by Documento once all checks have passed.
  QString numero, data, total, pais, motivo;
};

// The account the transfer is paid from, with a valid IBAN and BIC.
bool leConta(DbConnection &cn, Envio &v, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IBANConta, SwiftConta, DescConta FROM Conta WHERE IdConta = ?"),
                {v.t.conta})) {
    erro = QStringLiteral("FALHA AO LER A CONTA DA TRANSFERÊNCIA\r") + cn.lastError();
    return false;
  }
  // An account that is not found leaves both codes empty and so falls into the refusal below; only
  // a failed query reports the database's error.
  const bool temConta = q.next();
  v.ibanEmpresa = temConta ? ContaBancaria::Normaliza(q.value(0).toString()) : QString();
  v.bicEmpresa = temConta ? ContaBancaria::Normaliza(q.value(1).toString()) : QString();
  if (!ContaBancaria::IbanValido(v.ibanEmpresa) || v.bicEmpresa.isEmpty()) {
    erro = QStringLiteral("A conta de origem da transferência não tem IBAN válido e BIC: o ficheiro SEPA não foi "
                          "gerado.");
    return false;
  }
  if (!ContaBancaria::BicValido(v.bicEmpresa)) {
    erro = QStringLiteral("O BIC %1 da conta de origem da transferência não é válido: o ficheiro SEPA não foi gerado.")
               .arg(v.bicEmpresa);
    return false;
  }
  return true;
}

// The company the file is sent by, as registered for it.
bool leEmpresa(DbConnection &cn, Envio &v, QString &erro) {
  QSqlQuery qe;
  // The columns are read in the order of Empresa's fields. The country needs no apostrophe
  // restored because RegistaEmpresa stores it without guardado. With no row the company stays
  // empty and the name check refuses it.
  if (cn.query(qe, QStringLiteral("SELECT Nome, Morada, Cpostal, NIF, Pais FROM EmpSEPA WHERE Id = 1")) && qe.next())
    v.empresa = {CV2004RotinasBase::RepoeApostrofe(qe.value(0).toString()),
                 CV2004RotinasBase::RepoeApostrofe(qe.value(1).toString()),
                 CV2004RotinasBase::RepoeApostrofe(qe.value(2).toString()),
                 CV2004RotinasBase::RepoeApostrofe(qe.value(3).toString()), qe.value(4).toString()};
  // The name is tested as it will be written: one made only of characters outside the SEPA set
  // would leave an empty element.
  if (TextoSEPA(v.empresa.nome, 70).isEmpty()) {
    erro = QStringLiteral("A empresa não tem nome: o ficheiro SEPA não foi gerado.");
    return false;
  }
  return true;
}

// Each employee's line: a name, a valid BIC when there is one, the IBAN
// registered or the Portuguese one of a valid NIB, a value in cents; the lines
// as registered.
bool confereLinhas(Envio &v, QString &erro) {
  Money soma;
  for (const LinhaRegistada &d : std::as_const(v.t.detalhe)) {
    // The bank pays a name: a line without one is refused by the employee's
    // number, which is all there is to name him by.
    if (TextoSEPA(d.nome, 70).isEmpty()) {
      erro = QStringLiteral("O funcionário nº %1 (recibo %2) não tem nome: o ficheiro SEPA não foi gerado.")
                 .arg(d.numero.isEmpty() ? QString::number(d.idPessoa) : d.numero)
                 .arg(d.numRecibo);
      return false;
    }
    // The employee's BIC may be missing, unlike the company's, but one that is present must be
    // valid.
    const QString bic = ContaBancaria::Normaliza(d.swift);
    if (!bic.isEmpty() && !ContaBancaria::BicValido(bic)) {
      erro = QStringLiteral("%1: o BIC %2 não é válido. O ficheiro SEPA não foi gerado.").arg(d.nome, bic);
      return false;
    }
    QString iban = ContaBancaria::Normaliza(d.iban);
    // The NIB counts only when the IBAN fails. The account chosen is kept in v.ibans, because
    // d.iban may still hold the refused one.
    if (!ContaBancaria::IbanValido(iban))
      iban = ContaBancaria::IbanDeNib(ContaBancaria::Normaliza(d.nib));
    if (iban.isEmpty()) {
      erro = QStringLiteral("%1: o IBAN e o NIB não são válidos. O ficheiro SEPA não foi gerado.").arg(d.nome);
      return false;
    }
    // A value must be positive and whole in cents: 850.10 passes, while 850.005 differs from its
    // rounding and is refused. The message shows four decimals so that the excess can be seen.
    if (d.valor.isNegative() || d.valor.isZero() || d.valor != d.valor.rounded(2, Money::Rounding::HalfEven)) {
      erro = QStringLiteral("%1: o valor %2 não pode ser transferido. O ficheiro SEPA não foi gerado.")
                 .arg(d.nome, d.valor.toString(4));
      return false;
    }
    // Added once per accepted line, which keeps ibans index for index with detalhe; Documento
    // relies on that when it writes them.
    v.ibans << iban;
    soma += d.valor;
  }
  // The count and the sum are compared with those registered for the transfer, so a line lost,
  // added or changed since then stops the file: two lines read where three were registered are
  // refused.
  if (v.t.detalhe.size() != v.t.linhas || soma != v.t.total) {
    erro = QStringLiteral("As linhas da transferência (%1 no total de %2) não são as registadas (%3 no total de %4): "
                          "o ficheiro SEPA não foi gerado.")
               .arg(v.t.detalhe.size())
               .arg(soma.toString(2))
               .arg(v.t.linhas)
               .arg(v.t.total.toString(2));
    return false;
  }
  v.total = soma.toString(2);
  return true;
}

// The group header: the message, its moment, its count and sum, the company.
void escreveCabecalho(QXmlStreamWriter &w, const Envio &v, const QDateTime &momento) {
  w.writeStartElement(QStringLiteral("GrpHdr"));
  // The moment gives each generation of the same transfer its own message id, to the second. With
  // a ten-digit number it has 29 characters, within the 35 the schema allows.
  elemento(w, QStringLiteral("MsgId"),
           QStringLiteral("QVT-%1-%2").arg(v.numero, momento.toString(QStringLiteral("yyyyMMddHHmmss"))));
  elemento(w, QStringLiteral("CreDtTm"), momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
  elemento(w, QStringLiteral("NbOfTxs"), QString::number(v.t.detalhe.size()));
  elemento(w, QStringLiteral("CtrlSum"), v.total);
  w.writeStartElement(QStringLiteral("InitgPty"));
  elemento(w, QStringLiteral("Nm"), TextoSEPA(v.empresa.nome, 70));
  // The whole Id block is left out when there is no tax number, since the schema takes no empty
  // Id.
  if (!TextoSEPA(v.empresa.nif, 35).isEmpty()) {
    w.writeStartElement(QStringLiteral("Id"));
    w.writeStartElement(QStringLiteral("OrgId"));
    w.writeStartElement(QStringLiteral("Othr"));
    elemento(w, QStringLiteral("Id"), TextoSEPA(v.empresa.nif, 35));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
  }
  w.writeEndElement(); // InitgPty
  w.writeEndElement(); // GrpHdr
}

// The payment's own part, before its lines: its kind, date and debtor.
void escreveOrdenante(QXmlStreamWriter &w, const Envio &v) {
  // The schema fixes the order of the elements from here to ChrgBr, so none can be moved. This id
  // carries no moment and stays the same when the file is generated again, unlike MsgId.
  elemento(w, QStringLiteral("PmtInfId"), QStringLiteral("TRF-%1").arg(v.numero));
  elemento(w, QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
  // Asks the bank to book the payments as one debit for the total, not one per employee.
  elemento(w, QStringLiteral("BtchBookg"), QStringLiteral("true"));
  elemento(w, QStringLiteral("NbOfTxs"), QString::number(v.t.detalhe.size()));
  elemento(w, QStringLiteral("CtrlSum"), v.total);
  w.writeStartElement(QStringLiteral("PmtTpInf"));
  w.writeStartElement(QStringLiteral("SvcLvl"));
  elemento(w, QStringLiteral("Cd"), QStringLiteral("SEPA"));
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("CtgyPurp"));
  // SALA is the ISO code for a salary payment; it is written for meal card transfers too.
  elemento(w, QStringLiteral("Cd"), QStringLiteral("SALA"));
  w.writeEndElement();
  w.writeEndElement(); // PmtTpInf
  elemento(w, QStringLiteral("ReqdExctnDt"), v.data);
  w.writeStartElement(QStringLiteral("Dbtr"));
  elemento(w, QStringLiteral("Nm"), TextoSEPA(v.empresa.nome, 70));
  w.writeStartElement(QStringLiteral("PstlAdr"));
  elemento(w, QStringLiteral("Ctry"), v.pais);
  // Blank address lines are skipped so that no empty AdrLine is written.
  for (const QString &linha : {v.empresa.morada, v.empresa.cpostal})
    if (!TextoSEPA(linha, 70).isEmpty())
      elemento(w, QStringLiteral("AdrLine"), TextoSEPA(linha, 70));
  w.writeEndElement(); // PstlAdr
  w.writeEndElement(); // Dbtr
  w.writeStartElement(QStringLiteral("DbtrAcct"));
  w.writeStartElement(QStringLiteral("Id"));
  elemento(w, QStringLiteral("IBAN"), v.ibanEmpresa);
  w.writeEndElement();
  elemento(w, QStringLiteral("Ccy"), QStringLiteral("EUR"));
  w.writeEndElement(); // DbtrAcct
  w.writeStartElement(QStringLiteral("DbtrAgt"));
  w.writeStartElement(QStringLiteral("FinInstnId"));
  elemento(w, QStringLiteral("BIC"), v.bicEmpresa);
  w.writeEndElement();
  w.writeEndElement(); // DbtrAgt
  // Charges follow the rules of the service level, the value SEPA transfers require.
  elemento(w, QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
}

// One employee's transfer.
void escreveTransferencia(QXmlStreamWriter &w, const Envio &v, const LinhaRegistada &d, const QString &iban) {
  w.writeStartElement(QStringLiteral("CdtTrfTxInf"));
  w.writeStartElement(QStringLiteral("PmtId"));
  // Made of the transfer's and the slip's numbers: transfer 15 and slip 230 give "QVT-15-230",
  // which lets a payment be traced back to its slip.
  elemento(w, QStringLiteral("EndToEndId"), QStringLiteral("QVT-%1-%2").arg(v.numero).arg(d.numRecibo));
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("Amt"));
  w.writeStartElement(QStringLiteral("InstdAmt"));
  w.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
  // Two decimals lose nothing here, as confereLinhas refused values with a fraction of a cent.
  w.writeCharacters(d.valor.toString(2));
  w.writeEndElement();
  w.writeEndElement(); // Amt
  const QString bic = ContaBancaria::Normaliza(d.swift);
  // Without a BIC the whole CdtrAgt block is left out, and the bank is known by the IBAN alone.
  if (!bic.isEmpty()) {
    w.writeStartElement(QStringLiteral("CdtrAgt"));
    w.writeStartElement(QStringLiteral("FinInstnId"));
    elemento(w, QStringLiteral("BIC"), bic);
    w.writeEndElement();
    w.writeEndElement();
  }
  w.writeStartElement(QStringLiteral("Cdtr"));
  elemento(w, QStringLiteral("Nm"), TextoSEPA(d.nome, 70));
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("CdtrAcct"));
  w.writeStartElement(QStringLiteral("Id"));
  elemento(w, QStringLiteral("IBAN"), iban);
  w.writeEndElement();
  w.writeEndElement(); // CdtrAcct
  w.writeStartElement(QStringLiteral("Purp"));
  elemento(w, QStringLiteral("Cd"), QStringLiteral("SALA"));
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("RmtInf"));
  // This text does not pass through TextoSEPA, so the reasons set in Documento are spelt without
  // accents.
  elemento(w, QStringLiteral("Ustrd"), QStringLiteral("%1 recibo %2").arg(v.motivo).arg(d.numRecibo));
  w.writeEndElement();
  w.writeEndElement(); // CdtTrfTxInf
}

} // namespace

bool Documento(DbConnection &cn, int numExport, const QDateTime &momento, QByteArray &xml, QString &erro) {
  using namespace TransferenciasBancarias;
  Envio v;
  // The order matters: Le fills v.t, from which leConta takes the account and confereLinhas the
  // lines. On a failure xml is left as it was.
  if (!Le(cn, numExport, v.t, erro) || !leConta(cn, v, erro) || !leEmpresa(cn, v, erro) || !confereLinhas(v, erro))
    return false;
  const Registada &t = v.t;
  v.numero = QString::number(numExport);
  const QDate dia = DataTransferencia(t.data, momento.date());
  if (!dia.isValid()) {
    erro = QStringLiteral("A data da transferência (%1) não é válida: o ficheiro SEPA não foi gerado.").arg(t.data);
    return false;
  }
  v.data = dia.toString(Qt::ISODate);
  // The schema wants the country in capitals and RegistaEmpresa stores it as typed, so it is
  // raised here.
  v.pais = v.empresa.pais.trimmed().isEmpty() ? QStringLiteral("PT") : v.empresa.pais.trimmed().toUpper();
  v.motivo = t.pagamento == CartaoRefeicao ? QStringLiteral("Cartao Refeicao") : QStringLiteral("Vencimento");

  // Written as text and encoded once: the writer's device would take every
  // piece of every line on its own.
  // A writer on text leaves the encoding out of the declaration: it is written here.
  QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // Room for about 600 characters a line, with four more shares for the header and debtor; a
  // longer text still grows.
  texto.reserve(600 * (int(t.detalhe.size()) + 4));
  QXmlStreamWriter w(&texto);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  // Declared before any element is open, the namespace goes to the next one, Document, which is
  // then written without a prefix.
  w.writeDefaultNamespace(kNs);
  w.writeStartElement(kNs, QStringLiteral("Document"));
  w.writeStartElement(QStringLiteral("CstmrCdtTrfInitn"));
  escreveCabecalho(w, v, momento);
  w.writeStartElement(QStringLiteral("PmtInf"));
  escreveOrdenante(w, v);
  for (int i = 0; i < t.detalhe.size(); ++i)
    escreveTransferencia(w, v, t.detalhe.at(i), v.ibans.at(i));
  w.writeEndElement(); // PmtInf
  w.writeEndElement(); // CstmrCdtTrfInitn
  w.writeEndElement(); // Document
  w.writeEndDocument();
  xml = texto.toUtf8();
  return true;
}

bool Converte(const TransferenciasBancarias::Contexto &ctx, int numExport, const QDateTime &momento,
              const QString &caminho, QString &erro) {
  erro.clear();
  // The right is asked for here, before anything is read; Documento takes no user and does not
  // ask. ctx.cn must not be null.
  if (!ctx.utilizador.Autoriza(TransferenciasBancarias::Direito)) {
    erro = TransferenciasBancarias::SemDireito();
    return false;
  }
  QByteArray xml;
  if (!Documento(*ctx.cn, numExport, momento, xml, erro))
    return false;
  AtomicSaveFile f(caminho);
  // A short write counts as a failure too, and then commit is not reached.
  if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit()) {
    erro = QStringLiteral("Não foi possível gravar o ficheiro %1: %2").arg(caminho, f.errorString());
    return false;
  }
  return true;
}

} // namespace ConversorSEPA
