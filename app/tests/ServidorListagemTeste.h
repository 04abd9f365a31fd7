#pragma once
// A stand-in for the page-design preview of the listing entry, for road tests
// that check which listing a window asks for and with which parameters: it
// keeps the number and the parameters of each request and shows nothing.
// Puts the program's servers back when it goes.
#include "listings/cls2023ListaVer.h"

#include <QStringList>
#include <QVector>

struct PedidoVisto {
  int numero = 0;
  QStringList parametros;
};

class ServidorListagemTeste {
public:
  ServidorListagemTeste() : m_antes(cls2023ListaVer::servidores()) {
    cls2023ListaVer::servidores().pagina = [this](PedidoServico &p, QString &) {
      PedidoVisto v;
      v.numero = p.numero;
      for (int i = 1; p.parametros && i <= p.parametros->NumeroParametros(); ++i)
        v.parametros << p.parametros->LerParametro(i, QString()).toString();
      pedidos << v;
      return true;
    };
  }
  ~ServidorListagemTeste() { cls2023ListaVer::servidores() = m_antes; }
  ServidorListagemTeste(const ServidorListagemTeste &) = delete;
  ServidorListagemTeste &operator=(const ServidorListagemTeste &) = delete;

  QVector<PedidoVisto> pedidos;

private:
  cls2023ListaVer::Servidores m_antes;
};
