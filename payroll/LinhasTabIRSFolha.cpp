#include "LinhasTabIRSFolha.h"

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

namespace LinhasTabIRSFolha {

namespace {

const char *const kNomes[] = {"controlo", "limite", "0 dep.", "1 dep.", "2 dep.", "3 dep.", "4 dep.", "5 ou + dep."};

QString ondeValor(int linha, int coluna, int i) {
  return QStringLiteral("Linha %1, coluna %2 (%3): ")
      .arg(linha)
      .arg(FolhaCalculo::LetraColuna(coluna))
      .arg(QString::fromLatin1(kNomes[i]));
}

// A cell's number: a workbook's number as stored, a text with its sign and
// the declared decimal separator (the other one grouping thousands only).
std::optional<Money> numero(const FolhaCalculo::Celula &c, QChar decimal) {
  QString t = c.texto.trimmed();
  t.remove(QChar(0x00A0)).remove(QLatin1Char(' '));
  if (c.numero) {
    if (auto m = Money::parse(t))
      return m;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<Money>(Money::fromDouble(d)) : std::nullopt;
  }
  const QChar milhares = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
  const QString d = QRegularExpression::escape(QString(decimal));
  const QString m = QRegularExpression::escape(QString(milhares));
  const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+|\\d{1,3}(%1\\d{3})+)(%2\\d+)?$").arg(m, d));
  if (!forma.match(t).hasMatch())
    return std::nullopt;
  t.remove(milhares);
  t.replace(decimal, QLatin1Char('.'));
  return Money::parse(t);
}

} // namespace

Money LimiteFinal() {
  return Money::fromRaw(9999999999900);
}

bool LeLinhas(const FolhaCalculo::Folha &folha, const Opcoes &o, QList<Linha> &linhas, QString &erro) {
  linhas.clear();
  const auto celula = [&folha](int r, int c) -> FolhaCalculo::Celula {
    if (c <= 0 || r < 0 || r >= folha.size() || c - 1 >= folha.at(r).size())
      return {};
    return folha.at(r).at(c - 1);
  };
  const auto vazia = [&](int r) {
    for (int i = 0; i < 8; ++i)
      if (o.colunas[i] > 0 && !celula(r, o.colunas[i]).texto.trimmed().isEmpty())
        return false;
    return true;
  };
  if (o.colunas[1] <= 0) {
    erro = QStringLiteral("A coluna do limite não foi indicada.");
    return false;
  }
  for (int r = qMax(o.primeiraLinha, 1) - 1; r < folha.size() && !vazia(r); ++r) {
    const int linhaFolha = r + 1;
    const QString controlo = celula(r, o.colunas[0]).texto.trimmed();
    const bool ultima = o.colunas[0] > 0 && controlo.compare(o.fim.trimmed(), Qt::CaseInsensitive) == 0;
    Linha l;
    l.linhaFolha = linhaFolha;
    for (int i = 1; i < 8; ++i) {
      const int col = o.colunas[i];
      if (col <= 0)
        continue;
      if (i == 1 && ultima) {
        l.limite = LimiteFinal();
        continue;
      }
      const FolhaCalculo::Celula c = celula(r, col);
      if (c.texto.trimmed().isEmpty()) {
        erro = ondeValor(linhaFolha, col, i) + QStringLiteral("falta o valor.");
        return false;
      }
      const std::optional<Money> v = numero(c, o.decimal);
      if (!v) {
        erro = ondeValor(linhaFolha, col, i) + QStringLiteral("\"%1\" não é um número.").arg(c.texto.trimmed());
        return false;
      }
      if (*v < Money()) {
        erro = ondeValor(linhaFolha, col, i) + QStringLiteral("o valor não pode ser negativo.");
        return false;
      }
      if (i == 1) {
        l.limite = *v;
      } else if (*v > Money::fromInt(100)) {
        erro = ondeValor(linhaFolha, col, i) + QStringLiteral("a taxa não pode passar de 100%.");
        return false;
      } else {
        l.taxas[size_t(i - 2)] = *v;
      }
    }
    if (!linhas.isEmpty() && l.limite <= linhas.last().limite) {
      erro = ondeValor(linhaFolha, o.colunas[1], 1) +
             QStringLiteral("o limite tem de ser maior do que o da linha anterior.");
      return false;
    }
    linhas << l;
    if (ultima)
      break;
  }
  if (linhas.isEmpty()) {
    erro = QStringLiteral("A folha não tem linhas de tabela a partir da linha %1.").arg(qMax(o.primeiraLinha, 1));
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
             QString &erro, int *escritas) {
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
  const QString hoje = QDate::currentDate().toString(Qt::ISODate);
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
