#include "ClsAppContexto.h"

#include <memory>

namespace {
std::unique_ptr<ClsAppContexto> &instancia() {
  static std::unique_ptr<ClsAppContexto> o;
  return o;
}
} // namespace

ClsAppContexto::ClsAppContexto() : m_AppVersao(VersaoInicial()) {}

ClsAppContexto &ClsAppContexto::atual() {
  auto &o = instancia();
  if (!o)
    o.reset(new ClsAppContexto());
  return *o;
}

void ClsAppContexto::repor() {
  // The same object, fresh: whoever holds a reference to it keeps a valid one.
  auto &o = instancia();
  if (o)
    *o = ClsAppContexto();
  else
    o.reset(new ClsAppContexto());
}

QString ClsAppContexto::VersaoInicial(int maior, int menor, int revisao) {
  return QStringLiteral("v%1.%2.%3").arg(maior, 4, 10, QLatin1Char('0')).arg(menor).arg(revisao);
}

void ClsAppContexto::DefineTitulos(int maior, int menor, int revisao) {
  m_AppVersao = QStringLiteral("v%1.%2.%3").arg(maior).arg(menor).arg(revisao, 2, 10, QLatin1Char('0'));
  m_AppTitulo = QStringLiteral("Quorvent ") + m_AppVersao;
  m_AppNome = QStringLiteral("Corvalume - ") + m_AppTitulo;
}

void ClsAppContexto::setOperacional(bool v) {
  m_Operacional = v;
  if (v)
    return;
  // Without a loaded company the installation owner is the working company;
  // the members outside this list keep the last company's values.
  m_AppEmpresa = m_EmpresaNome;
  m_AppEmpMorada = m_EmpresaMorada;
  m_AppEmpLocal = m_EmpresaLocalidade;
  m_AppEmpCPostal = m_EmpresaCPostal;
  m_AppEmpNCtr = m_EmpresaNCtr;
  m_EmpresaCOD.clear();
  m_AppEmpActividade = m_EmpresaActividade;
  m_AppEmpCAE = m_EmpresaCAE;
  m_AppEmpNSS = m_EmpresaNSS;
  m_AppEmpConservatoria = m_EmpresaConservatoria;
  m_AppEmpCapitalSocial = m_EmpresaCapitalSocial;
  m_AppEmpPathFiles = m_EmpresaPathFiles;
  m_AppEmpPathImagens = m_EmpresaPathImagens;
}
