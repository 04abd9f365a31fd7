#pragma once
// A page-design listing as the designer would save it: a page header with its
// title, the user ("$U") and "Página n de m"; two group levels with their
// columns; a detail line with a name, an amount, the amount in words, a
// barcode and a QR code of a code column; totals per group and the grand
// total. Its stored definition, ready for Listagens.ConfListagem.
#include "core/RotinasFicheiros.h"
#include "listings/DesenhoListagem.h"
#include "listings/ListingsSchema.h"
#include "listings/cls2004ListaProp.h"
#include "listings/frm07Export.h"
#include "listings/frm2004ListaPreview.h"
#include "platform/db/SchemaCatalogue.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace desenho_exemplo {

struct Colunas {
  QString grupo1, grupo2, nome, valor, codigo;
};

inline ObjectoListagem objecto(int banda, int esquerda, int largura, const QString &texto,
                               const QString &campo = QString()) {
  ObjectoListagem o;
  o.seccao = banda;
  o.esquerda = esquerda;
  o.largura = largura;
  o.altura = 250;
  o.texto = texto;
  o.campo = campo;
  return o;
}

// `ajusta` changes the drawn design before it is stored.
inline QByteArray definicao(int numero, const QString &titulo, const QString &sql, const Colunas &c,
                            const std::function<void(DesenhoListagem &)> &ajusta = {}) {
  DesenhoListagem d;
  d.definePagina(720, 720, 10000, 720, 0);
  for (auto &sc : d.seccoes)
    sc.altura = 300;
  d.seccoes[DesenhoListagem::GH1].campo = c.grupo1;
  d.seccoes[DesenhoListagem::GH2].campo = c.grupo2;
  d.seccoes[DesenhoListagem::Detail].altura = 1300;
  d.objectos << objecto(DesenhoListagem::PH, 0, 4000, titulo);
  ObjectoListagem u = objecto(DesenhoListagem::PH, 4000, 2000, QString());
  u.especial = true;
  u.expressao = QStringLiteral("$u");
  d.objectos << u;
  d.objectos << objecto(DesenhoListagem::PH, 6000, 3000, QStringLiteral("Página {pagina} de {paginas}"));
  d.objectos << objecto(DesenhoListagem::GH1, 0, 3000, QString(), c.grupo1);
  d.objectos << objecto(DesenhoListagem::GH2, 300, 3000, QString(), c.grupo2);
  d.objectos << objecto(DesenhoListagem::Detail, 600, 2000, QString(), c.nome);
  ObjectoListagem valor = objecto(DesenhoListagem::Detail, 2600, 1400, QString(), c.valor);
  valor.formato = QStringLiteral("#,##0.00");
  valor.alinhH = 1;
  d.objectos << valor;
  ObjectoListagem extenso = objecto(DesenhoListagem::Detail, 4100, 5900, QString(), c.valor);
  extenso.especial = extenso.extenso = true; // words print only in a special field
  extenso.formato = QStringLiteral("euros");
  d.objectos << extenso;
  ObjectoListagem barras = objecto(DesenhoListagem::Detail, 600, 3000, QString(), c.codigo);
  barras.topo = 300;
  barras.altura = 900;
  barras.codBarras = true;
  barras.barType = 1;
  d.objectos << barras;
  ObjectoListagem qr = objecto(DesenhoListagem::Detail, 4000, 1000, QString(), c.codigo);
  qr.topo = 300;
  qr.altura = 1000;
  qr.qrCode = true;
  d.objectos << qr;
  for (const auto &[banda, grupo, texto] : {std::tuple{int(DesenhoListagem::GF2), 2, "Total categoria"},
                                            std::tuple{int(DesenhoListagem::GF1), 1, "Total secção"},
                                            std::tuple{int(DesenhoListagem::RF), 0, "Total geral"}}) {
    d.objectos << objecto(banda, 600, 2000, QString::fromUtf8(texto));
    ObjectoListagem t = objecto(banda, 2600, 1400, QString(), c.valor);
    t.totaisTipo = grupo == 0 ? 1 : 3;
    t.totaisGrupo = grupo;
    t.formato = QStringLiteral("#,##0.00");
    t.alinhH = 1;
    d.objectos << t;
  }
  if (ajusta)
    ajusta(d);
  DefinitionContainer dc;
  d.escreve(dc);
  cls2004ListaProp p;
  p.setNumero(numero);
  p.setTitulo(titulo);
  p.setTipoListagem(1);
  p.setcmdSQL(sql);
  p.setUsaQRCode(true); // as the designer saves a design that holds a QR code
  p.SaveDadosListagem(dc, QStringLiteral("Listagens"));
  return dc.toBlock();
}

// The text of a PDF as pdftotext reads it, its layout kept.
inline QString textoPdf(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The listings tables of the year, as the catalogue declares them.
inline void criaTabelasListagens(DbConnection &cn) {
  ListingsSchema::registerSchema();
  QString erro;
  for (const char *t : {"Listagens", "UserLista"})
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        cn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
        << erro.toStdString();
}

// The listings tables and the sales table the example listings read, and
// the page-design servers for the user ANA.
inline void criaVendas(DbConnection &cn) {
  criaTabelasListagens(cn);
  ASSERT_TRUE(cn.exec(QStringLiteral("CREATE TABLE Vendas (Seccao VARCHAR(10), Categoria VARCHAR(10), Nome "
                                     "VARCHAR(30), Valor NUMERIC(19,4), Codigo VARCHAR(20))")));
  frm2004ListaPreview::Instala([] {
    frm2004ListaPreview::Contextos c;
    c.sql.utilizador = QStringLiteral("ANA");
    c.relatorio.utilizador = QStringLiteral("ANA");
    return c;
  });
}

// An address book that counts its openings, leaves one To, one Cc and one
// Bcc in the message and is confirmed or given up as `confirma` says then.
inline std::function<bool(Cls07Email &, QWidget *)> livroEnderecos(int &aberto, const bool &confirma) {
  return [&aberto, &confirma](Cls07Email &mail, QWidget *) {
    ++aberto;
    mail.LimpaEnderecos();
    mail.AddAdress(0, QStringLiteral("ana@exemplo.pt"));
    mail.AddAdress(1, QStringLiteral("rui@exemplo.pt"));
    mail.AddAdress(2, QStringLiteral("arquivo@exemplo.pt"));
    mail.setOk(confirma);
    return confirma;
  };
}

// The one recipient `endereco`, as To, picked in the address book of an
// export window (its button "..."), the book left as it was after.
template <class Janela> inline void escolheEndereco(Janela &d, const QString &endereco) {
  auto &escolhe = frm07Export::EscolheEnderecos();
  const auto antes = escolhe;
  escolhe = [endereco](Cls07Email &mail, QWidget *) {
    mail.LimpaEnderecos();
    mail.AddAdress(0, endereco);
    mail.setOk(true);
    return true;
  };
  QTest::mouseClick(d.btAdress, Qt::LeftButton);
  escolhe = antes;
}

// The company's mail account on the stand-in server listening on `porta`.
inline void contaEmail(quint16 porta) {
  CV2004RotinasBase::definirContaEmail([porta] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(porta);
    c.EmailNome = c.EmailLogin = QStringLiteral("conta@exemplo.pt");
    c.EmailSenha = QStringLiteral("s3gredo");
    return c;
  });
}

// A stand-in for the desktop's mail client (xdg-email) while it lives: it
// records the arguments of each message it is handed, and exits with
// `codigo`.
class ClienteEmail {
public:
  explicit ClienteEmail(int codigo = 0) : antes_(Cls07Email::Programa()) {
    const QString p = pasta_.filePath(QStringLiteral("xdg-email"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\necho -- >> '%1'\nexit %2\n")
            .arg(pasta_.filePath(QStringLiteral("args.txt")))
            .arg(codigo)
            .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Cls07Email::Programa() = p;
  }
  ~ClienteEmail() { Cls07Email::Programa() = antes_; }
  // The arguments of every message handed over, in order.
  QList<QStringList> mensagens() const {
    QList<QStringList> r{{}};
    QFile f(pasta_.filePath(QStringLiteral("args.txt")));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (l == QStringLiteral("--"))
        r.append(QStringList());
      else
        r.last() << l;
    r.removeLast();
    return r;
  }

private:
  QTemporaryDir pasta_;
  QString antes_;
};

} // namespace desenho_exemplo
