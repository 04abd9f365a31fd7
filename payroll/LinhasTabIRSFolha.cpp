#include "LinhasTabIRSFolha.h"

#include "RegistoDias.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/DialogService.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace LinhasTabIRSFolha {

namespace {

const char *const kNomes[] = {"controlo", "limite", "0 dep.", "1 dep.", "2 dep.", "3 dep.", "4 dep.", "5 ou + dep."};

QString ondeValor(int linha, int coluna, int i) {
  return QStringLiteral("Linha %1, coluna %2 (%3): ")
      .arg(linha)
      .arg(FolhaCalculo::LetraColuna(coluna))
      .arg(QString::fromLatin1(kNomes[i]));
}

enum class Leitura { Numero, NaoNumero, Grande };

// A cell's number: a workbook's number as the sheet shows it, a text with its
// sign and the declared decimal separator (the other one grouping thousands
// only) and, in a rate, a "%" after it. A number no amount can hold (1e308, a
// twenty-digit integer) is told apart from a text that is no number.
Leitura numero(const FolhaCalculo::Celula &c, QChar decimal, bool taxa, Money &valor) {
  QString t = c.texto.trimmed();
  t.remove(QChar(0x00A0)).remove(QLatin1Char(' '));
  if (c.numero) {
    bool fora = false;
    const QString d = FolhaCalculo::DecimalSemExpoente(t, 0, &fora);
    if (fora)
      return Leitura::Grande;
    if (d.isEmpty())
      return Leitura::NaoNumero;
    const auto m = Money::parse(d);
    if (!m)
      return Leitura::Grande;
    valor = *m;
    return Leitura::Numero;
  }
  if (taxa && t.endsWith(QLatin1Char('%')))
    t.chop(1);
  // A currency sign before or after an amount.
  if (!taxa)
    t.remove(QChar(0x20AC));
  static const QRegularExpression virgula(QStringLiteral("^[+-]?(\\d+|\\d{1,3}(\\.\\d{3})+)(,\\d+)?$"));
  static const QRegularExpression ponto(QStringLiteral("^[+-]?(\\d+|\\d{1,3}(,\\d{3})+)(\\.\\d+)?$"));
  const bool decimalVirgula = decimal == QLatin1Char(',');
  if (!(decimalVirgula ? virgula : ponto).match(t).hasMatch())
    return Leitura::NaoNumero;
  t.remove(decimalVirgula ? QLatin1Char('.') : QLatin1Char(','));
  t.replace(decimal, QLatin1Char('.'));
  const auto m = Money::parse(t);
  if (!m)
    return Leitura::Grande;
  valor = *m;
  return Leitura::Numero;
}

// The tables that read the same lines as this one (other than itself), by
// their codes: the mapping of Proc2018 may point several at one set.
bool partilhamLinhas(DbConnection &c, int idTabIRS, int ano, int idLinhas, QStringList &codigos, QString &erro) {
  codigos.clear();
  QHash<int, int> mapa;
  if (c.tableExists(QStringLiteral("Proc2018"))) {
    QSqlQuery q;
    if (!c.query(q, QStringLiteral("SELECT Id1, MIN(Id2) FROM Proc2018 WHERE Id1 IS NOT NULL AND Id2 IS NOT NULL "
                                   "GROUP BY Id1"))) {
      erro = c.lastError();
      return false;
    }
    while (q.next())
      mapa.insert(q.value(0).toInt(), q.value(1).toInt() + DesvioProc2018(ano));
  }
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IdTabIRS, CodTabIRS FROM TabelaIRS ORDER BY CodTabIRS, IdTabIRS"))) {
    erro = c.lastError();
    return false;
  }
  while (q.next()) {
    const int id = q.value(0).toInt();
    if (id != idTabIRS && mapa.value(id, id) == idLinhas) {
      const QString codigo = q.value(1).toString().trimmed();
      codigos << (codigo.isEmpty() ? QString::number(id) : codigo);
    }
  }
  return true;
}

} // namespace

Money LimiteFinal() {
  return Money::fromRaw(9999999999900);
}

bool LeLinhas(const FolhaCalculo::Folha &folha, const Opcoes &o, QList<Linha> &linhas, QString &erro) {
  linhas.clear();
  const auto celula = [&folha](int r, int c) -> FolhaCalculo::Celula {
    if (c <= 0 || r < 0)
      return {};
    return folha.celula(r, c - 1);
  };
  // The end row closes the table: without it the last bracket would keep a
  // finite limit and pays above it would find no rate.
  if (o.colunas[0] <= 0) {
    erro = QStringLiteral("A coluna de controlo não foi indicada: sem ela não se encontra a linha do fim (\"%1\").")
               .arg(o.fim.trimmed());
    return false;
  }
  const int primeira = qMax(o.primeiraLinha, 1);
  bool fim = false;
  // Every row is read, a blank one too (its cells read 0), until the end row.
  for (int r = primeira - 1; r < folha.linhas(); ++r) {
    const int linhaFolha = r + 1;
    // The control cell without its line breaks, against the end text as typed, in any case.
    QString controlo = celula(r, o.colunas[0]).texto;
    controlo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const bool ultima = controlo.compare(o.fim, Qt::CaseInsensitive) == 0;
    Linha l;
    l.linhaFolha = linhaFolha;
    for (int i = 1; i < 8; ++i) {
      const int col = o.colunas[i];
      if (i == 1 && ultima) {
        l.limite = LimiteFinal();
        continue;
      }
      // A column left out, or an empty cell, reads as zero.
      const FolhaCalculo::Celula c = celula(r, col);
      if (col <= 0 || c.texto.trimmed().isEmpty())
        continue;
      Money v;
      switch (numero(c, o.decimal, i > 1, v)) {
      case Leitura::Numero:
        break;
      case Leitura::NaoNumero:
        erro = ondeValor(linhaFolha, col, i) + QStringLiteral("\"%1\" não é um número.").arg(c.texto.trimmed());
        return false;
      case Leitura::Grande:
        erro = ondeValor(linhaFolha, col, i) +
               QStringLiteral("\"%1\" é grande demais para um valor.").arg(c.texto.trimmed());
        return false;
      }
      if (v < Money()) {
        erro = ondeValor(linhaFolha, col, i) + QStringLiteral("o valor não pode ser negativo.");
        return false;
      }
      if (i == 1)
        l.limite = v;
      else
        l.taxas[size_t(i - 2)] = v;
    }
    linhas << l;
    if (ultima) {
      fim = true;
      break;
    }
  }
  if (linhas.isEmpty()) {
    erro = QStringLiteral("A folha não tem linhas de tabela a partir da linha %1.").arg(primeira);
    return false;
  }
  if (!fim) {
    erro = QStringLiteral("Falta a linha do fim: nenhuma das linhas %1 a %2 tem \"%3\" na coluna %4.")
               .arg(primeira)
               .arg(linhas.last().linhaFolha)
               .arg(o.fim.trimmed(), FolhaCalculo::LetraColuna(o.colunas[0]));
    linhas.clear();
    return false;
  }
  return true;
}

int DesvioProc2018(int ano) {
  return ano == 2019 ? 4 : ano == 2020 ? 7 : ano == 2022 ? -5 : 0;
}

int IdLinhas(DbConnection &c, int idTabIRS, int ano) {
  if (!c.tableExists(QStringLiteral("Proc2018")))
    return idTabIRS;
  const QVariant id2 =
      c.scalar(QStringLiteral("SELECT MIN(Id2) FROM Proc2018 WHERE Id1 = ? AND Id2 IS NOT NULL"), {idTabIRS});
  return id2.isNull() || !id2.isValid() ? idTabIRS : id2.toInt() + DesvioProc2018(ano);
}

bool Importa(DbConnection &c, int idTabIRS, int ano, const QString &caminho, const Opcoes &o, const QString &utilizador,
             QString &erro, int *escritas, const Relogio &relogio) {
  const QVariant titulares =
      c.scalar(QStringLiteral("SELECT NumTitulaIRS FROM TabelaIRS WHERE IdTabIRS = ?"), {idTabIRS});
  if (!titulares.isValid()) {
    erro = c.lastError().isEmpty() ? QStringLiteral("A tabela de IRS %1 não existe.").arg(idTabIRS) : c.lastError();
    return false;
  }
  FolhaCalculo::Folha folha;
  QList<Linha> linhas;
  if (!FolhaCalculo::Le(caminho, o.folha, folha, erro) || !LeLinhas(folha, o, linhas, erro))
    return false;
  const int id = IdLinhas(c, idTabIRS, ano);
  // Lines other tables read too change for them as well: the user says so
  // first, knowing which.
  QStringList outras;
  if (!partilhamLinhas(c, idTabIRS, ano, id, outras, erro))
    return false;
  if (!outras.isEmpty()) {
    MessageRequest pergunta;
    pergunta.text = QStringLiteral("As linhas desta tabela são as mesmas das tabelas %1: a importação substitui-as "
                                   "também nessas tabelas.\n\nDeseja continuar?")
                        .arg(outras.join(QStringLiteral(", ")));
    pergunta.caption = QStringLiteral("Tabelas de IRS");
    pergunta.kind = 5;
    if (!DialogService::current().message(pergunta)) {
      erro = QStringLiteral("Importação cancelada: as linhas das tabelas ficaram como estavam.");
      return false;
    }
  }
  // Every workstation stamps the lines with the same day: the database server's.
  const QString hoje = RegistoDias::DiaCarimbo(c, relogio).toString(Qt::ISODate);
  const QString fonte = QStringLiteral("Folha de cálculo %1").arg(QFileInfo(caminho).fileName());
  DbTransaction t(c);
  bool ok = t.isOpen() && c.exec(QStringLiteral("DELETE FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id});
  for (int n = 0; ok && n < linhas.size(); ++n) {
    const Linha &l = linhas.at(n);
    QVariantList v{id, titulares.toInt(), n + 1, l.limite.toVariant()};
    for (const Money &taxa : l.taxas)
      v << taxa.toVariant();
    v << fonte << hoje << hoje << utilizador.left(10);
    ok = c.exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumTitulaIRS, NumLinhaIRS, LimiteRemunIRS, "
                               "Dep0IRS, Dep1IRS, Dep2IRS, Dep3IRS, Dep4IRS, Dep5IRS, Fonte, Registo, ControloData, "
                               "ControloUser) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                v);
  }
  if (!ok || !t.commit()) {
    erro = c.lastError();
    return false;
  }
  if (escritas)
    *escritas = int(linhas.size());
  return true;
}

} // namespace LinhasTabIRSFolha
