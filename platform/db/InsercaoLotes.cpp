#include "InsercaoLotes.h"

#include "DbConnection.h"
#include "DbDialect.h"

InsercaoLotes::InsercaoLotes(DbConnection &cn, const QString &tabela, const QStringList &colunas)
    : cn_(cn), tabela_(tabela), colunas_(int(colunas.size())) {
  const DbDialect &dd = cn_.dialect();
  QStringList nomes;
  for (const QString &c : colunas)
    nomes << dd.quoteIdentifier(c);
  porInstrucao_ = dd.rowsPerInsert(colunas_);
  cabeca_ = QStringLiteral("INSERT INTO ") + dd.quoteIdentifier(tabela) + QStringLiteral(" (") +
            nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
  linha_ = '(' + QStringList(colunas_, QStringLiteral("?")).join(QStringLiteral(", ")) + ')';
  cheia_ = instrucao(porInstrucao_);
  pendentes_.reserve(qsizetype(porInstrucao_) * colunas_);
}

QString InsercaoLotes::instrucao(int linhas) const {
  QString s = cabeca_;
  s.reserve(cabeca_.size() + linhas * (linha_.size() + 2));
  for (int r = 0; r < linhas; ++r) {
    if (r)
      s += QStringLiteral(", ");
    s += linha_;
  }
  return s;
}

bool InsercaoLotes::escreve(int linhas) {
  if (linhas == 0)
    return true;
  if (!cn_.exec(linhas == porInstrucao_ ? cheia_ : instrucao(linhas), pendentes_)) {
    erro_ = QStringLiteral("Falha ao gravar em %1: %2").arg(tabela_, cn_.lastError());
    pendentes_.clear();
    return false;
  }
  escritas_ += linhas;
  pendentes_.clear();
  return true;
}

bool InsercaoLotes::adiciona(const QVariantList &linha) {
  if (linha.size() != colunas_) {
    erro_ = QStringLiteral("Falha ao gravar em %1: linha com %2 valores para %3 colunas.")
                .arg(tabela_)
                .arg(linha.size())
                .arg(colunas_);
    return false;
  }
  pendentes_ += linha;
  if (pendentes_.size() >= qsizetype(porInstrucao_) * colunas_)
    return escreve(porInstrucao_);
  return true;
}

bool InsercaoLotes::termina() {
  return escreve(int(pendentes_.size() / qMax(1, colunas_)));
}
