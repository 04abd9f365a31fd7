// The four models a new year database starts with, printed with the longest
// values their fields take: every text stays in its element (a number is
// never cut; a wrapped text loses its last lines, never its first), and no
// two texts of one band overlap or run into each other on the page.
#include "ImpressaoFixture.h"
#include "payslips/RelatorioRecibos.h"
#include "platform/report/ReportPainter.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace {

// The least room between two texts side by side, twips (nearly two millimetres).
constexpr qreal kFolga = 100;

class AjusteRecibosTest : public ImpressaoTest {};

// Where a text's ink falls in its box, as the painter sets it.
QRectF tinta(const ReportPrimitive &p) {
  const QFontMetricsF fm(ReportPainter::twipsFont(p.font));
  int flags = int(p.alignment);
  if (p.wordWrap)
    flags |= Qt::TextWordWrap;
  return fm.boundingRect(QRectF(p.rect), flags, p.text);
}

bool numero(const QString &t) {
  static const QRegularExpression n(QStringLiteral("^[-+(]?[0-9][0-9 .,]*\\)?( D| H| Dia\\(s\\)| Hora\\(s\\))?$"));
  return n.match(t.trimmed()).hasMatch();
}

std::string descreve(const ReportPrimitive &p, const QRectF &t) {
  return QStringLiteral("%1/%2 \"%3\" caixa (%4,%5 %6x%7) tinta (%8,%9 %10x%11)")
      .arg(p.section, p.control, p.text)
      .arg(p.rect.x())
      .arg(p.rect.y())
      .arg(p.rect.width())
      .arg(p.rect.height())
      .arg(t.x(), 0, 'f', 0)
      .arg(t.y(), 0, 'f', 0)
      .arg(t.width(), 0, 'f', 0)
      .arg(t.height(), 0, 'f', 0)
      .toStdString();
}

} // namespace

// The slip printed: one employee with the longest name, category, tax and
// Segurança Social numbers, the largest amounts, on every line and total.
TEST_P(AjusteRecibosTest, TheShippedModelsFitTheLongestValues) {
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdRecibo, IdPessoa FROM Recibos WHERE NumPeriodo = 3 ORDER BY "
                                            "NumRecibo")));
  ASSERT_TRUE(q.next());
  const int recibo = q.value(0).toInt(), pessoa = q.value(1).toInt();
  const QString nome = QString(100, QLatin1Char('W'));
  exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ?, CTRPessoa = '999999990', NumBenefPessoa = "
                      "'11234567892', NumPessoa = '99999999', VencBasePessoa = 999999.99 WHERE IdPessoa = ?"),
       {nome, pessoa});
  exec(QStringLiteral("UPDATE Recibos SET CodPessoa = '99999999', VencBase = 999999.99, "
                      "NumRecibo = 99999 WHERE IdRecibo = ?"),
       {recibo});
  exec(QStringLiteral("UPDATE CategoriaProf SET DescCategoria = ? WHERE IdCategoria = (SELECT IdCategoria FROM "
                      "Funcionario WHERE IdPessoa = ?)"),
       {QString(100, QLatin1Char('M')), pessoa});
  exec(QStringLiteral("UPDATE LinhasRecibos SET DescRemLinha = ?, ValDiaRem = 99999.99, DiasRem = 31, HorasRem = "
                      "999.99, ValorRem = 999999.99 WHERE IdRecibo = ?"),
       {QString(50, QLatin1Char('W')), recibo});
  exec(QStringLiteral("UPDATE ResumoRecibo SET TSujSS = 999999.99, TSujIRS = 999999.99, TNaoSujSS = 999999.99, "
                      "TNaoSujIRS = 999999.99, TDescontos = 999999.99, TAbonos = 9999999.99, TotalNaoOficial = "
                      "999999.99, TotalIRS = 999999.99, TotalSSPessoa = 999999.99 WHERE IdRecibo = ?"),
       {recibo});
  contexto.Empresa = QString(100, QLatin1Char('W'));
  contexto.Morada = QString(100, QLatin1Char('W'));

  for (const char *codigo : {"RECIBO", "ESPECIAL", "RECCURTO", "RECPAGINA"}) {
    SCOPED_TRACE(codigo);
    clsImpRec job(*conn, contexto);
    job.Pedido().FiltraID = true;
    job.Pedido().Recibo = recibo;
    const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QString::fromLatin1(codigo));
    ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.isEmpty());
    bool viuNiss = false;
    for (const ReportPage &pagina : doc.pages) {
      QHash<int, QList<const ReportPrimitive *>> bandas;
      for (const ReportPrimitive &p : pagina.primitives)
        if (p.kind == ReportPrimitive::Kind::Text && !p.text.trimmed().isEmpty() && p.angle == 0)
          bandas[p.band] << &p;
      for (const QList<const ReportPrimitive *> &textos : std::as_const(bandas)) {
        QList<QRectF> visto;
        for (const ReportPrimitive *p : textos) {
          viuNiss = viuNiss || p->text.contains(QStringLiteral("11234567892"));
          const QRectF t = tinta(*p);
          const QRectF caixa(p->rect);
          // A wrapped text keeps its first line; a text its first letters;
          // a number, an amount or a caption of the model is whole.
          const bool proprio = !p->text.contains(QStringLiteral("WWWWW")) && !p->text.contains(QStringLiteral("MMMMM"));
          const qreal linha = QFontMetricsF(ReportPainter::twipsFont(p->font)).height();
          if (t.height() > linha + 1) {
            EXPECT_GE(t.top(), caixa.top() - 1) << descreve(*p, t);
            // The models' own captions are whole.
            if (proprio) {
              EXPECT_LE(t.height(), caixa.height() + 1) << descreve(*p, t);
            }
          }
          if (!(p->alignment & (Qt::AlignRight | Qt::AlignHCenter))) {
            EXPECT_GE(t.left(), caixa.left() - 1) << descreve(*p, t);
          }
          if (numero(p->text) || proprio) {
            EXPECT_TRUE(t.left() >= caixa.left() - 1 && t.right() <= caixa.right() + 1) << descreve(*p, t);
          }
          visto << t.intersected(caixa);
        }
        for (qsizetype i = 0; i < textos.size(); ++i)
          for (qsizetype j = i + 1; j < textos.size(); ++j) {
            const ReportPrimitive &a = *textos.at(i), &b = *textos.at(j);
            EXPECT_FALSE(a.rect.intersects(b.rect))
                << descreve(a, visto.at(i)) << " sobre " << descreve(b, visto.at(j));
            const QRectF fa = visto.at(i).adjusted(-kFolga / 2, 0, kFolga / 2, 0);
            const QRectF fb = visto.at(j).adjusted(-kFolga / 2, 0, kFolga / 2, 0);
            EXPECT_FALSE(fa.intersects(fb)) << descreve(a, visto.at(i)) << " junto de " << descreve(b, visto.at(j));
          }
      }
    }
    EXPECT_TRUE(viuNiss);
    // Read back from the PDF, the numbers stand apart from their labels.
    const QString pdf = pasta.filePath(QStringLiteral("ajuste.pdf"));
    QFile::remove(pdf);
    clsImpRec impressao(*conn, contexto);
    impressao.setPedido(job.Pedido());
    ASSERT_TRUE(impressao.GravaPdf(QString::fromLatin1(codigo), pdf)) << impressao.Mensagem().toStdString();
    const QString texto = paginas(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("11234567892"))) << texto.toStdString();
    static const QRegularExpression junto(QStringLiteral("\\S(11234567892|999999990)|(11234567892|999999990)\\S"));
    EXPECT_FALSE(junto.match(texto).hasMatch()) << junto.match(texto).captured(0).toStdString();
  }
}

QV_INSTANTIATE_DB_TEST(AjusteRecibosTest);
